// The Sun's and the Moon's series and their equatorial coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astro/astro.h"
#include "astro/tests/astro_test_support.h"

namespace umbrax {
namespace {

using astro_testing::near;
using astro_testing::nearAngle;

// Sanity values of both bodies at three instants: 1 January 1950, 2000 and
// 2100, 12h TT.
struct EclipticCase {
  double T;
  double sunLambda, sunLambdaTolerance;
  double moonLambda, moonLambdaTolerance, moonBeta, moonBetaTolerance, moonR, moonRTolerance;
};

class EclipticSeries : public ::testing::TestWithParam<EclipticCase> {};

TEST_P(EclipticSeries, MatchesTheSanityValues) {
  const EclipticCase& c = GetParam();
  const std::string at = " at T = " + std::to_string(c.T);
  const Ecliptic sun = SUN_ECLIPTIC(c.T);
  EXPECT_TRUE(nearAngle("Sun lambda" + at, sun.lambda, c.sunLambda, c.sunLambdaTolerance));
  EXPECT_TRUE(near("Sun beta" + at, sun.beta, 0.0, 0.001));
  EXPECT_TRUE(near("Sun R" + at, sun.R, 0.983, 0.0005));
  const Ecliptic moon = MOON_ECLIPTIC(c.T);
  EXPECT_TRUE(nearAngle("Moon lambda" + at, moon.lambda, c.moonLambda, c.moonLambdaTolerance));
  EXPECT_TRUE(near("Moon beta" + at, moon.beta, c.moonBeta, c.moonBetaTolerance));
  EXPECT_TRUE(near("Moon R" + at, moon.R, c.moonR, c.moonRTolerance));
}

INSTANTIATE_TEST_SUITE_P(
    SanityValues, EclipticSeries,
    ::testing::Values(EclipticCase{-0.5, 280.0, 0.5, 61.4, 0.05, 3.78, 0.005, 62.6, 0.05},
                      EclipticCase{0.0, 280.0, 0.5, 223.0, 0.5, 5.17, 0.005, 63.1, 0.05},
                      EclipticCase{1.0, 281.0, 0.5, 164.0, 0.5, 0.48, 0.005, 58.2, 0.05}));

// The search's cheap variants (and the Moon's series in steps) give exactly
// the full series' values, and the longitudes stay in [0, 360), over the
// whole time range.
TEST(EclipticSeries, CheapVariantsAreBitIdenticalOverTheRange) {
  const double first = -67.2;
  const double last = 80.0;
  int failures = 0;
  for (int i = 0; i <= 4000 && failures < 5; ++i) {
    const double T = first + (last - first) * i / 4000 + 1e-7 * (i % 7);
    const Ecliptic sun = SUN_ECLIPTIC(T);
    const Ecliptic moon = MOON_ECLIPTIC(T);
    const Ecliptic cheapMoon = MOON_LONGITUDE_LATITUDE(T);
    const double cheapSun = SUN_LONGITUDE(T);
    MoonArguments steps;
    MOON_ARGUMENTS(T, steps);
    const bool same = cheapSun == sun.lambda && cheapMoon.lambda == moon.lambda &&
                      cheapMoon.beta == moon.beta && MOON_LONGITUDE(steps) == moon.lambda &&
                      MOON_LATITUDE(steps) == moon.beta;
    const bool inRange =
        sun.lambda >= 0 && sun.lambda < 360 && moon.lambda >= 0 && moon.lambda < 360;
    const bool plausible = std::fabs(sun.beta) < 0.001 && std::fabs(sun.R - 1.0) < 0.02 &&
                           std::fabs(moon.beta) < 5.4 && moon.R > 55 && moon.R < 64;
    if (!same || !inRange || !plausible) {
      ++failures;
      ADD_FAILURE() << "T = " << T << ": Sun " << sun.lambda << " / " << cheapSun << ", "
                    << sun.beta << ", " << sun.R << "; Moon " << moon.lambda << " / "
                    << cheapMoon.lambda << ", " << moon.beta << " / " << cheapMoon.beta << ", "
                    << moon.R;
    }
  }
}

TEST(EquatorialFrame, RotationByTheObliquity) {
  const double eps = 23.43929111 * M_PI / 180;
  double x = 0, y = 1, z = 0;
  ECLIPTIC_TO_EQUATORIAL(0.0, x, y, z);
  EXPECT_EQ(x, 0.0);
  EXPECT_TRUE(near("y of (0, 1, 0)", y, std::cos(eps), 1e-15));
  EXPECT_TRUE(near("z of (0, 1, 0)", z, std::sin(eps), 1e-15));
  x = 1, y = 0, z = 0;
  ECLIPTIC_TO_EQUATORIAL(0.0, x, y, z);
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(y, 0.0);
  EXPECT_EQ(z, 0.0);
  // A century later the obliquity is 46.8 arcseconds smaller.
  x = 0, y = 1, z = 0;
  ECLIPTIC_TO_EQUATORIAL(1.0, x, y, z);
  EXPECT_TRUE(near("obliquity at T = 1", std::atan2(z, y) * 180 / M_PI,
                   23.43929111 - 46.813777 / 3600, 1e-9));
}

TEST(EquatorialFrame, NutationAtJ2000) {
  // Delta psi about -14.0", Delta epsilon about -5.77": the equinox moves by
  // -6.24e-5 in y and -2.71e-5 in z.
  double x = 1, y = 0, z = 0;
  NUTATION_EQUATORIAL(0.0, x, y, z);
  EXPECT_EQ(x, 1.0);
  EXPECT_TRUE(near("y change", y, -6.24e-5, 0.005e-5));
  EXPECT_TRUE(near("z change", z, -2.71e-5, 0.005e-5));
  // The pole: dx = -s z, dy = -Delta epsilon z (Delta epsilon is negative).
  x = 0, y = 0, z = 1;
  NUTATION_EQUATORIAL(0.0, x, y, z);
  EXPECT_TRUE(near("pole, x change", x, 2.71e-5, 0.005e-5));
  EXPECT_TRUE(near("pole, y change", y, 5.77 / 206264.8062, 0.01 / 206264.8062));
  EXPECT_EQ(z, 1.0);
}

// The equatorial coordinates against the Sun's and the Moon's right ascension and declination at
// J2000.0 given below and, at all three instants, against an independent rotation of the ecliptic
// position by the mean obliquity: nutation (below 20") and, for the Sun, the light-time shift (20")
// are the only differences.
struct EquatorialCase {
  double T;
  double sunAlpha, sunDelta, moonAlpha, moonDelta, tolerance;
};

class EquatorialCoordinates : public ::testing::TestWithParam<EquatorialCase> {};

Equatorial rotate(const Ecliptic& e, double T) {
  const double eps = (23.43929111 - 46.815 * T / 3600) * M_PI / 180;
  const double l = e.lambda * M_PI / 180;
  const double b = e.beta * M_PI / 180;
  const double x = std::cos(b) * std::cos(l);
  const double y = std::cos(b) * std::sin(l) * std::cos(eps) - std::sin(b) * std::sin(eps);
  const double z = std::cos(b) * std::sin(l) * std::sin(eps) + std::sin(b) * std::cos(eps);
  Equatorial q;
  q.alpha = std::atan2(y, x) * 180 / M_PI;
  q.delta = std::asin(z) * 180 / M_PI;
  q.R = e.R;
  return q;
}

TEST_P(EquatorialCoordinates, MatchTheSanityValuesAndTheRotatedSeries) {
  const EquatorialCase& c = GetParam();
  const std::string at = " at T = " + std::to_string(c.T);
  const Equatorial sun = SUN_EQUATORIAL(c.T);
  const Equatorial moon = MOON_EQUATORIAL(c.T);
  EXPECT_TRUE(nearAngle("Sun alpha" + at, sun.alpha, c.sunAlpha, c.tolerance));
  EXPECT_TRUE(near("Sun delta" + at, sun.delta, c.sunDelta, c.tolerance));
  EXPECT_TRUE(near("Sun R" + at, sun.R, 0.983, 0.0005));
  EXPECT_TRUE(nearAngle("Moon alpha" + at, moon.alpha, c.moonAlpha, c.tolerance));
  EXPECT_TRUE(near("Moon delta" + at, moon.delta, c.moonDelta, c.tolerance));
  EXPECT_GE(sun.alpha, 0.0);
  EXPECT_LT(sun.alpha, 360.0);
  EXPECT_GE(moon.alpha, 0.0);
  EXPECT_LT(moon.alpha, 360.0);

  const Equatorial sunRotated = rotate(SUN_ECLIPTIC(c.T), c.T);
  const Equatorial moonRotated = rotate(MOON_ECLIPTIC(c.T), c.T);
  EXPECT_TRUE(nearAngle("Sun alpha, rotated" + at, sun.alpha, sunRotated.alpha, 0.015));
  EXPECT_TRUE(near("Sun delta, rotated" + at, sun.delta, sunRotated.delta, 0.006));
  EXPECT_TRUE(near("Sun R, unshifted" + at, sun.R, sunRotated.R, 1e-6));
  // First-order nutation stretches the vector by a few 1e-9.
  EXPECT_TRUE(nearAngle("Moon alpha, rotated" + at, moon.alpha, moonRotated.alpha, 0.01));
  EXPECT_TRUE(near("Moon delta, rotated" + at, moon.delta, moonRotated.delta, 0.006));
  EXPECT_TRUE(near("Moon R, unchanged" + at, moon.R, moonRotated.R, 1e-8 * moon.R));
}

INSTANTIATE_TEST_SUITE_P(SanityValues, EquatorialCoordinates,
                         ::testing::Values(EquatorialCase{-0.5, 280.88, -23.07, 58.45, 24.15, 0.01},
                                           EquatorialCase{0.0, 281.0, -23.0, 222.4, -10.9, 0.3},
                                           EquatorialCase{1.0, 282.08, -22.96, 165.83, 6.58,
                                                          0.01}));

TEST(EquatorialCoordinates, OnlyTheSunIsShiftedByLightTime) {
  // The Sun moves about 1 degree a day: 8.32 minutes are about 20".
  const double T = 0.123;
  const Equatorial sun = SUN_EQUATORIAL(T);
  const Ecliptic now = SUN_ECLIPTIC(T);
  const Ecliptic before = SUN_ECLIPTIC(T - 8.32 / (1440.0 * DAYS_PER_CENTURY));
  EXPECT_TRUE(near("light-time shift (arcsec)", (now.lambda - before.lambda) * 3600, 20.5, 0.6));
  // First-order nutation stretches the vector by a few 1e-9.
  EXPECT_TRUE(near("Sun R from the shifted series", sun.R, before.R, 1e-8));
}

}  // namespace
}  // namespace umbrax
