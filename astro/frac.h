// Fractional part as the series use it.
#pragma once

#include <cmath>

namespace umbrax {

// Takes any finite x; returns x - trunc(x), plus 1 when that is negative, so
// that the result lies in [0, 1) (a tiny negative x rounds up to exactly 1).
// Notes: the mean arguments of the series go through this before they are
// turned into radians, so negative times give arguments in [0, 2pi).
inline double frac(double x) {
  double f = x - std::trunc(x);
  if (f < 0) f += 1.0;
  return f;
}

}  // namespace umbrax
