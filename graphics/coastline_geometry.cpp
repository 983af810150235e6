#include "graphics/coastline_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "astro/astro.h"
#include "graphics/coastline_data.h"

namespace umbrax {

namespace {

// Longitude jumps larger than this are ±180 crossings, not coast segments.
constexpr int JUMP_DEGREES = 100;

struct Segment {
  double x1, y1, x2, y2;  // longitude west-positive, latitude
};

// The coast as segments, plus the closing pieces along the +180 meridian
// that the even-odd rule needs for rings cut by it (rays run towards +180).
struct CoastGeometry {
  std::vector<Segment> coast;
  std::vector<Segment> closing;  // vertical, at longitude +180
};

bool isJump(const GeoPair& a, const GeoPair& b) {
  return std::abs(a.longitude - b.longitude) > JUMP_DEGREES;
}

// Adds one polyline: its coast segments, and the latitudes at which it
// meets the +180 meridian (at a crossing, or an open end there).
void addPolyline(CoastGeometry& g, std::vector<GeoPair> pts) {
  const bool closed = pts.size() > 1 && pts.front().longitude == pts.back().longitude &&
                      pts.front().latitude == pts.back().latitude;
  if (closed) pts.pop_back();
  const std::size_t n = pts.size();
  std::vector<double> edge;
  for (std::size_t i = 0; i < n; ++i) {
    const GeoPair& p = pts[i];
    const bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
    const GeoPair& prev = pts[(i + n - 1) % n];
    const GeoPair& next = pts[(i + 1) % n];
    const bool jumpIn = hasPrev && isJump(prev, p), jumpOut = hasNext && isJump(p, next);
    if (p.longitude == 180 && (jumpIn || jumpOut || !hasPrev || !hasNext))
      edge.push_back(p.latitude);
    if (hasNext && !jumpOut)
      g.coast.push_back(
          {double(p.longitude), double(p.latitude), double(next.longitude), double(next.latitude)});
  }
  if (edge.empty()) return;
  std::sort(edge.begin(), edge.end());
  // An odd count is a ring around the south pole, closed through it.
  if (edge.size() % 2 != 0) edge.insert(edge.begin(), -90.0);
  for (std::size_t k = 0; k + 1 < edge.size(); k += 2)
    g.closing.push_back({180, edge[k], 180, edge[k + 1]});
}

CoastGeometry buildGeometry() {
  CoastGeometry g;
  std::vector<GeoPair> pts;
  for (const GeoPair& p : coastlineTable) {
    if (p.longitude == 0 && p.latitude == 0) {
      if (!pts.empty()) addPolyline(g, pts);
      pts.clear();
      continue;
    }
    pts.push_back(p);
  }
  if (!pts.empty()) addPolyline(g, pts);
  return g;
}

const CoastGeometry& geometry() {
  static const CoastGeometry g = buildGeometry();
  return g;
}

// Crossing of the ray from (x, y) towards +x with a segment (half-open in y).
bool crosses(const Segment& s, double x, double y) {
  if ((s.y1 > y) == (s.y2 > y)) return false;
  const double xc = s.x1 + (y - s.y1) * (s.x2 - s.x1) / (s.y2 - s.y1);
  return xc > x;
}

}  // namespace

bool COAST_IS_LAND(double longitude, double latitude) {
  const CoastGeometry& g = geometry();
  bool inside = false;
  for (const Segment& s : g.coast)
    if (crosses(s, longitude, latitude)) inside = !inside;
  for (const Segment& s : g.closing)
    if (crosses(s, longitude, latitude)) inside = !inside;
  return inside;
}

double COAST_DISTANCE(double longitude, double latitude) {
  const double c = COS_DEG(latitude);
  double best = 1e9;
  for (const Segment& s : geometry().coast) {
    // Local plane around the point: longitudes shrunk by cos(latitude).
    const double ax = (s.x1 - longitude) * c, ay = s.y1 - latitude;
    const double bx = (s.x2 - longitude) * c, by = s.y2 - latitude;
    const double dx = bx - ax, dy = by - ay;
    const double l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? -(ax * dx + ay * dy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    best = std::min(best, std::hypot(ax + t * dx, ay + t * dy));
  }
  return best;
}

}  // namespace umbrax
