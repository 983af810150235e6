// The exact new or full moon near an approximate time.
#pragma once

#include "astro/astro.h"
#include "eclipse/codes.h"

namespace umbrax {

constexpr double LIGHT_TIME_SYZYGY = 1.5812355819200445e-7;  // 499 s, centuries
constexpr double ELONGATION_RATE = 445267.11135;             // degrees per century
constexpr double SYZYGY_TOLERANCE = 1.5844043907014476e-10;  // 0.5 s, centuries
constexpr int SYZYGY_MAX_PASSES = 100;                       // never reached: a few passes converge

// Takes T, an approximate time in Julian centuries UT, the kind (Solar for a
// new moon, Lunar for a full moon) and the Delta-T model; sets T to the exact instant of
// conjunction (or opposition) in ecliptic longitude, in UT centuries, sets
// deltaTOut to DELTA_T(model, T on entry) in seconds, and returns the Moon's
// ecliptic latitude in degrees at the last evaluated instant (before the last
// correction). passesOut, when given, receives the number of passes. The
// search gives up after SYZYGY_MAX_PASSES passes, which real input never
// needs: it converges in 3 to 8 over the whole range of years.
// Notes: Delta-T is fixed once, at the approximate time. Each pass takes the
// Sun 499 s earlier (light time) and the Moon at the same TT instant, brings
// the longitude difference into [-180, 180] and steps by it over the mean
// elongation rate, so the search ends at the nearest syzygy of the requested
// kind; it stops when the step is at most half a second. The caller stores
// deltaTOut as the circumstances' deltaT (prog.circ.deltaT).
double FIND_SYZYGY(double& T, EclipseKind kind, DeltaTModel& model, double& deltaTOut,
                   int* passesOut = nullptr);

}  // namespace umbrax
