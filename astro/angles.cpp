// Degree trigonometry, polar/rectangular conversion and Chebyshev evaluation.
#include <cmath>

#include "astro/astro.h"
#include "astro/notices.h"

namespace umbrax {

namespace {

// Arc sine of x in radians by the arc tangent; x strictly inside (-1, 1).
double arcsineByTangent(double x) {
  return std::atan(x / std::sqrt((1.0 - x) * (1.0 + x)));
}

double clampUnit(double x) {
  if (x > 1.0) return 1.0;
  if (x < -1.0) return -1.0;
  return x;
}

}  // namespace

// Takes x in degrees; returns sin(DEG_TO_RAD * x).
double SIN_DEG(double x) {
  return std::sin(DEG_TO_RAD * x);
}

// Takes x in degrees; returns cos(DEG_TO_RAD * x).
double COS_DEG(double x) {
  return std::cos(DEG_TO_RAD * x);
}

// Takes x in degrees; returns sin(u)/cos(u) with u = DEG_TO_RAD * x rounded to
// a double first. Notes: TAN_DEG(90) is a large finite number (the rounded
// DEG_TO_RAD puts 90 degrees just past pi/2), not an error.
double TAN_DEG(double x) {
  const double u = DEG_TO_RAD * x;
  return std::sin(u) / std::cos(u);
}

// Takes a sine x; returns the angle in degrees, -90..90.
// Notes: x is clamped to [-1, 1] first (rounding in separation cosines can
// push it just outside). |x| = 1 gives exactly +-90; |x| <= 1e-7 takes the
// small-angle value x/DEG_TO_RAD.
double ASIN_DEG(double x) {
  x = clampUnit(x);
  if (std::fabs(x) == 1.0) return 90.0 * x;
  if (std::fabs(x) <= 1e-7) return x / DEG_TO_RAD;
  return arcsineByTangent(x) / DEG_TO_RAD;
}

// Takes a cosine x; returns the angle in degrees, 0..180, as 90 minus the arc
// sine with the same three branches as ASIN_DEG (x clamped to [-1, 1]).
double ACOS_DEG(double x) {
  x = clampUnit(x);
  if (std::fabs(x) == 1.0) return 90.0 - 90.0 * x;
  if (std::fabs(x) <= 1e-7) return 90.0 - x / DEG_TO_RAD;
  return 90.0 - arcsineByTangent(x) / DEG_TO_RAD;
}

// Takes any x; returns arctan(x) in degrees, -90..90.
double ATAN_DEG(double x) {
  return std::atan(x) / DEG_TO_RAD;
}

// Takes y first, then x; returns the angle of the vector (x, y) in degrees,
// -180 < result <= 180, and 0 for the zero vector.
// Notes: the arc tangent is always fed the smaller over the larger of |x| and
// |y|; equal magnitudes take the second branch (ATAN2_DEG(1, 1) = 90 - 45).
double ATAN2_DEG(double y, double x) {
  if (x == 0.0 && y == 0.0) return 0.0;
  const double ax = std::fabs(x);
  const double ay = std::fabs(y);
  double phi;
  if (ax > ay) {
    phi = std::atan(ay / ax) / DEG_TO_RAD;
  } else {
    phi = 90.0 - std::atan(ax / ay) / DEG_TO_RAD;
  }
  if (x < 0.0) phi = 180.0 - phi;
  if (y < 0.0) phi = -phi;
  return phi;
}

// Takes a distance r (any unit) and the angles theta (from the x-y plane) and
// phi (in the x-y plane from +x towards +y) in degrees; returns (x, y, z) in
// the unit of r.
Vec3 POLAR_TO_RECT(double r, double theta, double phi) {
  const double rc = COS_DEG(theta) * r;
  Vec3 v;
  v.x = COS_DEG(phi) * rc;
  v.y = rc * SIN_DEG(phi);
  v.z = r * SIN_DEG(theta);
  return v;
}

// Takes a rectangular vector; returns (r, theta, phi) with theta in -90..90
// and phi brought into 0..360 by adding 360 to a negative angle.
// Notes: the zero vector gives (0, 0, 0).
Polar RECT_TO_POLAR(double x, double y, double z) {
  const double rho2 = x * x + y * y;
  Polar p;
  p.r = std::sqrt(z * z + rho2);
  p.phi = ATAN2_DEG(y, x);
  if (p.phi < 0.0) p.phi += 360.0;
  p.theta = ATAN2_DEG(z, std::sqrt(rho2));
  return p;
}

// Takes a series and the time x on the scale of its interval (Julian
// centuries TT for the fitted bodies); returns c[0]/2 + sum c[i]*T_i(tau)
// with tau = (2x - a - b)/(b - a), by the Clenshaw recurrence.
// Notes: an x outside [a, b] reports AstroNotice::EvalOutsideInterval (the
// front end writes its console line) and the extrapolated value is returned
// all the same. A degree
// outside 0..13 is treated as the nearest of those.
double T_EVAL(const ChebyshevSeries& series, double x) {
  if (x < series.a || x > series.b) REPORT_ASTRO_NOTICE(AstroNotice::EvalOutsideInterval);
  int n = series.N;
  if (n > MAX_CHEBYSHEV_DEGREE) n = MAX_CHEBYSHEV_DEGREE;
  double f1 = 0.0;
  double f2 = 0.0;
  const double tau = (2.0 * x - series.a - series.b) / (series.b - series.a);
  const double t2 = 2.0 * tau;
  for (int i = n; i >= 1; --i) {
    const double old = f1;
    f1 = t2 * f1 - f2 + series.c[i];
    f2 = old;
  }
  return tau * f1 - f2 + 0.5 * series.c[0];
}

}  // namespace umbrax
