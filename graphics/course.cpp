#include "graphics/course.h"

#include <algorithm>

#include "astro/astro.h"
#include "eclipse/contacts.h"
#include "eclipse/shadow.h"
#include "graphics/map_view.h"
#include "graphics/shadow_outline.h"
#include "graphics/status.h"
#include "lang/lang.h"
#include "platform/cp437.h"
#include "platform/platform.h"

namespace umbrax {

namespace {

void drawLegend(Program& prog) {
  Surface& s = prog.platform->surface;
  const bool solar = prog.engine.search.syzygyKind == EclipseKind::Solar;
  gfxSetColour(s, LIGHTGRAY);
  gfxText(s, 60, 300, "███████"_cp);
  gfxText(s, 527, 300, "███████"_cp);
  if (solar) {
    gfxSetColour(s, RED);
    gfxText(s, SAME_CENTRE_X(66, Msg::LegendAnnular), 300, MSG_TEXT(Msg::LegendAnnular));
    gfxSetColour(s, BLACK);
    gfxText(s, 535, 300, MSG_TEXT(Msg::LegendTotal));
  } else {
    gfxSetColour(s, YELLOW);
    gfxText(s, 70, 300, MSG_TEXT(Msg::LegendPartial));
    gfxSetColour(s, RED);
    gfxText(s, 535, 300, MSG_TEXT(Msg::LegendTotal));
  }
}

// Leaves t within a second after the first instant at which the shadow
// touches the Earth, bisecting between the window's start and maxTime.
double findFirstContact(Program& prog) {
  EclipseCircumstances& c = prog.engine.circ;
  c.typeCode = EclipseType::None;
  double t = prog.engine.search.eclipseWindowStart;
  double h = c.maxTime - t;
  for (int i = 0; i < COURSE_MAX_BISECTIONS; ++i) {
    h = h / 2;
    t = c.typeCode == EclipseType::None ? t + h : t - h;
    ECLIPSE_AT(prog.engine, true, false, t);
    if (h <= COURSE_SECOND && c.typeCode != EclipseType::None) break;
  }
  return t;
}

// The circle of one step and, at greatest eclipse, its mark.
void drawStepCircle(Program& prog, bool atMaximum) {
  Surface& s = prog.platform->surface;
  const EclipseCircumstances& c = prog.engine.circ;
  const bool listMode = prog.engine.search.listMode;
  ENTER_MAP_VIEWPORT(prog);
  const MapPoint pt = PROJECT(prog, c.pointLongitude, c.pointLatitude);
  const int x = pt.x, y = pt.y;
  if (prog.engine.search.syzygyKind == EclipseKind::Solar) {
    const EclipseType type = c.typeCode;
    gfxSetColour(s, isTotal(type) ? BLACK : isAnnular(type) ? RED : YELLOW);
    if (!(listMode && type == EclipseType::Partial))
      gfxCircle(s, x, y, KM_TO_PIXELS(prog, c.pathWidth / 2));
  } else {
    gfxSetColour(s, c.typeCode == EclipseType::Partial ? YELLOW : RED);
    gfxCircle(s, x, y, 1);
  }
  if (atMaximum && !listMode) {
    gfxSetColour(s, LIGHTMAGENTA);
    if (prog.engine.search.syzygyKind == EclipseKind::Solar) {
      gfxLine(s, x + 10, y, x - 10, y);
      gfxLine(s, x, y + 10, x, y - 10);
      gfxCircle(s, x, y, 10);
    } else {
      gfxLine(s, x - 5, y + 5, x + 5, y - 5);
      gfxLine(s, x - 5, y - 5, x + 5, y + 5);
      gfxCircle(s, x, y, 7);
    }
  }
  LEAVE_MAP_VIEWPORT(prog);
}

// Where the animation should stand: the time owed since the anchor.
struct Pace {
  uint64_t anchorMs = 0;
  double owedMs = 0;
};

// Waits until the front end's clock has caught up with the time owed,
// stepMs more than before. When the drawing has fallen far behind (an
// outline's pause, a long contact curve) it starts afresh from now instead
// of hurrying to catch up, so a pause always adds to the animation.
void paceStep(Platform& p, Pace& pace, double stepMs) {
  if (p.backend == nullptr) return;
  pace.owedMs += stepMs;
  const uint64_t now = p.backend->ticksMs();
  const double ahead = pace.owedMs - static_cast<double>(now - pace.anchorMs);
  if (ahead < -COURSE_PACE_RESYNC_MS) {
    pace.anchorMs = now;
    pace.owedMs = 0;
  } else if (ahead >= 1) {
    delayMs(p, static_cast<int>(ahead));
  }
}

}  // namespace

double COURSE_TIME_STEP(const Program& prog) {
  if (prog.engine.search.syzygyKind == EclipseKind::Solar || prog.drawStep == 0)
    return static_cast<double>(prog.engine.timeStep) / SECONDS_PER_CENTURY;
  return COURSE_LUNAR_STEP;
}

void DRAW_ECLIPSE_COURSE(Program& prog) {
  Platform& p = *prog.platform;
  SearchState& search = prog.engine.search;
  EclipseCircumstances& c = prog.engine.circ;

  DRAW_STEP_COUNTERS(prog, true);
  if (!search.listMode) drawLegend(prog);

  // For a place the maximum found was the local one; the course needs the
  // whole Earth's.
  if (prog.engine.filter.visibility == Visibility::Place) FIND_MAXIMUM(prog.engine, true);

  double t = findFirstContact(prog);
  c.typeCode = EclipseType::None;
  prog.outlineStepCounter = 0;
  c.contactPhase = WalkStage::BeforeGreatest;
  double d = COURSE_TIME_STEP(prog);

  // Real eclipses end inside their window; this bound only stops a walk on
  // series extrapolated far past it.
  const double lastInstant = search.eclipseWindowEnd + ECLIPSE_HALF_WINDOW;
  Pace pace;
  if (p.backend != nullptr) pace.anchorMs = p.backend->ticksMs();

  do {
    if (keyAvailable(p)) {
      const uint16_t key = readKeyWord(p);
      const uint8_t character = key & 0xFF;
      if (character == 27 || p.inputClosed) {  // Esc, or the window closed
        search.stopCode = StopCode::Aborted;
        return;
      }
      if (APPLY_COUNTER_KEY(prog, key)) {
        DRAW_STEP_COUNTERS(prog, false);
        d = COURSE_TIME_STEP(prog);
      }
    }

    if (t >= c.maxTime && c.contactPhase == WalkStage::BeforeGreatest) {
      t = c.maxTime;
      c.contactPhase = WalkStage::AfterGreatest;
    }
    c.previousTypeCode = c.typeCode;
    ECLIPSE_AT(prog.engine, true, false, t);
    if (c.typeCode != EclipseType::None) drawStepCircle(prog, t == c.maxTime);
    if (!search.listMode) DRAW_SHADOW_OUTLINE(prog);

    // The animation's pace (a headless front end does not wait). A list
    // draws its tracks at full speed.
    if (!search.listMode && !p.inputClosed) {
      const double stepSeconds = d * SECONDS_PER_CENTURY;
      paceStep(p, pace,
               COURSE_PACE_MS_PER_SECOND * std::max(stepSeconds, COURSE_PACE_MIN_STEP_SECONDS));
      presentScreen(p);
    }

    t = t + d;
  } while (c.typeCode != EclipseType::None && t <= lastInstant);

  if (search.listMode) {
    Surface& s = p.surface;
    gfxSetFill(s, FillStyle::Solid, BLACK);
    gfxBar(s, 0, 35, 39, 290);
    gfxBar(s, 600, 35, 639, 290);
  }
}

}  // namespace umbrax
