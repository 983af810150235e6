// The key commands of a stopped search: selection, counters, signals,
// refusals, the globe and the standard parameters.
#include <gtest/gtest.h>

#include <algorithm>

#include "mainloop/tests/main_screen.h"
#include "mainloop/tests/scripted_run.h"

namespace umbrax::testing {
namespace {

// Every case starts at the first stop of 1999 (the shot "stop") and ends
// with the shot "after" once its keys have been read.
std::string atFirstStop1999(const std::string& keys) {
  return "<Enter>1999<Enter><Enter><shot:stop>" + keys + "<shot:after>";
}

// Repeats key n times; an n of 0 or less gives an empty script.
std::string times(const std::string& key, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += key;
  return out;
}

// In the first five places, an upper-case letter marks a kind the selection keeps and a lower-case
// one a kind it drops, so Tab giving "SmPRTGl" means solar eclipses only. The last two follow
// Ctrl+Enter's modes, or show +Z or -Z after Alt+Z.
struct IndicatorCase {
  const char* name;
  std::string keys;
  const char* shown;  // S M P R T G L, see indicators()
};

class Indicators : public ::testing::TestWithParam<IndicatorCase> {};

// The stop shot is checked first, so every case starts from the default selection.
TEST_P(Indicators, ShowTheNormalisedSelection) {
  ScriptedRun s;
  s.run(atFirstStop1999(GetParam().keys));
  EXPECT_EQ(indicators(s.shot("stop").screen), "SMPRTGl");
  EXPECT_EQ(indicators(s.shot("after").screen), GetParam().shown);
}

// Tab cycles three states, Shift+Tab five and Ctrl+Enter three before each returns to the start.
// Alt+Z does nothing at the default selection. The Alt+Z cases first narrow it with Tab and four
// Shift+Tabs to solar annular or total eclipses, where three presses cycle through +Z, -Z and
// back.
INSTANTIATE_TEST_SUITE_P(
    Selection, Indicators,
    ::testing::Values(
        IndicatorCase{"Tab_SolarOnly", "<Tab>", "SmPRTGl"},
        IndicatorCase{"TwoTabs_LunarOnly", "<Tab><Tab>", "sMPRTGl"},
        IndicatorCase{"ThreeTabs_Return", times("<Tab>", 3), "SMPRTGl"},
        IndicatorCase{"ShiftTab_Partial", "<Shift+Tab>", "SMPrtGl"},
        IndicatorCase{"ShiftTab2_Annular", times("<Shift+Tab>", 2), "SMpRtGl"},
        IndicatorCase{"ShiftTab3_Total", times("<Shift+Tab>", 3), "SMprTGl"},
        IndicatorCase{"ShiftTab4_AnnularOrTotal", times("<Shift+Tab>", 4), "SMpRTGl"},
        IndicatorCase{"ShiftTab5_Return", times("<Shift+Tab>", 5), "SMPRTGl"},
        IndicatorCase{"CtrlEnter_Place", "<Ctrl+Enter>", "SMPRTgL"},
        IndicatorCase{"CtrlEnter2_Region", times("<Ctrl+Enter>", 2), "SMPRTGL"},
        IndicatorCase{"CtrlEnter3_Return", times("<Ctrl+Enter>", 3), "SMPRTGl"},
        IndicatorCase{"AltZ_KindBoth_Nothing", "<Alt+Z>", "SMPRTGl"},
        IndicatorCase{"AltZ_Hybrid", "<Tab>" + times("<Shift+Tab>", 4) + "<Alt+Z>", "SmpRT+Z"},
        IndicatorCase{"AltZ2_NonCentral", "<Tab>" + times("<Shift+Tab>", 4) + "<Alt+Z><Alt+Z>",
                      "SmpRT-Z"},
        IndicatorCase{"AltZ3_Return", "<Tab>" + times("<Shift+Tab>", 4) + times("<Alt+Z>", 3),
                      "SmpRTGl"}),
    [](const ::testing::TestParamInfo<IndicatorCase>& info) { return info.param.name; });

struct CounterCase {
  const char* name;
  std::string keys;
  const char* timeStep;
  const char* drawStep;
};

class Counters : public ::testing::TestWithParam<CounterCase> {};

TEST_P(Counters, AreChangedAndClamped) {
  ScriptedRun s;
  s.run(atFirstStop1999(GetParam().keys));
  EXPECT_EQ(timeStepShown(s.shot("stop").screen), " 10");
  EXPECT_EQ(timeStepShown(s.shot("after").screen), GetParam().timeStep);
  EXPECT_EQ(drawStepShown(s.shot("after").screen), GetParam().drawStep);
}

// As the cases fix it, Left lowers the time step by one down to 1, Home and Ctrl+Right take 10 to
// 20 and 1 to 10, End gives 1, and the step stops at 600. Up, PgUp, Down and PgDn change the draw
// step, which stops at 0. Delete gives 30 and 0, and Insert returns to 10 and 10.
INSTANTIATE_TEST_SUITE_P(
    Steps, Counters,
    ::testing::Values(CounterCase{"Left", "<Left>", "  9", " 10"},
                      CounterCase{"LeftToOne", times("<Left>", 9), "  1", " 10"},
                      CounterCase{"LeftAtOneStays", times("<Left>", 10), "  1", " 10"},
                      CounterCase{"HomeAtOneGivesTen", times("<Left>", 9) + "<Home>", " 10", " 10"},
                      CounterCase{"Home", "<Home>", " 20", " 10"},
                      CounterCase{"CtrlRight", "<Ctrl+Right>", " 20", " 10"},
                      CounterCase{"EndClampsToOne", "<End>", "  1", " 10"},
                      CounterCase{"CtrlLeft", "<Right><Ctrl+Left>", "  1", " 10"},
                      CounterCase{"RightToLimit", times("<Home>", 60) + "<Right>", "600", " 10"},
                      CounterCase{"Up", "<Up>", " 10", " 11"},
                      CounterCase{"PgUp", "<PgUp>", " 10", " 20"},
                      CounterCase{"PgUpAtOneGivesTen", times("<Down>", 9) + "<PgUp>", " 10", " 10"},
                      CounterCase{"PgDnAtFiveGivesZero", times("<Down>", 5) + "<PgDn>", " 10",
                                  "  0"},
                      CounterCase{"DownStopsAtZero", times("<Down>", 11), " 10", "  0"},
                      CounterCase{"DeleteTraceMode", "<Delete>", " 30", "  0"},
                      CounterCase{"InsertNormalMode", "<Delete><Insert>", " 10", " 10"}),
    [](const ::testing::TestParamInfo<CounterCase>& info) { return info.param.name; });

// Each signal is a sign: -1 falling, 0 neutral, +1 rising, the same signs that the visible bells
// carry.
struct SignalCase {
  const char* name;
  std::string keys;
  std::vector<int> signals;  // sounded after the first stop
};

class Signals : public ::testing::TestWithParam<SignalCase> {};

TEST_P(Signals, SoundAsTheCommandsSay) {
  ScriptedRun s;
  s.run(atFirstStop1999(GetParam().keys));
  // beepsBetween reads the tones sounded between the two shots, and bellsBetween reads the visible
  // bells over the same span.
  EXPECT_EQ(s.beepsBetween("stop", "after"), GetParam().signals);
  // Each one shows as a visible bell of its kind too.
  EXPECT_EQ(s.bellsBetween("stop", "after"), GetParam().signals);
}

// A refusal that changes nothing on the screen: the visible bell is the
// front end's, the framebuffer stays pixel for pixel as it was.
TEST(VisibleBell, LeavesTheFramebufferAsItWas) {
  ScriptedRun s;
  // F3 is refused here because the stop is global, so only the falling bell shows.
  s.run(atFirstStop1999("<F3>"));
  EXPECT_EQ(s.bellsBetween("stop", "after"), std::vector<int>{-1});
  EXPECT_TRUE(samePixels(s.shot("stop").screen, s.shot("after").screen, 0, 0, 639, 479));
}

// Each bell begins with its tone: at the moment it is shown, the sweep's
// first tone (500 Hz rising, 1000 Hz falling) or the neutral 925 Hz starts.
TEST(VisibleBell, BeginsWithItsTone) {
  ScriptedRun s;
  // Space, then sound off and on again: a neutral stop, a falling bell and a rising bell.
  s.run(atFirstStop1999("<Space><Shift+F1><Shift+F1>"));
  ASSERT_EQ(s.bellsBetween("stop", "after"), (std::vector<int>{0, -1, +1}));
  for (const SignalEvent& bell : s.backend.signals) {
    const int first = bell.sign > 0 ? 500 : bell.sign < 0 ? 1000 : 925;
    const auto tone = std::find_if(s.backend.tones.begin(), s.backend.tones.end(),
                                   [&](const ToneEvent& t) { return t.startMs == bell.atMs; });
    ASSERT_NE(tone, s.backend.tones.end()) << "no tone at " << bell.atMs << " ms";
    EXPECT_EQ(tone->frequencyHz, first);
  }
  // With empty shot names, the visible bells must match the signs that beepSignals derives from
  // the recorded tones.
  EXPECT_EQ(s.bellsBetween("", ""), beepSignals(s.backend.tones));
}

// Ordinary keys without a command and Tab are silent, while unbound extended keys sound neutral.
// With the sound off, a stop is silent but refusals still sound falling. <busy> puts the Esc into
// a running search, after which Enter is refused.
INSTANTIATE_TEST_SUITE_P(
    Keys, Signals,
    ::testing::Values(
        SignalCase{"ExtendedWithoutCommand_Neutral", "<Alt+D>", {0}},
        SignalCase{"F12WithoutCommand_Neutral", "<F12>", {0}},
        SignalCase{"OrdinaryWithoutCommand_Silent", "x", {}}, SignalCase{"TabSilent", "<Tab>", {}},
        SignalCase{"NextStopNeutral", "<Space>", {0}},
        SignalCase{"SoundOff_Falling", "<Shift+F1>", {-1}},
        SignalCase{"SoundOn_Rising", "<Shift+F1><Shift+F1>", {-1, +1}},
        SignalCase{"SoundOff_StopIsSilent", "<Shift+F1><Space>", {-1}},
        SignalCase{"SoundOff_RefusalStillSounds", "<Shift+F1><Space><busy><Esc><Enter>", {-1, -1}},
        SignalCase{"EnterAfterEsc_Falling", "<Space><busy><Esc><Enter>", {0, -1}},
        SignalCase{"EnterAfterFoundEclipse_Repeats", "<Enter>", {0}},
        SignalCase{"SaveSettings_Rising", "<Ctrl+F1>", {+1}},
        SignalCase{"PlaceDialogWhenGlobal_Falling", "<F3>", {-1}}),
    [](const ::testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

TEST(StopByEsc, ShowsAbortAndKeepsTheSyzygy) {
  ScriptedRun s;
  s.run(atFirstStop1999("<Space><busy><Esc><shot:aborted><Enter><shot:refused>"));
  const Surface& aborted = s.shot("aborted").screen;
  // Space starts the search and the Esc after <busy> stops it; the message is read as 23 big
  // characters at (140, 150).
  EXPECT_EQ(bigText(aborted, 140, 150, 23), "Berechnung abgebrochen!");
  // Stopped before the first step: no syzygy under the map, the state
  // still at the eclipse of February.
  EXPECT_EQ(syzygyDate(aborted), std::string(11, ' '));
  EXPECT_EQ(s.prog->engine.circ.maxType, EclipseType::AnnularCentral);
  // Enter after the abort is refused without changing a pixel.
  EXPECT_TRUE(samePixels(aborted, s.shot("refused").screen, 0, 0, 639, 479));
  EXPECT_EQ(s.prog->engine.search.stopCode, StopCode::EscInSearch);
}

// Year -4713: one step back from its first eclipse runs into the range
// start, which a second step back only refuses.
TEST(RangeStart, SecondStepBackIsRefused) {
  ScriptedRun s;
  // "-" steps back one eclipse: the first step reaches the range start, and the second is refused.
  s.run("<Enter>-4713<Enter><Enter><shot:first>-<shot:back>-<shot:refused>");
  EXPECT_EQ(syzygyDate(s.shot("first").screen).substr(6), "-4713");
  const Surface& back = s.shot("back").screen;
  EXPECT_EQ(syzygyDate(back).substr(6), "-4713");
  // At the range start no eclipse is shown, so there is no stop word and the first result line is
  // empty; it is reached with a neutral beep.
  EXPECT_EQ(stopWord(back), "");
  EXPECT_EQ(resultLineShown(back, 1), std::string(79, ' '));
  EXPECT_EQ(s.beepsBetween("first", "back"), std::vector<int>{0});
  EXPECT_EQ(s.beepsBetween("back", "refused"), std::vector<int>{-1});
  // The refused step changes nothing on screen and leaves the stop code at WindowEnd, with the
  // syzygy not before the range start.
  EXPECT_TRUE(samePixels(back, s.shot("refused").screen, 0, 0, 639, 479));
  EXPECT_EQ(s.prog->engine.search.stopCode, StopCode::WindowEnd);
  EXPECT_GE(s.prog->engine.search.syzygyTime, s.prog->engine.search.rangeStart);
}

struct GlobeCase {
  const char* name;
  std::string keys;
  // The expected map centre in degrees, and the time step, which changes when an arrow without
  // Shift reaches the counter.
  int longitude, latitude, timeStep;
};

class GlobeTurning : public ::testing::TestWithParam<GlobeCase> {};

TEST_P(GlobeTurning, MovesTheCentreBy30Degrees) {
  ScriptedRun s;
  s.run(atFirstStop1999(GetParam().keys));
  EXPECT_EQ(s.prog->map.centreLongitude, GetParam().longitude);
  EXPECT_EQ(s.prog->map.centreLatitude, GetParam().latitude);
  EXPECT_EQ(s.prog->engine.timeStep, GetParam().timeStep);
  const Surface& after = s.shot("after").screen;
  // On the globe the map's corners are black; on the map they are sea.
  EXPECT_EQ(gfxGetPixel(after, 52, 22), s.prog->map.mode == Globe ? BLACK : BLUE);
  // The course and the result lines are gone after a redraw of the map.
  if (s.prog->map.mode == Globe) {
    EXPECT_EQ(s.prog->engine.circ.resultLineCount, 0);
  }
}

// Shift+Enter toggles between globe and map, and Shift+arrows turn the globe by 30°, with Up
// lowering the latitude. Both angles wrap: seven Shift+Left steps reach -210, kept as 150, and
// seven Shift+Down steps reach 210, kept as -150.
INSTANTIATE_TEST_SUITE_P(
    Globe, GlobeTurning,
    ::testing::Values(
        GlobeCase{"ShiftEnterToGlobe", "<Shift+Enter>", 0, 0, 10},
        GlobeCase{"ShiftEnterTwiceToMap", "<Shift+Enter><Shift+Enter>", 0, 0, 10},
        GlobeCase{"ShiftLeftTo180", "<Shift+Enter>" + times("<Shift+Left>", 6), -180, 0, 10},
        GlobeCase{"ShiftLeftFrom180Gives150", "<Shift+Enter>" + times("<Shift+Left>", 7), 150, 0,
                  10},
        GlobeCase{"ShiftRight", "<Shift+Enter><Shift+Right>", 30, 0, 10},
        GlobeCase{"ShiftUp", "<Shift+Enter><Shift+Up>", 0, -30, 10},
        GlobeCase{"ShiftDownOverThePole", "<Shift+Enter>" + times("<Shift+Down>", 7), 0, -150, 10},
        GlobeCase{"LeftWithoutShiftIsTheCounter", "<Shift+Enter><Left>", 0, 0, 9},
        GlobeCase{"ShiftLeftOnTheMapIsTheCounter", "<Shift+Left>", 0, 0, 9}),
    [](const ::testing::TestParamInfo<GlobeCase>& info) { return info.param.name; });

TEST(StandardParameters, CtrlBackspaceResetsSelectionAndCounters) {
  ScriptedRun s;
  // Tab, Shift+Tab, Ctrl+Enter and Delete change the selection, the mode and the counters, which
  // the changed shot confirms before Ctrl+Backspace.
  s.run(atFirstStop1999("<Tab><Shift+Tab><Ctrl+Enter><Delete><shot:changed><Ctrl+Backspace>"));
  const Surface& changed = s.shot("changed").screen;
  EXPECT_EQ(indicators(changed), "SmPrtgL");
  EXPECT_EQ(timeStepShown(changed), " 30");
  const Surface& after = s.shot("after").screen;
  EXPECT_EQ(indicators(after), "SMPRTGl");
  EXPECT_EQ(timeStepShown(after), " 10");
  EXPECT_EQ(drawStepShown(after), " 10");
  // Besides restoring the defaults, the reset clears everything from y 318 down and drops the
  // result lines.
  EXPECT_TRUE(allPixels(after, 0, 318, 639, 479, BLACK));
  EXPECT_EQ(s.prog->engine.circ.resultLineCount, 0);
}

TEST(Outputs, F5WritesTheEclipseOnDisplay) {
  ScriptedRun s;
  // Two Space presses move from the stop of 16 February to 11 August, each with a neutral beep;
  // F5's write sounds rising.
  s.run(atFirstStop1999("<Space><Space><F5>"));
  EXPECT_EQ(s.beepsBetween("stop", "after"), (std::vector<int>{0, 0, +1}));
  const std::string data = s.readFile("UMBRAX.DAT");
  EXPECT_NE(data.find(" Total-zentrale SONNEN-FINSTERNIS am 11. 8. 1999"), std::string::npos);
}

TEST(Outputs, SettingsAreSavedWithTheSelection) {
  ScriptedRun s;
  // The saved line is matched together with its CR LF line ends.
  s.run(atFirstStop1999("<Tab><Shift+Tab><Shift+Tab><Left><Ctrl+F1>"));
  EXPECT_NE(s.readFile("UMBRAX.INI").find("\r\n1 2 0 9 10\r\n"), std::string::npos);
}

// F9 hands the list to the search: one line per eclipse of 1999 on the
// screen and in the file, then the list's end.
TEST(Outputs, F9RunsAListThroughTheSearch) {
  ScriptedRun s;
  // F9, the years 1999 to 1999, then Enter at the Delta-T prompt and Enter to list all at once.
  s.run(atFirstStop1999("<F9>1999<Enter>1999<Enter><Enter><Enter>"));
  const std::string list = s.readFile("UMBRAX.LST");
  EXPECT_NE(list.find(" 16. 2. 1999"), std::string::npos);
  EXPECT_NE(list.find(" 28. 7. 1999"), std::string::npos);
  EXPECT_NE(list.find("S-P-TZ"), std::string::npos);
  const Surface& after = s.shot("after").screen;
  EXPECT_EQ(screenText(after, 2, 377, 12, LIGHTGRAY), " 16. 2. 1999");
  EXPECT_EQ(screenText(after, 2, 392, 12, LIGHTGRAY), " 28. 7. 1999");
  EXPECT_EQ(screenText(after, 2, 407, 12, LIGHTGRAY), " 11. 8. 1999");
  // Only the list's end sounds, rising; afterwards list mode is off and the search has stopped at
  // the window end.
  EXPECT_EQ(s.beepsBetween("stop", "after"), std::vector<int>{+1});
  EXPECT_FALSE(s.prog->engine.search.listMode);
  EXPECT_EQ(s.prog->engine.search.stopCode, StopCode::WindowEnd);
}

}  // namespace
}  // namespace umbrax::testing
