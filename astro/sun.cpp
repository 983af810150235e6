// Geometric geocentric ecliptic coordinates of the Sun from an analytical
// series: the Earth's elliptic motion in its mean anomaly, perturbations by
// Venus, Mars, Jupiter and Saturn, the Earth-Moon barycentre term and four
// long-period terms.
#include <cmath>
#include <cstddef>
#include <iterator>
#include <utility>

#include "astro/astro.h"
#include "astro/frac.h"

namespace umbrax {

namespace {

constexpr double TWO_PI = 6.283185307;  // the value this series was built with

// Mean arguments as c0 + c1*T revolutions. Columns: c0 (rev), c1 (rev per
// Julian century). Rows: the mean anomalies of Venus, the Earth, Mars,
// Jupiter and Saturn; then the Moon's mean elongation D, mean anomaly A and
// mean argument of latitude U.
constexpr double MEAN_ARGUMENTS[8][2] = {
    {0.1387306, 162.5485917},  // M_V
    {0.9931266, 99.9973604},   // M_E
    {0.0543250, 53.1666028},   // M_M
    {0.0551750, 8.4293972},    // M_J
    {0.8816500, 3.3938722},    // M_S

    {0.8274, 1236.8531},  // D
    {0.3749, 1325.5524},  // A
    {0.2591, 1342.2278},  // U
};
enum { ARG_MV, ARG_ME, ARG_MM, ARG_MJ, ARG_MS, ARG_D, ARG_A, ARG_U };

// One term of a planet's perturbation series. The argument is k*M_E + j*M
// (M the planet's mean anomaly). p = 0 starts a new argument; p = 1 and 2 keep
// the argument of the row above and multiply its cosine and sine by T once
// more. Lc, Ls: arcseconds of longitude; Rc, Rs: 1e-6 AU of distance; Bc,
// Bs: arcseconds of latitude; each multiplies the cosine (c) or the sine (s)
// of the argument.
struct SunTerm {
  int k, j, p;
  double lc, ls, rc, rs, bc, bs;
};

// Venus, together with the Earth's elliptic motion (the rows with j = 0).
// Columns: k, j, p, Lc, Ls, Rc, Rs, Bc, Bs.
constexpr SunTerm VENUS_TERMS[] = {
    // Elliptic motion: M_E, its T and T^2 rows, 2 M_E, 3 M_E.
    {1, 0, 0, -0.22, 6892.76, -16707.37, -0.54, 0, 0},
    {1, 0, 1, -0.06, -17.35, 42.04, -0.15, 0, 0},
    {1, 0, 2, -0.01, -0.05, 0.13, -0.02, 0, 0},
    {2, 0, 0, 0, 71.98, -139.57, 0, 0, 0},
    {2, 0, 1, 0, -0.36, 0.70, 0, 0, 0},
    {3, 0, 0, 0, 1.04, -1.75, 0, 0, 0},
    // Venus.
    {0, -1, 0, 0.03, -0.07, -0.16, -0.07, 0.02, -0.02},
    {1, -1, 0, 2.35, -4.23, -4.75, -2.64, 0, 0},
    {1, -2, 0, -0.10, 0.06, 0.12, 0.20, 0.02, 0},
    {2, -1, 0, -0.06, -0.03, 0.20, -0.01, 0.01, -0.09},
    {2, -2, 0, -4.70, 2.90, 8.28, 13.42, 0.01, -0.01},
    {3, -2, 0, 1.80, -1.74, -1.44, -1.57, 0.04, -0.06},
    {3, -3, 0, -0.67, 0.03, 0.11, 2.43, 0.01, 0},
    {4, -2, 0, 0.03, -0.03, 0.10, 0.09, 0.01, -0.01},
    {4, -3, 0, 1.51, -0.40, -0.88, -3.36, 0.18, -0.10},
    {4, -4, 0, -0.19, -0.09, -0.38, 0.77, 0, 0},
    {5, -3, 0, 0.76, -0.68, 0.30, 0.37, 0.01, 0},
    {5, -4, 0, -0.14, -0.04, -0.11, 0.43, -0.03, 0},
    {5, -5, 0, -0.05, -0.07, -0.31, 0.21, 0, 0},
    {6, -4, 0, 0.15, -0.04, -0.06, -0.21, 0.01, 0},
    {6, -5, 0, -0.03, -0.03, -0.09, 0.09, -0.01, 0},
    {6, -6, 0, 0, -0.04, -0.18, 0.02, 0, 0},
    {7, -5, 0, -0.12, -0.03, -0.08, 0.31, -0.02, -0.01},
};

// Mars. Columns: k, j, p, Lc, Ls, Rc, Rs, Bc, Bs.
constexpr SunTerm MARS_TERMS[] = {
    {1, -1, 0, -0.22, 0.17, -0.21, -0.27, 0, 0},    {1, -2, 0, -1.66, 0.62, 0.16, 0.28, 0, 0},
    {2, -2, 0, 1.96, 0.57, -1.32, 4.55, 0, 0.01},   {2, -3, 0, 0.40, 0.15, -0.17, 0.46, 0, 0},
    {2, -4, 0, 0.53, 0.26, 0.09, -0.22, 0, 0},      {3, -3, 0, 0.05, 0.12, -0.35, 0.15, 0, 0},
    {3, -4, 0, -0.13, -0.48, 1.06, -0.29, 0.01, 0}, {3, -5, 0, -0.04, -0.20, 0.20, -0.04, 0, 0},
    {4, -4, 0, 0, -0.03, 0.10, 0.04, 0, 0},         {4, -5, 0, 0.05, -0.07, 0.20, 0.14, 0, 0},
    {4, -6, 0, -0.10, 0.11, -0.23, -0.22, 0, 0},    {5, -7, 0, -0.05, 0, 0.01, -0.14, 0, 0},
    {5, -8, 0, 0.05, 0.01, -0.02, 0.10, 0, 0},
};

// Jupiter. Columns: k, j, p, Lc, Ls, Rc, Rs, Bc, Bs.
constexpr SunTerm JUPITER_TERMS[] = {
    {-1, -1, 0, 0.01, 0.07, 0.18, -0.02, 0, -0.02},
    {0, -1, 0, -0.31, 2.58, 0.52, 0.34, 0.02, 0},
    {1, -1, 0, -7.21, -0.06, 0.13, -16.27, 0, -0.02},
    {1, -2, 0, -0.54, -1.52, 3.09, -1.12, 0.01, -0.17},
    {1, -3, 0, -0.03, -0.21, 0.38, -0.06, 0, -0.02},
    {2, -1, 0, -0.16, 0.05, -0.18, -0.31, 0.01, 0},
    {2, -2, 0, 0.14, -2.73, 9.23, 0.48, 0, 0},
    {2, -3, 0, 0.07, -0.55, 1.83, 0.25, 0.01, 0},
    {2, -4, 0, 0.02, -0.08, 0.25, 0.06, 0, 0},
    {3, -2, 0, 0.01, -0.07, 0.16, 0.04, 0, 0},
    {3, -3, 0, -0.16, -0.03, 0.08, -0.64, 0, 0},
    {3, -4, 0, -0.04, -0.01, 0.03, -0.17, 0, 0},
};

// Saturn. Columns: k, j, p, Lc, Ls, Rc, Rs, Bc, Bs.
constexpr SunTerm SATURN_TERMS[] = {
    {0, -1, 0, 0, 0.32, 0.01, 0, 0, 0},
    {1, -1, 0, -0.08, -0.41, 0.97, -0.18, 0, -0.01},
    {1, -2, 0, 0.04, 0.10, -0.23, 0.10, 0, 0},
    {2, -2, 0, 0.04, 0.10, -0.35, 0.13, 0, 0},
};

constexpr int EARTH_MIN_K = -1;
constexpr int EARTH_MAX_K = 7;

template <int N>
constexpr int lowestJ(const SunTerm (&t)[N]) {
  int m = 0;
  for (int i = 0; i < N; ++i) m = t[i].j < m ? t[i].j : m;
  return m;
}
template <int N>
constexpr bool multiplesInRange(const SunTerm (&t)[N], int minJ) {
  for (int i = 0; i < N; ++i) {
    if (t[i].k < EARTH_MIN_K || t[i].k > EARTH_MAX_K || t[i].j < minJ || t[i].j > 0) return false;
    if (t[i].p != 0 && (i == 0 || t[i - 1].p != t[i].p - 1)) return false;
  }
  return true;
}

static_assert(std::size(VENUS_TERMS) == 23 && std::size(MARS_TERMS) == 13 &&
              std::size(JUPITER_TERMS) == 12 && std::size(SATURN_TERMS) == 4);
static_assert(lowestJ(VENUS_TERMS) == -6 && multiplesInRange(VENUS_TERMS, -6));
static_assert(lowestJ(MARS_TERMS) == -8 && multiplesInRange(MARS_TERMS, -8));
static_assert(lowestJ(JUPITER_TERMS) == -4 && multiplesInRange(JUPITER_TERMS, -4));
static_assert(lowestJ(SATURN_TERMS) == -2 && multiplesInRange(SATURN_TERMS, -2));
static_assert(1 - lowestJ(MARS_TERMS) <= 9 && EARTH_MAX_K + 1 <= 9);  // extended to index 8

double meanArgument(int i, double T) {
  return TWO_PI * frac(MEAN_ARGUMENTS[i][0] + MEAN_ARGUMENTS[i][1] * T);
}

struct SunSums {
  double dl = 0, dr = 0, db = 0;  // arcsec, 1e-6 AU, arcsec
  double me = 0;                  // the Earth's mean anomaly, radians
};

// A cosine-sine pair (c, s) held in one two-lane vector, and its companion
// (-s, c). Lane by lane the vector operations round exactly like the scalar
// ones, so the addition theorem
//   cos(x + y) = cos x cos y - sin x sin y,  sin(x + y) = sin x cos y + cos x sin y
// written as (c1, s1) * c2 + (-s1, c1) * s2 gives the same values as the two
// scalar formulas (adding -(s1 s2) is subtracting s1 s2).
typedef double Lanes __attribute__((vector_size(16)));

struct Rotation {
  Lanes pair;       // (cos, sin)
  Lanes companion;  // (-sin, cos)
};

inline Rotation rotation(double c, double s) {
  return Rotation{Lanes{c, s}, Lanes{-s, c}};
}

// x + y from the pair of x and the cosine and sine of y.
inline Lanes addAngles(const Rotation& x, double cy, double sy) {
  return x.pair * cy + x.companion * sy;
}

// Multiples 0..Count-1 of an angle from its cosine and sine: index 0 is
// (1, 0), index 1 the pair given, each further one the one before combined
// with index 1 (extend).
template <int Count>
struct MultipleTable {
  static constexpr int count = Count;
  Rotation m[Count];
  double c1, s1;
  MultipleTable(double cosine, double sine) : c1(cosine), s1(sine) {
    m[0] = rotation(1.0, 0.0);
    m[1] = rotation(cosine, sine);
  }
  void extend(int k) {
    const Lanes p = addAngles(m[k - 1], c1, s1);
    m[k] = rotation(p[0], p[1]);
  }
};

// Extends several tables step by step together: each table's recurrence is
// a chain of dependent products, and side by side the chains overlap.
template <std::size_t... K, class... Tables>
[[gnu::always_inline]] inline void extendTogether(std::index_sequence<K...>, Tables&... tables) {
  (
      [&] {
        constexpr int k = static_cast<int>(K) + 2;
        ((k < Tables::count ? tables.extend(k) : void()), ...);
      }(),
      ...);
}

// Adds row I of a planet's table; cur holds the current argument's (u, v),
// kept for the T-power rows that follow it. The row's multipliers are
// template arguments, so each row compiles to straight-line code.
// Notes: the Earth's index -1 is (cos M_E, -sin M_E). A row with k = 0 or
// j = 0 takes the other table's entry as it is; combining an entry with
// (1, 0) by the addition theorem gives exactly that entry, so the sums are
// the same.
template <bool kAll, const auto& TERMS, std::size_t I, int EarthCount, int PlanetCount>
[[gnu::always_inline]] inline void addTerm(const MultipleTable<EarthCount>& earth,
                                           const Rotation& earthMinusOne,
                                           const MultipleTable<PlanetCount>& planet, double T,
                                           Lanes& cur, SunSums& s) {
  constexpr SunTerm t = TERMS[I];
  if constexpr (t.p == 0) {
    const Rotation& e = t.k >= 0 ? earth.m[t.k] : earthMinusOne;
    const Lanes pj = planet.m[-t.j].pair;
    if constexpr (t.k == 0) {
      cur = pj;
    } else if constexpr (t.j == 0) {
      cur = e.pair;
    } else {
      cur = addAngles(e, pj[0], pj[1]);
    }
  } else {
    cur = cur * T;
  }
  // lc u + ls v; a zero coefficient is left out (it adds a zero, and the
  // sum is never -0).
  if constexpr (t.lc != 0 && t.ls != 0) {
    const Lanes w = Lanes{t.lc, t.ls} * cur;
    s.dl += w[0] + w[1];
  } else if constexpr (t.lc != 0) {
    s.dl += t.lc * cur[0];
  } else if constexpr (t.ls != 0) {
    s.dl += t.ls * cur[1];
  }
  if constexpr (kAll) {
    const Lanes r = Lanes{t.rc, t.rs} * cur;
    s.dr += r[0] + r[1];
    const Lanes b = Lanes{t.bc, t.bs} * cur;
    s.db += b[0] + b[1];
  }
}

template <bool kAll, const auto& TERMS, int EarthCount, int PlanetCount, std::size_t... I>
[[gnu::always_inline]] inline void addPlanet(const MultipleTable<EarthCount>& earth,
                                             const Rotation& earthMinusOne,
                                             const MultipleTable<PlanetCount>& planet, double T,
                                             SunSums& s, std::index_sequence<I...>) {
  Lanes cur{0.0, 0.0};
  (addTerm<kAll, TERMS, I>(earth, earthMinusOne, planet, T, cur, s), ...);
}

// A planet's multiples j*M, j = 0..lowest, at index -j: index 1 holds cos M
// and -sin M.
template <const auto& TERMS>
using PlanetTable = MultipleTable<1 - lowestJ(TERMS)>;

template <const auto& TERMS>
PlanetTable<TERMS> planetTable(double m) {
  return PlanetTable<TERMS>(std::cos(m), -std::sin(m));
}

// The three sums of the series at T (Julian centuries TT). With
// kDistanceAndLatitude false only the longitude sum is formed; it is the same
// to the last bit, since the other sums never feed into it.
template <bool kDistanceAndLatitude>
SunSums sunSums(double T) {
  SunSums s;
  const double me = meanArgument(ARG_ME, T);
  s.me = me;

  // Multiples k*M_E, k = 0..7 (index -1 is cos M_E, -sin M_E), and the
  // planets' multiples; only the mean anomalies themselves take a
  // trigonometric call, the rest the addition theorem.
  MultipleTable<EARTH_MAX_K + 1> earth(std::cos(me), std::sin(me));
  const Rotation earthMinusOne = rotation(earth.c1, -earth.s1);
  auto venus = planetTable<VENUS_TERMS>(meanArgument(ARG_MV, T));
  auto mars = planetTable<MARS_TERMS>(meanArgument(ARG_MM, T));
  auto jupiter = planetTable<JUPITER_TERMS>(meanArgument(ARG_MJ, T));
  auto saturn = planetTable<SATURN_TERMS>(meanArgument(ARG_MS, T));
  extendTogether(std::make_index_sequence<7>{}, earth, venus, mars, jupiter, saturn);

  // Venus with the elliptic terms, Mars, Jupiter, Saturn, in this order.
  constexpr bool kAll = kDistanceAndLatitude;
  addPlanet<kAll, VENUS_TERMS>(earth, earthMinusOne, venus, T, s,
                               std::make_index_sequence<std::size(VENUS_TERMS)>{});
  addPlanet<kAll, MARS_TERMS>(earth, earthMinusOne, mars, T, s,
                              std::make_index_sequence<std::size(MARS_TERMS)>{});
  addPlanet<kAll, JUPITER_TERMS>(earth, earthMinusOne, jupiter, T, s,
                                 std::make_index_sequence<std::size(JUPITER_TERMS)>{});
  addPlanet<kAll, SATURN_TERMS>(earth, earthMinusOne, saturn, T, s,
                                std::make_index_sequence<std::size(SATURN_TERMS)>{});

  // The Earth's motion about the Earth-Moon barycentre.
  const double d = meanArgument(ARG_D, T);
  const double a = meanArgument(ARG_A, T);
  s.dl += 6.45 * std::sin(d) - 0.42 * std::sin(d - a) + 0.18 * std::sin(d + a) +
          0.17 * std::sin(d - me) - 0.06 * std::sin(d + me);
  if constexpr (kDistanceAndLatitude) {
    const double uu = meanArgument(ARG_U, T);
    s.dr += 30.76 * std::cos(d) - 3.06 * std::cos(d - a) + 0.85 * std::cos(d + a) -
            0.58 * std::cos(d + me) + 0.57 * std::cos(d - me);
    s.db += 0.576 * std::sin(uu);
  }

  // Long-period terms (arguments in revolutions, not reduced).
  s.dl += 6.40 * std::sin(TWO_PI * (0.6983 + 0.0561 * T)) +
          1.87 * std::sin(TWO_PI * (0.5764 + 0.4174 * T)) +
          0.27 * std::sin(TWO_PI * (0.4189 + 0.3306 * T)) +
          0.20 * std::sin(TWO_PI * (0.3581 + 2.4814 * T));
  return s;
}

double sunLongitude(const SunSums& s, double T) {
  return 360.0 * frac(0.7859453 + s.me / TWO_PI + ((6191.2 + 1.1 * T) * T + s.dl) / 1296000.0);
}

}  // namespace

// Takes T in Julian centuries TT since J2000.0; returns the Sun's geometric
// geocentric longitude (0..360) and latitude in degrees, mean ecliptic and
// equinox of date, and its distance in AU.
// Notes: only the cosine and sine of each mean anomaly are computed by
// trigonometric functions; multiples and term arguments come from the
// addition theorem. Terms are summed in table order (the T-power rows reuse
// the argument of the row above).
Ecliptic SUN_ECLIPTIC(double T) {
  const SunSums s = sunSums<true>(T);
  Ecliptic e;
  e.lambda = sunLongitude(s, T);
  e.R = 1.0001398 - 0.0000007 * T + 0.000001 * s.dr;
  e.beta = s.db / 3600.0;
  return e;
}

// Takes T in Julian centuries TT; returns the longitude of SUN_ECLIPTIC(T)
// (degrees, 0..360), bit for bit, without forming the distance and latitude.
double SUN_LONGITUDE(double T) {
  return sunLongitude(sunSums<false>(T), T);
}

}  // namespace umbrax
