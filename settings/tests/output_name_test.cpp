// The output base name dialog (Shift+F3) through scripted keys.
#include "settings/output_name.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "settings_test_support.h"

namespace umbrax {
namespace {

using namespace settings_testing;

// Files whose name ends in ".~~~" anywhere below the directory.
int testFilesLeft(const std::filesystem::path& dir) {
  // Counts entries of any kind, directories included, at every depth below dir whose name ends in
  // ".~~~"; the tests expect zero once the dialog has finished.
  int n = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // The length check comes first so that name.size() - 4 cannot wrap around for a name shorter
    // than four characters.
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".~~~") == 0) ++n;
  }
  return n;
}

// Each test gets its own temporary working directory; h stays empty until run() builds the
// harness.
class OutputNameTest : public ::testing::Test {
 protected:
  TempWorkDir dir;
  std::unique_ptr<Harness> h;

  // Sets resultLineCount and lastKey before the dialog so tests can see it reset them to 0 and
  // LASTKEY_NONE. The default last key is Shift+F3; a test that passes 0 finds that the dialog
  // reads none of the script.
  void run(std::string_view script, uint8_t lastKey = scanOf(KEY_SHIFT_F3)) {
    h = makeHarness(script);
    h->drawMap();
    h->prog.engine.circ.resultLineCount = 3;
    h->prog.lastKey = lastKey;
    EDIT_OUTPUT_BASE_NAME(h->prog);
  }
  // The name in force as the dialog shows it, centred on x = 318.
  std::string shownName() const {
    const std::string text = h->prog.outputBaseName + ".*";
    // The start column moves 4 to the left for each character of the name: "UMBRAX" gives 314 - 24
    // = 290, the column the first test also reads directly. On a mismatch the helper returns "(not
    // shown)", so a failed check prints that and not the name.
    const int x = 314 - 4 * static_cast<int>(h->prog.outputBaseName.size());
    return screenText(h->screen(), x, 340, static_cast<int>(text.size()), WHITE) == text
               ? text
               : std::string("(not shown)");
  }
};

TEST_F(OutputNameTest, WithoutAKeyTheDialogOnlyShowsTheName) {
  // "lauf<Enter>" is five script items (four letters and Enter). All five are still queued
  // afterwards, and nothing is drawn below y 360.
  run("lauf<Enter>", 0);
  EXPECT_EQ(h->prog.outputBaseName, "UMBRAX");
  EXPECT_EQ(shownName(), "UMBRAX.*");
  EXPECT_EQ(screenText(h->screen(), 290, 340, 8, WHITE), "UMBRAX.*");
  EXPECT_EQ(screenText(h->screen(), 198, 318, 31, YELLOW), "DATEINAME für DATEN/LINIE/LISTE"_cp);
  EXPECT_EQ(h->backend.scriptItemsLeft(), 5u);  // nothing read
  EXPECT_FALSE(anythingDrawn(h->screen(), 0, 360, 639, 479));
  EXPECT_TRUE(matchesGoldenPanel(h->screen(), "output_name_panel.png"));
}

struct NameCase {
  const char* typed;  // UTF-8
  // The expected name in UTF-8; it is converted to CP437 before it is compared.
  const char* stored;
  const char* directory;  // made beforehand (with its parents), or ""
};

class TypedNameTest : public OutputNameTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(TypedNameTest, IsStoredInCapitalsAndLeavesNoTestFile) {
  // create_directories makes both levels of "sub/dir" before the name is typed.
  if (*GetParam().directory) std::filesystem::create_directories(GetParam().directory);
  run(std::string(GetParam().typed) + "<Enter>");
  EXPECT_EQ(h->prog.outputBaseName, utf8ToCp437(GetParam().stored));
  // Centred on x = 318; the longest names run off the screen's edges.
  if (h->prog.outputBaseName.size() <= 76) {
    EXPECT_EQ(shownName(), h->prog.outputBaseName + ".*");
  }
  EXPECT_EQ(testFilesLeft(dir.path()), 0);
  // The field takes 79 characters; each one beyond is refused with the
  // falling beep.
  const std::size_t typedChars = utf8ToCp437(GetParam().typed).size();
  // The count is in CP437 characters, so "Größe" counts 5, not its 7 UTF-8 bytes. The long case
  // types 88 letters: 79 are kept and each of the other 9 gives a falling beep (-1). Its
  // 79-character name is also past the 76 that shownName is checked for.
  const std::size_t refused = typedChars > 79 ? typedChars - 79 : 0;
  EXPECT_EQ(signals(h->backend), std::vector<int>(refused, -1));
  // Accepting a name clears both the last key and the result line count that run() set.
  EXPECT_EQ(h->prog.lastKey, LASTKEY_NONE);
  EXPECT_EQ(h->prog.engine.circ.resultLineCount, 0);
  // The input box is gone: the dialog ends by showing the name in force.
  EXPECT_FALSE(anythingDrawn(h->screen(), 0, 360, 639, 479));
}

