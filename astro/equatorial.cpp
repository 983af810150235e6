// Apparent geocentric equatorial coordinates: rotation by the mean obliquity,
// first-order nutation, and the chains for the Sun and the Moon. No
// precession: everything stays in the frame of date.
#include <cmath>

#include "astro/astro.h"
#include "astro/frac.h"

namespace umbrax {

namespace {

constexpr double TWO_PI = 6.283185307;  // as in the solar series
constexpr double ARCSEC = 206264.8062;  // arcseconds per radian for the nutation
constexpr double SUN_LIGHT_TIME = 8.32 / (1440.0 * DAYS_PER_CENTURY);  // 8.32 min in centuries

// Arguments of the nutation as c0 + c1*T revolutions. Columns: c0 (rev), c1
// (rev/century). Rows: l' (the Sun's mean anomaly), D (the Moon's mean
// elongation), F (its mean argument of latitude), Omega (the longitude of
// its ascending node).
constexpr double NUTATION_ARGUMENTS[4][2] = {
    {0.993133, 99.997306},    // l'
    {0.827362, 1236.853087},  // D
    {0.259089, 1342.227826},  // F
    {0.347346, -5.372447},    // Omega
};

double nutationArgument(int i, double T) {
  return TWO_PI * frac(NUTATION_ARGUMENTS[i][0] + NUTATION_ARGUMENTS[i][1] * T);
}

Equatorial toEquatorial(double T, const Ecliptic& e) {
  Vec3 v = POLAR_TO_RECT(e.R, e.beta, e.lambda);
  ECLIPTIC_TO_EQUATORIAL(T, v.x, v.y, v.z);
  NUTATION_EQUATORIAL(T, v.x, v.y, v.z);
  const Polar p = RECT_TO_POLAR(v.x, v.y, v.z);
  Equatorial q;
  q.alpha = p.phi;
  q.delta = p.theta;
  q.R = p.r;
  return q;
}

}  // namespace

// Takes T (Julian centuries TT) and a rectangular vector of the mean ecliptic
// of date; rotates it in place about x by the mean obliquity
// eps = 23.43929111 - (46.815 + (0.00059 - 0.001813 T) T) T / 3600 degrees to
// the mean equator of date. x is not changed.
void ECLIPTIC_TO_EQUATORIAL(double T, double& x, double& y, double& z) {
  (void)x;
  const double eps = 23.43929111 - (46.815 + (0.00059 - 0.001813 * T) * T) * T / 3600.0;
  const double c = COS_DEG(eps);
  const double s = SIN_DEG(eps);
  const double y1 = c * y - s * z;
  const double z1 = s * y + c * z;
  y = y1;
  z = z1;
}

// Takes T (Julian centuries TT) and a rectangular vector of the mean equator
// and equinox of date; changes it in place to the true equator and equinox of
// date by the first-order nutation (the five largest terms in longitude, four
// in obliquity).
void NUTATION_EQUATORIAL(double T, double& x, double& y, double& z) {
  const double ls = nutationArgument(0, T);
  const double d = nutationArgument(1, T);
  const double f = nutationArgument(2, T);
  const double n = nutationArgument(3, T);
  const double eps = 0.4090928 - 0.00022696 * T;

  const double dpsi =
      (-17.200 * std::sin(n) - 1.319 * std::sin(2.0 * (f - d + n)) -
       0.227 * std::sin(2.0 * (f + n)) + 0.206 * std::sin(2.0 * n) + 0.143 * std::sin(ls)) /
      ARCSEC;
  const double deps = (9.203 * std::cos(n) + 0.574 * std::cos(2.0 * (f - d + n)) +
                       0.098 * std::cos(2.0 * (f + n)) - 0.090 * std::cos(2.0 * n)) /
                      ARCSEC;

  const double c = dpsi * std::cos(eps);
  const double s = dpsi * std::sin(eps);
  const double dx = -(c * y + s * z);
  const double dy = c * x - deps * z;
  const double dz = s * x + deps * y;
  x += dx;
  y += dy;
  z += dz;
}

// Takes T in Julian centuries TT; returns the Sun's apparent right ascension
// (0..360) and declination in degrees, true equator and equinox of date, and
// its distance in AU.
// Notes: the series is taken 8.32 minutes of light time earlier; the rotation
// and the nutation use the unshifted T.
Equatorial SUN_EQUATORIAL(double T) {
  return toEquatorial(T, SUN_ECLIPTIC(T - SUN_LIGHT_TIME));
}

// Takes T in Julian centuries TT; returns the Moon's right ascension (0..360)
// and declination in degrees, true equator and equinox of date, and its
// distance in Earth radii.
Equatorial MOON_EQUATORIAL(double T) {
  return toEquatorial(T, MOON_ECLIPTIC(T));
}

}  // namespace umbrax
