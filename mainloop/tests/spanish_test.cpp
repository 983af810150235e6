// The program in Spanish: the title screen, the main screen with the total
// eclipse of 12 August 2026, the key help, the place dialog, the F5, F7 and
// F9 files and the list of umbrax-list, each against its Spanish golden
// file; and no word of the German or English catalogue that Spanish does not
// share in any of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "lang/lang.h"
#include "mainloop/shot.h"
#include "mainloop/tests/screen_text.h"
#include "mainloop/tests/scripted_run.h"
#include "mainloop/tests/umbrax_list_run.h"
#include "platform/cp437.h"
#include "reports/tests/reports_test_support.h"
#include "testsupport/english_texts.h"
#include "testsupport/golden.h"

namespace umbrax::testing {
namespace {

namespace fs = std::filesystem;

const fs::path GOLDEN_DIR = fs::path(UMBRAX_SOURCE_DIR) / "mainloop/tests/golden_spanish";

const std::vector<std::string> PICTURES = {"title", "stop_2026_08_12", "key_help", "place_dialog"};
const std::vector<std::string> FILES = {"data_2026_08_12.DAT", "central_line_2026_08_12_5min.LIN",
                                        "list_2026_2026.LST", "umbrax_list_2026_2026.txt"};

// The eclipses of 2026: the annular of 17 February, the lunar of 3 March,
// then the total solar eclipse of 12 August.
const std::string TO_AUGUST_2026 = "<Enter>2026<Enter><Enter><Space><Space><shot:aug>";

// Runs the program in Spanish; German again afterwards.
class Spanish : public ::testing::Test {
 protected:
  void SetUp() override { SET_LANGUAGE(Language::Spanish); }
  void TearDown() override { SET_LANGUAGE(Language::German); }
};

void expectPicture(const Surface& screen, const std::string& name) {
  const GoldenCheck check = checkGolden(screen, (GOLDEN_DIR / (name + ".png")).string());
  EXPECT_TRUE(check.matches) << name << ": " << check.message;
}

Surface consoleScreen(const TextConsole& c) {
  Surface s;
  renderConsoleSurface(c, s);
  return s;
}

TEST_F(Spanish, ScreensAsTheGoldenPictures) {
  ScriptedRun run;
  run.run("<shot:title>" + TO_AUGUST_2026 + "<F1><shot:help><Esc><Ctrl+Enter><F3><shot:place>");
  expectPicture(consoleScreen(run.shot("title").console), "title");
  std::string title;
  for (int row = 1; row <= CONSOLE_ROWS; ++row)
    title += consoleRow(run.shot("title").console, row) + "\n";
  for (const std::string& w : otherLanguagesWords(Language::Spanish))
    EXPECT_FALSE(holdsWord(title, w)) << "the title screen holds \"" << cp437ToUtf8(w) << "\"";
  expectPicture(run.shot("aug").screen, "stop_2026_08_12");
  expectPicture(run.shot("help").screen, "key_help");
  expectPicture(run.shot("place").screen, "place_dialog");
}

TEST_F(Spanish, FilesAsTheGoldenFiles) {
  ScriptedRun data;
  data.run(TO_AUGUST_2026 + "<F5><F7>5<Enter><Enter>");
  EXPECT_TRUE(matchesGoldenBytes(data.readFile("UMBRAX.DAT"), GOLDEN_DIR / FILES[0]));
  EXPECT_TRUE(matchesGoldenBytes(data.readFile("UMBRAX.LIN"), GOLDEN_DIR / FILES[1]));

  ScriptedRun list;
  list.run("<Enter>2026<Enter><Enter><F9>2026<Enter>2026<Enter><Enter><Enter>");
  EXPECT_TRUE(matchesGoldenBytes(list.readFile("UMBRAX.LST"), GOLDEN_DIR / FILES[2]));
}

// `--lang es` and a Spanish locale of any country choose Spanish.
TEST(SpanishList, TheOptionAndTheSpanishLocalesChooseSpanish) {
  std::string spanish;
  if (!runUmbraxList({"--lang", "es", "2026", "2026"}, "LANG=de_DE.UTF-8", spanish))
    GTEST_SKIP() << "umbrax-list is not built beside the tests";
  EXPECT_TRUE(matchesGoldenBytes(spanish, GOLDEN_DIR / FILES[3]));
  for (const char* locale : {"LANG=es_ES.UTF-8", "LANG=es_MX.UTF-8", "LC_ALL=es_AR"}) {
    std::string byLocale;
    ASSERT_TRUE(runUmbraxList({"2026", "2026"}, locale, byLocale)) << locale;
    EXPECT_EQ(byLocale, spanish) << locale;
  }
}

TEST(SpanishGoldens, HoldNoWordOfTheOtherCatalogues) {
  const std::set<std::string> others = otherLanguagesWords(Language::Spanish);
  ASSERT_GT(others.size(), 100u);
  ASSERT_TRUE(others.count("Finsternis") != 0 || others.count("FINSTERNISSE") != 0);
  for (const std::string& name : FILES) {
    const fs::path path = GOLDEN_DIR / name;
    ASSERT_TRUE(fs::exists(path)) << path;
    std::string text = reports_testing::readBytes(path);
    if (name.ends_with(".txt")) text = utf8ToCp437(text);
    for (const std::string& w : others)
      EXPECT_FALSE(holdsWord(text, w)) << name << " holds \"" << cp437ToUtf8(w) << "\"";
  }
  // The pictures read back in the 8x8 font at every row the program writes
  // text at, from each of the eight pixel columns of a cell (as the English
  // goldens are read).
  std::vector<int> rows = {5,   6,   38,  53,  144, 250, 277, 300,
                           310, 318, 325, 333, 340, 357, 372, 465};
  for (int line = 0; line < 11; ++line) rows.push_back(345 + 15 * line);
  for (int line = 0; line < 11; ++line) rows.push_back(362 + 15 * line);
  for (int line = 0; line < 11; ++line) rows.push_back(377 + 15 * line);
  for (int y : {7, 24, 37, 50, 63, 76, 93, 106, 119, 135, 148, 161, 174, 187, 202, 215})
    rows.push_back(44 + y);
  for (const std::string& name : PICTURES) {
    if (name == "title") continue;
    Surface s;
    ASSERT_TRUE(readScreenPng((GOLDEN_DIR / (name + ".png")).string(), s)) << name;
    std::string text;
    for (int y : rows)
      for (int x0 = 0; x0 < 8; ++x0) text += screenTextAnyColour(s, x0, y, 79) + "\n";
    for (const std::string& w : others)
      EXPECT_FALSE(holdsWord(text, w)) << name << " shows \"" << cp437ToUtf8(w) << "\"";
  }
}

}  // namespace
}  // namespace umbrax::testing
