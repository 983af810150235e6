// The main screen's prompts: the year with its range and fallbacks, the
// keys that act before it, and the Delta-T input.
#include <gtest/gtest.h>

#include "mainloop/tests/main_screen.h"
#include "mainloop/tests/scripted_run.h"

namespace umbrax::testing {
namespace {

struct YearCase {
  const char* name;
  std::string typed;  // after Enter at the title, up to the Delta-T prompt
  int year;           // the year searched
  const char* shown;  // the year the field shows in place of the input, or null
};

class YearPrompt : public ::testing::TestWithParam<YearCase> {};

TEST_P(YearPrompt, TakesYearsInTheRangeOrTheCurrentYear) {
  ScriptedRun s;  // the system date says 2024
  s.run("<Enter>" + GetParam().typed + "<shot:deltaT><Enter>");
  EXPECT_EQ(s.prog->engine.search.year, GetParam().year);
  const Surface& prompt = s.shot("deltaT").screen;
  if (GetParam().shown != nullptr) {
    EXPECT_EQ(screenText(prompt, 344, 340, 6, WHITE), GetParam().shown);
  }
  EXPECT_EQ(screenText(prompt, 344, 372, 1, WHITE), "?");
}

INSTANTIATE_TEST_SUITE_P(
    Years, YearPrompt,
    ::testing::Values(YearCase{"Typed", "2008<Enter>", 2008, nullptr},
                      YearCase{"AboveRangeAsksAgain", "10001<Enter>1999<Enter>", 1999, nullptr},
                      YearCase{"BelowRangeAsksAgain", "-4714<Enter>1999<Enter>", 1999, nullptr},
                      YearCase{"FirstYear", "-4713<Enter>", -4713, nullptr},
                      YearCase{"LastYear", "10000<Enter>", 10000, nullptr},
                      YearCase{"LettersGiveCurrentYear", "abc<Enter>", 2024, "2024  "},
                      YearCase{"NothingGivesCurrentYear", "<Enter>", 2024, "2024  "},
                      YearCase{"TrailingBlankIsNotANumber", "1999 <Enter>", 2024, "2024  "},
                      YearCase{"EscAfterTextClearsIt", "20<Esc>1999<Enter>", 1999, nullptr},
                      YearCase{"BackspaceEdits", "19999<Backspace><Enter>", 1999, nullptr}),
    [](const ::testing::TestParamInfo<YearCase>& info) { return info.param.name; });

// The prompt asks again: the field is erased and the "?" stands alone.
TEST(YearPrompt, AsksAgainWithAnEmptyField) {
  ScriptedRun s;
  s.run("<Enter>10001<Enter><shot:again>");
  EXPECT_EQ(screenText(s.shot("again").screen, 344, 340, 6, WHITE), "?     ");
}

struct EndCase {
  const char* name;
  std::string typed;
};

class YearPromptEnds : public ::testing::TestWithParam<EndCase> {};

// Esc as the first key, or a typed 0, ends the program from the main
// screen, with the title shown again.
TEST_P(YearPromptEnds, TheProgramWithTheTitle) {
  ScriptedRun s;
  EXPECT_EQ(s.run("<Enter>" + GetParam().typed), 0);
  EXPECT_FALSE(s.platform.graphicsOn);
  EXPECT_TRUE(s.backend.tones.empty());  // no search, no stop
  const std::string& out = s.consoleStream;
  const std::string title = "U M B R A X";
  EXPECT_NE(out.find(title, out.find(title) + 1), std::string::npos);
  EXPECT_TRUE(s.shots.empty());  // nothing waited for a key after that
}

INSTANTIATE_TEST_SUITE_P(Exit, YearPromptEnds,
                         ::testing::Values(EndCase{"EscFirst", "<Esc>"},
                                           EndCase{"Zero", "0<Enter>"}),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                           return info.param.name;
                         });

// At the main screen (after Esc in the key loop) Ctrl+Backspace as the
// first key restores the standard selection and the prompt keeps waiting.
TEST(YearPrompt, CtrlBackspaceFirstResetsAndKeepsWaiting) {
  ScriptedRun s;
  s.run(
      "<Enter>1999<Enter><Enter><Tab><Tab><Delete><Esc>"
      "<Ctrl+Backspace><shot:waiting>1999<Enter><Enter><shot:stop>");
  const Surface& waiting = s.shot("waiting").screen;
  EXPECT_EQ(screenText(waiting, 344, 340, 2, WHITE), "? ");
  const Surface& stop = s.shot("stop").screen;
  EXPECT_EQ(indicators(stop), "SMPRTGl");
  EXPECT_EQ(timeStepShown(stop), " 10");
  EXPECT_EQ(drawStepShown(stop), " 10");
  // Both kinds again: the first stop is the solar eclipse of February.
  EXPECT_EQ(syzygyDate(stop), "16. 2. 1999");
}

// Insert and Delete before the year set the counters and are then ignored
// by the line input.
TEST(YearPrompt, DeleteBeforeTheYearSetsTraceMode) {
  ScriptedRun s;
  s.run("<Enter><Delete>1999<Enter><Enter><shot:stop>");
  EXPECT_EQ(s.prog->engine.search.year, 1999);
  EXPECT_EQ(timeStepShown(s.shot("stop").screen), " 30");
  EXPECT_EQ(drawStepShown(s.shot("stop").screen), "  0");
}

struct DeltaTCase {
  const char* name;
  std::string typed;
  const char* shown;  // the automatic value in the field after the input, or null
  bool automatic, corrected;
  double shownValue;  // checked when not automatic
};

class DeltaTInput : public ::testing::TestWithParam<DeltaTCase> {};

TEST_P(DeltaTInput, SetsTheModelAndShowsTheValue) {
  ScriptedRun s;
  s.run("<Enter>1999<Enter>" + GetParam().typed + "<Enter>");
  ASSERT_EQ(s.backend.pauses.size(), 1u);
  if (GetParam().shown != nullptr) {
    EXPECT_EQ(screenText(s.backend.pauses[0].screen, 344, 372, 5, WHITE), GetParam().shown);
  }
  EXPECT_EQ(s.prog->engine.deltaT.automatic, GetParam().automatic);
  EXPECT_EQ(s.prog->engine.deltaT.corrected, GetParam().corrected);
  if (!GetParam().automatic) {
    EXPECT_EQ(s.prog->engine.deltaT.shownValue, GetParam().shownValue);
  }
  // The pause is followed by the search: the lower panel is erased.
  EXPECT_EQ(s.backend.pauses[0].toneCount, 0u);
  EXPECT_EQ(stopWord(s.shot("wait-1").screen), "SONNENFINSTERNIS");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DeltaTInput,
    ::testing::Values(DeltaTCase{"Empty_Automatic", "", "63.5 ", true, true, 0},
                      DeltaTCase{"HashAlone_AutomaticUncorrected", "#", "63.5 ", true, false, 0},
                      DeltaTCase{"Number", "65", nullptr, false, true, 65},
                      DeltaTCase{"NumberHash_Uncorrected", "65#", nullptr, false, false, 65},
                      DeltaTCase{"Letters_Automatic", "abc", "63.5 ", true, true, 0},
                      DeltaTCase{"AtTheLimit", "-1e6", nullptr, false, true, -1e6},
                      DeltaTCase{"BeyondTheLimit_Automatic", "1000001", "63.5 ", true, true, 0},
                      DeltaTCase{"Huge_Automatic", "1e308", "63.5 ", true, true, 0},
                      DeltaTCase{"HugeHash_AutomaticUncorrected", "-1e19#", "63.5 ", true, false,
                                 0}),
    [](const ::testing::TestParamInfo<DeltaTCase>& info) { return info.param.name; });

}  // namespace
}  // namespace umbrax::testing
