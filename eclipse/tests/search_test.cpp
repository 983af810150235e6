// The search as the main loop drives it: stepping, stops, hooks, repeats.
#include "eclipse/search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "eclipse/observer.h"
#include "eclipse/tests/engine_support.h"

namespace umbrax {
namespace {

using testing::freshEngine;
using testing::searchToSyzygy;
using testing::utDate;

// syzygyTime and maxTime are in Julian centuries; this is one millisecond in that unit, and the
// tolerances below are multiples of it.
constexpr double ONE_MS_CENTURIES = 1.0 / SECONDS_PER_CENTURY / 1000.0;

// With direction 0 the search runs again on the eclipse it already holds. Every checked field, and
// every result line, must come out identical to the first run.
TEST(Search, DirectionZeroRepeatsAnEclipseExactly) {
  Engine p = freshEngine();
  ASSERT_TRUE(searchToSyzygy(p, 11, 8, 1999));
  // The Engine is copied by value, so the first result stays unchanged for comparison after p
  // moves on.
  const Engine first = p;
  p.search.direction = 0;
  ASSERT_EQ(RUN_SEARCH(p, {}), SearchOutcome::Candidate);
  EXPECT_TRUE(p.search.accepted);
  EXPECT_EQ(p.search.syzygyTime, first.search.syzygyTime);
  EXPECT_EQ(p.circ.maxTime, first.circ.maxTime);
  EXPECT_EQ(p.circ.maxType, first.circ.maxType);
  EXPECT_EQ(p.circ.resultLineCount, first.circ.resultLineCount);
  EXPECT_EQ(testing::resultLines(p), testing::resultLines(first));
}

TEST(Search, ForwardsThenBackwardsReturnsToTheSameEclipse) {
  Engine p = freshEngine();
  ASSERT_TRUE(searchToSyzygy(p, 11, 8, 1999));
  const Engine first = p;
  ASSERT_EQ(RUN_SEARCH(p, {}), SearchOutcome::Candidate);  // on to 21 January 2000
  const CalendarInstant next = utDate(p.search.syzygyTime);
  EXPECT_EQ(next.year, 2000);
  EXPECT_EQ(next.month, 1);
  EXPECT_EQ(next.day, 21);
  // Stepping back from 21 January 2000 must land on the 11 August 1999 eclipse again.
  p.search.direction = -1;
  ASSERT_EQ(RUN_SEARCH(p, {}), SearchOutcome::Candidate);
  EXPECT_EQ(p.search.syzygyKind, EclipseKind::Solar);
  // The syzygy found from the other side may differ by up to 600 ms.
  EXPECT_NEAR(p.search.syzygyTime, first.search.syzygyTime, 600 * ONE_MS_CENTURIES);
  // Delta-T is taken at the approximate time of each step, and the syzygy
  // search stops within half a second, so the syzygy and the fitted series
  // differ a little by direction: greatest eclipse moves by milliseconds.
  EXPECT_LT(std::fabs(p.circ.deltaT - first.circ.deltaT), 0.01);
  EXPECT_NEAR(p.circ.maxTime, first.circ.maxTime, 10 * ONE_MS_CENTURIES)
      << "wanted " << first.circ.maxTime << " got " << p.circ.maxTime;
  EXPECT_EQ(p.circ.maxType, first.circ.maxType);
  ASSERT_EQ(p.circ.resultLineCount, first.circ.resultLineCount);
  // Lines are compared in parts. The first 25 bytes must match exactly, and so must everything
  // from byte 42 on. The two numbers at bytes 25–30 and 35–39 may differ by one unit in the last
  // shown decimal, 0.01, plus a little floating-point slack.
  for (int i = 1; i <= p.circ.resultLineCount; ++i) {
    const std::string w = testing::resultLines(first)[i];
    const std::string g = testing::resultLines(p)[i];
    EXPECT_EQ(w.substr(0, 25), g.substr(0, 25)) << i;
    EXPECT_NEAR(std::atof(w.substr(25, 6).c_str()), std::atof(g.substr(25, 6).c_str()), 0.0100001)
        << i;
    EXPECT_NEAR(std::atof(w.substr(35, 5).c_str()), std::atof(g.substr(35, 5).c_str()), 0.0100001)
        << i;
    EXPECT_EQ(w.substr(42), g.substr(42)) << i;
  }
}

// A window ending 1 September 1999 yields the eclipses of February, July and August 1999, then a
// stop with WindowEnd.
TEST(Search, WindowEndStopsAtTheLastSyzygyInside) {
  Engine p = freshEngine();
  SETUP_YEAR_SEARCH(p, 1999);
  p.search.windowEnd = dateToCenturies(1, 9, 1999, 0);
  // skipAfter is moved to the window end as well, so syzygies past it are not simply passed over.
  p.search.skipAfter = p.search.windowEnd;
  std::vector<int> months;
  // The loop is capped at 20 runs, so a search that never stops fails the test instead of hanging
  // it.
  for (int i = 0; i < 20; ++i) {
    if (RUN_SEARCH(p, {}) == SearchOutcome::Stop) break;
    months.push_back(utDate(p.search.syzygyTime).month);
  }
  EXPECT_EQ(months, (std::vector<int>{2, 7, 8}));
  EXPECT_EQ(p.search.stopCode, StopCode::WindowEnd);
  // The state stands half a lunation behind the refused syzygy, with its kind.
  EXPECT_LT(p.search.syzygyTime, p.search.windowEnd);
  const double standing = p.search.syzygyTime;
  const EclipseKind kind = p.search.syzygyKind;
  // Running again from the stopped state stops again at once, within one second of where it stood
  // and with the same kind.
  EXPECT_EQ(RUN_SEARCH(p, {}), SearchOutcome::Stop);
  EXPECT_EQ(p.search.stopCode, StopCode::WindowEnd);
  EXPECT_NEAR(p.search.syzygyTime, standing, 1000 * ONE_MS_CENTURIES);
  EXPECT_EQ(p.search.syzygyKind, kind);
  // Reversing from the stopped state reaches the August eclipse.
  p.search.direction = -1;
  ASSERT_EQ(RUN_SEARCH(p, {}), SearchOutcome::Candidate);
  EXPECT_EQ(utDate(p.search.syzygyTime).month, 8);
}

TEST(Search, BackwardsFromTheFirstEclipseOfTheRangeStopsAtItsStart) {
  Engine p = freshEngine();
  SETUP_YEAR_SEARCH(p, -4713);
  // In the first year of the range, skipBefore is the range start itself.
  EXPECT_EQ(p.search.skipBefore, p.search.rangeStart);
  ASSERT_EQ(RUN_SEARCH(p, {}), SearchOutcome::Candidate);
  EXPECT_GE(p.search.syzygyTime, p.search.rangeStart);
  EXPECT_EQ(utDate(p.search.syzygyTime).year, -4713);
  p.search.direction = -1;
  int found = 0;
  while (RUN_SEARCH(p, {}) == SearchOutcome::Candidate && found < 5) ++found;
  EXPECT_EQ(found, 0);
  EXPECT_EQ(p.search.stopCode, StopCode::WindowEnd);
}

// The hook is polled once, sets EscInSearch while the direction is nonzero, and the search returns
// Stop with syzygyTime unchanged.
TEST(Search, EscapeFromTheKeyHookStopsWithoutMoving) {
  Engine p = freshEngine();
  ASSERT_TRUE(searchToSyzygy(p, 11, 8, 1999));
  const double standing = p.search.syzygyTime;
  int polls = 0;
  SearchHooks hooks;
  hooks.pollKeys = [&](Engine& prog) {
    ++polls;
    if (prog.search.direction != 0) prog.search.stopCode = StopCode::EscInSearch;
  };
  EXPECT_EQ(RUN_SEARCH(p, hooks), SearchOutcome::Stop);
  EXPECT_EQ(p.search.stopCode, StopCode::EscInSearch);
  EXPECT_EQ(p.search.syzygyTime, standing);
  EXPECT_EQ(polls, 1);
  p.search.direction = 0;  // Esc is ignored when showing the same eclipse
  // At direction 0 the hook leaves the stop code alone, so the search yields the same eclipse and
  // stopCode reads None.
  EXPECT_EQ(RUN_SEARCH(p, hooks), SearchOutcome::Candidate);
  EXPECT_EQ(p.search.stopCode, StopCode::None);
}

// pollKeys and showSyzygy must fire equally often, and at least three syzygies are shown before
// the first eclipse of 1999.
TEST(Search, KeyHookRunsBeforeEveryCandidate) {
  Engine p = freshEngine();
  SETUP_YEAR_SEARCH(p, 1999);
  int polls = 0, shown = 0;
  SearchHooks hooks;
  hooks.pollKeys = [&](Engine&) { ++polls; };
  hooks.showSyzygy = [&](Engine&) { ++shown; };
  ASSERT_EQ(RUN_SEARCH(p, hooks), SearchOutcome::Candidate);  // 16 February 1999
  // Every shown syzygy that was passed over returned to the loop top.
  EXPECT_EQ(polls, shown);
  EXPECT_GE(shown, 3);
}

// With the filter set to solar, only new moons reach showSyzygy. At least 12 are shown in the
// year, and exactly four eclipses are yielded.
TEST(Search, KindFilterStepsOverFullMoonsUntested) {
  Engine p = freshEngine();
  p.filter.kind = EclipseKind::Solar;
  SETUP_YEAR_SEARCH(p, 2000);
  p.search.windowEnd = dateToCenturies(1, 1, 2001, 0);
  p.search.skipAfter = p.search.windowEnd;
  std::vector<EclipseKind> kindsShown;
  SearchHooks hooks;
  hooks.showSyzygy = [&](Engine& prog) { kindsShown.push_back(prog.search.syzygyKind); };
  int eclipses = 0;
  while (RUN_SEARCH(p, hooks) == SearchOutcome::Candidate) {
    EXPECT_EQ(p.search.syzygyKind, EclipseKind::Solar);
    ++eclipses;
  }
  EXPECT_EQ(eclipses, 4);  // 5 February, 1 July, 31 July, 25 December 2000
  EXPECT_GE(kindsShown.size(), 12u);
  for (EclipseKind k : kindsShown) EXPECT_EQ(k, EclipseKind::Solar);
}

// Syzygies before skipBefore, which is 31 December of the year before at 6h, are stepped over
// without being shown.
TEST(Search, SyzygiesBeforeTheYearArePassedOverUnshown) {
  Engine p = freshEngine();
  SETUP_YEAR_SEARCH(p, 2000);
  std::vector<double> shown;
  SearchHooks hooks;
  hooks.showSyzygy = [&](Engine& prog) { shown.push_back(prog.search.syzygyTime); };
  ASSERT_EQ(RUN_SEARCH(p, hooks), SearchOutcome::Candidate);
  ASSERT_FALSE(shown.empty());
  EXPECT_GE(shown.front(), dateToCenturies(31, 12, 1999, 6.0));
  EXPECT_EQ(utDate(p.search.syzygyTime).month, 1);  // 21 January 2000
}

// Years whose search starts just after a new moon (the start, 30 days
// before 31 December, falls a few hours past it): the first step finds that
// new moon a little behind the start, and the search goes on from there to
// the year's first eclipse instead of ending at once.
TEST(Search, AYearStartingJustAfterANewMoonFindsItsFirstEclipse) {
  // The expected UT date of each year's first eclipse.
  struct FirstEclipse {
    int year, month, day;
  };
  for (const FirstEclipse& c : {FirstEclipse{1930, 4, 13}, FirstEclipse{1968, 3, 28}}) {
    Engine p = freshEngine();
    SETUP_YEAR_SEARCH(p, c.year);
    ASSERT_EQ(RUN_SEARCH(p, {}), SearchOutcome::Candidate) << c.year;
    EXPECT_TRUE(p.search.accepted) << c.year;
    const CalendarInstant d = utDate(p.search.syzygyTime);
    EXPECT_EQ(d.year, c.year);
    EXPECT_EQ(d.month, c.month) << c.year;
    EXPECT_EQ(d.day, c.day) << c.year;
  }
}

// A Delta-T far beyond the model's range (the input refuses such values;
// this is the guard behind it) leaves the syzygy search without a usable
// time. The search ends instead of stepping on in place or backwards, and
// never shows a syzygy or accepts an eclipse whose time is not finite.
struct RunawayCase {
  const char* name;
  double deltaT;
  int direction;
};

class SearchWithRunawayDeltaT : public ::testing::TestWithParam<RunawayCase> {};

TEST_P(SearchWithRunawayDeltaT, EndsWithoutTimesThatAreNotFinite) {
  // After 300 polls the hook raises EscInSearch. A search that never ends then shows up as a wrong
  // stop code, reported with the pass count, instead of hanging the test.
  constexpr int MAX_PASSES = 300;
  Engine p = freshEngine();
  // Automatic and corrected Delta-T are turned off, so the shown value is used as given, however
  // large.
  p.deltaT.automatic = false;
  p.deltaT.corrected = false;
  p.deltaT.shownValue = GetParam().deltaT;
  SETUP_YEAR_SEARCH(p, 2000);
  // Moving skipBefore back to the window start makes every step pass through showSyzygy, where its
  // time is checked for being finite.
  p.search.skipBefore = p.search.windowStart;  // every step is shown
  p.search.direction = GetParam().direction;
  int passes = 0, notFiniteShown = 0, notFiniteAccepted = 0;
  SearchHooks hooks;
  hooks.pollKeys = [&](Engine& prog) {
    if (++passes > MAX_PASSES) prog.search.stopCode = StopCode::EscInSearch;
  };
  hooks.showSyzygy = [&](Engine& prog) {
    if (!std::isfinite(prog.search.syzygyTime)) ++notFiniteShown;
  };
  while (RUN_SEARCH(p, hooks) == SearchOutcome::Candidate) {
    if (p.search.accepted && !std::isfinite(p.circ.maxTime)) ++notFiniteAccepted;
  }
  // Each runaway case must end by WindowEnd, not by the pass cap in the hook.
  EXPECT_EQ(p.search.stopCode, StopCode::WindowEnd)
      << "still searching after " << passes << " passes";
  EXPECT_EQ(notFiniteShown, 0);
  EXPECT_EQ(notFiniteAccepted, 0);
  EXPECT_TRUE(std::isfinite(p.search.syzygyTime));
}

// Each instance is named by its case's name field.
INSTANTIATE_TEST_SUITE_P(Values, SearchWithRunawayDeltaT,
                         ::testing::Values(RunawayCase{"Plus1e16_Forwards", 1e16, 1},
                                           RunawayCase{"Plus1e19_Forwards", 1e19, 1},
                                           RunawayCase{"Plus1e19_Backwards", 1e19, -1},
                                           RunawayCase{"Plus1e30_Forwards", 1e30, 1},
                                           RunawayCase{"Plus1e30_Backwards", 1e30, -1},
                                           RunawayCase{"Plus1e308_Forwards", 1e308, 1},
                                           RunawayCase{"Minus1e308_Backwards", -1e308, -1}),
                         [](const ::testing::TestParamInfo<RunawayCase>& info) {
                           return info.param.name;
                         });

// For year 1, skipBefore is 31 December of year -1 at 6h, because historical years have no year 0.
// The search starts one synodic month earlier, moving forwards with kind Lunar, and its window
// spans the whole range.
TEST(Search, YearSetUp) {
  Engine p = freshEngine();
  SETUP_YEAR_SEARCH(p, 1);
  EXPECT_EQ(p.search.skipBefore, dateToCenturies(31, 12, -1, 6.0));  // no year 0
  EXPECT_EQ(p.search.syzygyTime, p.search.skipBefore - SYNODIC_MONTH);
  EXPECT_EQ(p.search.direction, 1);
  EXPECT_EQ(p.search.syzygyKind, EclipseKind::Lunar);
  EXPECT_EQ(p.search.windowStart, p.search.rangeStart);
  EXPECT_EQ(p.search.skipAfter, p.search.rangeEnd);
}

// wantedDirection is the direction expected after APPLY_STOP_STATE, and linesKept says whether the
// five result lines survive it.
struct StopCase {
  const char* name;
  bool listMode;
  StopCode stopCode;
  int direction;
  int listToYear;
  bool accepted;
  int wantedDirection;
  bool linesKept;
};

void PrintTo(const StopCase& c, std::ostream* os) {
  *os << c.name;
}

class StopState : public ::testing::TestWithParam<StopCase> {};

// Every stop clears listMode and sets skipBefore and skipAfter to the window. A list stop also
// widens the window back to the whole range.
TEST_P(StopState, ResetsAsTheStopDoes) {
  const StopCase& c = GetParam();
  Engine p = freshEngine();
  p.search.listMode = c.listMode;
  p.search.stopCode = c.stopCode;
  p.search.direction = static_cast<int16_t>(c.direction);
  p.search.accepted = c.accepted;
  p.listToYear = static_cast<int16_t>(c.listToYear);
  p.search.windowStart = dateToCenturies(1, 1, 1990, 0);
  p.search.windowEnd = dateToCenturies(1, 1, 2000, 0);
  // Five stored lines make keeping them and clearing them tell apart.
  p.circ.resultLineCount = 5;
  APPLY_STOP_STATE(p);
  EXPECT_EQ(p.search.direction, c.wantedDirection);
  EXPECT_FALSE(p.search.listMode);
  EXPECT_EQ(p.circ.resultLineCount, c.linesKept ? 5 : 0);
  if (c.listMode) {
    EXPECT_EQ(p.search.windowStart, p.search.rangeStart);
    EXPECT_EQ(p.search.windowEnd, p.search.rangeEnd);
  }
  EXPECT_EQ(p.search.skipBefore, p.search.windowStart);
  EXPECT_EQ(p.search.skipAfter, p.search.windowEnd);
}

// Lines survive only in the "eclipse found" row. A list that reaches its window end before its
// last year sets direction 0. One that reaches 10000 forwards or -4713 backwards keeps its
// direction, and so does a list stopped by escape.
const StopCase kStopCases[] = {
    {"eclipse found", false, StopCode::None, 1, 0, true, 1, true},
    {"invalid at direction 0", false, StopCode::None, 0, 0, false, 0, false},
    {"escape", false, StopCode::EscInSearch, 1, 0, true, 1, false},
    {"window end outside a list", false, StopCode::WindowEnd, 1, 0, true, 1, false},
    {"list ends before 10000", true, StopCode::WindowEnd, 1, 1999, true, 0, false},
    {"list ends at 10000", true, StopCode::WindowEnd, 1, 10000, true, 1, false},
    {"backward list ends after -4713", true, StopCode::WindowEnd, -1, 1900, true, 0, false},
    {"backward list ends at -4713", true, StopCode::WindowEnd, -1, -4713, true, -1, false},
    {"list stopped by escape", true, StopCode::EscInSearch, 1, 1999, true, 1, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, StopState, ::testing::ValuesIn(kStopCases));

}  // namespace
}  // namespace umbrax
