// Chebyshev fits of the Sun's and the Moon's apparent equatorial coordinates
// over one interval.
#include <cmath>

#include "astro/astro.h"
#include "astro/notices.h"

namespace umbrax {

namespace {

constexpr double PI = 3.1415926535898;  // as the fits were built with

using PositionRoutine = Equatorial (*)(double T);

// Cosines C[k] = cos(k*phi), k = 0..2N+1, from C[1] by the recurrence
// C[k] = 2 C[1] C[k-1] - C[k-2].
void cosineTable(double* cs, int n, double phi) {
  cs[0] = 1.0;
  cs[1] = std::cos(phi);
  for (int k = 2; k <= 2 * n + 1; ++k) cs[k] = 2.0 * cs[1] * cs[k - 1] - cs[k - 2];
}

// Fits the three coordinates of one body over [a, b] with degree n.
void fitBody(PositionRoutine position, AstroNotice degreeTooHigh, double a, double b, int n,
             ChebyshevSeries& ra, ChebyshevSeries& dec, ChebyshevSeries& dist) {
  if (n > MAX_CHEBYSHEV_DEGREE) {
    REPORT_ASTRO_NOTICE(degreeTooHigh);
    n = MAX_CHEBYSHEV_DEGREE;
  }
  if (n < 0) n = 0;

  for (ChebyshevSeries* s : {&ra, &dec, &dist}) {
    s->N = static_cast<int16_t>(n);
    s->a = a;
    s->b = b;
  }
  const double h = (b - a) / 2.0;
  const double m = (b + a) / 2.0;
  const double f = 2.0 / (n + 1);

  // Nodes t_i = C[2i-1] h + m, i = 1..n+1, from the latest to the earliest.
  double cs[2 * MAX_CHEBYSHEV_DEGREE + 2];
  cosineTable(cs, n, PI / (2 * n + 2));
  double alpha[MAX_CHEBYSHEV_DEGREE + 2];
  double delta[MAX_CHEBYSHEV_DEGREE + 2];
  double r[MAX_CHEBYSHEV_DEGREE + 2];
  for (int i = 1; i <= n + 1; ++i) {
    const Equatorial q = position(cs[2 * i - 1] * h + m);
    alpha[i] = q.alpha;
    delta[i] = q.delta;
    r[i] = q.R;
  }

  // Walking back in time the right ascension must decrease: a rise between
  // two nodes is a passage through 0h, and lowers the earlier values by 360.
  for (int i = 2; i <= n + 1; ++i) {
    if (alpha[i - 1] < alpha[i]) alpha[i] = alpha[i] - 360.0;
  }

  // c[j] = f * sum_i value_i cos(j (2i-1) pi / (2n+2)).
  for (int j = 0; j <= n; ++j) {
    cosineTable(cs, n, j * PI / (2 * n + 2));
    double sa = 0.0, sd = 0.0, sr = 0.0;
    for (int i = 1; i <= n + 1; ++i) {
      sa = sa + alpha[i] * cs[2 * i - 1];
      sd = sd + delta[i] * cs[2 * i - 1];
      sr = sr + r[i] * cs[2 * i - 1];
    }
    ra.c[j] = f * sa;
    dec.c[j] = f * sd;
    dist.c[j] = f * sr;
  }
}

}  // namespace

// Takes the interval [a, b] in Julian centuries TT and the degree N (0..13);
// writes the Moon's right ascension and declination (degrees) and distance
// (Earth radii) as Chebyshev series of degree N over [a, b].
// Notes: MOON_EQUATORIAL is sampled at the N+1 Chebyshev nodes, which lie
// strictly inside (a, b). The right ascension is made continuous over the
// interval and may be negative. A degree above 13 reports
// AstroNotice::MoonFitDegreeTooHigh and fits with degree 13; a negative one fits
// with degree 0. Coefficients above N are left as they were.
void T_FIT_MOON(double a, double b, int N, ChebyshevSeries& ra, ChebyshevSeries& dec,
                ChebyshevSeries& dist) {
  fitBody(MOON_EQUATORIAL, AstroNotice::MoonFitDegreeTooHigh, a, b, N, ra, dec, dist);
}

// As T_FIT_MOON for the Sun (SUN_EQUATORIAL; distance in AU); its notice is
// AstroNotice::SunFitDegreeTooHigh.
void T_FIT_SUN(double a, double b, int N, ChebyshevSeries& ra, ChebyshevSeries& dec,
               ChebyshevSeries& dist) {
  fitBody(SUN_EQUATORIAL, AstroNotice::SunFitDegreeTooHigh, a, b, N, ra, dec, dist);
}

}  // namespace umbrax
