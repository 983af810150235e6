// Astronomical foundations and ephemerides: degree trigonometry, vectors and
// Chebyshev evaluation; calendar, sidereal time and Delta-T; the analytical
// series of the Sun and the Moon, their apparent equatorial coordinates and
// the Chebyshev fits over one eclipse window.
//
// Times are Julian centuries since J2000.0 (T = (MJD - 51544.5)/36525) unless
// a routine says Mjd. The series take Terrestrial Time; sidereal time takes
// Universal Time. Angles are degrees. All routines are pure functions except
// DELTA_T (reads and may write its model) and the fits (write their series).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "astro/time_units.h"

namespace umbrax {

constexpr double DEG_TO_RAD = 0.0174532925199433;

using Mjd = double;

// --- Angles, vectors, Chebyshev evaluation -----------------------------------
double SIN_DEG(double x);
double COS_DEG(double x);
double TAN_DEG(double x);
double ASIN_DEG(double x);  // clamps x to [-1, 1]
double ACOS_DEG(double x);  // clamps x to [-1, 1]
double ATAN_DEG(double x);
double ATAN2_DEG(double y, double x);

struct Vec3 {
  double x = 0, y = 0, z = 0;
};
struct Polar {
  double r = 0, theta = 0, phi = 0;  // distance, latitude-like, longitude-like (0..360)
};
Vec3 POLAR_TO_RECT(double r, double theta, double phi);
Polar RECT_TO_POLAR(double x, double y, double z);

constexpr int MAX_CHEBYSHEV_DEGREE = 13;
struct ChebyshevSeries {
  int16_t N = 0;
  double a = 0, b = 0;  // interval, Julian centuries TT
  std::array<double, MAX_CHEBYSHEV_DEGREE + 1> c{};
};
// Clenshaw evaluation; outside [a, b] reports AstroNotice::EvalOutsideInterval
// (astro/notices.h) and extrapolates.
double T_EVAL(const ChebyshevSeries& series, double x);

// --- Calendar and sidereal time -----------------------------------------------
struct CalendarInstant {
  int16_t day = 1, month = 1, year = 2000;  // historical year (no year 0)
  double hour = 0;                          // 0 <= hour < 24
};
Mjd DATE_TO_MJD(int day, int month, int year, double hour);
CalendarInstant MJD_TO_DATE(Mjd mjd);
// Takes a date (historical year) and the hour UT; returns Julian centuries.
inline double dateToCenturies(int day, int month, int year, double hour) {
  return mjdToCenturies(DATE_TO_MJD(day, month, year, hour));
}
double SIDEREAL_TIME(Mjd mjd, double longitudeWest);  // hours, 0..24

// --- Delta-T --------------------------------------------------------------------
// The largest magnitude a Delta-T value may have, seconds. The model itself
// stays below about 140,000 s over the whole range of years; a typed or read
// value beyond this counts as no number at all.
constexpr double DELTA_T_LIMIT_S = 1000000.0;
struct DeltaTModel {
  std::array<double, 28> centuryTable{};  // years -1000..1700, index k+10
  std::array<double, 401> yearTable{};    // years 1700..2100, index year-1700
  int16_t lastTableYear = 2008;
  double joinOffset = 0;
  bool automatic = true;
  bool corrected = true;
  double shownValue = 0;
};
DeltaTModel makeDeltaTModel();                 // the built-in tables
double DELTA_T(DeltaTModel& model, double T);  // seconds; writes shownValue when automatic
// One year of a Delta-T table handed in: the year and TT - UT in seconds.
struct DeltaTYear {
  long year = 0;
  double seconds = 0;
};
// Takes the years of a table (those after lastTableYear, in sequence);
// returns how many were taken. The model becomes automatic and uncorrected;
// the first year out of sequence or past 2100 ends the taking, what came
// before stays (astro/delta_t.cpp).
int SET_DELTA_T_TABLE(DeltaTModel& model, const std::vector<DeltaTYear>& years);
// The Delta-T input rule: sets corrected, shownValue and automatic from the
// typed line (code page 437); a number beyond DELTA_T_LIMIT_S means automatic.
void APPLY_DELTA_T_INPUT(DeltaTModel& model, std::string_view text);

// --- Ephemerides ------------------------------------------------------------------
struct Ecliptic {
  double lambda = 0, beta = 0, R = 0;  // degrees, degrees, AU (Sun) or Earth radii (Moon)
};
struct Equatorial {
  double alpha = 0, delta = 0, R = 0;  // degrees (alpha 0..360), degrees, distance
};
Ecliptic SUN_ECLIPTIC(double T);
Ecliptic MOON_ECLIPTIC(double T);
// The parts of the two series the new and full moon search needs, bit for
// bit equal to those of SUN_ECLIPTIC and MOON_ECLIPTIC but cheaper: the Sun's
// longitude alone, and the Moon's longitude and latitude (R left 0).
double SUN_LONGITUDE(double T);
Ecliptic MOON_LONGITUDE_LATITUDE(double T);
// The Moon's series in steps: MOON_ARGUMENTS fills the arguments and tables
// of multiples at T once; MOON_LONGITUDE and MOON_LATITUDE form the longitude
// and latitude of MOON_ECLIPTIC(T) from them, bit for bit, so that a search
// can take the latitude of its last step only.
struct MoonArguments {
  using MultipleRow = std::array<double, 7>;      // multiples 0..6 (-m: sine negated)
  double T = 0;                                   // Julian centuries TT
  double meanLongitude = 0;                       // L0, radians
  double argumentOfLatitude = 0;                  // F, radians
  double factorF = 0;                             // e of F
  std::array<MultipleRow, 4> cosines{}, sines{};  // l, l', F, D; times e^|m|
};
void MOON_ARGUMENTS(double T, MoonArguments& out);
double MOON_LONGITUDE(const MoonArguments& a);  // degrees, 0..360
double MOON_LATITUDE(const MoonArguments& a);   // degrees
void ECLIPTIC_TO_EQUATORIAL(double T, double& x, double& y, double& z);
void NUTATION_EQUATORIAL(double T, double& x, double& y, double& z);
Equatorial SUN_EQUATORIAL(double T);
Equatorial MOON_EQUATORIAL(double T);

// --- Chebyshev fits -----------------------------------------------------------------
struct FittedSeries {
  ChebyshevSeries moonRa, moonDec, moonDist, sunRa, sunDec, sunDist;
};
void T_FIT_MOON(double a, double b, int N, ChebyshevSeries& ra, ChebyshevSeries& dec,
                ChebyshevSeries& dist);
void T_FIT_SUN(double a, double b, int N, ChebyshevSeries& ra, ChebyshevSeries& dec,
               ChebyshevSeries& dist);

}  // namespace umbrax
