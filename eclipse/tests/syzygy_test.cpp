// The new and full moon search.
#include "eclipse/syzygy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "astro/astro.h"

namespace umbrax {
namespace {

constexpr double kSynodicMonth = 0.00080850346;  // centuries
constexpr double kDay = 1.0 / DAYS_PER_CENTURY;  // centuries

::testing::AssertionResult near(const std::string& what, double got, double want,
                                double tolerance) {
  if (std::isfinite(got) && std::fabs(got - want) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  char text[256];
  std::snprintf(text, sizeof text, "%s: wanted %.10g, got %.10g (tolerance %.3g)", what.c_str(),
                want, got, tolerance);
  return ::testing::AssertionFailure() << text;
}

// The Moon's elongation from the Sun at a UT instant, with the search's light
// time: 0 at new moon, 180 at full moon; -180..180.
double elongation(double T, double deltaT) {
  const double t = T + deltaT / SECONDS_PER_CENTURY;
  double d = MOON_ECLIPTIC(t).lambda - SUN_ECLIPTIC(t - LIGHT_TIME_SYZYGY).lambda;
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// The elongation's distance from the one wanted for the kind, in degrees.
double elongationError(double T, double deltaT, EclipseKind kind) {
  double d = elongation(T, deltaT) - (kind == EclipseKind::Lunar ? 180.0 : 0.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// Half a second of the mean elongation rate, in degrees.
constexpr double kElongationTolerance = 445267.11135 * 1.5844043907014476e-10;

struct SanityCase {
  const char* what;
  int day, month, year;
  double hour;
  EclipseKind kind;
  int wantDay, wantMonth, wantYear;
  double wantHour, wantBeta, wantDeltaT;
};

class FindSyzygy : public ::testing::TestWithParam<SanityCase> {};

TEST_P(FindSyzygy, EndsAtTheSanityValues) {
  const SanityCase& c = GetParam();
  DeltaTModel model = makeDeltaTModel();
  const double start = dateToCenturies(c.day, c.month, c.year, c.hour);
  double T = start;
  double deltaT = 0;
  int passes = 0;
  const double beta = FIND_SYZYGY(T, c.kind, model, deltaT, &passes);
  const CalendarInstant at = MJD_TO_DATE(centuriesToMjd(T));
  EXPECT_EQ(at.day, c.wantDay) << c.what;
  EXPECT_EQ(at.month, c.wantMonth) << c.what;
  EXPECT_EQ(at.year, c.wantYear) << c.what;
  EXPECT_TRUE(near(std::string(c.what) + ", hour", at.hour, c.wantHour, 1.0 / 60));
  EXPECT_TRUE(near(std::string(c.what) + ", beta", beta, c.wantBeta, 0.005));
  EXPECT_TRUE(near(std::string(c.what) + ", Delta-T", deltaT, c.wantDeltaT, 0.05));
  // Delta-T is taken once, at the starting time.
  DeltaTModel fresh = makeDeltaTModel();
  EXPECT_EQ(deltaT, DELTA_T(fresh, start)) << c.what;
  EXPECT_LT(passes, SYZYGY_MAX_PASSES) << c.what;
  EXPECT_TRUE(near(std::string(c.what) + ", elongation", elongationError(T, deltaT, c.kind), 0,
                   kElongationTolerance));
}

INSTANTIATE_TEST_SUITE_P(SanityValues, FindSyzygy,
                         ::testing::Values(
                             // The new moon of the total solar eclipse, about 11:08 UT.
                             SanityCase{"new moon 11.8.1999", 11, 8, 1999, 0, EclipseKind::Solar,
                                        11, 8, 1999, 11 + 8.0 / 60, 0.50, 63.6},
                             // The full moon of the total lunar eclipse, about 4:40 UT.
                             SanityCase{"full moon 21.1.2000", 20, 1, 2000, 12, EclipseKind::Lunar,
                                        21, 1, 2000, 4 + 40.0 / 60, -0.30, 60.3},
                             // Starts on either side of the new moon, 12 days away, end there too.
                             SanityCase{"new moon from 30.7.1999", 30, 7, 1999, 0,
                                        EclipseKind::Solar, 11, 8, 1999, 11 + 8.0 / 60, 0.50, 63.6},
                             SanityCase{"new moon from 23.8.1999", 23, 8, 1999, 0,
                                        EclipseKind::Solar, 11, 8, 1999, 11 + 8.0 / 60, 0.50,
                                        63.6}));

TEST(FindSyzygy, NeverEndsAtTheOtherKind) {
  // From a new moon, the full-moon search goes to the full moon half a
  // lunation before or after, never to the new moon it started at.
  DeltaTModel model = makeDeltaTModel();
  const double newMoon = dateToCenturies(11, 8, 1999, 11.14);
  for (double offset : {-3.0, 0.0, 3.0}) {
    double T = newMoon + offset * kDay;
    double deltaT = 0;
    FIND_SYZYGY(T, EclipseKind::Lunar, model, deltaT);
    EXPECT_TRUE(near("elongation, full moon searched from " + std::to_string(offset) + " d",
                     elongationError(T, deltaT, EclipseKind::Lunar), 0, kElongationTolerance));
    EXPECT_GT(std::fabs(T - newMoon), 13.5 * kDay) << offset;
    EXPECT_LT(std::fabs(T - newMoon), 16.0 * kDay) << offset;
  }
}

TEST(FindSyzygy, TheUsersDeltaTMovesTheUniversalTime) {
  // The TT instant stays; UT moves by the difference of the two values.
  DeltaTModel zero = makeDeltaTModel();
  APPLY_DELTA_T_INPUT(zero, "0#");
  DeltaTModel hundred = makeDeltaTModel();
  APPLY_DELTA_T_INPUT(hundred, "100#");
  double t0 = dateToCenturies(11, 8, 1999, 0), t100 = t0;
  double d0 = -1, d100 = -1;
  FIND_SYZYGY(t0, EclipseKind::Solar, zero, d0);
  FIND_SYZYGY(t100, EclipseKind::Solar, hundred, d100);
  EXPECT_EQ(d0, 0.0);
  EXPECT_EQ(d100, 100.0);
  EXPECT_TRUE(near("UT difference (s)", (t0 - t100) * SECONDS_PER_CENTURY, 100, 1.0));
}

// The main loop's walk through sample years over the whole range: each step
// half a mean lunation from the last exact syzygy, alternating the kinds.
struct WalkCase {
  const char* what;
  double start, end;  // UT centuries
};

class SyzygyWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(SyzygyWalk, ConvergesAndAlternatesHalfALunationApart) {
  const WalkCase& c = GetParam();
  DeltaTModel model = makeDeltaTModel();
  double T = c.start;
  EclipseKind kind = EclipseKind::Solar;
  double previous = NAN;
  int count = 0;
  for (int step = 0; step < 40 && T <= c.end; ++step) {
    double deltaT = NAN;
    int passes = 0;
    const double beta = FIND_SYZYGY(T, kind, model, deltaT, &passes);
    const std::string at = std::string(c.what) + ", syzygy " + std::to_string(step);
    ASSERT_LT(passes, SYZYGY_MAX_PASSES) << at;
    ASSERT_TRUE(std::isfinite(T) && std::isfinite(beta) && std::isfinite(deltaT)) << at;
    EXPECT_LT(std::fabs(beta), 5.4) << at;
    EXPECT_TRUE(
        near(at + ", elongation", elongationError(T, deltaT, kind), 0, kElongationTolerance));
    if (!std::isnan(previous)) {
      const double days = (T - previous) / kDay;
      EXPECT_GT(days, 13.8) << at;
      EXPECT_LT(days, 15.7) << at;
    }
    previous = T;
    ++count;
    T += kSynodicMonth / 2;
    kind = otherSyzygy(kind);
  }
  EXPECT_GE(count, 24) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    SampleYears, SyzygyWalk,
    ::testing::Values(
        // The first year starts at the range's start, 1 January 4713 BC 18h.
        WalkCase{"-4713", dateToCenturies(1, 1, -4713, 18), dateToCenturies(1, 1, -4712, 0)},
        WalkCase{"-2000", dateToCenturies(1, 1, -2000, 0), dateToCenturies(1, 1, -1999, 0)},
        WalkCase{"1 BC", dateToCenturies(1, 1, -1, 0), dateToCenturies(1, 1, 1, 0)},
        WalkCase{"1582", dateToCenturies(1, 1, 1582, 0), dateToCenturies(1, 1, 1583, 0)},
        WalkCase{"2000", dateToCenturies(1, 1, 2000, 0), dateToCenturies(1, 1, 2001, 0)},
        WalkCase{"5000", dateToCenturies(1, 1, 5000, 0), dateToCenturies(1, 1, 5001, 0)},
        // The last year ends with the range, 31 December 10000 6h.
        WalkCase{"10000", dateToCenturies(1, 1, 10000, 0), dateToCenturies(31, 12, 10000, 6)}));

}  // namespace
}  // namespace umbrax