// "GRÖßE" keeps its ß, while every other letter, the umlauts included, is upper-cased.
INSTANTIATE_TEST_SUITE_P(
    Names, TypedNameTest,
    ::testing::Values(NameCase{"lauf1", "LAUF1", ""}, NameCase{"Größe", "GRÖßE", ""},
                      NameCase{"ärger_über_öl", "ÄRGER_ÜBER_ÖL", ""},
                      // Only the file part is capitalised; directories stay as typed.
                      NameCase{"plan/finsternis", "plan/FINSTERNIS", "plan"},
                      NameCase{"sub/dir/lauf", "sub/dir/LAUF", "sub/dir"},
                      NameCase{"SUB/lauf", "SUB/LAUF", "SUB"},
                      NameCase{"Ärger/größe", "Ärger/GRÖßE", "Ärger"},
                      NameCase{"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghij"
                               "klmnopqrstuvwxyzabcdefghij",
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJ"
                               "KLMNOPQRSTUVWXYZA",
                               ""}));

struct RefusedCase {
  const char* typed;
  const char* directory;  // made beforehand, or ""
};

class RefusedNameTest : public OutputNameTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedNameTest, KeepsTheOldNameWithTheFallingBeep) {
  // Only one directory level is made here. "fehlt" is never made, and it must not exist afterwards
  // either.
  if (*GetParam().directory) std::filesystem::create_directory(GetParam().directory);
  run(std::string(GetParam().typed) + "<Enter>");
  EXPECT_EQ(h->prog.outputBaseName, "UMBRAX");
  EXPECT_EQ(shownName(), "UMBRAX.*");
  // Exactly one falling beep, whichever case refused the name.
  EXPECT_EQ(signals(h->backend), std::vector<int>{-1});
  EXPECT_EQ(h->prog.lastKey, LASTKEY_NONE);
  EXPECT_FALSE(std::filesystem::exists("fehlt"));
  EXPECT_EQ(testFilesLeft(dir.path()), 0);
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedNameTest,
                         ::testing::Values(RefusedCase{"fehlt/lauf", ""},
                                           // Directory names are case-sensitive.
                                           RefusedCase{"sub/lauf", "SUB"},
                                           RefusedCase{"SUB/lauf", "sub"}));

TEST_F(OutputNameTest, AnEmptyLineChangesNothing) {
  // Typing both letters and erasing them leaves an empty line: no tone at all, yet the result line
  // count is still reset.
  run("ab<Backspace><Backspace><Enter>");
  EXPECT_EQ(h->prog.outputBaseName, "UMBRAX");
  EXPECT_TRUE(h->backend.tones.empty());
  EXPECT_EQ(h->prog.engine.circ.resultLineCount, 0);
  EXPECT_EQ(testFilesLeft(dir.path()), 0);
}

TEST_F(OutputNameTest, AnExistingFileOfTheTestNameIsReplacedAndRemoved) {
  // A leftover "LAUF.~~~" holding "alt", named after the typed name, neither blocks the name nor
  // survives the dialog.
  writeBytes("LAUF.~~~", "alt");
  run("lauf<Enter>");
  EXPECT_EQ(h->prog.outputBaseName, "LAUF");
  EXPECT_EQ(testFilesLeft(dir.path()), 0);
}

}  // namespace
}  // namespace umbrax
