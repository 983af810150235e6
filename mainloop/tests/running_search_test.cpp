// Keys typed while the search runs, and a list that runs through the
// search page by page.
#include <gtest/gtest.h>

#include "mainloop/tests/main_screen.h"
#include "mainloop/tests/scripted_run.h"

namespace umbrax::testing {
namespace {

struct BusyCase {
  const char* name;
  std::string keys;  // typed at the first stop of 1999
  const char* date;  // of the next stop
  const char* indicators;
  const char* timeStep;
  const char* drawStep;
  StopCode stopCode;
};

class KeysDuringTheSearch : public ::testing::TestWithParam<BusyCase> {};

TEST_P(KeysDuringTheSearch, ActOnTheRunningSearch) {
  ScriptedRun s;
  s.run("<Enter>1999<Enter><Enter>" + GetParam().keys + "<shot:stop>");
  const Surface& stop = s.shot("stop").screen;
  EXPECT_EQ(syzygyDate(stop), GetParam().date);
  EXPECT_EQ(indicators(stop), GetParam().indicators);
  EXPECT_EQ(timeStepShown(stop), GetParam().timeStep);
  EXPECT_EQ(drawStepShown(stop), GetParam().drawStep);
  EXPECT_EQ(s.prog->engine.search.stopCode, GetParam().stopCode);
}

INSTANTIATE_TEST_SUITE_P(Busy, KeysDuringTheSearch,
                         ::testing::Values(
                             // Lunar only from July: the next would be January 2000, but the
                             // standard selection restored during the search stops in August.
                             BusyCase{"CtrlBackspaceRestoresTheSelection",
                                      "<Space><Tab><Tab><Space><busy><Ctrl+Backspace>",
                                      "11. 8. 1999", "SMPRTGl", " 10", " 10", StopCode::None},
                             BusyCase{"WithoutItLunarOnly", "<Space><Tab><Tab><Space>",
                                      "21. 1. 2000", "sMPRTGl", " 10", " 10", StopCode::None},
                             BusyCase{"DeleteSetsTraceMode", "<Space><busy><Delete>", "28. 7. 1999",
                                      "SMPRTGl", " 30", "  0", StopCode::None},
                             BusyCase{"InsertSetsNormalMode", "<Delete><Space><busy><Insert>",
                                      "28. 7. 1999", "SMPRTGl", " 10", " 10", StopCode::None},
                             BusyCase{"OtherKeysAreDropped", "<Space><busy>x<busy><Tab>",
                                      "28. 7. 1999", "SMPRTGl", " 10", " 10", StopCode::None},
                             // Esc while the same eclipse is computed again has no effect.
                             BusyCase{"EscIgnoredOnTheSameEclipse", "<Enter><busy><Esc>",
                                      "16. 2. 1999", "SMPRTGl", " 10", " 10", StopCode::None}),
                         [](const ::testing::TestParamInfo<BusyCase>& info) {
                           return info.param.name;
                         });

TEST(KeysDuringTheSearch, EscOnTheSameEclipseLeavesItsResultLines) {
  ScriptedRun s;
  s.run("<Enter>1999<Enter><Enter><shot:first><Enter><busy><Esc><shot:again>");
  EXPECT_TRUE(samePixels(s.shot("first").screen, s.shot("again").screen, 0, 0, 639, 479));
}

// A list over 1999..2003 with single pages: seven lines, a wait, Esc stops
// it with the abort line in the file; the file is closed with the rising
// signal.
TEST(ListThroughTheSearch, PagesAndStopsOnEsc) {
  ScriptedRun s;
  s.run(
      "<Enter>1999<Enter><Enter><shot:stop>"
      "<F9>1999<Enter>2003<Enter><Enter><Space><shot:page><Esc><shot:end>");
  const Surface& page = s.shot("page").screen;
  for (int i = 0; i < 7; ++i) {
    const std::string date = screenText(page, 2, 377 + 15 * i, 12, LIGHTGRAY);
    EXPECT_TRUE(date.substr(8) >= "1999" && date.substr(8) <= "2003") << date;
  }
  EXPECT_EQ(screenText(page, 2, 377, 12, LIGHTGRAY), " 16. 2. 1999");
  // The list's years label the legend boxes.
  EXPECT_EQ(screenText(page, 72, 300, 4, BLUE), "1999");
  EXPECT_EQ(screenText(page, 539, 300, 4, BLUE), "2003");
  const Surface& end = s.shot("end").screen;
  EXPECT_EQ(bigText(end, 140, 420, 23), "Berechnung abgebrochen!");
  const std::string list = s.readFile("UMBRAX.LST");
  EXPECT_NE(list.find(" *** A B B R U C H *** \r\n"), std::string::npos);
  EXPECT_EQ(s.beepsBetween("page", "end"), std::vector<int>{+1});
  EXPECT_FALSE(s.prog->engine.search.listMode);
  EXPECT_EQ(s.prog->engine.search.stopCode, StopCode::Aborted);
  // The window is the whole range again.
  EXPECT_EQ(s.prog->engine.search.windowStart, s.prog->engine.search.rangeStart);
  EXPECT_EQ(s.prog->engine.search.windowEnd, s.prog->engine.search.rangeEnd);
}

}  // namespace
}  // namespace umbrax::testing
