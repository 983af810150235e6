// The Delta-T model, a table handed in and the Delta-T input.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astro/astro.h"
#include "astro/tests/astro_test_support.h"

namespace umbrax {
namespace {

using astro_testing::near;

double centuriesOfYear(double y) {
  return (y - 2000.0) / 100.0;
}

// The adjustment taken off corrected values, for y >= 2000 and 0 <= y < 1000.
double adjustmentFrom2000(double y) {
  return 0.000337179486721 * y * y - 1.35453379723 * y + 1363.88111604;
}

DeltaTModel uncorrected() {
  DeltaTModel m = makeDeltaTModel();
  m.corrected = false;
  return m;
}

TEST(DeltaT, BuiltInTables) {
  const DeltaTModel m = makeDeltaTModel();
  EXPECT_EQ(m.centuryTable[0], 25400);   // -1000
  EXPECT_EQ(m.centuryTable[10], 10580);  // 0
  EXPECT_EQ(m.centuryTable[27], 9);      // 1700
  EXPECT_EQ(m.yearTable[0], 9);          // 1700
  EXPECT_EQ(m.yearTable[172], -1.02);    // 1872
  EXPECT_EQ(m.yearTable[308], 65.46);    // 2008
  EXPECT_EQ(m.yearTable[309], 0);        // 2009: empty until the file fills it
  EXPECT_EQ(m.yearTable[400], 0);
  EXPECT_EQ(m.lastTableYear, 2008);
  EXPECT_EQ(m.joinOffset, 0);
  EXPECT_TRUE(m.automatic);
  EXPECT_TRUE(m.corrected);
}

TEST(DeltaT, AtJ2000) {
  DeltaTModel m = makeDeltaTModel();
  // Corrected: the table's 63.83 less p(2000) of about 3.53 s.
  EXPECT_TRUE(
      near("corrected Delta-T at 2000", DELTA_T(m, 0.0), 63.83 - adjustmentFrom2000(2000), 1e-9));
  EXPECT_TRUE(near("corrected Delta-T at 2000", DELTA_T(m, 0.0), 60.3, 0.05));
  // 1950 <= y < 2008: no secular term, so the shown value is the table's.
  EXPECT_TRUE(near("shown value at 2000", m.shownValue, 63.83, 1e-12));
  DELTA_T(m, centuriesOfYear(1990.5));
  EXPECT_TRUE(near("shown value at 1990.5", m.shownValue, (56.86 + 57.57) / 2, 1e-9));
  DeltaTModel u = uncorrected();
  EXPECT_TRUE(near("uncorrected Delta-T at 2000", DELTA_T(u, 0.0), 63.83, 1e-12));
}

// Where two rules meet, uncorrected: the value just below and at the join.
struct JoinCase {
  const char* what;
  double year;
  double below, at;  // wanted values just below the year and at it
  double tolerance;
};

class DeltaTJoin : public ::testing::TestWithParam<JoinCase> {};

TEST_P(DeltaTJoin, MeetsTheNeighbouringRule) {
  const JoinCase& c = GetParam();
  DeltaTModel m = uncorrected();
  const double justBelow = centuriesOfYear(c.year) - 1e-12;
  EXPECT_TRUE(
      near(std::string(c.what) + ", just below", DELTA_T(m, justBelow), c.below, c.tolerance));
  EXPECT_TRUE(near(std::string(c.what) + ", at the join", DELTA_T(m, centuriesOfYear(c.year)), c.at,
                   c.tolerance));
}

INSTANTIATE_TEST_SUITE_P(
    Joins, DeltaTJoin,
    ::testing::Values(
        // The parabola lowered by 27.68 s meets the century table.
        JoinCase{"parabola / centuries at -1000", -1000, 25400, 25400, 1e-6},
        JoinCase{"centuries at 0", 0, 10580, 10580, 1e-6},
        JoinCase{"centuries / years at 1700", 1700, 9, 9, 1e-6},
        // The end of the built-in table: the extrapolation starts 0.4 s higher.
        JoinCase{"years / extrapolation at 2008", 2008, 65.46, 62.95 + 0.32217 * 8 + 0.005589 * 64,
                 1e-6},
        // The two extrapolations meet to within 0.04 s, then exactly.
        JoinCase{"extrapolations at 2050", 2050, 62.95 + 0.32217 * 50 + 0.005589 * 2500,
                 32 * 2.3 * 2.3 - 20 - 0.5628 * 100, 1e-6},
        JoinCase{"parabola at 2150", 2150, 32 * 3.3 * 3.3 - 20, 32 * 3.3 * 3.3 - 20, 1e-6}));

TEST(DeltaT, CorrectionsAroundYearZero) {
  DeltaTModel m = makeDeltaTModel();
  // Corrected, y = 0 is about 1500 s less than the table (p(0) = 1504.08).
  EXPECT_TRUE(
      near("corrected Delta-T at 0", DELTA_T(m, centuriesOfYear(0)), 10580 - 1504.08391608, 1e-6));
  // p jumps by about 37 s at y = 0 (constant 1541.02 below, 1504.08 above).
  const double below = DELTA_T(m, centuriesOfYear(0) - 1e-12);
  EXPECT_TRUE(near("jump of the adjustment at 0", DELTA_T(m, centuriesOfYear(0)) - below,
                   1541.02097902 - 1504.08391608, 1e-6));
  // The shown value leaves the secular term out.
  DELTA_T(m, centuriesOfYear(0));
  EXPECT_TRUE(near("shown value at 0", m.shownValue, 10580 - 1.2932e-5 * 1955 * 1955, 1e-6));
}

TEST(DeltaT, StaysFiniteOverTheWholeRange) {
  for (double y = -4713; y <= 10001; y += 0.37) {
    DeltaTModel m = makeDeltaTModel();
    const double v = DELTA_T(m, centuriesOfYear(y));
    ASSERT_TRUE(std::isfinite(v)) << "year " << y;
    ASSERT_GT(v, -100) << "year " << y;
    ASSERT_LT(v, 2e6) << "year " << y;
  }
}

// The five kinds of Delta-T input, evaluated for the year 2020
// (L = 71.629 s, secular term c = 0.0546 s, p = 3.550 s).
struct InputCase {
  const char* text;
  bool automatic, corrected;
  double shown, used;
};

class DeltaTInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(DeltaTInput, SetsTheModelAndTheValueInUse) {
  const InputCase& c = GetParam();
  DeltaTModel m = makeDeltaTModel();
  APPLY_DELTA_T_INPUT(m, c.text);
  EXPECT_EQ(m.automatic, c.automatic) << '"' << c.text << '"';
  EXPECT_EQ(m.corrected, c.corrected) << '"' << c.text << '"';
  const double used = DELTA_T(m, centuriesOfYear(2020));
  const std::string at = std::string("input \"") + c.text + "\"";
  EXPECT_TRUE(near(at + ", shown value", m.shownValue, c.shown, 1e-9));
  EXPECT_TRUE(near(at + ", value in use", used, c.used, 1e-9));
}

const double kL2020 = 62.95 + 0.32217 * 20 + 0.005589 * 400;
const double kC2020 = 1.2932e-5 * 65 * 65;
const double kP2020 = adjustmentFrom2000(2020);

INSTANTIATE_TEST_SUITE_P(
    FiveCases, DeltaTInput,
    ::testing::Values(InputCase{"", true, true, kL2020 - kC2020, kL2020 - kP2020},
                      InputCase{"#", true, false, kL2020, kL2020},
                      InputCase{"70", false, true, 70, 70 + kC2020 - kP2020},
                      InputCase{"70#", false, false, 70, 70},
                      InputCase{"  -12.5", false, true, -12.5, -12.5 + kC2020 - kP2020},
                      InputCase{"abc", true, true, kL2020 - kC2020, kL2020 - kP2020},
                      InputCase{"70 #", true, false, kL2020, kL2020},
                      InputCase{"7O", true, true, kL2020 - kC2020, kL2020 - kP2020},
                      InputCase{"1000000#", false, false, 1e6, 1e6},
                      InputCase{"1000000.001", true, true, kL2020 - kC2020, kL2020 - kP2020},
                      InputCase{"-1e19#", true, false, kL2020, kL2020}));

TEST(DeltaTInput, UsersValueFor2020IsAbout66AndAHalf) {
  DeltaTModel m = makeDeltaTModel();
  APPLY_DELTA_T_INPUT(m, "70");
  EXPECT_TRUE(near("70 for 2020, corrected", DELTA_T(m, centuriesOfYear(2020)), 66.5, 0.05));
}

// A table handed in: the years in sequence after 2008 are taken, the first
// one out of sequence ends the taking.
TEST(DeltaTTable, TakesTheYearsInSequence) {
  DeltaTModel model = makeDeltaTModel();
  EXPECT_EQ(SET_DELTA_T_TABLE(model, {{2009, 65.78}, {2010, 66.07}, {2012, 67}, {2013, 68}}), 2);
  EXPECT_EQ(model.lastTableYear, 2010);
  EXPECT_EQ(model.yearTable[2010 - 1700], 66.07);
  EXPECT_EQ(model.yearTable[2012 - 1700], 0);
  EXPECT_TRUE(model.automatic);
  EXPECT_FALSE(model.corrected);
  const double bare2010 = 62.95 + 0.32217 * 10 + 0.005589 * 100;
  EXPECT_TRUE(near("joinOffset", model.joinOffset, 66.07 - bare2010, 1e-12));
}

}  // namespace
}  // namespace umbrax
