// Cutting lines and rings at the date line.
#include "eclipse/dateline.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace umbrax {

namespace {

// Points of an unwound ring lying exactly on a cut are moved off it by this
// much (degrees), so that every crossing is a clean one.
constexpr double ON_CUT_NUDGE_DEG = 1e-9;
// Rings go round the Earth at most a few times; more cuts than this mean
// a broken ring.
constexpr int MAX_CUTS = 8;

struct Xy {
  double x = 0, y = 0;
};
using Poly = std::vector<Xy>;  // open: the last point is not the first

double wrap180(double d) {
  while (d > 180) d -= 360;
  while (d <= -180) d += 360;
  return d;
}

double signedArea(const Poly& p) {
  double a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Xy& u = p[i];
    const Xy& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;
}

// Cuts a simple polygon by the line x = c into the polygons on either side.
std::vector<Poly> cutAt(const Poly& in, double c) {
  Poly p = in;
  for (Xy& q : p)
    if (q.x == c) q.x += ON_CUT_NUDGE_DEG;
  // The ring with its crossings: crossing points get an id.
  struct Node {
    Xy at;
    int crossing = -1;
  };
  std::vector<Node> nodes;
  std::vector<double> crossingY;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Xy& a = p[i];
    const Xy& b = p[(i + 1) % p.size()];
    nodes.push_back({a, -1});
    if ((a.x < c) != (b.x < c)) {
      const double f = (c - a.x) / (b.x - a.x);
      crossingY.push_back(a.y + f * (b.y - a.y));
      nodes.push_back({{c, crossingY.back()}, static_cast<int>(crossingY.size() - 1)});
    }
  }
  const int n = static_cast<int>(crossingY.size());
  if (n < 2) return {p};
  // Along the cut the polygon's inside lies between crossings 1-2, 3-4, ...
  // in the order of y.
  std::vector<int> order(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return crossingY[static_cast<std::size_t>(a)] < crossingY[static_cast<std::size_t>(b)];
  });
  std::vector<int> partner(static_cast<std::size_t>(n), -1);
  for (int i = 0; i + 1 < n; i += 2) {
    partner[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] =
        order[static_cast<std::size_t>(i + 1)];
    partner[static_cast<std::size_t>(order[static_cast<std::size_t>(i + 1)])] =
        order[static_cast<std::size_t>(i)];
  }
  // Chains from one crossing to the next; chain k starts at crossing k's node.
  std::vector<std::size_t> nodeOfCrossing(static_cast<std::size_t>(n));
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].crossing >= 0) nodeOfCrossing[static_cast<std::size_t>(nodes[i].crossing)] = i;
  std::vector<bool> used(static_cast<std::size_t>(n), false);
  std::vector<Poly> out;
  for (int start = 0; start < n; ++start) {
    if (used[static_cast<std::size_t>(start)]) continue;
    Poly piece;
    int k = start;
    for (int guard = 0; guard <= n; ++guard) {
      used[static_cast<std::size_t>(k)] = true;
      // Walk the chain from crossing k to the next crossing.
      std::size_t i = nodeOfCrossing[static_cast<std::size_t>(k)];
      piece.push_back(nodes[i].at);
      int end = -1;
      for (std::size_t step = 1; step <= nodes.size(); ++step) {
        const Node& node = nodes[(i + step) % nodes.size()];
        piece.push_back(node.at);
        if (node.crossing >= 0) {
          end = node.crossing;
          break;
        }
      }
      if (end < 0) break;
      const int next = partner[static_cast<std::size_t>(end)];
      if (next < 0 || next == start || used[static_cast<std::size_t>(next)]) break;
      k = next;
    }
    if (piece.size() >= 3) out.push_back(std::move(piece));
  }
  return out;
}

void splitAll(const Poly& p, int depth, std::vector<Poly>& out) {
  double lo = p.front().x, hi = p.front().x;
  for (const Xy& q : p) {
    lo = std::min(lo, q.x);
    hi = std::max(hi, q.x);
  }
  // The first cut line 180 + 360k strictly inside (lo, hi).
  const double k = std::floor((lo - 180) / 360) + 1;
  const double c = 180 + 360 * k;
  if (c < hi && depth < MAX_CUTS) {
    for (const Poly& piece : cutAt(p, c)) splitAll(piece, depth + 1, out);
    return;
  }
  // Shift into [-180, 180].
  const double shift = 360 * std::floor((0.5 * (lo + hi) + 180) / 360);
  Poly moved = p;
  for (Xy& q : moved) q.x -= shift;
  out.push_back(std::move(moved));
}

}  // namespace

