// Geocentric ecliptic coordinates of the Moon from an analytical lunar
// series in the mean anomalies l, l', the argument of latitude F and the
// elongation D: long-period corrections, the main series for longitude,
// argument of latitude, latitude amplitude and parallax, further latitude
// terms and planetary terms in longitude.
#include <cmath>
#include <cstddef>
#include <iterator>
#include <utility>

#include "astro/astro.h"
#include "astro/frac.h"

namespace umbrax {

namespace {

constexpr double TWO_PI = 6.283185308;  // the value this series was built with
constexpr double ARCSEC = 206264.81;    // arcseconds per radian in this series

// sin(2 pi frac(x)) of an argument x in revolutions.
double sine(double x) {
  return std::sin(TWO_PI * frac(x));
}

// Fundamental arguments as 2 pi frac(c0 + c1*T + c2*T^2) plus a long-period
// correction. Columns: c0 (rev), c1 (rev/century), c2 (rev/century^2).
// Rows: L0 (mean longitude), l (mean anomaly), l' (the Sun's mean anomaly),
// F (mean argument of latitude), D (mean elongation).
constexpr double FUNDAMENTAL_ARGUMENTS[5][3] = {
    {0.60643382, 1336.85522467, -0.00000313},  // L0
    {0.37489701, 1325.55240982, +0.00002565},  // l
    {0.99312619, 99.99735956, -0.00000044},    // l'
    {0.25909118, 1342.2278298, -0.00000892},   // F
    {0.82736186, 1236.85308708, -0.00000397},  // D
};
enum { ARG_L0, ARG_L, ARG_LP, ARG_F, ARG_D };

// Largest multiple of each argument in the terms, in the order l, l', F, D.
constexpr int MAX_MULTIPLE[4] = {4, 3, 4, 6};
constexpr int TABLE_MULTIPLES = 7;  // the tables hold the multiples 0..6

// A main-series term: multipliers p, q, r, s of l, l', F, D; coefficients in
// arcseconds: C_lambda (longitude) and C_S (argument of latitude) with the
// sine of the argument, C_Gamma (latitude amplitude) and C_Pi (parallax) with
// the cosine.
struct MainTerm {
  int p, q, r, s;
  double cLambda, cS, cGamma, cPi;
};

// Columns: p, q, r, s, C_lambda, C_S, C_Gamma, C_Pi. Rows grouped by the
// multiples of l and l' (then F) they start with.
constexpr MainTerm MAIN_TERMS[] = {
    // D only.
    {0, 0, 0, 4, 13.902, 14.06, -0.001, 0.2607},
    {0, 0, 0, 3, 0.403, -4.01, 0.394, 0.0023},
    {0, 0, 0, 2, 2369.912, 2373.36, 0.601, 28.2333},
    {0, 0, 0, 1, -125.154, -112.79, -0.725, -0.9781},
    // l.
    {1, 0, 0, 4, 1.979, 6.98, -0.445, 0.0433},
    {1, 0, 0, 2, 191.953, 192.72, 0.029, 3.0861},
    {1, 0, 0, 1, -8.466, -13.51, 0.455, -0.1093},
    {1, 0, 0, 0, 22639.5, 22609.07, 0.079, 186.5398},
    {1, 0, 0, -1, 18.609, 3.59, -0.094, 0.0118},
    {1, 0, 0, -2, -4586.465, -4578.13, -0.077, 34.3117},
    {1, 0, 0, -3, 3.215, 5.44, 0.192, -0.0386},
    {1, 0, 0, -4, -38.428, -38.64, 0.001, 0.6008},
    {1, 0, 0, -6, -0.393, -1.43, -0.092, 0.0086},
    // l'.
    {0, 1, 0, 4, -0.289, -1.59, 0.123, -0.0053},
    {0, 1, 0, 2, -24.42, -25.1, 0.04, -0.3},
    {0, 1, 0, 1, 18.023, 17.93, 0.007, 0.1494},
    {0, 1, 0, 0, -668.146, -126.98, -1.302, -0.3997},
    {0, 1, 0, -1, 0.56, 0.32, -0.001, -0.0037},
    {0, 1, 0, -2, -165.145, -165.06, 0.054, 1.9178},
    {0, 1, 0, -4, -1.877, -6.46, -0.416, 0.0339},
    // 2l.
    {2, 0, 0, 4, 0.213, 1.02, -0.074, 0.0054},
    {2, 0, 0, 2, 14.387, 14.78, -0.017, 0.2833},
    {2, 0, 0, 1, -0.586, -1.2, 0.054, -0.01},
    {2, 0, 0, 0, 769.016, 767.96, 0.107, 10.1657},
    {2, 0, 0, -1, 1.75, 2.01, -0.018, 0.0155},
    {2, 0, 0, -2, -211.656, -152.53, 5.679, -0.3039},
    {2, 0, 0, -3, 1.225, 0.91, -0.03, -0.0088},
    {2, 0, 0, -4, -30.773, -34.07, -0.308, 0.3722},
    {2, 0, 0, -6, -0.57, -1.4, -0.074, 0.0109},
    // l + l'.
    {1, 1, 0, 2, -2.921, -11.75, 0.787, -0.0484},
    {1, 1, 0, 1, 1.267, 1.52, -0.022, 0.0164},
    {1, 1, 0, 0, -109.673, -115.18, 0.461, -0.949},
    {1, 1, 0, -2, -205.962, -182.36, 2.056, 1.4437},
    {1, 1, 0, -3, 0.233, 0.36, 0.012, -0.0025},
    {1, 1, 0, -4, -4.391, -9.66, -0.471, 0.0673},
    // l - l'.
    {1, -1, 0, 4, 0.283, 1.53, -0.111, 0.006},
    {1, -1, 0, 2, 14.577, 31.7, -1.54, 0.2302},
    {1, -1, 0, 0, 147.687, 138.76, 0.679, 1.1528},
    {1, -1, 0, -1, -1.089, 0.55, 0.021, 0},
    {1, -1, 0, -2, 28.475, 23.59, -0.443, -0.2257},
    {1, -1, 0, -3, -0.276, -0.38, -0.006, -0.0036},
    {1, -1, 0, -4, 0.636, 2.27, 0.146, -0.0102},
    // 2l'.
    {0, 2, 0, 2, -0.189, -1.68, 0.131, -0.0028},
    {0, 2, 0, 0, -7.486, -0.66, -0.037, -0.0086},
    {0, 2, 0, -2, -8.096, -16.35, -0.74, 0.0918},
    // 2F.
    {0, 0, 2, 2, -5.741, -0.04, 0, -0.0009},
    {0, 0, 2, 1, 0.255, 0, 0, 0},
    {0, 0, 2, 0, -411.608, -0.2, 0, -0.0124},
    {0, 0, 2, -1, 0.584, 0.84, 0, 0.0071},
    {0, 0, 2, -2, -55.173, -52.14, 0, -0.1052},
    {0, 0, 2, -3, 0.254, 0.25, 0, -0.0017},
    {0, 0, 2, -4, 0.025, -1.67, 0, 0.0031},
    // 3l.
    {3, 0, 0, 2, 1.06, 2.96, -0.166, 0.0243},
    {3, 0, 0, 0, 36.124, 50.64, -1.3, 0.6215},
    {3, 0, 0, -2, -13.193, -16.4, 0.258, -0.1187},
    {3, 0, 0, -4, -1.187, -0.74, 0.042, 0.0074},
    {3, 0, 0, -6, -0.293, -0.31, -0.002, 0.0046},
    // 2l + l'.
    {2, 1, 0, 2, -0.29, -1.45, 0.116, -0.0051},
    {2, 1, 0, 0, -7.649, -10.56, 0.259, -0.1038},
    {2, 1, 0, -2, -8.627, -7.59, 0.078, -0.0192},
    {2, 1, 0, -4, -2.74, -2.54, 0.022, 0.0324},
    // 2l - l'.
    {2, -1, 0, 2, 1.181, 3.32, -0.212, 0.0213},
    {2, -1, 0, 0, 9.703, 11.67, -0.151, 0.1268},
    {2, -1, 0, -1, -0.352, -0.37, 0.001, -0.0028},
    {2, -1, 0, -2, -2.494, -1.17, -0.003, -0.0017},
    {2, -1, 0, -4, 0.36, 0.2, -0.012, -0.0043},
    // l + 2l'.
    {1, 2, 0, 0, -1.167, -1.25, 0.008, -0.0106},
    {1, 2, 0, -2, -7.412, -6.12, 0.117, 0.0484},
    {1, 2, 0, -4, -0.311, -0.65, -0.032, 0.0044},
    // l - 2l'.
    {1, -2, 0, 2, 0.757, 1.82, -0.105, 0.0112},
    {1, -2, 0, 0, 2.58, 2.32, 0.027, 0.0196},
    {1, -2, 0, -2, 2.533, 2.4, -0.014, -0.0212},
    // 3l'.
    {0, 3, 0, -2, -0.344, -0.57, -0.025, 0.0036},
    // l + 2F.
    {1, 0, 2, 2, -0.992, -0.02, 0, 0},
    {1, 0, 2, 0, -45.099, -0.02, 0, -0.001},
    {1, 0, 2, -2, -0.179, -9.52, 0, -0.0833},
    {1, 0, 2, -4, -0.301, -0.33, 0, 0.0014},
    // l - 2F.
    {1, 0, -2, 2, -6.382, -3.37, 0, -0.0481},
    {1, 0, -2, 0, 39.528, 85.13, 0, -0.7136},
    {1, 0, -2, -2, 9.366, 0.71, 0, -0.0112},
    {1, 0, -2, -4, 0.202, 0.02, 0, 0},
    // l' +- 2F.
    {0, 1, 2, 0, 0.415, 0.1, 0, 0.0013},
    {0, 1, 2, -2, -2.152, -2.26, 0, -0.0066},
    {0, 1, -2, 2, -1.44, -1.3, 0, 0.0014},
    {0, 1, -2, -2, 0.384, -0.04, 0, 0},
    // 4l, 3l +- l', 2l +- 2l', l + 3l'.
    {4, 0, 0, 0, 1.938, 3.6, -0.145, 0.0401},
    {4, 0, 0, -2, -0.952, -1.58, 0.052, -0.013},
    {3, 1, 0, 0, -0.551, -0.94, 0.032, -0.0097},
    {3, 1, 0, -2, -0.482, -0.57, 0.005, -0.0045},
    {3, -1, 0, 0, 0.681, 0.96, -0.026, 0.0115},
    {2, 2, 0, -2, -0.297, -0.27, 0.002, -0.0009},
    {2, -2, 0, -2, 0.254, 0.21, -0.003, 0},
    {1, 3, 0, -2, -0.25, -0.22, 0.004, 0.0014},
    // 2l +- 2F.
    {2, 0, 2, 0, -3.996, 0, 0, 0.0004},
    {2, 0, 2, -2, 0.557, -0.75, 0, -0.009},
    {2, 0, -2, 2, -0.459, -0.38, 0, -0.0053},
    {2, 0, -2, 0, -1.298, 0.74, 0, 0.0004},
    {2, 0, -2, -2, 0.538, 1.14, 0, -0.0141},
    // l +- l' +- 2F, 4F, 3l + 2F.
    {1, 1, 2, 0, 0.263, 0.02, 0, 0},
    {1, 1, -2, -2, 0.426, 0.07, 0, -0.0006},
    {1, -1, 2, 0, -0.304, 0.03, 0, 0.0003},
    {1, -1, -2, 2, -0.372, -0.19, 0, -0.0027},
    {0, 0, 4, 0, 0.418, 0, 0, 0},
    {3, 0, 2, 0, -0.33, -0.04, 0, 0},
};

// Further latitude terms: multipliers p, q, r, s of l, l', F, D and the
// coefficient C_B in arcseconds with the sine of the argument.
struct LatitudeTerm {
  int p, q, r, s;
  double cB;
};
// Columns: p, q, r, s, C_B.
constexpr LatitudeTerm LATITUDE_TERMS[] = {
    {0, 0, 1, -2, -526.069},  // 1
    {0, 0, 1, -4, -3.352},    // 2
    {1, 0, 1, -2, 44.297},    // 3
    {1, 0, 1, -4, -6},        // 4
    {-1, 0, 1, 0, 20.599},    // 5
    {-1, 0, 1, -2, -30.598},  // 6
    {-2, 0, 1, 0, -24.649},   // 7
    {-2, 0, 1, -2, -2},       // 8
    {0, 1, 1, -2, -22.571},   // 9
    {0, -1, 1, -2, 10.985},   // 10
};

// Planetary terms in longitude: a * sin(2 pi (c0 + c1*T)). Columns: a
// (arcsec), c0 (rev), c1 (rev/century).
constexpr double PLANETARY_TERMS[11][3] = {
    {0.82, 0.7736, -62.5512},    // 1
    {0.31, 0.0466, -125.1025},   // 2
    {0.35, 0.5785, -25.1042},    // 3
    {0.66, 0.4591, +1335.8075},  // 4
    {0.64, 0.313, -91.568},      // 5
    {1.14, 0.148, +1331.2898},   // 6
    {0.21, 0.5918, +1056.5859},  // 7
    {0.44, 0.5784, +1322.8595},  // 8
    {0.24, 0.2275, -5.7374},     // 9
    {0.28, 0.2965, +2.6929},     // 10
    {0.33, 0.3132, +6.3368},     // 11
};

static_assert(std::size(MAIN_TERMS) == 104 && std::size(LATITUDE_TERMS) == 10);

template <int N, class Term>
constexpr bool multipliersInRange(const Term (&t)[N]) {
  for (int i = 0; i < N; ++i) {
    const int m[4] = {t[i].p, t[i].q, t[i].r, t[i].s};
    for (int a = 0; a < 4; ++a) {
      if (m[a] > MAX_MULTIPLE[a] || -m[a] > MAX_MULTIPLE[a]) return false;
    }
  }
  return true;
}
static_assert(multipliersInRange(MAIN_TERMS) && multipliersInRange(LATITUDE_TERMS));

constexpr int ARGUMENT_COUNT = 4;  // l, l', F, D
static_assert(std::tuple_size_v<decltype(MoonArguments::cosines)> == ARGUMENT_COUNT &&
              std::tuple_size_v<MoonArguments::MultipleRow> == TABLE_MULTIPLES);

#define MOON_INLINE [[gnu::always_inline]] inline

// Fills multiple 0 of argument A with (1, 0) and multiple 1 with
// (e cos arg, e sin arg), the only trigonometric call of its table.
template <int A>
MOON_INLINE void startMultiples(MoonArguments& t, double arg, double e) {
  t.cosines[A][0] = 1.0;
  t.sines[A][0] = 0.0;
  t.cosines[A][1] = e * std::cos(arg);
  t.sines[A][1] = e * std::sin(arg);
}

// Multiple m of argument A from multiple m-1 and multiple 1 by the addition
// theorem, so that multiple m carries e^m; nothing beyond the largest
// multiple the terms use. Multiple -m is the same pair with the sine negated.
template <int A, int M>
MOON_INLINE void extendMultiples(MoonArguments& t) {
  if constexpr (M <= MAX_MULTIPLE[A]) {
    double* c = t.cosines[A].data();
    double* s = t.sines[A].data();
    c[M] = c[M - 1] * c[1] - s[M - 1] * s[1];
    s[M] = s[M - 1] * c[1] + c[M - 1] * s[1];
  }
}

// The multiples 2..6 of all four arguments, step by step together: each
// table is a chain of dependent products, and side by side the chains
// overlap.
template <std::size_t... K>
MOON_INLINE void extendAllMultiples(MoonArguments& t, std::index_sequence<K...>) {
  ((extendMultiples<0, K + 2>(t), extendMultiples<1, K + 2>(t), extendMultiples<2, K + 2>(t),
    extendMultiples<3, K + 2>(t)),
   ...);
}

// The cosine X and sine Y of one term's argument p*l + q*l' + r*F + s*D,
// scaled by the factors of its non-zero multipliers: the pair starts at
// (1, 0) and is combined by the addition theorem with the table entry of
// each non-zero multiplier in turn, in the order l, l', F, D.
// Notes: combining (1, 0) with an entry gives the entry exactly, so the
// first entry is taken as it is. A negative multiple's entry is the positive
// one with the sine negated; the addition theorem is written with the sign
// folded in (x c - y (-s) is x c + y s exactly). The multipliers are template
// arguments, so every term compiles to straight-line code and terms that
// share a leading combination share its arithmetic; the values are the same
// either way.
struct Pair {
  double x, y;
};

template <int A, int P, int Q, int R, int S>
MOON_INLINE void combine(const MoonArguments& t, Pair& z) {
  constexpr int multiple = A == 0 ? P : A == 1 ? Q : A == 2 ? R : S;
  constexpr int first = P != 0 ? 0 : Q != 0 ? 1 : R != 0 ? 2 : 3;
  if constexpr (multiple != 0) {
    constexpr int m = multiple > 0 ? multiple : -multiple;
    const double c = t.cosines[A][m];
    const double s = t.sines[A][m];
    if constexpr (A == first) {
      z = Pair{c, multiple > 0 ? s : -s};
    } else if constexpr (multiple > 0) {
      z = Pair{z.x * c - z.y * s, z.y * c + z.x * s};
    } else {
      z = Pair{z.x * c + z.y * s, z.y * c - z.x * s};
    }
  }
}

template <int P, int Q, int R, int S>
MOON_INLINE Pair termPair(const MoonArguments& t) {
  Pair z{1.0, 0.0};
  combine<0, P, Q, R, S>(t, z);
  combine<1, P, Q, R, S>(t, z);
  combine<2, P, Q, R, S>(t, z);
  combine<3, P, Q, R, S>(t, z);
  return z;
}

// Walks the main series in table order and hands each term's pair (X, Y) to
// visit. The table runs through the terms in groups that share the
// multipliers of l, l' and F; the pair of those is formed once at the start
// of each group and then combined with each term's multiple of D, which is
// the same arithmetic, in the same order, as forming every term on its own.
template <std::size_t I, class Visit>
MOON_INLINE void visitMainTerm(const MoonArguments& t, Pair& leading, Visit& visit) {
  constexpr MainTerm m = MAIN_TERMS[I];
  constexpr bool newGroup = I == 0 || MAIN_TERMS[I - 1].p != m.p || MAIN_TERMS[I - 1].q != m.q ||
                            MAIN_TERMS[I - 1].r != m.r;
  if constexpr (newGroup) leading = termPair<m.p, m.q, m.r, 0>(t);
  Pair z = leading;
  combine<3, m.p, m.q, m.r, m.s>(t, z);
  visit.template operator()<I>(z);
}

template <class Visit, std::size_t... I>
MOON_INLINE void forEachMainTerm(const MoonArguments& t, Visit&& visit, std::index_sequence<I...>) {
  Pair leading{1.0, 0.0};
  (visitMainTerm<I>(t, leading, visit), ...);
}

template <std::size_t J>
MOON_INLINE Pair latitudePair(const MoonArguments& t) {
  constexpr LatitudeTerm b = LATITUDE_TERMS[J];
  return termPair<b.p, b.q, b.r, b.s>(t);
}

constexpr auto MAIN_INDICES = std::make_index_sequence<std::size(MAIN_TERMS)>{};
constexpr auto LATITUDE_INDICES = std::make_index_sequence<std::size(LATITUDE_TERMS)>{};

// The sums of the series. Each sum adds up its own terms in table order, so
// forming several in one walk or each in its own gives the same values. A
// term whose coefficient is 0 adds a zero, which leaves a sum unchanged (a
// sum of these terms is never -0), so it is left out.
double longitudeSum(const MoonArguments& t) {
  double sum = 0.0;
  forEachMainTerm(
      t,
      [&]<std::size_t I>(const Pair& z) {
        if constexpr (MAIN_TERMS[I].cLambda != 0) sum += MAIN_TERMS[I].cLambda * z.y;
      },
      MAIN_INDICES);
  return sum;
}

struct LatitudeSums {
  double dS = 0, dGamma = 0, dB = 0;
};

template <std::size_t... J>
LatitudeSums latitudeSums(const MoonArguments& t, std::index_sequence<J...>) {
  LatitudeSums r;
  forEachMainTerm(
      t,
      [&]<std::size_t I>(const Pair& z) {
        if constexpr (MAIN_TERMS[I].cS != 0) r.dS += MAIN_TERMS[I].cS * z.y;
        if constexpr (MAIN_TERMS[I].cGamma != 0) r.dGamma += MAIN_TERMS[I].cGamma * z.x;
      },
      MAIN_INDICES);
  ((r.dB += LATITUDE_TERMS[J].cB * latitudePair<J>(t).y), ...);
  return r;
}

double parallaxSum(const MoonArguments& t) {
  double sum = 3422.7;
  forEachMainTerm(
      t,
      [&]<std::size_t I>(const Pair& z) {
        if constexpr (MAIN_TERMS[I].cPi != 0) sum += MAIN_TERMS[I].cPi * z.x;
      },
      MAIN_INDICES);
  return sum;
}

}  // namespace

// Takes T in Julian centuries TT; fills the Moon's arguments at T: the
// long-period corrections applied, the mean longitude L0 and argument of
// latitude F in radians, the factor e of F, and the tables of the multiples
// 0..6 of l, l', F, D (entries beyond an argument's largest multiple unused).
// Notes: the only trigonometric calls are the ten long-period sines and one
// cosine and sine for each of l, l', F, D.
void MOON_ARGUMENTS(double T, MoonArguments& out) {
  // Long-period corrections.
  const double s1 = sine(0.19833 + 0.05611 * T);
  const double s2 = sine(0.27869 + 0.04508 * T);
  const double s3 = sine(0.16827 - 0.36903 * T);
  const double s4 = sine(0.34734 - 5.37261 * T);
  const double s5 = sine(0.10498 - 5.37899 * T);
  const double s6 = sine(0.42681 - 0.41855 * T);
  const double s7 = sine(0.14943 - 5.37511 * T);
  const double dL0 = 0.84 * s1 + 0.31 * s2 + 14.27 * s3 + 7.26 * s4 + 0.28 * s5 + 0.24 * s6;
  const double dl = 2.94 * s1 + 0.31 * s2 + 14.27 * s3 + 9.34 * s4 + 1.12 * s5 + 0.83 * s6;
  const double dls = -6.40 * s1 - 1.89 * s6;
  const double dF =
      0.21 * s1 + 0.31 * s2 + 14.27 * s3 - 88.70 * s4 - 15.30 * s5 + 0.24 * s6 - 1.86 * s7;
  const double dD = dL0 - dls;
  const double dGamma0 = -3.332e-6 * sine(0.59734 - 5.37261 * T) -
                         5.39e-7 * sine(0.35498 - 5.37899 * T) -
                         6.4e-8 * sine(0.39943 - 5.37511 * T);

  // Fundamental arguments in radians.
  const double t2 = T * T;
  const double corrections[5] = {dL0, dl, dls, dF, dD};
  double arg[5];
  for (int i = 0; i < 5; ++i) {
    const double* c = FUNDAMENTAL_ARGUMENTS[i];
    arg[i] = TWO_PI * frac(c[0] + c[1] * T + c[2] * t2) + corrections[i] / ARCSEC;
  }

  out.T = T;
  out.meanLongitude = arg[ARG_L0];
  out.argumentOfLatitude = arg[ARG_F];
  out.factorF = 1.000002708 + 139.978 * dGamma0;
  startMultiples<0>(out, arg[ARG_L], 1.000002208);
  startMultiples<1>(out, arg[ARG_LP], 0.997504612 - 0.002495388 * T);
  startMultiples<2>(out, arg[ARG_F], out.factorF);
  startMultiples<3>(out, arg[ARG_D], 1.0);
  extendAllMultiples(out, std::make_index_sequence<TABLE_MULTIPLES - 2>{});
}

// Takes the arguments of MOON_ARGUMENTS; returns the Moon's ecliptic
// longitude in degrees, 0..360: the main series' longitude terms and the
// planetary terms added to L0.
double MOON_LONGITUDE(const MoonArguments& a) {
  double dLambda = longitudeSum(a);
  for (const auto& p : PLANETARY_TERMS) dLambda += p[0] * sine(p[1] + p[2] * a.T);
  return 360.0 * frac((a.meanLongitude + dLambda / ARCSEC) / TWO_PI);
}

// Takes the arguments of MOON_ARGUMENTS; returns the Moon's ecliptic
// latitude in degrees from the corrected argument of latitude S, the latitude
// amplitude and the further latitude terms.
double MOON_LATITUDE(const MoonArguments& a) {
  const LatitudeSums r = latitudeSums(a, LATITUDE_INDICES);
  const double s = a.argumentOfLatitude + r.dS / ARCSEC;
  return (a.factorF * (18519.7 + r.dGamma) * std::sin(s) - 6.24 * std::sin(3.0 * s) + r.dB) /
         3600.0;
}

// Takes T in Julian centuries TT since J2000.0; returns the Moon's geocentric
// longitude (0..360) and latitude in degrees, mean ecliptic and equinox of
// date, and its distance in Earth radii.
// Notes: the only trigonometric calls are the four fundamental arguments, the
// long-period and planetary sines and the two latitude sines; every term of
// the series is formed from the tables of multiples by the addition theorem.
Ecliptic MOON_ECLIPTIC(double T) {
  MoonArguments a;
  MOON_ARGUMENTS(T, a);
  Ecliptic e;
  e.lambda = MOON_LONGITUDE(a);
  e.beta = MOON_LATITUDE(a);
  e.R = ARCSEC / (parallaxSum(a) * 0.999953253);
  return e;
}

// Takes T in Julian centuries TT; returns the longitude and latitude of
// MOON_ECLIPTIC(T), bit for bit, without the parallax sum (R is left 0).
Ecliptic MOON_LONGITUDE_LATITUDE(double T) {
  MoonArguments a;
  MOON_ARGUMENTS(T, a);
  Ecliptic e;
  e.lambda = MOON_LONGITUDE(a);
  e.beta = MOON_LATITUDE(a);
  return e;
}

}  // namespace umbrax
