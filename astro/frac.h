// Fractional part as the series use it.
#pragma once

#include <cmath>
#include <cstdint>

namespace umbrax {

// Takes any finite x; returns x - trunc(x), plus 1 when that is negative, so
// that the result lies in [0, 1) (a tiny negative x rounds up to exactly 1).
// Notes: the mean arguments of the series go through this before they are
// turned into radians, so negative times give arguments in [0, 2pi). Below
// 2^52 in magnitude the integer part is taken by a conversion to a 64-bit
// integer, which truncates exactly like trunc and costs less; larger values
// (and NaN) take trunc itself.
inline double frac(double x) {
  constexpr double TWO_TO_52 = 4503599627370496.0;
  double f;
  if (std::fabs(x) < TWO_TO_52) {
    f = x - static_cast<double>(static_cast<int64_t>(x));
  } else {
    f = x - std::trunc(x);
  }
  if (f < 0) f += 1.0;
  return f;
}

}  // namespace umbrax
