// Calendar dates and Modified Julian Dates, sidereal time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astro/astro.h"
#include "astro/tests/astro_test_support.h"

namespace umbrax {
namespace {

using astro_testing::near;

// A date, its Mjd, and the date MJD_TO_DATE gives back for that Mjd.
struct DateCase {
  const char* what;
  int day, month, year;
  double hour;
  double mjd;
  int backDay, backMonth, backYear;
};

class DateConversion : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateConversion, GivesTheMjdAndConvertsBack) {
  const DateCase& c = GetParam();
  const Mjd mjd = DATE_TO_MJD(c.day, c.month, c.year, c.hour);
  EXPECT_TRUE(near(std::string("Mjd of ") + c.what, mjd, c.mjd, 1e-9));
  const CalendarInstant back = MJD_TO_DATE(mjd);
  EXPECT_EQ(back.day, c.backDay) << c.what;
  EXPECT_EQ(back.month, c.backMonth) << c.what;
  EXPECT_EQ(back.year, c.backYear) << c.what;
  EXPECT_TRUE(near(std::string("hour of ") + c.what, back.hour, c.hour, 1e-7));
}

INSTANTIATE_TEST_SUITE_P(
    Dates, DateConversion,
    ::testing::Values(
        DateCase{"J2000.0", 1, 1, 2000, 12, 51544.5, 1, 1, 2000},
        DateCase{"Mjd zero", 17, 11, 1858, 0, 0.0, 17, 11, 1858},
        DateCase{"31.12.1999 6h", 31, 12, 1999, 6, 51543.25, 31, 12, 1999},
        // The calendar switch: 4 October (Julian) is followed by 15 October.
        DateCase{"4.10.1582", 4, 10, 1582, 0, -100841, 4, 10, 1582},
        DateCase{"15.10.1582", 15, 10, 1582, 0, -100840, 15, 10, 1582},
        // 5..14 October 1582 are taken as Gregorian and come back Julian.
        DateCase{"5.10.1582", 5, 10, 1582, 0, -100850, 25, 9, 1582},
        DateCase{"14.10.1582", 14, 10, 1582, 0, -100841, 4, 10, 1582},
        DateCase{"29.2.1500 (Julian leap day)", 29, 2, 1500, 0, -131009, 29, 2, 1500},
        DateCase{"29.2.2000 (Gregorian leap day)", 29, 2, 2000, 7.5, 51603.3125, 29, 2, 2000},
        DateCase{"29.2.1900 (invalid)", 29, 2, 1900, 0, 15079, 1, 3, 1900},
        // No year 0: 31 December 1 BC is followed by 1 January AD 1.
        DateCase{"31.12.-1", 31, 12, -1, 0, -678578, 31, 12, -1},
        DateCase{"1.1.1", 1, 1, 1, 0, -678577, 1, 1, 1},
        DateCase{"1.3.-1", 1, 3, -1, 0, -678883, 1, 3, -1},
        DateCase{"28.2.-45", 28, 2, -45, 23.75, -694955.0104166666, 28, 2, -45},
        // The ends of the program's range: JD 0.25, and 31.12.10000 6h.
        DateCase{"1.1.-4713 18h", 1, 1, -4713, 18, -2400000.25, 1, 1, -4713},
        DateCase{"31.12.10000 6h", 31, 12, 10000, 6, 2973849.25, 31, 12, 10000},
        DateCase{"1.1.10000 13.37h", 1, 1, 10000, 13.37, 2973484.5570833333, 1, 1, 10000}));

TEST(DateConversion, SwitchAndYearZeroAreConsecutiveDays) {
  EXPECT_EQ(DATE_TO_MJD(15, 10, 1582, 0) - DATE_TO_MJD(4, 10, 1582, 0), 1.0);
  EXPECT_EQ(DATE_TO_MJD(15, 10, 1582, 0) - DATE_TO_MJD(5, 10, 1582, 0), 10.0);
  EXPECT_EQ(DATE_TO_MJD(1, 1, 1, 0) - DATE_TO_MJD(31, 12, -1, 0), 1.0);
  EXPECT_EQ(DATE_TO_MJD(1, 1, 2000, 12) - DATE_TO_MJD(31, 12, 1999, 6), 1.25);
}

TEST(DateConversion, EveryDayOfTheRangeRoundTrips) {
  // Each midnight from JD -0.5 (1 January 4713 BC) to the end of the range converts to a date
  // that converts back to the same Mjd, one day after the one before.
  const Mjd first = DATE_TO_MJD(1, 1, -4713, 0);
  const Mjd last = DATE_TO_MJD(31, 12, 10000, 0);
  EXPECT_EQ(first, -2400001.0);
  int failures = 0;
  for (Mjd m = first; m <= last && failures < 5; m += 1.0) {
    const CalendarInstant c = MJD_TO_DATE(m);
    const Mjd back = DATE_TO_MJD(c.day, c.month, c.year, c.hour);
    if (back != m || c.hour != 0.0 || c.year == 0) {
      ++failures;
      ADD_FAILURE() << "Mjd " << m << " gives " << c.day << "." << c.month << "." << c.year << " "
                    << c.hour << "h, which gives Mjd " << back;
    }
  }
}

// Sidereal time.
struct SiderealCase {
  const char* what;
  Mjd mjd;
  double longitudeWest;
  double hours;
  double tolerance;
};

class Sidereal : public ::testing::TestWithParam<SiderealCase> {};

TEST_P(Sidereal, GivesTheLocalMeanSiderealTime) {
  const SiderealCase& c = GetParam();
  EXPECT_TRUE(near(c.what, SIDEREAL_TIME(c.mjd, c.longitudeWest), c.hours, c.tolerance));
}

// Greenwich mean sidereal time at J2000.0 is 18h 41m 50.548s, at the
// midnight before 6h 39m 52.27s.
INSTANTIATE_TEST_SUITE_P(
    Values, Sidereal,
    ::testing::Values(SiderealCase{"GMST at J2000.0", 51544.5, 0, 18.697374558, 1e-8},
                      SiderealCase{"15 degrees east", 51544.5, -15, 19.697374558, 1e-8},
                      SiderealCase{"90 degrees west", 51544.5, 90, 12.697374558, 1e-8},
                      SiderealCase{"midnight before J2000.0", 51544.0, 0, 6.6645196, 1e-6},
                      // Wraps into [0, 24): 18.7 h + 8 h east.
                      SiderealCase{"120 degrees east", 51544.5, -120, 2.697374558, 1e-8}));

TEST(Sidereal, RunsSmoothlyAcrossMjdZeroAndStaysInRange) {
  // For negative Mjd the hours are counted from the midnight after; the
  // sidereal time must not notice.
  const double before = SIDEREAL_TIME(-1e-7, 0);
  const double after = SIDEREAL_TIME(1e-7, 0);
  EXPECT_TRUE(near("sidereal time across Mjd 0", after - before, 2e-7 * 24 * 1.0027379093, 1e-9));
  const double halfDayEarlier = SIDEREAL_TIME(-1000.25, 0);
  const double halfDayLater = SIDEREAL_TIME(-999.75, 0);
  EXPECT_TRUE(near("half a day at negative Mjd",
                   std::fmod(halfDayLater - halfDayEarlier + 24.0, 24.0), 12 * 1.0027379093, 1e-7));
  for (Mjd m : {-2400000.25, -100840.3, -0.5, 0.0, 51544.5, 2973849.25}) {
    for (double west : {-180.0, 0.0, 77.7, 180.0}) {
      const double st = SIDEREAL_TIME(m, west);
      EXPECT_GE(st, 0.0);
      EXPECT_LT(st, 24.0);
    }
  }
}

}  // namespace
}  // namespace umbrax
