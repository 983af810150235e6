// Chebyshev fits of the Sun and the Moon over one eclipse window.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astro/astro.h"
#include "astro/tests/astro_test_support.h"

namespace umbrax {
namespace {

using astro_testing::near;

constexpr double kHalfWindow = 0.25 / DAYS_PER_CENTURY;  // 6 hours
constexpr double kMargin = 0.00000114;                   // just under an hour

// The window of a syzygy at T (TT), as the eclipse search fits it.
struct Window {
  double a, b;
};
Window windowAround(double T) {
  return {T - kHalfWindow - kMargin, T + kHalfWindow + kMargin};
}

// Fits both bodies over windows spread over the time range; each window is
// checked at its nodes and at many points inside against the series.
struct FitCase {
  const char* what;
  double T;
};

class ChebyshevFit : public ::testing::TestWithParam<FitCase> {
 protected:
  FittedSeries s;
  Window w{};
  void SetUp() override {
    w = windowAround(GetParam().T);
    T_FIT_MOON(w.a, w.b, 8, s.moonRa, s.moonDec, s.moonDist);
    T_FIT_SUN(w.a, w.b, 3, s.sunRa, s.sunDec, s.sunDist);
  }
  // Compares fitted and series values at t; right ascensions modulo 360.
  void expectAgreement(double t, double tolerance, const std::string& where) {
    const Equatorial moon = MOON_EQUATORIAL(t);
    const Equatorial sun = SUN_EQUATORIAL(t);
    const std::string at = std::string(GetParam().what) + ", " + where;
    EXPECT_TRUE(
        astro_testing::nearAngle("Moon alpha " + at, T_EVAL(s.moonRa, t), moon.alpha, tolerance));
    EXPECT_TRUE(near("Moon delta " + at, T_EVAL(s.moonDec, t), moon.delta, tolerance));
    EXPECT_TRUE(near("Moon R " + at, T_EVAL(s.moonDist, t), moon.R, tolerance));
    EXPECT_TRUE(
        astro_testing::nearAngle("Sun alpha " + at, T_EVAL(s.sunRa, t), sun.alpha, tolerance));
    EXPECT_TRUE(near("Sun delta " + at, T_EVAL(s.sunDec, t), sun.delta, tolerance));
    EXPECT_TRUE(near("Sun R " + at, T_EVAL(s.sunDist, t), sun.R, tolerance));
  }
};

TEST_P(ChebyshevFit, StoresDegreeAndInterval) {
  for (const ChebyshevSeries* c : {&s.moonRa, &s.moonDec, &s.moonDist}) {
    EXPECT_EQ(c->N, 8);
    EXPECT_EQ(c->a, w.a);
    EXPECT_EQ(c->b, w.b);
  }
  for (const ChebyshevSeries* c : {&s.sunRa, &s.sunDec, &s.sunDist}) {
    EXPECT_EQ(c->N, 3);
    EXPECT_EQ(c->a, w.a);
    EXPECT_EQ(c->b, w.b);
  }
}

// At the nodes the fit gives back the sampled values, to rounding: far from
// J2000 one unit in the last place of T is 1.4e-14 centuries, in which the
// Moon moves 7e-9 degrees.
TEST_P(ChebyshevFit, ReproducesTheNodes) {
  const double T = std::fabs(GetParam().T);
  const double ulpOfT = std::nextafter(T, 1e9) - T;
  const double angleTolerance = 1e-9 + 2 * 4.8e5 * ulpOfT;  // the Moon: 4.8e5 degrees a century
  const double h = (w.b - w.a) / 2;
  const double m = (w.b + w.a) / 2;
  for (int n : {8, 3}) {
    for (int i = 1; i <= n + 1; ++i) {
      const double t = std::cos((2 * i - 1) * M_PI / (2 * n + 2)) * h + m;
      const std::string at = std::string(GetParam().what) + ", node " + std::to_string(i);
      if (n == 8) {
        const Equatorial q = MOON_EQUATORIAL(t);
        EXPECT_TRUE(astro_testing::nearAngle("Moon alpha " + at, T_EVAL(s.moonRa, t), q.alpha,
                                             angleTolerance));
        EXPECT_TRUE(near("Moon delta " + at, T_EVAL(s.moonDec, t), q.delta, angleTolerance));
        EXPECT_TRUE(near("Moon R " + at, T_EVAL(s.moonDist, t), q.R, 1e-9));
      } else {
        const Equatorial q = SUN_EQUATORIAL(t);
        EXPECT_TRUE(astro_testing::nearAngle("Sun alpha " + at, T_EVAL(s.sunRa, t), q.alpha, 1e-9));
        EXPECT_TRUE(near("Sun delta " + at, T_EVAL(s.sunDec, t), q.delta, 1e-9));
        EXPECT_TRUE(near("Sun R " + at, T_EVAL(s.sunDist, t), q.R, 1e-12));
      }
    }
  }
}

TEST_P(ChebyshevFit, AgreesWithTheSeriesInsideTheInterval) {
  constexpr int kSteps = 60;
  for (int k = 0; k <= kSteps; ++k) {
    const double t = w.a + (w.b - w.a) * k / kSteps;
    expectAgreement(t, 1e-6, "step " + std::to_string(k));
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, ChebyshevFit,
                         ::testing::Values(FitCase{"11.8.1999",
                                                   dateToCenturies(11, 8, 1999, 11.14)},
                                           FitCase{"21.1.2000", dateToCenturies(21, 1, 2000, 4.67)},
                                           FitCase{"-4712", dateToCenturies(3, 3, -4712, 0)},
                                           FitCase{"-2000", dateToCenturies(17, 6, -2000, 6)},
                                           FitCase{"5000", dateToCenturies(9, 9, 5000, 18)},
                                           FitCase{"10000", dateToCenturies(20, 12, 10000, 12)}));

// A right ascension that passes 360 -> 0 inside the window is fitted as one
// smooth curve: negative before the passage, positive after it.
struct PassageCase {
  const char* what;
  double T;  // the window's centre, near the passage
  bool moon;
};

class RightAscensionPassage : public ::testing::TestWithParam<PassageCase> {};

TEST_P(RightAscensionPassage, RunsSmoothlyThroughZero) {
  const PassageCase& c = GetParam();
  const Window w = windowAround(c.T);
  ChebyshevSeries ra, dec, dist;
  if (c.moon) {
    T_FIT_MOON(w.a, w.b, 8, ra, dec, dist);
  } else {
    T_FIT_SUN(w.a, w.b, 3, ra, dec, dist);
  }
  auto series = [&](double t) { return c.moon ? MOON_EQUATORIAL(t) : SUN_EQUATORIAL(t); };
  // The interval's start is before the passage, its end after it.
  ASSERT_GT(series(w.a).alpha, 300.0) << c.what;
  ASSERT_LT(series(w.b).alpha, 60.0) << c.what;
  EXPECT_LT(T_EVAL(ra, w.a), 0.0) << c.what;
  EXPECT_GT(T_EVAL(ra, w.b), 0.0) << c.what;
  double previous = -1e9;
  constexpr int kSteps = 80;
  for (int k = 0; k <= kSteps; ++k) {
    const double t = w.a + (w.b - w.a) * k / kSteps;
    const double fitted = T_EVAL(ra, t);
    const double alpha = series(t).alpha;
    const double want = alpha > 180 ? alpha - 360 : alpha;
    EXPECT_TRUE(near(std::string(c.what) + ", step " + std::to_string(k), fitted, want, 1e-6));
    EXPECT_GT(fitted, previous) << c.what << ", step " << k;
    previous = fitted;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Passages, RightAscensionPassage,
    ::testing::Values(
        // The March equinox of 2000, 20 March 7:35 UT, and the Moon's
        // passage of 0h on 7 March 2000; then passages far from J2000.
        PassageCase{"Sun, March 2000", dateToCenturies(20, 3, 2000, 7.6), false},
        PassageCase{"Moon, March 2000", dateToCenturies(7, 3, 2000, 3.75), true},
        PassageCase{"Sun, March -1001", dateToCenturies(30, 3, -1001, 16.5), false},
        PassageCase{"Moon, December -1002", dateToCenturies(21, 12, -1002, 10.1), true},
        PassageCase{"Moon, January 4000", dateToCenturies(25, 1, 4000, 1.1), true}));

TEST(ChebyshevFit, DegreeZeroIsTheValueAtTheMiddle) {
  const Window w = windowAround(0.0);
  ChebyshevSeries ra, dec, dist;
  T_FIT_SUN(w.a, w.b, 0, ra, dec, dist);
  const double m = (w.a + w.b) / 2;
  const Equatorial q = SUN_EQUATORIAL(std::cos(3.1415926535898 / 2) * (w.b - w.a) / 2 + m);
  EXPECT_EQ(ra.N, 0);
  EXPECT_TRUE(near("c[0] of the right ascension", ra.c[0], 2 * q.alpha, 1e-12));
  for (double t : {w.a, m, w.b}) {
    EXPECT_TRUE(near("degree-0 fit", T_EVAL(dec, t), q.delta, 1e-12));
    EXPECT_TRUE(near("degree-0 fit", T_EVAL(dist, t), q.R, 1e-15));
  }
}

TEST(ChebyshevFit, DegreeAboveThirteenIsReportedAndClamped) {
  astro_testing::HeardNotices heard;
  const Window w = windowAround(0.0);
  ChebyshevSeries ra, dec, dist;
  T_FIT_MOON(w.a, w.b, 20, ra, dec, dist);
  EXPECT_EQ(heard.take(), std::vector<AstroNotice>{AstroNotice::MoonFitDegreeTooHigh});
  EXPECT_EQ(ra.N, MAX_CHEBYSHEV_DEGREE);
  EXPECT_EQ(dist.N, MAX_CHEBYSHEV_DEGREE);
  const double t = w.a + 0.3 * (w.b - w.a);
  EXPECT_TRUE(near("degree-13 Moon fit", T_EVAL(dec, t), MOON_EQUATORIAL(t).delta, 1e-9));

  T_FIT_SUN(w.a, w.b, 14, ra, dec, dist);
  EXPECT_EQ(heard.take(), std::vector<AstroNotice>{AstroNotice::SunFitDegreeTooHigh});
  EXPECT_EQ(dec.N, MAX_CHEBYSHEV_DEGREE);
  EXPECT_TRUE(near("degree-13 Sun fit", T_EVAL(dist, t), SUN_EQUATORIAL(t).R, 1e-12));
}

}  // namespace
}  // namespace umbrax
