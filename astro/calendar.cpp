// Calendar dates, Modified Julian Dates and mean sidereal time.
#include <cmath>

#include "astro/astro.h"
#include "astro/frac.h"

namespace umbrax {

// Takes day, month and historical year (no year 0; -1 is 1 BC) and the hour
// of the day (any double); returns the Mjd (JD - 2400000.5) on the same time
// scale as the hour.
// Notes: Julian calendar up to 4 October 1582, Gregorian after. The dates 5 to
// 14 October 1582 are taken as Gregorian. Invalid dates are not rejected
// (29 February 1900 is 1 March 1900).
Mjd DATE_TO_MJD(int day, int month, int year, double hour) {
  if (year < 0) year = year + 1;  // historical to astronomical numbering
  const double dateKey = 10000.0 * year + 100.0 * month + day;
  if (month <= 2) {
    month = month + 12;
    year = year - 1;
  }
  double b;
  if (dateKey <= 15821004.1) {
    b = std::trunc((year + 4716) / 4.0) - 1181;
  } else {
    b = std::trunc(year / 400.0) - std::trunc(year / 100.0) + std::trunc(year / 4.0);
  }
  return 365.0 * year - 679004.0 + b + std::trunc(30.6001 * (month + 1)) + day + hour / 24.0;
}

// Takes an Mjd; returns day, month, historical year and the hour in [0, 24).
// Notes: Julian calendar before JD 2299161 (15 October 1582), Gregorian from
// then on; exact for every Julian Date from -0.5 on.
CalendarInstant MJD_TO_DATE(Mjd mjd) {
  const double jd = mjd + 2400000.5;
  const double jd0 = std::trunc(jd + 0.5);
  double c;
  if (jd0 < 2299161.0) {
    c = jd0 + 1524.0;
  } else {
    const double b = std::trunc((jd0 - 1867216.25) / 36524.25);
    c = jd0 + (b - std::trunc(b / 4.0)) + 1525.0;
  }
  const double d = std::trunc((c - 122.1) / 365.25);
  const double e = 365.0 * d + std::trunc(d / 4.0);
  const double f = std::trunc((c - e) / 30.6001);

  CalendarInstant out;
  out.day = static_cast<int16_t>(std::trunc(c - e + 0.5) - std::trunc(30.6001 * f));
  out.month = static_cast<int16_t>(f - 1.0 - 12.0 * std::trunc(f / 14.0));
  out.year = static_cast<int16_t>(d - 4715.0 - std::trunc((7.0 + out.month) / 10.0));
  out.hour = 24.0 * (jd + 0.5 - jd0);
  if (out.year < 1) out.year = static_cast<int16_t>(out.year - 1);  // no year 0
  return out;
}

// Takes an Mjd in UT and the longitude in degrees, positive to the west;
// returns the local mean sidereal time in hours, 0 <= result < 24.
// Notes: the hours are counted from the midnight trunc(mjd), which for a
// negative mjd lies after it (UT then negative); the formula holds unchanged.
double SIDEREAL_TIME(Mjd mjd, double longitudeWest) {
  const double mjd0 = std::trunc(mjd);
  const double ut = 24.0 * (mjd - mjd0);
  const double t0 = mjdToCenturies(mjd0);
  const double gmst = 6.697374558 + 1.0027379093 * ut +
                      (8640184.812866 + (0.093104 - 6.2e-6 * t0) * t0) * t0 / 3600.0;
  return 24.0 * frac((gmst - longitudeWest / 15.0) / 24.0);
}

}  // namespace umbrax
