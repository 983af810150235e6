// The public face (include/umbrax/eclipses.h): the same eclipses for every
// number of threads, a cancel flag that stops, arguments refused with a
// status, and the next eclipses at a place as the walk finds them.
#include <gtest/gtest.h>

#include <atomic>

#include "umbrax/eclipses.h"

namespace {

using namespace umbrax::lib;

bool sameEclipses(const Eclipses& a, const Eclipses& b) {
  if (a.eclipses.size() != b.eclipses.size()) return false;
  for (std::size_t i = 0; i < a.eclipses.size(); ++i) {
    const Eclipse &x = a.eclipses[i], &y = b.eclipses[i];
    if (x.greatestJdUt != y.greatestJdUt || x.kind != y.kind || x.type != y.type ||
        x.magnitude != y.magnitude || x.contacts.size() != y.contacts.size()) {
      return false;
    }
  }
  return true;
}

TEST(PublicEclipses, BetweenYearsIsTheSameForEveryNumberOfThreads) {
  const Eclipses one = eclipsesBetween(1990, 2030, {}, 1);
  ASSERT_EQ(one.status, Status::Ok);
  // 1990..2030: about four eclipses a year (NASA's catalogues: 95 solar and
  // 96 lunar with the penumbral ones left out, roughly).
  EXPECT_GT(one.eclipses.size(), 100u);
  for (int jobs : {2, 3}) EXPECT_TRUE(sameEclipses(one, eclipsesBetween(1990, 2030, {}, jobs)));
  for (std::size_t i = 1; i < one.eclipses.size(); ++i)
    EXPECT_LT(one.eclipses[i - 1].greatestJdUt, one.eclipses[i].greatestJdUt);
}

TEST(PublicEclipses, ACancelFlagStopsTheWalk) {
  std::atomic<bool> cancel{true};
  const Eclipses e = eclipsesBetween(-4000, 9000, {}, 2, &cancel);
  EXPECT_EQ(e.status, Status::Cancelled);
}

TEST(PublicEclipses, ArgumentsOutOfRangeAreRefused) {
  EXPECT_EQ(eclipsesBetween(-5000, 2000, {}, 1).status, Status::BadArgument);
  EXPECT_EQ(eclipsesBetween(2000, 2001, {}, 0).status, Status::BadArgument);
  EXPECT_EQ(eclipsesBetween(2000, 2001, {.solar = false, .lunar = false}, 1).status,
            Status::BadArgument);
  EXPECT_EQ(nextEclipses(2451545.0, 0, {}).status, Status::BadArgument);
  EXPECT_EQ(nextEclipses(2451545.0, 3, {}, Place{95, 0}).status, Status::BadArgument);
}

// 11 August 1999, total in Munich's neighbourhood: the next solar eclipse
// seen from 48.1 N 11.6 E after 1 August 1999 is that partial one, with the
// Sun high in the south.
TEST(PublicEclipses, NextAtAPlace) {
  const double from = 2451391.5;  // 1 August 1999, 0h UT
  const Eclipses e = nextEclipses(from, 1, {.solar = true, .lunar = false}, Place{48.1, 11.6});
  ASSERT_EQ(e.status, Status::Ok);
  ASSERT_EQ(e.eclipses.size(), 1u);
  const Eclipse& x = e.eclipses[0];
  EXPECT_EQ(x.kind, EclipseKind::Solar);
  EXPECT_TRUE(x.atPlace);
  EXPECT_NEAR(x.greatestJdUt, 2451401.95, 0.05);  // about 10:50 UT on the 11th
  EXPECT_GT(x.magnitude, 95);
  EXPECT_GT(x.altitude, 50);
  EXPECT_NEAR(x.azimuth, 170, 20);
  EXPECT_EQ(x.sarosSeries, 145);
  EXPECT_GT(x.obscuration, 90);
  EXPECT_NEAR(x.greatestJdTt - x.greatestJdUt, x.deltaT / 86400, 1e-9);
  ASSERT_FALSE(x.contacts.empty());
}

}  // namespace
