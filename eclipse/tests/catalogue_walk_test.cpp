// The catalogue walk: the blocks of a span give the text of one walk, each
// block falls in with the walk before it, and a failed write stops the walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "eclipse/observer.h"
#include "eclipse/search.h"
#include "eclipse/walk.h"
#include "reports/list_text.h"

namespace umbrax {
namespace {

Engine listEngine(int from, int to, EclipseKind kind = EclipseKind::Both) {
  Engine e;
  initEngine(e);
  e.filter.kind = kind;
  NORMALISE_FILTER(e.filter);
  e.listFromYear = static_cast<int16_t>(from);
  e.listToYear = static_cast<int16_t>(to);
  e.search.listMode = true;
  SET_LIST_RANGE(e);
  return e;
}

SpanWork listLines(std::string& all) {
  SpanWork work;
  work.format = [](const CatalogueEclipse& e, std::string& text) {
    text += LIST_LINE(e.engine()) + "\n";
  };
  work.emit = [&all](const std::string& text) {
    all += text;
    return true;
  };
  return work;
}

// The list lines of RUN_SEARCH, the program's own search loop.
std::string searchLoopLines(Engine e) {
  std::string all;
  while (RUN_SEARCH(e, {}) == SearchOutcome::Candidate)
    if (e.search.accepted) all += LIST_LINE(e) + "\n";
  return all;
}

struct SpanCase {
  int from, to;
  EclipseKind kind;
};

// Every block starts a little before its boundary and falls in with the
// walk before it there, but for a rare one that is walked again (a syzygy
// that differs in its last bits: the steps need not meet bit for bit). The
// text is that of the search loop for every number of jobs.
TEST(Catalogue, BlocksGiveTheTextOfTheSearchLoop) {
  for (const SpanCase& c :
       {SpanCase{1600, 2200, EclipseKind::Both}, SpanCase{-1000, -1300, EclipseKind::Both},
        SpanCase{9500, 10000, EclipseKind::Solar}, SpanCase{-4713, -4300, EclipseKind::Lunar}}) {
    const Engine setUp = listEngine(c.from, c.to, c.kind);
    const std::string expected = searchLoopLines(setUp);
    ASSERT_GT(expected.size(), 10000u);
    for (int jobs : {1, 2, 3, 4, 7}) {
      std::string text;
      const SpanWalkResult r = WALK_SPAN(setUp, jobs, listLines(text));
      EXPECT_TRUE(r.completed);
      EXPECT_EQ(r.blocks > 1, jobs > 1) << r.blocks;
      EXPECT_LE(r.blocksRedone, r.blocks / 4) << c.from << ".." << c.to << " jobs " << jobs;
      EXPECT_TRUE(text == expected) << c.from << ".." << c.to << " jobs " << jobs;
    }
  }
}

// Each block judges on its own copy of the engine, which judged nothing
// before: that must find the same eclipses, line for line and contact for
// contact, as the one-engine search. The cases take every way of judging:
// the whole Earth (with the central filter), the place, the region (with its
// path scan at the time step) and the Earth's penumbra.
TEST(Catalogue, BlocksJudgeAsTheSearchLoopInEveryWay) {
  struct Case {
    const char* name;
    SearchFilter filter;
    int16_t timeStep;
  };
  const Case cases[] = {
      {"global, all eclipses", {}, 10},
      {"global, solar hybrid",
       {EclipseKind::Solar, PhaseClass::AnnularOrTotal, CentralCondition::Hybrid,
        Visibility::Global},
       10},
      {"at the place", {.visibility = Visibility::Place}, 10},
      {"in the region, 45 s scan", {.visibility = Visibility::Region}, 45},
      {"lunar, penumbral only",
       {.kind = EclipseKind::Lunar, .phase = PhaseClass::Penumbral, .penumbral = true},
       10},
  };
  auto lineAndContacts = [](const Engine& e) {
    std::string text = LIST_LINE(e);
    for (const ContactRecord& r : e.circ.contacts) text += " " + std::to_string(r.time);
    return text + "\n";
  };
  for (const Case& c : cases) {
    Engine setUp;
    initEngine(setUp);
    setUp.filter = c.filter;
    setUp.timeStep = c.timeStep;
    SET_OBSERVER_POINT(setUp);
    setUp.listFromYear = 1960;
    setUp.listToYear = 2013;
    setUp.search.listMode = true;
    SET_LIST_RANGE(setUp);

    std::string expected;
    Engine single = setUp;
    while (RUN_SEARCH(single, {}) == SearchOutcome::Candidate)
      if (single.search.accepted) expected += lineAndContacts(single);
    std::string text;
    SpanWork work = listLines(text);
    work.format = [&](const CatalogueEclipse& e, std::string& t) {
      t += lineAndContacts(e.engine());
    };
    const SpanWalkResult r = WALK_SPAN(setUp, 3, work);
    EXPECT_GT(r.blocks, 3) << c.name;
    EXPECT_FALSE(expected.empty()) << c.name;
    EXPECT_TRUE(text == expected) << c.name;
  }
}

// A block whose own start does not fall in with the walk before it (here:
// no warm-up, its first syzygy found from a guess at the boundary) is walked
// again from that walk's end: the text stays that of one walk.
TEST(Catalogue, ABlockThatDoesNotFallInIsWalkedAgain) {
  const Engine setUp = listEngine(1900, 2000);
  const std::string expected = searchLoopLines(setUp);
  std::string text;
  SpanWork work = listLines(text);
  work.warmUpCenturies = 0;
  const SpanWalkResult r = WALK_SPAN(setUp, 2, work);
  EXPECT_GT(r.blocksRedone, 0);
  EXPECT_TRUE(text == expected);
}

// A walk started at a syzygy another walk stepped to goes on as that walk.
TEST(Catalogue, AWalkStartedAtAHandedOverSyzygyContinuesIt) {
  const Engine setUp = listEngine(1900, 2000);
  const std::string expected = searchLoopLines(setUp);
  const double boundary = dateToCenturies(1, 1, 1950, 0);
  Engine a = setUp;
  CatalogueWalk first(a);
  first.limitTo(-1e9, boundary);
  std::string head;
  while (first.next()) head += LIST_LINE(first.current().engine()) + "\n";
  ASSERT_TRUE(first.exit().valid);
  Engine b = setUp;
  CatalogueWalk rest(b);
  rest.limitTo(boundary, 1e9);
  rest.startAt(first.exit());
  std::string tail;
  while (rest.next()) tail += LIST_LINE(rest.current().engine()) + "\n";
  EXPECT_EQ(rest.entry(), first.exit());
  EXPECT_FALSE(rest.exit().valid);  // the walk ended at the window's end
  EXPECT_TRUE(head + tail == expected);
}

TEST(Catalogue, AFailedWriteStopsTheWalk) {
  const Engine setUp = listEngine(1000, 2000);
  for (int jobs : {1, 2, 4}) {
    int calls = 0;
    SpanWork work;
    work.format = [](const CatalogueEclipse& e, std::string& text) {
      text += LIST_LINE(e.engine());
    };
    work.emit = [&calls](const std::string&) { return ++calls < 3; };
    const SpanWalkResult r = WALK_SPAN(setUp, jobs, work);
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(calls, 3) << jobs;
  }
}

// The syzygies of the accepted eclipses of a list, in order.
std::vector<double> listedSyzygies(Engine e) {
  std::vector<double> times;
  CatalogueWalk walk(e);
  while (walk.next()) times.push_back(e.search.syzygyTime);
  return times;
}

// The walk from every day of a few years (umbrax-list --next, umbrax-path's
// nearest eclipses) meets the range's list: forwards the first eclipse at or
// past the day, backwards the last one at or before it. A start from which
// the first step found a new moon just behind it used to end the walk there.
TEST(Catalogue, WalkFromEveryDayMeetsTheList) {
  constexpr double DAY_CENTURIES = 1.0 / 36525;
  constexpr double HALF_DAY_CENTURIES = DAY_CENTURIES / 2;
  for (const int year : {-2000, 1999, 2024, 7000}) {
    const std::vector<double> listed = listedSyzygies(listEngine(year - 1, year + 1));
    ASSERT_GT(listed.size(), 6u);
    const double start = dateToCenturies(1, 1, year, 0);
    int wrong = 0;
    for (int day = 0; day < 366; ++day) {
      const double from = start + day * DAY_CENTURIES;
      for (const int direction : {1, -1}) {
        Engine e;
        initEngine(e);
        SET_WALK_FROM(e, from, direction);
        CatalogueWalk walk(e);
        const bool found = walk.next();
        double expected;
        if (direction > 0) {
          expected = *std::lower_bound(listed.begin(), listed.end(), from);
        } else {
          expected = *(std::upper_bound(listed.begin(), listed.end(), from) - 1);
        }
        // The same syzygy, found from other steps (its time within the
        // syzygy search's half second).
        if (!found || std::fabs(e.search.syzygyTime - expected) > HALF_DAY_CENTURIES) {
          ADD_FAILURE() << "year " << year << " day " << day << " direction " << direction
                        << (found ? ": another eclipse" : ": none");
          if (++wrong > 5) return;
        }
      }
    }
  }
}

// A list of one year holds the eclipses of that year in the longer list
// (from 31 December 6:00 UT to 1 January 18:00 UT), also for years whose
// list starts just after a new moon (1930 and 1968).
TEST(Catalogue, AYearsListIsItsPartOfTheLongerList) {
  const std::vector<double> listed = listedSyzygies(listEngine(1925, 1970));
  for (int year = 1926; year <= 1969; ++year) {
    const double start = dateToCenturies(31, 12, year - 1, 6.0);
    const double end = dateToCenturies(1, 1, year + 1, 18.0);
    std::vector<double> expected;
    for (double t : listed)
      if (t >= start && t <= end) expected.push_back(t);
    EXPECT_EQ(listedSyzygies(listEngine(year, year)), expected) << year;
  }
}

// The walk from a date (umbrax-path): the first eclipse past it, forwards
// and backwards.
TEST(Catalogue, WalkFromAnInstantBothWays) {
  Engine e;
  initEngine(e);
  const double t = dateToCenturies(1, 8, 1999, 0);
  SET_WALK_FROM(e, t, 1);
  CatalogueWalk forward(e);
  ASSERT_TRUE(forward.next());
  const double maxForward = forward.current().circumstances().maxTime;
  EXPECT_GE(maxForward, dateToCenturies(11, 8, 1999, 0));
  EXPECT_LT(maxForward, dateToCenturies(12, 8, 1999, 0));
  SET_WALK_FROM(e, t, -1);
  CatalogueWalk backward(e);
  ASSERT_TRUE(backward.next());
  const double maxBackward = backward.current().circumstances().maxTime;
  EXPECT_GE(maxBackward, dateToCenturies(28, 7, 1999, 0));
  EXPECT_LT(maxBackward, dateToCenturies(29, 7, 1999, 0));
}

}  // namespace
}  // namespace umbrax
