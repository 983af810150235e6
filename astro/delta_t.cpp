// Delta-T (TT - UT): the built-in model, a table handed in (the program
// reads it from "DELTA-T.DAT") and the Delta-T input rule.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "astro/astro.h"
#include "platform/numtext.h"

namespace umbrax {

namespace {

// Delta-T by centuries, seconds, for the years -1000, -900, ..., 1700
// (index k + 10 for the year 100*k). Rows: -1000..-100, 0..900, 1000..1700.
constexpr double CENTURY_TABLE[28] = {
    25400, 23700, 22000, 21000, 19040, 17190, 15530, 14080, 12790, 11640,  //
    10580, 9600,  8640,  7680,  6700,  5710,  4740,  3810,  2960,  2200,   //
    1570,  1090,  740,   490,   320,   200,   120,   9,
};

constexpr int FIRST_TABLE_YEAR = 1700;
constexpr int LAST_BUILT_IN_YEAR = 2008;
constexpr int LAST_ROOM_YEAR = 2100;  // last year yearTable has room for

// Delta-T by years, seconds, 1700..2008 (index year - 1700); one row per
// decade, columns +0..+9.
constexpr double YEAR_TABLE[LAST_BUILT_IN_YEAR - FIRST_TABLE_YEAR + 1] = {
    9,     9,     9,     9,     9,     9,     9,     10,    10,    10,     // 1700
    10,    10,    10,    10,    10,    10,    10,    11,    11,    11,     // 1710
    11,    11,    11,    11,    11,    11,    11,    11,    11,    11,     // 1720
    11,    11,    11,    11,    12,    12,    12,    12,    12,    12,     // 1730
    12,    12,    12,    12,    13,    13,    13,    13,    13,    13,     // 1740
    13,    14,    14,    14,    14,    14,    14,    14,    15,    15,     // 1750
    15,    15,    15,    15,    15,    16,    16,    16,    16,    16,     // 1760
    16,    16,    16,    16,    16,    17,    17,    17,    17,    17,     // 1770
    17,    17,    17,    17,    17,    17,    17,    17,    17,    17,     // 1780
    17,    17,    16,    16,    16,    16,    15,    15,    14,    14,     // 1790
    13.7,  13.4,  13.1,  12.9,  12.7,  12.6,  12.5,  12.5,  12.5,  12.5,   // 1800
    12.5,  12.5,  12.5,  12.5,  12.5,  12.5,  12.5,  12.4,  12.3,  12.2,   // 1810
    12,    11.7,  11.4,  11.1,  10.6,  10.2,  9.6,   9.1,   8.6,   8,      // 1820
    7.5,   7,     6.6,   6.3,   6,     5.8,   5.7,   5.6,   5.6,   5.6,    // 1830
    5.7,   5.8,   5.9,   6.1,   6.2,   6.3,   6.5,   6.6,   6.8,   6.9,    // 1840
    7.1,   7.2,   7.3,   7.4,   7.5,   7.6,   7.7,   7.7,   7.8,   7.8,    // 1850
    7.88,  7.82,  7.54,  6.97,  6.4,   6.02,  5.41,  4.1,   2.92,  1.82,   // 1860
    1.61,  0.1,   -1.02, -1.28, -2.69, -3.24, -3.64, -4.54, -4.71, -5.11,  // 1870
    -5.4,  -5.42, -5.2,  -5.46, -5.46, -5.79, -5.63, -5.64, -5.8,  -5.66,  // 1880
    -5.87, -6.01, -6.19, -6.64, -6.44, -6.47, -6.09, -5.76, -4.66, -3.74,  // 1890
    -2.72, -1.54, -0.02, 1.24,  2.64,  3.86,  5.37,  6.14,  7.75,  9.13,   // 1900
    10.46, 11.53, 13.36, 14.65, 16.01, 17.2,  18.24, 19.06, 20.25, 20.95,  // 1910
    21.16, 22.25, 22.41, 23.03, 23.49, 23.62, 23.86, 24.49, 24.34, 24.08,  // 1920
    24.02, 24,    23.87, 23.95, 23.86, 23.93, 23.73, 23.92, 23.96, 24.02,  // 1930
    24.33, 24.83, 25.3,  25.7,  26.24, 26.77, 27.28, 27.78, 28.25, 28.71,  // 1940
    29.15, 29.57, 29.97, 30.36, 30.72, 31.07, 31.35, 31.68, 32.18, 32.68,  // 1950
    33.15, 33.59, 34,    34.47, 35.03, 35.73, 36.54, 37.43, 38.29, 39.2,   // 1960
    40.18, 41.17, 42.23, 43.37, 44.49, 45.48, 46.46, 47.52, 48.53, 49.59,  // 1970
    50.54, 51.38, 52.17, 52.96, 53.79, 54.34, 54.87, 55.32, 55.82, 56.3,   // 1980
    56.86, 57.57, 58.31, 59.12, 59.98, 60.78, 61.63, 62.29, 62.97, 63.47,  // 1990
    63.83, 64.09, 64.3,  64.47, 64.57, 64.69, 64.85, 65.15, 65.46,         // 2000
};

// Adjustment p(y) = a*y^2 - b*y + d subtracted from corrected values, by range
// of the year y. Columns: upper end of the range (exclusive; the last row is
// open), a (s/yr^2), b (s/yr), d (s).
struct AdjustmentRow {
  double below, a, b, d;
};
constexpr AdjustmentRow ADJUSTMENT[4] = {
    {0, 0.000435489510489, 1.59438461538, 1541.02097902},
    {1000, 0.000432983682983, 1.56852913752, 1504.08391608},
    {2000, 0.000361655011674, 1.45069230775, 1454.87645691},
    {HUGE_VAL, 0.000337179486721, 1.35453379723, 1363.88111604},
};

double adjustment(double y) {
  int i = 0;
  while (i < 3 && !(y < ADJUSTMENT[i].below)) ++i;
  const AdjustmentRow& r = ADJUSTMENT[i];
  return r.a * (y * y) - r.b * y + r.d;
}

// The long-term parabola in seconds, u = (y - 1820)/100.
double parabola(double u) {
  return 32.0 * (u * u) - 20.0;
}

double centuryValue(const DeltaTModel& m, int k) {
  return m.centuryTable[k + 10];
}
double yearValue(const DeltaTModel& m, int year) {
  return m.yearTable[year - FIRST_TABLE_YEAR];
}

}  // namespace

// Returns the model with the built-in tables: centuries -1000..1700, years
// 1700..2008 (the years after 2008 zero until the table file fills them),
// automatic and corrected, joinOffset 0.
DeltaTModel makeDeltaTModel() {
  DeltaTModel m;
  for (int i = 0; i < 28; ++i) m.centuryTable[i] = CENTURY_TABLE[i];
  for (int i = 0; i <= LAST_BUILT_IN_YEAR - FIRST_TABLE_YEAR; ++i) m.yearTable[i] = YEAR_TABLE[i];
  m.lastTableYear = LAST_BUILT_IN_YEAR;
  m.joinOffset = 0;
  m.automatic = true;
  m.corrected = true;
  m.shownValue = 0;
  return m;
}

// Takes T in Julian centuries since J2000.0 (UT); returns Delta-T in seconds.
// Notes: automatic: the base value L comes from the parabola before -1000,
// the century table to 1700, the year table to lastTableYear, then the
// extrapolations (plus joinOffset); shownValue is set to L less the secular
// term. Not automatic: L is shownValue plus the secular term. Corrected
// values have the adjustment p(y) taken off. The secular term applies only
// when corrected, outside 1950..lastTableYear.
double DELTA_T(DeltaTModel& model, double T) {
  const double y = 100.0 * T + 2000.0;

  double c = 0.0;
  if (model.corrected && (y < 1950.0 || y >= model.lastTableYear)) {
    c = 1.2932e-5 * ((y - 1955.0) * (y - 1955.0));
  }

  double l;
  if (model.automatic) {
    const double u = (y - 1820.0) / 100.0;
    if (y < -1000.0) {
      l = parabola(u) - 27.68;
    } else if (y < 1700.0) {
      const int k = static_cast<int>(std::floor(y / 100.0));  // -10..16 here
      const double ck = centuryValue(model, k);
      l = ck + (centuryValue(model, k + 1) - ck) * (y / 100.0 - k);
    } else if (y < model.lastTableYear) {
      const double iyReal = std::floor(y);
      const int iy = static_cast<int>(iyReal);  // 1700..lastTableYear-1 here
      const double v = yearValue(model, iy);
      l = v + (yearValue(model, iy + 1) - v) * (y - iyReal);
    } else if (y < 2050.0) {
      const double t = y - 2000.0;
      l = 62.95 + 0.32217 * t + 0.005589 * (t * t);
    } else if (y < 2150.0) {
      l = parabola(u) - 0.5628 * (2150.0 - y);
    } else {
      l = parabola(u);
    }
    if (y >= model.lastTableYear) l = l + model.joinOffset;
    model.shownValue = l - c;
  } else {
    l = model.shownValue + c;
  }

  if (model.corrected) return l - adjustment(y);
  return l;
}

// Takes the years of a table handed in (the program reads them from
// "DELTA-T.DAT"). Notes: the model becomes automatic and uncorrected; each
// year after lastTableYear extends the year table and resets joinOffset so
// that the extrapolation starts at the value given. The first year that
// breaks the sequence or lies past 2100 (the end of the table's room) ends
// the taking; what was taken before stays. Returns the number of years taken.
int SET_DELTA_T_TABLE(DeltaTModel& model, const std::vector<DeltaTYear>& years) {
  model.automatic = true;
  model.corrected = false;
  int taken = 0;
  // The year must follow lastTableYear: the table's room bounds the loop.
  for (const DeltaTYear& y : years) {
    if (model.lastTableYear >= LAST_ROOM_YEAR) break;
    if (y.year != model.lastTableYear + 1) break;
    model.lastTableYear = static_cast<int16_t>(y.year);
    model.yearTable[y.year - FIRST_TABLE_YEAR] = y.seconds;
    model.joinOffset = 0;
    const double m = DELTA_T(model, (y.year - 2000) / 100.0);
    model.joinOffset = y.seconds - m;
    ++taken;
  }
  return taken;
}

// Takes the typed Delta-T line (code page 437). A trailing '#' switches the
// corrections off and is removed; the rest is read as a number into
// shownValue; an empty line or one that is no number (a magnitude beyond
// DELTA_T_LIMIT_S counts as none) leaves the model automatic.
void APPLY_DELTA_T_INPUT(DeltaTModel& model, std::string_view text) {
  if (!text.empty() && text.back() == '#') {
    model.corrected = false;
    text.remove_suffix(1);
  } else {
    model.corrected = true;
  }
  int errorPos = 0;
  const double value = textToReal(text, errorPos);
  const bool number = !text.empty() && errorPos == 0 && std::fabs(value) <= DELTA_T_LIMIT_S;
  model.shownValue = number ? value : 0.0;
  model.automatic = !number;
}

}  // namespace umbrax
