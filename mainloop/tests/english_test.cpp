// The program in English: the title screen, the main screen with the total
// eclipse of 11 August 1999, the key help, the place dialog, the F5, F7 and
// F9 files and the list of umbrax-list, each against its English golden
// file; and no word of the German catalogue in any of them.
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

const fs::path GOLDEN_DIR = fs::path(UMBRAX_SOURCE_DIR) / "mainloop/tests/golden_english";

// The pictures and files of the English goldens, by name.
const std::vector<std::string> PICTURES = {"title", "stop_1999_08_11", "key_help", "place_dialog"};
const std::vector<std::string> FILES = {"data_1999_08_11.DAT", "central_line_1999_08_11_5min.LIN",
                                        "list_1999_1999.LST", "umbrax_list_1999_1999.txt"};

// Runs the program in English; German again afterwards.
class English : public ::testing::Test {
 protected:
  void SetUp() override { SET_LANGUAGE(Language::English); }
  void TearDown() override { SET_LANGUAGE(Language::German); }
};

void expectPicture(const Surface& screen, const std::string& name) {
  const GoldenCheck check = checkGolden(screen, (GOLDEN_DIR / (name + ".png")).string());
  EXPECT_TRUE(check.matches) << name << ": " << check.message;
}

// The title screen is the text console: drawn as umbrax-shot draws it.
Surface consoleScreen(const TextConsole& c) {
  Surface s;
  renderConsoleSurface(c, s);
  return s;
}

const std::string TO_AUGUST_1999 = "<Enter>1999<Enter><Enter><Space><Space><shot:aug>";

TEST_F(English, ScreensAsTheGoldenPictures) {
  ScriptedRun run;
  run.run("<shot:title>" + TO_AUGUST_1999 + "<F1><shot:help><Esc><Ctrl+Enter><F3><shot:place>");
  expectPicture(consoleScreen(run.shot("title").console), "title");
  // The title screen's words, read from the console.
  std::string title;
  for (int row = 1; row <= CONSOLE_ROWS; ++row)
    title += consoleRow(run.shot("title").console, row) + "\n";
  for (const std::string& w : germanOnlyWords())
    EXPECT_FALSE(holdsWord(title, w)) << "the title screen holds \"" << cp437ToUtf8(w) << "\"";
  expectPicture(run.shot("aug").screen, "stop_1999_08_11");
  expectPicture(run.shot("help").screen, "key_help");
  expectPicture(run.shot("place").screen, "place_dialog");
}

// Why a stop shows no eclipse: the selection refuses it (the kind here), or
// only the place does not see it; and the panel of the whole Earth. German
// keeps its one text for both.
TEST(StopWords, SayWhyAndNameTheWholeEarthInTheLanguageChosen) {
  const std::string FEB_1999 = "<Enter>1999<Enter><Enter>";  // the annular eclipse of 16 Feb
  const struct {
    Language language;
    std::string notSelected, notSeen, wholeEarth;
  } cases[] = {
      {Language::German, "Finsternis ung\x81ltig!", "Finsternis ung\x81ltig!",
       "G E S A M T E   E R D E"},
      {Language::English, "Not in selection!", "Not visible here!", "W H O L E   E A R T H"},
  };
  for (const auto& c : cases) {
    SET_LANGUAGE(c.language);
    ScriptedRun lunarOnly, atSeeburg, global;
    lunarOnly.run(FEB_1999 + "<Tab><Tab><Enter><shot:stop>");
    atSeeburg.run(FEB_1999 + "<Ctrl+Enter><Enter><shot:stop>");
    global.run(FEB_1999 + "<Ctrl+Enter><Ctrl+Enter><Ctrl+Enter><shot:panel>");
    const int invalidX = SAME_CENTRE_X(165, Msg::ScreenInvalidEclipse, 16);
    const int notSeenX = SAME_CENTRE_X(165, Msg::ScreenNotVisibleHere, 16);
    EXPECT_EQ(screenText(lunarOnly.shot("stop").screen, invalidX, 370,
                         static_cast<int>(c.notSelected.size()), YELLOW, 2),
              c.notSelected);
    EXPECT_EQ(screenText(atSeeburg.shot("stop").screen, notSeenX, 370,
                         static_cast<int>(c.notSeen.size()), YELLOW, 2),
              c.notSeen);
    const int earthX = 320 - 4 * static_cast<int>(c.wholeEarth.size());
    EXPECT_EQ(screenTextAnyColour(global.shot("panel").screen, earthX, 340,
                                  static_cast<int>(c.wholeEarth.size())),
              c.wholeEarth);
  }
  SET_LANGUAGE(Language::German);
}

