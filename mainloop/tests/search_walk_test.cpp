// A whole run through 1999: the first stop, stepping on and back, the
// same eclipse again, back to the year prompt and out.
#include <gtest/gtest.h>

#include "mainloop/tests/main_screen.h"
#include "mainloop/tests/scripted_run.h"
#include "platform/cp437.h"

namespace umbrax::testing {
namespace {

// Enter leaves the title for the year prompt, and 1999 with two Enters reaches the first stop.
// Space steps on twice, Backspace steps back once, and Enter shows the current stop again. The
// first Esc returns to the year prompt and the second ends the program.
constexpr const char* WALK_1999 =
    "<Enter>1999<Enter><Enter><shot:first>"
    "<Space><shot:july><Space><shot:august>"
    "<Backspace><shot:back><Enter><shot:again>"
    "<Esc><shot:year><Esc>";

class Walk1999 : public ::testing::Test {
 protected:
  // The program runs only once, for the whole suite, and every test reads the snapshots and
  // records of that one run. So no test may change `run`, and the tests do not depend on the order
  // they run in.
  static void SetUpTestSuite() {
    run = new ScriptedRun;
    exitCode = run->run(WALK_1999);
  }
  static void TearDownTestSuite() {
    delete run;
    run = nullptr;
  }
  static ScriptedRun* run;
  static int exitCode;
};
ScriptedRun* Walk1999::run = nullptr;
// This stays -1 until the run has returned. `EscAtTheYearPromptEndsWithTheTitleAgain` expects the
// run to have returned 0.
int Walk1999::exitCode = -1;

struct StopCase {
  const char* shot;
  const char* syzygy;
  const char* date;
  const char* kind;
  // The number of result lines the stop shows. The first of them is the "A partiell" line, the
  // last is the "E partiell" line, and the middle one holds "MITTE (".
  int lines;
};

// Deriving from `Walk1999` lets the parameterised cases share the one suite-wide run instead of
// starting their own.
class Walk1999Stops : public Walk1999, public ::testing::WithParamInterface<StopCase> {};

// The annular eclipse of February, the partial lunar eclipse of July and
// the total eclipse of 11 August with its seven contact lines.
TEST_P(Walk1999Stops, ShowsSyzygyKindHeaderAndResultLines) {
  const StopCase& c = GetParam();
  const Surface& s = run->shot(c.shot).screen;
  EXPECT_EQ(syzygyWord(s), c.syzygy);
  EXPECT_EQ(syzygyDate(s), c.date);
  EXPECT_EQ(syzygyTime(s).substr(8), " UT");
  EXPECT_EQ(stopWord(s), c.kind);
  EXPECT_EQ(cp437ToUtf8(screenText(s, 2, 325, 79, WHITE)),
            " DATUM & ZEIT  [in UT]     Länge    Breite     PHASE          Größe  Dauer Höhe");
  for (int i = 1; i <= c.lines; ++i) {
    const std::string line = resultLineShown(s, i);
    // Each line starts with a space and then the date, 12 characters in all: for example " 16. 2.
    // 1999" is 1 + 11.
    EXPECT_EQ(line.substr(0, 12), std::string(" ") + c.date) << "line " << i;
    const char* phase = i == 1 ? "A partiell" : i == c.lines ? "E partiell" : nullptr;
    if (phase != nullptr) {
      // The phase is the ten characters from column 45.
      EXPECT_EQ(line.substr(45, 10), phase) << "line " << i;
    }
  }
  EXPECT_NE(resultLineShown(s, (c.lines + 1) / 2).find("MITTE ("), std::string::npos);
  // The row after the last result line must be blank. This catches leftovers from a longer earlier
  // result, such as the seven lines of February still showing under July's three.
  EXPECT_EQ(resultLineShown(s, c.lines + 1), std::string(79, ' '));
}

INSTANTIATE_TEST_SUITE_P(
    Stops, Walk1999Stops,
    ::testing::Values(StopCase{"first", "NEUMOND", "16. 2. 1999", "SONNENFINSTERNIS", 7},
                      StopCase{"july", "VOLLMOND", "28. 7. 1999", "MONDFINSTERNIS", 3},
                      StopCase{"august", "NEUMOND", "11. 8. 1999", "SONNENFINSTERNIS", 7},
                      StopCase{"back", "VOLLMOND", "28. 7. 1999", "MONDFINSTERNIS", 3},
                      StopCase{"again", "VOLLMOND", "28. 7. 1999", "MONDFINSTERNIS", 3}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.shot); });

TEST_F(Walk1999, TotalEclipseOfAugustRisesThroughTotalToCentral) {
  const Surface& s = run->shot("august").screen;
  // The phases are padded to ten characters to match `substr(45, 10)`. The central line "  MITTE
  // (1" is the fourth of the seven.
  const char* phases[] = {"A partiell", "A total   ", "A total-ze", "  MITTE (1",
                          "E total-ze", "E total   ", "E partiell"};
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(resultLineShown(s, i).substr(45, 10), phases[i - 1]);
}

TEST_F(Walk1999, EnterShowsTheSameEclipseAgain) {
  // Compares the whole 640×480 screen.
  EXPECT_TRUE(samePixels(run->shot("back").screen, run->shot("again").screen, 0, 0, 639, 479));
}

TEST_F(Walk1999, EveryStopSoundsTheNeutralSignal) {
  EXPECT_EQ(run->beepsBetween("", "first"), std::vector<int>{0});
  // Each of the four stops after "first" (july, august, back, again) sounds one neutral signal.
  EXPECT_EQ(run->beepsBetween("first", "again"), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(Walk1999, EscReturnsToTheYearPrompt) {
  const Surface& s = run->shot("year").screen;
  EXPECT_EQ(screenText(s, 256, 340, 9, WHITE), "Jahr    :");
  EXPECT_EQ(screenText(s, 344, 340, 2, WHITE), "? ");
  EXPECT_EQ(screenText(s, 176, 5, 11, WHITE), "SONNEN/MOND");
  EXPECT_TRUE(allPixels(s, 0, 35, 39, 290, BLACK));  // key hints gone
}

TEST_F(Walk1999, EscAtTheYearPromptEndsWithTheTitleAgain) {
  EXPECT_EQ(exitCode, 0);
  const std::string title = "║  U M B R A X  │";
  const std::string& out = run->consoleStream;
  // The stream is UTF-8, so the title is searched for as UTF-8 text, and it must appear a second
  // time after the first.
  const auto first = out.find(title);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(out.find(title, first + 1), std::string::npos);
  EXPECT_FALSE(run->platform.graphicsOn);
  // The second title does not wait: no key hints on its last row.
  EXPECT_EQ(consoleRow(run->platform.console, 25), "");
  // The console itself holds CP437 bytes, not the UTF-8 of its stream, so its first row is checked
  // byte by byte.
  EXPECT_EQ(consoleRow(run->platform.console, 1).substr(0, 2), " \xC9");
}

}  // namespace
}  // namespace umbrax::testing
