// The title screen with its lock warnings and keys, the program's ends, and
// the key-help box.
#include <gtest/gtest.h>

#include "mainloop/tests/main_screen.h"
#include "mainloop/tests/scripted_run.h"
#include "platform/cp437.h"

namespace umbrax::testing {
namespace {

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  // Each search resumes one byte after the last hit, so overlapping hits count: "aa" occurs twice
  // in "aaa".
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

uint8_t attrAt(const TextConsole& c, int column, int row) {
  // Column and row count from 1, as in consoleText. Nothing checks the bounds.
  return c.cells[static_cast<std::size_t>((row - 1) * CONSOLE_COLUMNS + column - 1)].attr;
}

TEST(TitleScreen, ShowsTheBoxTheFeaturesAndTheKeys) {
  ScriptedRun s;
  s.run("<shot:title><Esc>");
  const TextConsole& c = s.shot("title").console;
  EXPECT_FALSE(s.shot("title").graphicsShown);
  EXPECT_EQ(cp437ToUtf8(consoleRow(c, 1)),
            " ╔═══════════════╤════════════════════════════════════════════╤═══════════════╗");
  EXPECT_EQ(cp437ToUtf8(consoleRow(c, 2)),
            " ║  U M B R A X  │  Berechnung von SONNEN/MOND-Finsternissen  │  Ver. 8.0-EU  ║");
  EXPECT_EQ(cp437ToUtf8(consoleRow(c, 10)),
            " ╚════════════════════════════════════════════════════════════════════════════╝");
  // Every line of the box is 79 characters wide with its bars in line.
  for (int row = 1; row <= 10; ++row) {
    // consoleRow drops trailing blanks, so a size of 79 means a non-blank frame character stands
    // in column 79.
    EXPECT_EQ(consoleRow(c, row).size(), 79u) << row;
    EXPECT_EQ(attrAt(c, 2, row), 11) << row;
  }
  // The blank line between the box and the feature list.
  EXPECT_EQ(consoleRow(c, 11), "");
  EXPECT_EQ(cp437ToUtf8(consoleRow(c, 12)),
            "      ■ Berechnung beliebiger Sonnen/Mond-Finsternisse von -4713 bis 10000");
  EXPECT_EQ(attrAt(c, 7, 12), 10);
  EXPECT_EQ(cp437ToUtf8(consoleRow(c, 15)), "              ∙ Finsternis-Art: Sonne / Mond");
  EXPECT_EQ(attrAt(c, 15, 15), 12);
  EXPECT_EQ(cp437ToUtf8(consoleRow(c, 21)),
            "      ■ Direkt-Ausgabe aller berechneten Ergebnisse auf Datei oder Drucker");
  EXPECT_EQ(consoleText(c, 2, 25, 14), "<ESC> ... Ende");
  EXPECT_EQ(consoleText(c, 65, 25, 15), "<RET> ... Start");
  EXPECT_EQ(attrAt(c, 2, 25), 14);
  EXPECT_EQ(attrAt(c, 65, 25), 14);
}

// The box's vertical bars stand where the rule lines above and below them
// have their joints.
TEST(TitleScreen, CreditCellsKeepTheBars) {
  ScriptedRun s;
  s.run("<shot:title><Esc>");
  const TextConsole& c = s.shot("title").console;
  const std::string joints3 = consoleRow(c, 3), joints5 = consoleRow(c, 5);
  const std::string cells = consoleRow(c, 4);
  // Starting at index 2 and stopping before the last character skips the leading blank and both
  // frame edges, so only inner positions are compared.
  for (std::size_t i = 2; i + 1 < joints3.size(); ++i) {
    const bool joint = joints3[i] == '\xC2';      // ┬
    EXPECT_EQ(joint, joints5[i] == '\xC1') << i;  // ┴
    EXPECT_EQ(joint, cells[i] == '\xB3') << i;    // │
  }
  // Rows without separators are framed at both ends and have no inner bars.
  for (int row : {6, 8, 9}) {
    const std::string line = consoleRow(c, row);
    EXPECT_EQ(line.substr(0, 2), " \xBA");
    EXPECT_EQ(line.back(), '\xBA');
    EXPECT_EQ(line.find('\xB3'), std::string::npos);
  }
}

struct LockCase {
  const char* name;
  uint8_t locks;        // lock bits on when the program starts
  const char* warning;  // 29 characters at column 26 of row 25
};

class LockWarning : public ::testing::TestWithParam<LockCase> {};

TEST_P(LockWarning, BlinksAndTheLocksGoOffOnStart) {
  ScriptedRun s;
  // The lock bits are set before the run, so the title screen sees them at start.
  s.backend.locksAtStart = GetParam().locks;
  s.run("<shot:title><Enter><shot:main>");
  const TextConsole& c = s.shot("title").console;
  const std::string warning = GetParam().warning;
  // In the no-lock case the warning is empty, so zero characters are read and this passes
  // trivially. The attribute is checked only when there is text.
  EXPECT_EQ(consoleText(c, 26, 25, static_cast<int>(warning.size())), warning);
  if (!warning.empty()) {
    EXPECT_EQ(attrAt(c, 26, 25), 0x8E);  // yellow, blinking
  }
  // The locks are off after the start, whatever their state was before.
  EXPECT_EQ(s.backend.shiftState() & (SHIFT_SCROLL_LOCK | SHIFT_CAPS_LOCK), 0);
  EXPECT_TRUE(s.shot("main").graphicsShown);
}

INSTANTIATE_TEST_SUITE_P(
    Locks, LockWarning,
    ::testing::Values(LockCase{"None", 0, ""},
                      LockCase{"ScrollLock", SHIFT_SCROLL_LOCK, "   >>> Scroll-Lock AUS <<<   "},
                      LockCase{"CapsLock", SHIFT_CAPS_LOCK, "   >>> Shift-Lock AUS <<<    "},
                      LockCase{"Both", SHIFT_CAPS_LOCK | SHIFT_SCROLL_LOCK,
                               ">>> Shift&Scroll-Lock AUS <<<"}),
    [](const ::testing::TestParamInfo<LockCase>& info) { return info.param.name; });

struct TitleKeyCase {
  const char* name;
  const char* keys;
  bool starts;
};

class TitleKeys : public ::testing::TestWithParam<TitleKeyCase> {};

TEST_P(TitleKeys, StartOrEndTheProgram) {
  ScriptedRun s;
  // Every case must exit with 0 and present at least one frame. Keys other than Enter or Space are
  // ignored at the title, so each case still ends on the graphics screen.
  EXPECT_EQ(s.run(std::string(GetParam().keys) + "<shot:next>"), 0);
  EXPECT_EQ(s.shot("next").graphicsShown, GetParam().starts);
  EXPECT_EQ(s.backend.presentCount > 0, true);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TitleKeys,
    ::testing::Values(TitleKeyCase{"Enter", "<Enter>", true},
                      TitleKeyCase{"Space", "<Space>", true},
                      TitleKeyCase{"ExtendedKeysAreIgnored", "<F1><Alt+X><Up><Enter>", true},
                      TitleKeyCase{"OtherKeysAreIgnored", "ab<Tab><Enter>", true}),
    [](const ::testing::TestParamInfo<TitleKeyCase>& info) { return info.param.name; });

TEST(TitleScreen, EscEndsAtOnceWithoutGraphics) {
  ScriptedRun s;
  EXPECT_EQ(s.run("<Esc>"), 0);
  EXPECT_FALSE(s.backend.graphicsOpen);
  // The title is written once, and no INI file is created when Esc ends the program at the title.
  EXPECT_EQ(count(s.consoleStream, "U M B R A X"), 1u);
  EXPECT_FALSE(s.fileExists("UMBRAX.INI"));
  // The key line is deleted and the cursor left at row 24.
  EXPECT_EQ(consoleRow(s.platform.console, 25), "");
  EXPECT_EQ(s.platform.console.cursorRow, 24);
}

TEST(ProgramEnd, NoDisplayReportsTheGraphicsError) {
  ScriptedRun s;
  s.backend.graphicsAvailable = false;
  EXPECT_EQ(s.run("<Enter>"), 0);
  const std::string& out = s.consoleStream;
  const auto title = out.find("U M B R A X");
  const auto error = out.find("VGA-Grafik-Fehler!\a\n");
  ASSERT_NE(title, std::string::npos);
  ASSERT_NE(error, std::string::npos);
  // The error comes after the title, and the title is not written a second time.
  EXPECT_LT(title, error);
  EXPECT_EQ(count(out, "U M B R A X"), 1u);
}

// Without any key (the input ends at the title) the program goes on to the
// graphics, which fail here, as a program started without a display does.
TEST(ProgramEnd, NoDisplayAndNoInputStillReportsTheGraphicsError) {
  ScriptedRun s;
  s.backend.graphicsAvailable = false;
  EXPECT_EQ(s.run(""), 0);
  EXPECT_NE(s.consoleStream.find("VGA-Grafik-Fehler!\a"), std::string::npos);
}

TEST(ProgramEnd, AltXLeavesWithoutTheTitle) {
  ScriptedRun s;
  EXPECT_EQ(s.run("<Enter>1999<Enter><Enter><Alt+X>"), 0);
  EXPECT_EQ(count(s.consoleStream, "U M B R A X"), 1u);
  EXPECT_FALSE(s.platform.graphicsOn);
  // The script asked for no shot, so no snapshot may exist, not even an unnamed wait.
  EXPECT_TRUE(s.shots.empty());
  // Empty names on both ends cover every tone of the run. It must decode to exactly one 925 Hz,
  // 125 ms tone, which beepSignals reports as 0.
  EXPECT_EQ(s.beepsBetween("", ""), std::vector<int>{0});
}

struct HelpCase {
  const char* name;
  const char* open;
  const char* close;
  bool stepsOn;
};

class HelpScreen : public ::testing::TestWithParam<HelpCase> {};

TEST_P(HelpScreen, OpensAndCloses) {
  ScriptedRun s;
  s.run(std::string("<Enter>1999<Enter><Enter><shot:stop>") + GetParam().open + "<shot:help>" +
        GetParam().close + "<shot:after>");
  const Surface& help = s.shot("help").screen;
  // The origin of the help box. Every position checked below is an offset from it.
  const int x0 = 74, y0 = 44;
  EXPECT_EQ(cp437ToUtf8(screenText(help, x0 + 27, y0 + 7, 55, YELLOW)),
            "■■■■■  F U N K T I O N S T A S T E N  -  I N F O  ■■■■■");
  EXPECT_EQ(screenText(help, x0 + 10, y0 + 24, 8, YELLOW), "<Alt-F1>");
  EXPECT_EQ(screenText(help, x0 + 86, y0 + 24, 21, WHITE), "Einstell. laden (INI)");
  EXPECT_EQ(cp437ToUtf8(screenText(help, x0 + 150, y0 + 135, 42, WHITE)),
            "Rechen-Zeitintervall ändern: ⌂T ±1/±10 sec");
  EXPECT_EQ(cp437ToUtf8(screenText(help, x0 + 266, y0 + 215, 12, YELLOW)), "<Shift-↑↓←→>");
  // The bracketed field and the letter beside it are read in different colours.
  EXPECT_EQ(screenText(help, x0 + 86, y0 + 119, 4, WHITE), "[G ]");
  EXPECT_EQ(screenText(help, x0 + 103, y0 + 119, 1, LIGHTGRAY), "L");
  // The interleaved magenta background: rows alternate.
  EXPECT_EQ(gfxGetPixel(help, x0 + 5, y0 + 2), MAGENTA);
  EXPECT_EQ(gfxGetPixel(help, x0 + 5, y0 + 3), BLACK);

  const Surface& stop = s.shot("stop").screen;
  const Surface& after = s.shot("after").screen;
  // Space and + close the box and also move on to the next stop. The other cases compare the whole
  // 640×480 screen with the shot taken before the box opened.
  if (GetParam().stepsOn) {
    EXPECT_EQ(syzygyDate(after), "28. 7. 1999");
  } else {
    EXPECT_TRUE(samePixels(stop, after, 0, 0, 639, 479));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HelpScreen,
    ::testing::Values(HelpCase{"F1_Esc", "<F1>", "<Esc>", false},
                      HelpCase{"F1_F1", "<F1>", "<F1>", false},
                      HelpCase{"Question_Esc", "?", "<Esc>", false},
                      HelpCase{"Question_F1", "?", "<F1>", false},
                      HelpCase{"F1_OtherKeyStaysAndIsIgnored", "<F1>", "x", false},
                      HelpCase{"F1_SpaceClosesAndStepsOn", "<F1>", "<Space>", true},
                      HelpCase{"Question_PlusClosesAndStepsOn", "?", "+", true}),
    [](const ::testing::TestParamInfo<HelpCase>& info) { return info.param.name; });

}  // namespace
}  // namespace umbrax::testing
