// The animated course of an eclipse on the world map or globe: the shadow's
// track as circles coloured by the type of eclipse, the legend below the map,
// the mark of greatest eclipse, and after every step the outline of the
// shadow (shadow_outline.h).
#pragma once

#include "graphics/program.h"

namespace umbrax {

// One second and 90 seconds in Julian centuries.
constexpr double COURSE_SECOND = 3.168808781402895e-10;
constexpr double COURSE_LUNAR_STEP = 2.8519279032626056e-08;

// The upper bound of the first-contact bisection; it halves a quarter of a
// day, so 64 halvings are far below a second.
constexpr int COURSE_MAX_BISECTIONS = 64;

// Pacing of the animation: milliseconds of waiting per second of eclipse
// time, for steps of at least 10 s (smaller steps wait as long as a 10 s
// step, so a finer course takes longer). A default solar course of about
// five hours in 10 s steps takes about three seconds.
constexpr double COURSE_PACE_MS_PER_SECOND = 0.15;
constexpr double COURSE_PACE_MIN_STEP_SECONDS = 10.0;
// The animation runs against the front end's clock; when it lags further
// behind than this (a pause), it goes on from there instead of hurrying.
constexpr double COURSE_PACE_RESYNC_MS = 50.0;

// The time step of the drawing in centuries: T seconds for a solar eclipse
// or with N = 0, else 90 s.
double COURSE_TIME_STEP(const Program& prog);

// Draws the course of the current eclipse from the first instant at which
// the shadow touches the Earth until it has left it. Expects the fitted
// series, maxTime and the search state of an accepted eclipse and the map as
// REFRESH_MAP left it, with the whole screen as viewport. Esc stops it with
// stopCode Aborted; the counter keys (APPLY_COUNTER_KEY) change T and N while it
// runs. In list mode only the track is drawn and the side strips are
// cleared at the end.
void DRAW_ECLIPSE_COURSE(Program& prog);

}  // namespace umbrax
