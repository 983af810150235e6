/*
 * Lays out the map area and converts between geographic degrees and viewport pixels, either as a
 * plate carrée map or as the globe's two discs. LAYOUT_MAP_VIEW fixes the bounds and the scale
 * that every conversion multiplies by. In globe mode PROJECT and UNPROJECT read the cached sines
 * and cosines, so SET_GLOBE_COEFFICIENTS must run after each change of centre (ROTATE_GLOBE) and
 * before the next projection. ENTER_MAP_VIEWPORT and LEAVE_MAP_VIEWPORT share a single save slot
 * in the MapView, so they must be called in pairs and never nested.
 */
#include "graphics/map_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "astro/astro.h"
#include "platform/numtext.h"
#include "platform/platform.h"

namespace umbrax {

namespace {

// Indices into MapView::globeCoefficients.
enum GlobeCoefficient {
  SIN_LC = 0,
  SIN_PC,
  COS_LC,
  COS_PC,
  SIN_LC_SIN_PC,
  SIN_LC_COS_PC,
  COS_LC_SIN_PC,
  COS_LC_COS_PC,
};

// Takes a pixel coordinate before rounding; returns it rounded (halves to
// even) and held within the 16-bit range.
int16_t toPixel(double v) {
  // Clamping before the narrowing cast keeps a far-off value, such as a huge shadow radius, at
  // 32767 instead of letting it wrap around to a negative pixel.
  const long n = roundHalfEven(v);
  return static_cast<int16_t>(std::clamp<long>(n, INT16_MIN, INT16_MAX));
}

}  // namespace

void LAYOUT_MAP_VIEW(Program& prog) {
  MapView& m = prog.map;
  double s = MAP_REQUESTED_SCALE;
  // At 1.5 the right frame edge is 50 + 540 + 2 = 592, so there is no shrink on 640 columns; a
  // shrunk scale puts the frame edge exactly on the last column or row.
  if (static_cast<long>(MAP_FRAME_X + 360 * s + 2) > SCREEN_WIDTH - 1)
    s = (SCREEN_WIDTH - 3 - MAP_FRAME_X) / 360.0;
  if (static_cast<long>(MAP_FRAME_Y + 180 * s + 2) > SCREEN_HEIGHT - 1)
    s = (SCREEN_HEIGHT - 3 - MAP_FRAME_Y) / 180.0;
  // The viewport lies one pixel inside the frame on every side: 51..591 by 21..291 at 1.5.
  m.left = MAP_FRAME_X + 1;
  m.top = MAP_FRAME_Y + 1;
  m.right = static_cast<int16_t>(static_cast<long>(MAP_FRAME_X + 360 * s + 2) - 1);
  m.bottom = static_cast<int16_t>(static_cast<long>(MAP_FRAME_Y + 180 * s + 2) - 1);
  m.pixelsPerDegree = s;
}

MapPoint PROJECT(const Program& prog, double longitude, double latitude) {
  const MapView& m = prog.map;
  const double s = m.pixelsPerDegree;
  if (m.mode != Globe) return {MAP_X(prog, longitude), MAP_Y(prog, latitude)};

  const auto& c = m.globeCoefficients;
  const double cosLat = COS_DEG(latitude);
  // The point goes onto a sphere of radius R, then is rotated into the viewer's frame: v is depth
  // towards the viewer, e is east-west across the disc, n is up. The centre point itself gives v =
  // R, e = n = 0, so it lands at pixel (135, 135) at scale 1.5.
  const double X = cosLat * GLOBE_RADIUS * COS_DEG(longitude);
  const double Y = cosLat * GLOBE_RADIUS * SIN_DEG(longitude);
  const double Z = SIN_DEG(latitude) * GLOBE_RADIUS;
  const double v = X * c[COS_LC_COS_PC] + Y * c[SIN_LC_COS_PC] + Z * c[SIN_PC];
  const double e = -X * c[SIN_LC] + Y * c[COS_LC];
  const double n = -X * c[COS_LC_SIN_PC] - Y * c[SIN_LC_SIN_PC] + Z * c[COS_PC];
  MapPoint p;
  // The back disc is centred at 3R and mirrors e, so the far side is seen as if from behind.
  p.x = v >= 0 ? toPixel((GLOBE_RADIUS - e) * s) : toPixel((e + 3 * GLOBE_RADIUS) * s);
  p.y = toPixel((GLOBE_RADIUS - n) * s);
  return p;
}

bool UNPROJECT(const Program& prog, int screenX, int screenY, double& longitude, double& latitude) {
  const MapView& m = prog.map;
  if (screenX < m.left || screenX > m.right || screenY < m.top || screenY > m.bottom) return false;
  const double s = m.pixelsPerDegree;
  const double x = (screenX - m.left) / s, y = (screenY - m.top) / s;
  if (m.mode != Globe) {
    longitude = 180 - x;
    latitude = 90 - y;
    return longitude >= -180 && longitude <= 180 && latitude >= -90 && latitude <= 90;
  }
  // The front disc (centre R, R) shows v >= 0, the back disc (3R, R) v < 0.
  const bool front = x < 2 * GLOBE_RADIUS;
  const double e = front ? GLOBE_RADIUS - x : x - 3 * GLOBE_RADIUS;
  const double n = GLOBE_RADIUS - y;
  const double v2 = GLOBE_RADIUS * GLOBE_RADIUS - e * e - n * n;
  if (v2 < 0) return false;
  const double v = front ? std::sqrt(v2) : -std::sqrt(v2);
  // The rotation of PROJECT is orthonormal: its transpose turns back.
  const auto& c = m.globeCoefficients;
  const double X = v * c[COS_LC_COS_PC] - e * c[SIN_LC] - n * c[COS_LC_SIN_PC];
  const double Y = v * c[SIN_LC_COS_PC] + e * c[COS_LC] - n * c[SIN_LC_SIN_PC];
  const double Z = v * c[SIN_PC] + n * c[COS_PC];
  // The clamp keeps a rounding error just past ±1 from reaching the arcsine.
  latitude = ASIN_DEG(std::clamp(Z / GLOBE_RADIUS, -1.0, 1.0));
  longitude = ATAN2_DEG(Y, X);
  return true;
}

int16_t MAP_X(const Program& prog, double longitude) {
  return toPixel((180 - longitude) * prog.map.pixelsPerDegree);
}

int16_t MAP_Y(const Program& prog, double latitude) {
  return toPixel((90 - latitude) * prog.map.pixelsPerDegree);
}

int16_t KM_TO_PIXELS(const Program& prog, double km) {
  // For example, 555 km is 5 degrees, which is 7.5 pixels at 1.5 and rounds to 8.
  return toPixel(prog.map.pixelsPerDegree * km / KM_PER_DEGREE);
}

void SET_GLOBE_COEFFICIENTS(Program& prog) {
  MapView& m = prog.map;
  const double lc = m.centreLongitude, pc = m.centreLatitude;
  auto& c = m.globeCoefficients;
  c[SIN_LC] = SIN_DEG(lc);
  c[SIN_PC] = SIN_DEG(pc);
  c[COS_LC] = COS_DEG(lc);
  c[COS_PC] = COS_DEG(pc);
  c[SIN_LC_SIN_PC] = c[SIN_LC] * c[SIN_PC];
  c[SIN_LC_COS_PC] = c[SIN_LC] * c[COS_PC];
  c[COS_LC_SIN_PC] = c[COS_LC] * c[SIN_PC];
  c[COS_LC_COS_PC] = c[COS_LC] * c[COS_PC];
}

void ENTER_MAP_VIEWPORT(Program& prog) {
  Surface& s = prog.platform->surface;
  MapView& m = prog.map;
  m.savedColour = gfxGetColour(s);
  m.savedViewport = gfxGetViewport(s);
  gfxSetViewport(s, m.left, m.top, m.right, m.bottom, true);
}

void LEAVE_MAP_VIEWPORT(Program& prog) {
  Surface& s = prog.platform->surface;
  const MapView& m = prog.map;
  const Viewport& v = m.savedViewport;
  gfxSetViewport(s, v.x1, v.y1, v.x2, v.y2, v.clip);
  gfxSetColour(s, m.savedColour);
}

void ROTATE_GLOBE(Program& prog, int longitudeStep, int latitudeStep) {
  auto turn = [](int16_t& value, int step) {
    // Each value wraps only in the direction of the step, for example 180 + 30 gives -150, so both
    // -180 and 180 can stand.
    int v = value + step;
    if (step < 0 && v < -180) v += 360;
    if (step > 0 && v > 180) v -= 360;
    value = static_cast<int16_t>(v);
  };
  turn(prog.map.centreLongitude, longitudeStep);
  turn(prog.map.centreLatitude, latitudeStep);
}

void TOGGLE_PROJECTION(Program& prog) {
  prog.map.mode = static_cast<uint8_t>((prog.map.mode + 1) % 2);
}

int GLOBE_SEAM_X(const Program& prog) {
  // At scale 1.5 this is 2 × 90 × 1.5 = 270.
  return static_cast<int>(roundHalfEven(2 * GLOBE_RADIUS * prog.map.pixelsPerDegree));
}

}  // namespace umbrax
