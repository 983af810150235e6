#include "graphics/shadow_outline.h"

#include <cmath>

#include "astro/astro.h"
#include "eclipse/paths.h"
#include "eclipse/shadow.h"
#include "graphics/map_view.h"
#include "graphics/status.h"
#include "platform/platform.h"

namespace umbrax {

namespace {

// On the map a jump wider than this lifts the pen of a contact curve.
constexpr int MAP_PEN_JUMP = 45;

// One pass over the penumbra's outline: sea and land under each point get
// the offset k added (8 paints, 0 paints back); other colours stay.
void paintPenumbra(Program& prog, double step) {
  const int k = prog.outlineOffset;
  Surface& s = prog.platform->surface;
  PENUMBRA_OUTLINE_WALK(prog.engine.shadow, step, [&](OutlinePiece, int, const GeoPoint& p) {
    const MapPoint pt = PROJECT(prog, p.longitude, p.latitude);
    const int c = gfxGetPixel(s, pt.x, pt.y) % 8;
    if (c == BLUE || c == LIGHTGRAY) gfxPutPixel(s, pt.x, pt.y, static_cast<uint8_t>(c + k));
  });
}

void solarOutline(Program& prog) {
  const int16_t N = prog.drawStep;
  if (prog.engine.circ.typeCode == EclipseType::None || N <= 0 || prog.outlineStepCounter % N != 0)
    return;
  Platform& p = *prog.platform;
  const double step = prog.map.mode == Globe ? OUTLINE_STEP_GLOBE : OUTLINE_STEP_MAP;

  prog.outlineOffset = OUTLINE_BRIGHTEN;
  for (;;) {
    ENTER_MAP_VIEWPORT(prog);
    paintPenumbra(prog, step);
    LEAVE_MAP_VIEWPORT(prog);
    if (prog.outlineOffset != OUTLINE_BRIGHTEN) return;

    prog.outlineOffset = 0;
    const uint8_t state = shiftState(p);
    const int pause = OUTLINE_PAUSE_MS(state);
    const bool erase = (state & SHIFT_SCROLL_LOCK) != 0;
    // Let the outline be seen before the pause or before it is painted back.
    if (pause > 0 || erase) presentScreen(p, true);
    if (pause > 0) delayMs(p, pause);
    if (!erase) return;
  }
}

// Lunar brightening: exactly sea (1) or land (7) becomes light blue or white.
void brightenPixel(Surface& s, int x, int y) {
  const uint8_t c = gfxGetPixel(s, x, y);
  if (c == BLUE || c == LIGHTGRAY) gfxPutPixel(s, x, y, static_cast<uint8_t>(c + 8));
}

// Brightens the meridian `longitude` on the side of the point (phi; on the
// map the row mapY and column mapX) from which the Moon is visible. delta is
// the sub-lunar latitude at greatest eclipse.
void brightenVisibleMeridian(Program& prog, double longitude, double phi, int mapX, int mapY,
                             double delta, double step) {
  Surface& s = prog.platform->surface;
  const bool poleToPole = std::fabs(delta) <= 1;
  if (prog.map.mode == Globe) {
    for (double psi = 90 + delta; psi >= -90 + delta; psi -= step) {
      const bool visible = poleToPole ? std::fabs(phi) > std::fabs(psi) : (psi - phi) * delta > 0;
      if (!visible) continue;
      const MapPoint pt = PROJECT(prog, longitude, psi);
      brightenPixel(s, pt.x, pt.y);
    }
  } else {
    const int equatorRow = MAP_Y(prog, 0);
    const int lastRow = MAP_Y(prog, -84);
    for (int v = MAP_Y(prog, 90); v <= lastRow; ++v) {
      const bool visible = poleToPole ? std::abs(v - equatorRow) < std::abs(mapY - equatorRow)
                                      : (v - mapY) * delta < 0;
      if (visible) brightenPixel(s, mapX, v);
    }
  }
}

// Returns false when Esc stopped the curve (stopCode Aborted, Esc left waiting).
bool lunarContactCurve(Program& prog, int W, double step) {
  Platform& p = *prog.platform;
  Surface& s = p.surface;
  EclipseCircumstances& c = prog.engine.circ;
  const bool globe = prog.map.mode == Globe;
  const int seam = GLOBE_SEAM_X(prog);
  LunarCurve curve;
  curve.subLunarLongitude = c.pointLongitude;
  curve.delta = c.maxLatitude;
  curve.maxLongitude = c.maxLongitude;
  curve.W = W;
  const double delta = curve.delta;
  const bool poleToPole = std::fabs(delta) <= 1;
  const double thetaMax = LUNAR_CURVE_THETA_MAX(curve);
  const bool yellow =
      (W < 0 && c.typeCode == EclipseType::Partial) || (W > 0 && c.typeCode == EclipseType::None);
  gfxSetColour(s, yellow ? YELLOW : RED);

  double theta = W > 0 ? 0 : thetaMax;
  do {
    if (keyAvailable(p)) {
      const uint16_t key = peekKeyWord(p);
      if ((key & 0xFF) == 27 || p.inputClosed) {  // Esc, or the window closed
        prog.engine.search.stopCode = StopCode::Aborted;
        return false;
      }
      if (key == KEY_DELETE) SET_TRACE_MODE(prog);
      readKeyWord(p);
    }

    const GeoPoint point = LUNAR_CURVE_POINT(curve, theta);
    const double lambda = point.longitude, phi = point.latitude;

    int x, y;
    if (globe) {
      const MapPoint pt = PROJECT(prog, lambda, phi);
      x = pt.x;
      y = pt.y;
    } else {
      x = MAP_X(prog, lambda);
      y = MAP_Y(prog, phi);
    }

    const int penX = gfxGetX(s);
    bool penUp = theta == 0 || theta == thetaMax;
    if (globe && (penX - seam) * (x - seam) < 0) penUp = true;
    if (!globe && std::abs(x - penX) > MAP_PEN_JUMP) penUp = true;
    if (W < 0 && gfxGetPixel(s, x, y) == YELLOW) penUp = true;
    if (penUp)
      gfxMoveTo(s, x, y);
    else
      gfxLineTo(s, x, y);

    if (prog.drawStep > 0 && yellow && (!poleToPole || theta <= 90))
      brightenVisibleMeridian(prog, lambda, phi, x, y, delta, step);

    theta += W * step;
  } while (W > 0 ? theta <= thetaMax : theta >= 0);
  return true;
}

// Returns false when Esc stopped a contact curve.
bool lunarOutline(Program& prog) {
  EclipseCircumstances& c = prog.engine.circ;
  if (c.typeCode == EclipseType::None && c.previousTypeCode == EclipseType::None) return true;
  Surface& s = prog.platform->surface;
  const bool globe = prog.map.mode == Globe;
  const double step = globe ? OUTLINE_STEP_GLOBE : OUTLINE_STEP_MAP;

  ENTER_MAP_VIEWPORT(prog);
  const int W = c.typeCode > c.previousTypeCode ? -1 : (c.typeCode < c.previousTypeCode ? 1 : 0);
  if (W != 0 && !lunarContactCurve(prog, W, step)) {
    LEAVE_MAP_VIEWPORT(prog);
    return false;
  }

  if (c.typeCode != EclipseType::None) {
    const double lambdaS = c.pointLongitude;
    const double delta = c.maxLatitude;
    // Where the sub-lunar meridian has the Moon on the horizon.
    const double phi0 = delta > 0 ? delta - 90 : delta + 90;
    auto position = [&](double lat, int& x, int& y) {
      if (globe) {
        const MapPoint pt = PROJECT(prog, lambdaS, lat);
        x = pt.x;
        y = pt.y;
      } else {
        x = MAP_X(prog, lambdaS);
        y = MAP_Y(prog, lat);
      }
    };
    int x, y;
    position(phi0, x, y);
    gfxPutPixel(s, x, y, YELLOW);
    if (std::fabs(delta) <= 1) {
      int x2, y2;
      position(-phi0, x2, y2);
      gfxPutPixel(s, x2, y2, YELLOW);
    }
    if (prog.drawStep > 0) brightenVisibleMeridian(prog, lambdaS, phi0, x, y, delta, step);
  }
  LEAVE_MAP_VIEWPORT(prog);
  return true;
}

}  // namespace

int OUTLINE_PAUSE_MS(uint8_t shiftState) {
  switch (shiftState & (SHIFT_RIGHT | SHIFT_LEFT | SHIFT_CAPS_LOCK)) {
    case 0:
      return 0;
    case SHIFT_RIGHT:
    case SHIFT_RIGHT | SHIFT_CAPS_LOCK:
      return 125;
    case SHIFT_LEFT:
    case SHIFT_LEFT | SHIFT_CAPS_LOCK:
      return 500;
    default:
      return 250;
  }
}

void DRAW_SHADOW_OUTLINE(Program& prog) {
  if (prog.engine.search.syzygyKind == EclipseKind::Solar) {
    solarOutline(prog);
  } else if (!lunarOutline(prog)) {
    return;
  }
  ++prog.outlineStepCounter;
}

}  // namespace umbrax
