// The new and full moon search on the analytical series.
#include "eclipse/syzygy.h"

#include <cmath>

namespace umbrax {

double FIND_SYZYGY(double& T, EclipseKind kind, DeltaTModel& model, double& deltaTOut,
                   int* passesOut) {
  const double deltaT = DELTA_T(model, T);
  deltaTOut = deltaT;
  double t = T + deltaT / SECONDS_PER_CENTURY;

  // The Moon's latitude is only wanted at the last pass: its arguments are
  // kept, and the latitude is formed from them after the loop.
  MoonArguments moon;
  int passes = 0;
  double dt;
  do {
    const double sunLongitude = SUN_LONGITUDE(t - LIGHT_TIME_SYZYGY);
    MOON_ARGUMENTS(t, moon);
    double d = sunLongitude - MOON_LONGITUDE(moon);
    if (kind == EclipseKind::Lunar) d = d - 180.0;
    if (d < -180.0) d = d + 360.0;
    if (d > 180.0) d = d - 360.0;
    dt = d / ELONGATION_RATE;
    t = t + dt;
    ++passes;
  } while (std::fabs(dt) > SYZYGY_TOLERANCE && passes < SYZYGY_MAX_PASSES);
  const double beta = MOON_LATITUDE(moon);

  if (passesOut) *passesOut = passes;
  T = t - deltaT / SECONDS_PER_CENTURY;
  return beta;
}

}  // namespace umbrax