// The region panel's fields and the paging prompts, read from the screen.
TEST_F(English, RegionFieldsAndPagingPrompts) {
  ScriptedRun region, paging;
  region.run("<Enter>1999<Enter><Enter><Ctrl+Enter><Ctrl+Enter><shot:region>");
  paging.run(TO_AUGUST_1999 + "<F7>1<Enter><shot:paging>");
  const Surface& r = region.shot("region").screen;
  const Surface& p = paging.shot("paging").screen;
  const struct {
    const Surface* screen;
    int x, y;
    std::string text;
  } cases[] = {
      {&r, 248, 340, "Region: "},
      {&r, 16, 372, "Lon from "},
      {&r, 144, 372, "to "},
      {&r, 248, 372, "Lat from "},
      {&r, 368, 372, "to "},
      {&r, 464, 372, "UT offset (h): "},
      {&r, 260, 318, "VISIBILITY AREA"},
      {&p, 10, 465, "<Space> . page by page"},
      {&p, 455, 465, "<Enter> . all at once"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(screenTextAnyColour(*c.screen, c.x, c.y, static_cast<int>(c.text.size())), c.text);
}

TEST_F(English, FilesAsTheGoldenFiles) {
  ScriptedRun data;
  data.run(TO_AUGUST_1999 + "<F5><F7>5<Enter><Enter><shot:f7>");
  EXPECT_TRUE(matchesGoldenBytes(data.readFile("UMBRAX.DAT"), GOLDEN_DIR / FILES[0]));
  EXPECT_TRUE(matchesGoldenBytes(data.readFile("UMBRAX.LIN"), GOLDEN_DIR / FILES[1]));

  ScriptedRun list;
  list.run("<Enter>1999<Enter><Enter><F9>1999<Enter>1999<Enter><Enter><Enter><shot:list>");
  EXPECT_TRUE(matchesGoldenBytes(list.readFile("UMBRAX.LST"), GOLDEN_DIR / FILES[2]));

  // Back in German in the same run of the program's code: the German file
  // again (the banner is made once per language, not once for all).
  SET_LANGUAGE(Language::German);
  ScriptedRun german;
  german.run(TO_AUGUST_1999 + "<F5>");
  EXPECT_TRUE(matchesGoldenBytes(
      german.readFile("UMBRAX.DAT"),
      fs::path(UMBRAX_SOURCE_DIR) / "mainloop/tests/golden_reports/data_1999_08_11.DAT"));
}

TEST(EnglishList, TheLocaleChoosesTheLanguageAndTheOptionWins) {
  std::string english, german, optionGerman, c, listGerman;
  if (!runUmbraxList({"1999", "1999"}, "LANG=en_US.UTF-8", english))
    GTEST_SKIP() << "umbrax-list is not built beside the tests";
  EXPECT_TRUE(matchesGoldenBytes(english, GOLDEN_DIR / FILES[3]));
  ASSERT_TRUE(runUmbraxList({"1999", "1999"}, "LANG=de_DE.UTF-8", german));
  ASSERT_TRUE(runUmbraxList({"1999", "1999"}, "LANG=C", c));
  ASSERT_TRUE(runUmbraxList({"1999", "1999", "--lang", "de"}, "LC_ALL=en_GB.UTF-8", optionGerman));
  ASSERT_TRUE(runUmbraxList({"1999", "1999", "--lang=en"}, "UMBRAX_LANG=de", listGerman));
  EXPECT_NE(german, english);
  EXPECT_EQ(c, german);
  EXPECT_EQ(optionGerman, german);
  EXPECT_EQ(listGerman, english);
  // The data formats do not change with the language.
  std::string csvEnglish, csvGerman;
  ASSERT_TRUE(runUmbraxList({"1999", "1999", "--format", "csv"}, "LANG=en_US", csvEnglish));
  ASSERT_TRUE(runUmbraxList({"1999", "1999", "--format", "csv"}, "LANG=de_DE", csvGerman));
  EXPECT_EQ(csvEnglish, csvGerman);
  // An unknown language is a usage error; an odd locale is not.
  std::string none;
  int exitCode = 0;
  EXPECT_FALSE(runUmbraxList({"1999", "1999", "--lang", "fr"}, "", none, &exitCode));
  EXPECT_EQ(exitCode, 2);
  EXPECT_TRUE(none.empty());
  std::string odd;
  ASSERT_TRUE(runUmbraxList({"1999", "1999"}, "LC_ALL=%n%s/../\xff", odd));
  EXPECT_EQ(odd, german);
}

TEST(EnglishGoldens, HoldNoWordOfTheGermanCatalogue) {
  const std::set<std::string> german = germanOnlyWords();
  ASSERT_GT(german.size(), 100u);
  ASSERT_TRUE(german.count("Finsternis") != 0 || german.count("FINSTERNISSE") != 0);
  for (const std::string& name : FILES) {
    const fs::path path = GOLDEN_DIR / name;
    ASSERT_TRUE(fs::exists(path)) << path;
    std::string text = reports_testing::readBytes(path);
    if (name.ends_with(".txt")) text = utf8ToCp437(text);
    for (const std::string& w : german)
      EXPECT_FALSE(holdsWord(text, w)) << name << " holds \"" << cp437ToUtf8(w) << "\"";
  }
  // The graphics pictures (the title is the console, read in the run): read
  // back in the 8×8 font at every row the program writes text at (title
  // bar, side strips, syzygy line, headers, result lines, panels, the key
  // help box at y = 44), from each of the eight pixel columns of a cell.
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
    for (const std::string& w : german)
      EXPECT_FALSE(holdsWord(text, w)) << name << " shows \"" << cp437ToUtf8(w) << "\"";
  }
}

}  // namespace
}  // namespace umbrax::testing
