// Degree trigonometry, polar and rectangular coordinates, Chebyshev
// evaluation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "astro/astro.h"
#include "astro/tests/astro_test_support.h"

namespace umbrax {
namespace {

using astro_testing::near;

// One-argument degree functions: each branch and the clamping.
struct DegreeCase {
  // Goes into the failure message with the argument, so a failing case shows which function and
  // input it came from.
  const char* name;
  // Each case carries the function under test, so one parameterised test covers all six degree
  // functions.
  double (*fn)(double);
  double x;
  double want;
  double tolerance;  // 0: must be exact
};

class DegreeFunction : public ::testing::TestWithParam<DegreeCase> {};

TEST_P(DegreeFunction, GivesTheBranchValue) {
  const DegreeCase& c = GetParam();
  // near fails on a non-finite result as well as on a difference above the tolerance, so a
  // tolerance of 0 demands bit-for-bit equality with want.
  EXPECT_TRUE(
      near(std::string(c.name) + "(" + std::to_string(c.x) + ")", c.fn(c.x), c.want, c.tolerance));
}

// The ASIN_DEG and ACOS_DEG cases sit on both sides of each branch boundary: 1e-7 is expected from
// the small-angle branch exactly, 2e-7 only within 1e-15; 1 + 1e-15 and -3 check that values past
// ±1 clamp instead of giving NaN.
INSTANTIATE_TEST_SUITE_P(
    Branches, DegreeFunction,
    ::testing::Values(
        // |x| = 1 exactly: 90 x, no arc tangent.
        DegreeCase{"ASIN_DEG", ASIN_DEG, 1.0, 90.0, 0},
        DegreeCase{"ASIN_DEG", ASIN_DEG, -1.0, -90.0, 0},
        // Small-angle branch, up to and including 1e-7.
        DegreeCase{"ASIN_DEG", ASIN_DEG, 5e-8, 5e-8 / 0.0174532925199433, 0},
        DegreeCase{"ASIN_DEG", ASIN_DEG, -1e-7, -1e-7 / 0.0174532925199433, 0},
        DegreeCase{"ASIN_DEG", ASIN_DEG, 0.0, 0.0, 0},
        // Arc tangent branch.
        DegreeCase{"ASIN_DEG", ASIN_DEG, 0.5, 30.0, 1e-12},
        DegreeCase{"ASIN_DEG", ASIN_DEG, -0.8660254037844386, -60.0, 1e-12},
        DegreeCase{"ASIN_DEG", ASIN_DEG, 2e-7, 2e-7 / 0.0174532925199433, 1e-15},
        // Outside [-1, 1]: clamped.
        DegreeCase{"ASIN_DEG", ASIN_DEG, 1.0 + 1e-15, 90.0, 0},
        DegreeCase{"ASIN_DEG", ASIN_DEG, -3.0, -90.0, 0},

        DegreeCase{"ACOS_DEG", ACOS_DEG, 1.0, 0.0, 0},
        DegreeCase{"ACOS_DEG", ACOS_DEG, -1.0, 180.0, 0},
        DegreeCase{"ACOS_DEG", ACOS_DEG, 0.0, 90.0, 0},
        DegreeCase{"ACOS_DEG", ACOS_DEG, -3e-8, 90.0 + 3e-8 / 0.0174532925199433, 0},
        DegreeCase{"ACOS_DEG", ACOS_DEG, 0.5, 60.0, 1e-12},
        DegreeCase{"ACOS_DEG", ACOS_DEG, -0.5, 120.0, 1e-12},
        DegreeCase{"ACOS_DEG", ACOS_DEG, 1.0 + 1e-12, 0.0, 0},
        DegreeCase{"ACOS_DEG", ACOS_DEG, -1.5, 180.0, 0},

        DegreeCase{"ATAN_DEG", ATAN_DEG, 1.0, 45.0, 1e-12},
        DegreeCase{"ATAN_DEG", ATAN_DEG, -1e300, -90.0, 1e-12},
        DegreeCase{"SIN_DEG", SIN_DEG, 30.0, 0.5, 1e-15},
        DegreeCase{"SIN_DEG", SIN_DEG, -270.0, 1.0, 1e-15},
        DegreeCase{"COS_DEG", COS_DEG, 60.0, 0.5, 1e-15},
        DegreeCase{"COS_DEG", COS_DEG, 180.0, -1.0, 1e-15},
        DegreeCase{"TAN_DEG", TAN_DEG, 45.0, 1.0, 1e-15},
        DegreeCase{"TAN_DEG", TAN_DEG, -60.0, -1.7320508075688772, 1e-14}));

// tan(90°) is a tiny negative cosine divided into about 1, so the result is about -2.6e15 rather
// than an infinity or a positive number.
TEST(DegreeFunction, TangentOfNinetyIsLargeAndFinite) {
  // 90 * DEG_TO_RAD lies just past pi/2, so the cosine is a tiny negative.
  const double t = TAN_DEG(90.0);
  EXPECT_TRUE(std::isfinite(t));
  // The 0.1e15 tolerance pins only the sign and magnitude, not the last digits of the quotient.
  EXPECT_TRUE(near("TAN_DEG(90)", t, -2.6e15, 0.1e15));
}

// ATAN2_DEG: the four quadrants, the axes and the branch taken for |x| = |y|.
struct Atan2Case {
  // y comes before x, in the same order as ATAN2_DEG's arguments.
  double y, x, want, tolerance;
};

class Atan2 : public ::testing::TestWithParam<Atan2Case> {};

TEST_P(Atan2, GivesTheAngleOfTheVector) {
  const Atan2Case& c = GetParam();
  EXPECT_TRUE(near("ATAN2_DEG(" + std::to_string(c.y) + ", " + std::to_string(c.x) + ")",
                   ATAN2_DEG(c.y, c.x), c.want, c.tolerance));
}

// Built from the same 90 - arctan(1) in degrees as the |x| = |y| branch, not written as 45, so
// those four cases can be compared with tolerance 0.
const double kFortyFiveByElse = 90.0 - std::atan(1.0) / 0.0174532925199433;

// The other quadrants follow by symmetry: (1, -1) gives 180 minus the value, (-1, -1) its
// negative, and (-1, 1) the negative of the value itself; the axes and (0, 0) must come out exact.
INSTANTIATE_TEST_SUITE_P(Quadrants, Atan2,
                         ::testing::Values(Atan2Case{0, 0, 0, 0}, Atan2Case{0, 3, 0, 0},
                                           Atan2Case{0, -2, 180, 0}, Atan2Case{1, 0, 90, 0},
                                           Atan2Case{-1, 0, -90, 0},
                                           // |x| = |y| takes 90 - arctan(1), in every quadrant.
                                           Atan2Case{1, 1, kFortyFiveByElse, 0},
                                           Atan2Case{1, -1, 180 - kFortyFiveByElse, 0},
                                           Atan2Case{-1, -1, -(180 - kFortyFiveByElse), 0},
                                           Atan2Case{-1, 1, -kFortyFiveByElse, 0},
                                           // |x| > |y| and |x| < |y| in each quadrant.
                                           Atan2Case{1, 1.7320508075688772, 30, 1e-12},
                                           Atan2Case{1.7320508075688772, 1, 60, 1e-12},
                                           Atan2Case{1, -1.7320508075688772, 150, 1e-12},
                                           Atan2Case{-1.7320508075688772, -1, -120, 1e-12},
                                           Atan2Case{-1, 1.7320508075688772, -30, 1e-12},
                                           Atan2Case{-1, -1.7320508075688772, -150, 1e-12}));

TEST(PolarRect, RectToPolarBringsTheLongitudeIntoRange) {
  struct Case {
    // x, y, z are the input; r, theta and phi are the wanted polar result, with phi in [0, 360).
    double x, y, z, r, theta, phi;
  };
  // (0, -1, 0) has the raw angle -90, which must come back as 270; the zero vector must give zeros
  // rather than NaN.
  const Case cases[] = {
      {0, -1, 0, 1, 0, 270},                  // -90 brought into range
      {0, 0, -5, 5, -90, 0},                  // pole
      {0, 0, 0, 0, 0, 0},                     // zero vector
      {1, 1, 1.4142135623730951, 2, 45, 45},  //
      {-3, 0, 4, 5, 53.13010235415598, 180},  //
      {0.5, -0.8660254037844386, -1.7320508075688772, 2, -60, 300},
  };
  for (const Case& c : cases) {
    const Polar p = RECT_TO_POLAR(c.x, c.y, c.z);
    const std::string at =
        "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) + ")";
    EXPECT_TRUE(near("r of " + at, p.r, c.r, 1e-15));
    EXPECT_TRUE(near("theta of " + at, p.theta, c.theta, 1e-12));
    EXPECT_TRUE(near("phi of " + at, p.phi, c.phi, 1e-12));
  }
}

TEST(PolarRect, PoleOfPolarToRectLeavesTinyXAndY) {
  // 90 * DEG_TO_RAD exceeds pi/2 by about 3.8e-16: the cosine is not 0.
  const Vec3 v = POLAR_TO_RECT(1.0, 90.0, 0.0);
  // The sine of an angle just past a right angle still rounds to exactly 1.
  EXPECT_EQ(v.z, 1.0);
  EXPECT_NE(v.x, 0.0);
  EXPECT_TRUE(near("x at the pole", v.x, 0.0, 1e-15));
  // phi = 0 has a sine of exactly 0, so y is exactly 0 even though x is not.
  EXPECT_EQ(v.y, 0.0);
}

TEST(PolarRect, RoundTripsThroughRectangular) {
  // Each row is (r, theta, phi); -89.5 tests near a pole and 359.9 near the wrap of phi.
  const double triples[][3] = {{1, 0, 0},         {2.5, 10, 20},     {63.1, -5.17, 223.3},
                               {0.983, 0, 359.9}, {7, -89.5, 180.5}, {1e-3, 45, 315}};
  for (const auto& t : triples) {
    const Vec3 v = POLAR_TO_RECT(t[0], t[1], t[2]);
    const Polar p = RECT_TO_POLAR(v.x, v.y, v.z);
    const std::string at = "polar (" + std::to_string(t[0]) + ", " + std::to_string(t[1]) + ", " +
                           std::to_string(t[2]) + ")";
    // The r tolerance scales with r, so 63.1 and 1e-3 are held to the same relative accuracy.
    EXPECT_TRUE(near("r of " + at, p.r, t[0], 1e-14 * t[0]));
    EXPECT_TRUE(near("theta of " + at, p.theta, t[1], 1e-11));
    EXPECT_TRUE(near("phi of " + at, p.phi, t[2], 1e-11));
  }
}

// T_EVAL: the notice outside the interval (the astronomy writes no words),
// and the values.
class ChebyshevEvaluation : public ::testing::Test {
 protected:
  // Evaluates; `notices` are what it reported.
  double evaluate(const ChebyshevSeries& s, double x, std::vector<AstroNotice>& notices) {
    const double v = T_EVAL(s, x);
    // take() empties the record, so each call sees only the notices raised by its own evaluation.
    notices = heard_.take();
    return v;
  }
  // Installs the listening hook for the fixture's lifetime and puts the previous hook back when
  // the test ends.
  astro_testing::HeardNotices heard_;
};
using Notices = std::vector<AstroNotice>;

// With N = 0 the series is c[0]/2 at every x: 7.25 / 2 = 3.625, compared exactly.
TEST_F(ChebyshevEvaluation, DegreeZeroIsHalfTheFirstCoefficientEverywhere) {
  ChebyshevSeries s;
  s.N = 0;
  s.a = -1e-5;
  s.b = 2e-5;
  s.c[0] = 7.25;
  s.c[1] = 99.0;  // above N: not read
  // All four points lie in [a, b], including both ends, so no notice may be reported.
  for (double x : {-1e-5, 0.0, 1.3e-5, 2e-5}) {
    Notices message;
    EXPECT_EQ(evaluate(s, x, message), 3.625);
    EXPECT_EQ(message, Notices{});
  }
}

TEST_F(ChebyshevEvaluation, EndsMapToMinusAndPlusOne) {
  ChebyshevSeries s;  // f = T_1(tau) = tau
  s.N = 1;
  s.a = 0.25;
  s.b = 0.75;
  s.c[1] = 1.0;
  Notices message;
  EXPECT_EQ(evaluate(s, 0.25, message), -1.0);
  EXPECT_EQ(message, Notices{});
  EXPECT_EQ(evaluate(s, 0.75, message), 1.0);
  EXPECT_EQ(message, Notices{});
  EXPECT_EQ(evaluate(s, 0.5, message), 0.0);
}

TEST_F(ChebyshevEvaluation, AgreesWithTheChebyshevPolynomials) {
  ChebyshevSeries s;
  s.N = 13;
  s.a = 2.0;
  s.b = 5.0;
  // The coefficients mix signs and sizes so that errors in the recurrence cannot cancel.
  for (int j = 0; j <= 13; ++j) s.c[j] = 1.0 / (j + 1) - 0.3 * (j % 3);
  for (double x : {2.0, 2.1, 3.3, 4.99, 5.0}) {
    // The same interval mapping T_EVAL is expected to use; the reference sums cos(j arccos tau),
    // the closed form of T_j.
    const double tau = (2 * x - 2.0 - 5.0) / 3.0;
    double want = s.c[0] / 2;
    for (int j = 1; j <= 13; ++j) want += s.c[j] * std::cos(j * std::acos(tau));
    Notices message;
    EXPECT_TRUE(near("T_EVAL at " + std::to_string(x), evaluate(s, x, message), want, 1e-13));
  }
}

TEST_F(ChebyshevEvaluation, OutsideTheIntervalWritesTheLineAndExtrapolates) {
  // With a = 0 and b = 1, tau = 2x - 1.
  ChebyshevSeries s;  // f = 1 + 2 T_2(tau) = 4 tau^2 - 1
  s.N = 2;
  s.a = 0.0;
  s.b = 1.0;
  s.c[0] = 2.0;
  s.c[2] = 2.0;
  struct Case {
    double x, want;
  };
  // x = -0.5 and 1.5 give tau = ∓2, so 4·4 - 1 = 15; x = 1 + 1e-12 is barely outside, giving about
  // 3.
  for (const Case& c : {Case{-0.5, 15.0}, Case{1.5, 15.0}, Case{1.0 + 1e-12, 3.0}}) {
    Notices message;
    const double v = evaluate(s, c.x, message);
    // Exactly one notice is expected per call, even for a point only 1e-12 past the end.
    EXPECT_EQ(message, Notices{AstroNotice::EvalOutsideInterval});
    EXPECT_TRUE(near("extrapolated T_EVAL at " + std::to_string(c.x), v, c.want, 1e-9));
  }
}

}  // namespace
}  // namespace umbrax