std::vector<LinePiece> SPLIT_LINE_AT_DATE_LINE(const std::vector<GeoPoint>& points) {
  std::vector<LinePiece> pieces;
  LinePiece current;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double lon = -points[i].longitude;
    const double lat = points[i].latitude;
    if (!current.points.empty()) {
      const double lon0 = current.points.back().lon, lat0 = current.points.back().lat;
      if (std::fabs(lon - lon0) > 180) {
        // Cross at +180 when going east from near +180, else at -180.
        const double edge = lon0 > 0 ? 180 : -180;
        const double unwrapped = lon + (lon0 > 0 ? 360 : -360);
        const double f = (edge - lon0) / (unwrapped - lon0);
        const double latCross = lat0 + f * (lat - lat0);
        current.points.push_back({edge, latCross});
        current.sources.push_back({i - 1, f});
        pieces.push_back(std::move(current));
        current = LinePiece();
        current.points.push_back({-edge, latCross});
        current.sources.push_back({i - 1, f});
      }
    }
    current.points.push_back({lon, lat});
    current.sources.push_back({i, 0});
  }
  pieces.push_back(std::move(current));
  std::vector<LinePiece> kept;
  for (LinePiece& p : pieces)
    if (p.points.size() >= 2) kept.push_back(std::move(p));
  return kept;
}

std::vector<LonLatRing> SPLIT_RING_AT_DATE_LINE(const std::vector<GeoPoint>& ring) {
  std::vector<LonLatRing> out;
  if (ring.size() < 4) return out;
  // Unwind the longitudes (east) along the ring, the closing point left out.
  Poly p;
  double meanLat = 0;
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
    const double lon = -ring[i].longitude;
    const double x = p.empty() ? lon : p.back().x + wrap180(lon - p.back().x);
    p.push_back({x, ring[i].latitude});
    meanLat += ring[i].latitude;
  }
  meanLat /= static_cast<double>(p.size());
  const double closing = p.back().x + wrap180(-ring.back().longitude - p.back().x);
  if (std::fabs(closing - p.front().x) > 180) {
    // Round a pole: start the ring where it crosses ±180° nearest the pole,
    // and close it along ±180° and the pole's latitude, so that the edges
    // to the pole lie on the cut.
    const double pole = meanLat >= 0 ? 90 : -90;
    const std::size_t n = p.size();
    std::size_t best = n;
    double bestLat = 0, bestEdge = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const Xy a = p[i];
      Xy b = p[(i + 1) % n];
      if (i + 1 == n) b.x = closing;
      // The cut 180 + 360k between a.x and b.x, if any.
      const double k = std::floor((std::min(a.x, b.x) - 180) / 360) + 1;
      const double c = 180 + 360 * k;
      if (!(c > std::min(a.x, b.x) && c <= std::max(a.x, b.x))) continue;
      const double lat = a.y + (c - a.x) / (b.x - a.x) * (b.y - a.y);
      if (best == n || std::fabs(lat - pole) < std::fabs(bestLat - pole)) {
        best = i;
        bestLat = lat;
        bestEdge = b.x > a.x ? -180 : 180;  // where the ring goes on after the cut
      }
    }
    if (best == n) return out;
    Poly q;
    q.push_back({bestEdge, bestLat});
    double x = bestEdge;
    for (std::size_t j = 1; j <= n; ++j) {
      const std::size_t i = (best + j) % n;
      const double lon = -ring[i].longitude;
      x = x + wrap180(lon - x);
      q.push_back({x, ring[i].latitude});
    }
    const double end = -bestEdge;
    q.push_back({end, bestLat});
    q.push_back({end, pole});
    q.push_back({bestEdge, pole});
    p = std::move(q);
  }
  std::vector<Poly> pieces;
  splitAll(p, 0, pieces);
  for (Poly& piece : pieces) {
    if (std::fabs(signedArea(piece)) <= 0) continue;
    if (signedArea(piece) < 0) std::reverse(piece.begin(), piece.end());
    LonLatRing r;
    for (const Xy& q : piece) r.push_back({std::clamp(q.x, -180.0, 180.0), q.y});
    r.push_back(r.front());
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace umbrax
