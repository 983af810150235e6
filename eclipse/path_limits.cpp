// Limits of the umbra and penumbra, the band of the central eclipse, the
// exact ends of the central line, the band's width on the ground and the
// curves with the Sun on the horizon.
//
// Each instant is looked at in the frame of the shadow's axis (the
// fundamental plane of the stretched space): unit vectors east (x), north
// (y) and toward the Sun (z = -axis), the axis crossing the plane at (x, y),
// the cone radius at height z above the plane radius - z·tan(f). A place P
// fixed on the Earth has F(P, t) = (its distance from the axis)² - (the cone
// radius at its height)²: negative inside the shadow. The edge of the shadow
// on the Earth at t is F = 0; of its points the limits are the two where
// dF/dt = 0 (taken by a central difference, the place turned with the Earth
// by the difference of sidereal angles), the one where F turns from rising
// to falling going round the edge from north through east the northern.
#include "eclipse/path_limits.h"

#include <algorithm>
#include <cmath>

#include "eclipse/dateline.h"
#include "eclipse/shadow.h"
#include "eclipse/vec3_ops.h"
#include "platform/numtext.h"

namespace umbrax {

namespace {

constexpr double DERIVATIVE_STEP_S = 5;  // half the span of the central difference in time
constexpr int EDGE_SAMPLES = 36;         // angles round the edge at which dF/dt is sampled
constexpr int MAX_REFINE_STEPS = 60;     // of a root by regula falsi or of a bisection in time
constexpr double ANGLE_TOLERANCE_DEG = 1e-9;
// An end in time to about a microsecond: near the Earth's rim a small step
// of the shadow moves its point on the ground far (a millisecond would be
// kilometres there).
constexpr double END_TOLERANCE_S = 1e-7;
constexpr int CAP_SUBSTEPS = 8;
// Points between a line's exact end on the rim and the next instant of the
// grid: near the rim a line runs fast (its distance from the end grows with
// the square root of the time), so they close in on the end quadratically.
constexpr int END_APPROACH_POINTS = 5;  // finer steps where the band is closed along the rim
constexpr int RISE_SET_SUBSTEPS = 4;    // finer steps of the curves on the horizon
constexpr int RADIUS_ITERATIONS = 4;    // the cone radius depends on the height of the point
constexpr double WIDTH_PROBE_S = 1;     // half the span of the central line's course
constexpr int WIDTH_REFINE_STEPS = 3;
// How far in time from the central point the limits are searched for the
// crossing: the band's ends are never more than this apart along it.
constexpr double WIDTH_SEARCH_S = 3600;
// The largest fold cut out of a band: its area against the band's.
constexpr double LARGEST_FOLD_FRACTION = 0.01;
// A ring's side turning back by more than about 179° at a point is a spike.
constexpr double SPIKE_COSINE = 0.9998;
constexpr int RIM_SAMPLES =
    24;  // points of the rim inside the penumbra sampled for greatest eclipse

int coneIndex(ShadowCone c) {
  return c == ShadowCone::Umbra ? 0 : 1;
}

// The shadow at one instant in the frame of its axis.
struct Frame {
  double time = 0;      // UT centuries
  double sidereal = 0;  // degrees
  Vec3 moon;            // km, stretched
  Vec3 axis, east, north, sun;
  double x = 0, y = 0;  // where the axis crosses the plane through the Earth's centre, km
  double axisDistance = 0;
  double radius[2] = {0, 0};   // umbra (negative: total) and penumbra at that plane, km
  double tanCone[2] = {0, 0};  // tangents of the cones' half angles
};

Frame frameAt(Engine& prog, double T) {
  Frame f;
  f.time = T;
  const bool hybrid = prog.circ.hybrid;
  const double tTT = T + prog.circ.deltaT / SECONDS_PER_CENTURY;
  SHADOW_GEOMETRY(prog, EVAL_POSITIONS(prog.series, tTT));
  prog.circ.hybrid = hybrid;
  prog.shadow.instantMjd = centuriesToMjd(T);
  const ShadowGeometry& g = prog.shadow;
  Vec3 M = g.moon, S = g.sun;
  M.z = M.z / EARTH_POLAR_RATIO;
  S.z = S.z / EARTH_POLAR_RATIO;
  const double d = vec::length(vec::sub(M, S));
  f.tanCone[0] = TAN_DEG(ASIN_DEG(SUN_MINUS_MOON_RADIUS_KM / d));
  f.tanCone[1] = TAN_DEG(ASIN_DEG(SUN_PLUS_MOON_RADIUS_KM / d));
  f.radius[0] = g.umbraRadius;
  f.radius[1] = g.penumbraRadius;
  f.axisDistance = g.axisDistance;
  f.moon = M;
  f.axis = g.axis;
  f.sun = vec::scale(g.axis, -1);
  const Vec3 n = vec::make(-f.sun.z * f.sun.x, -f.sun.z * f.sun.y, 1 - f.sun.z * f.sun.z);
  f.north = vec::divide(n, vec::length(n));
  f.east = vec::cross(f.north, f.sun);
  const Vec3 foot = vec::sub(M, vec::scale(f.axis, vec::dot(M, f.axis)));
  f.x = vec::dot(foot, f.east);
  f.y = vec::dot(foot, f.north);
  f.sidereal = 15 * SIDEREAL_TIME(centuriesToMjd(T), 0);
  return f;
}

// An instant with its neighbours for the derivative in time.
struct Instant {
  Frame before, at, after;
};

Instant instantAt(Engine& prog, double T) {
  const double h = DERIVATIVE_STEP_S / SECONDS_PER_CENTURY;
  Instant i;
  i.before = frameAt(prog, T - h);
  i.after = frameAt(prog, T + h);
  i.at = frameAt(prog, T);  // last, so that prog.shadow is that of T
  return i;
}

double wrapped(double degrees) {
  while (degrees > 180) degrees -= 360;
  while (degrees <= -180) degrees += 360;
  return degrees;
}

Vec3 turned(const Vec3& p, double degrees) {
  const double c = COS_DEG(degrees), s = SIN_DEG(degrees);
  return vec::make(p.x * c - p.y * s, p.x * s + p.y * c, p.z);
}

// F of the place at p (stretched, the frame's instant) in frame f; radius
// 0 gives the squared distance from the axis alone.
double shadowFunction(const Vec3& p, const Frame& f, double radius, double tanCone) {
  const double xi = vec::dot(p, f.east) - f.x;
  const double eta = vec::dot(p, f.north) - f.y;
  const double r = radius - vec::dot(p, f.sun) * tanCone;
  return xi * xi + eta * eta - r * r;
}

// dF/dt (up to a positive factor) of the place at p at the middle instant.
double shadowRate(const Vec3& p, const Instant& in, double radiusScale, int cone) {
  const Vec3 pa = turned(p, wrapped(in.after.sidereal - in.at.sidereal));
  const Vec3 pb = turned(p, wrapped(in.before.sidereal - in.at.sidereal));
  return shadowFunction(pa, in.after, radiusScale * in.after.radius[cone], in.after.tanCone[cone]) -
         shadowFunction(pb, in.before, radiusScale * in.before.radius[cone],
                        in.before.tanCone[cone]);
}

// A point of the edge of one cone at angle q (degrees from north through
// east round the axis). Off the Earth's disk the point is taken in the
// plane (height 0), so that dF/dt stays continuous round the edge.
struct EdgePoint {
  Vec3 p;  // stretched
  bool onEarth = false;
};

EdgePoint edgePoint(const Frame& f, int cone, double q) {
  const double sq = SIN_DEG(q), cq = COS_DEG(q);
  double rho = std::fabs(f.radius[cone]);
  double xi = 0, eta = 0, zeta = 0, s = 0;
  for (int k = 0; k < RADIUS_ITERATIONS; ++k) {
    xi = f.x + rho * sq;
    eta = f.y + rho * cq;
    s = EARTH_RADIUS_SQUARED_KM2 - xi * xi - eta * eta;
    zeta = s > 0 ? std::sqrt(s) : 0;
    rho = std::fabs(f.radius[cone] - zeta * f.tanCone[cone]);
  }
  EdgePoint e;
  e.p =
      vec::add(vec::add(vec::scale(f.east, xi), vec::scale(f.north, eta)), vec::scale(f.sun, zeta));
  e.onEarth = s >= 0;
  return e;
}

// Regula falsi (Illinois) on [a, b] with fa, fb of opposite signs.
template <class Fn>
double refineRoot(Fn&& fn, double a, double b, double fa, double fb, double tolerance) {
  double c = a;
  int kept = 0;
  for (int i = 0; i < MAX_REFINE_STEPS; ++i) {
    c = fb != fa ? (a * fb - b * fa) / (fb - fa) : 0.5 * (a + b);
    if (std::fabs(b - a) <= tolerance) break;
    const double fc = fn(c);
    if (fc == 0) break;
    if ((fc > 0) == (fb > 0)) {
      b = c;
      fb = fc;
      if (kept == -1) fa /= 2;
      kept = -1;
    } else {
      a = c;
      fa = fc;
      if (kept == 1) fb /= 2;
      kept = 1;
    }
  }
  return c;
}

// The limit of one side at one instant: the angle round the edge and its
// point (on or off the Earth).
struct EdgeLimit {
  bool found = false;
  double q = 0;
  EdgePoint point;
};

EdgeLimit edgeLimit(const Instant& in, int cone, LimitSide side) {
  const double step = 360.0 / EDGE_SAMPLES;
  double rate[EDGE_SAMPLES];
  for (int k = 0; k < EDGE_SAMPLES; ++k)
    rate[k] = shadowRate(edgePoint(in.at, cone, k * step).p, in, 1, cone);
  const double target = side == LimitSide::North ? 0 : 180;
  EdgeLimit best;
  double bestDistance = 1e9;
  int bestK = -1;
  for (int k = 0; k < EDGE_SAMPLES; ++k) {
    const double a = rate[k], b = rate[(k + 1) % EDGE_SAMPLES];
    const bool change = side == LimitSide::North ? (a > 0 && b <= 0) : (a < 0 && b >= 0);
    if (!change) continue;
    const double distance = std::fabs(wrapped((k + 0.5) * step - target));
    if (distance < bestDistance) {
      bestDistance = distance;
      bestK = k;
    }
  }
  if (bestK < 0) return best;
  const double a = bestK * step, b = a + step;
  const double q = refineRoot(
      [&](double angle) { return shadowRate(edgePoint(in.at, cone, angle).p, in, 1, cone); }, a, b,
      rate[bestK], rate[(bestK + 1) % EDGE_SAMPLES], ANGLE_TOLERANCE_DEG);
  best.found = true;
  best.q = q;
  best.point = edgePoint(in.at, cone, q);
  return best;
}

TimedPoint timedPoint(const Frame& f, const Vec3& p) {
  TimedPoint t;
  t.time = f.time;
  t.point = OUTLINE_POINT(p, f.sidereal);
  Vec3 g = turned(p, -f.sidereal);
  g.z = g.z * EARTH_POLAR_RATIO;
  t.ground = g;
  return t;
}

// Where the edge of a cone (at height 0) crosses the Earth's rim: the two
// points, the first to the left of the line from the Earth's centre to the
// axis. False when the edge does not cross the rim.
bool rimCrossings(const Frame& f, int cone, Vec3& left, Vec3& right) {
  const double D = std::hypot(f.x, f.y);
  const double r = std::fabs(f.radius[cone]);
  if (D <= 0 || D + r < EARTH_RADIUS_KM || D - r > EARTH_RADIUS_KM || r - D > EARTH_RADIUS_KM)
    return false;
  const double a = (D * D + EARTH_RADIUS_SQUARED_KM2 - r * r) / (2 * D);
  const double h = std::sqrt(std::max(0.0, EARTH_RADIUS_SQUARED_KM2 - a * a));
  const double ux = f.x / D, uy = f.y / D;
  auto point = [&](double sign) {
    const double xi = a * ux - sign * h * uy;
    const double eta = a * uy + sign * h * ux;
    return vec::add(vec::scale(f.east, xi), vec::scale(f.north, eta));
  };
  left = point(1);
  right = point(-1);
  return true;
}

double edgeAngleOf(const Frame& f, const Vec3& p) {
  return ATAN2_DEG(vec::dot(p, f.east) - f.x, vec::dot(p, f.north) - f.y);
}

// The first and last instant at which the cone's edge touches the Earth,
// searched outward from t0 (where it must touch) on the grid, then bisected.
struct Touch {
  bool valid = false;
  double first = 0, last = 0;
};

double rimGap(Engine& prog, int cone, double T) {
  const Frame f = frameAt(prog, T);
  return f.axisDistance - std::fabs(f.radius[cone]) - EARTH_RADIUS_KM;
}

// The instants of the series less the margin the derivative needs, UT.
void seriesSpan(const Engine& prog, double& lo, double& hi) {
  const double margin = 2 * DERIVATIVE_STEP_S / SECONDS_PER_CENTURY;
  const double shift = prog.circ.deltaT / SECONDS_PER_CENTURY;
  lo = prog.series.moonRa.a - shift + margin;
  hi = prog.series.moonRa.b - shift - margin;
}

template <class Inside>
double bisectTime(double inside, double outside, Inside&& isInside) {
  const double tolerance = END_TOLERANCE_S / SECONDS_PER_CENTURY;
  for (int i = 0; i < MAX_REFINE_STEPS && std::fabs(outside - inside) > tolerance; ++i) {
    const double mid = 0.5 * (inside + outside);
    if (mid == inside || mid == outside) break;
    if (isInside(mid)) {
      inside = mid;
    } else {
      outside = mid;
    }
  }
  return inside;
}

// Steps from t0 by `step` (signed) until outside, within the series; the
// bisected boundary, or the last instant looked at.
template <class Inside>
double boundaryFrom(const Engine& prog, double t0, double step, Inside&& isInside) {
  double lo = 0, hi = 0;
  seriesSpan(prog, lo, hi);
  double t = t0;
  // A shadow crosses the Earth in at most a few hours; two days bound it.
  const long limit = static_cast<long>(2.0 / DAYS_PER_CENTURY / std::fabs(step)) + 2;
  for (long i = 0; i < limit; ++i) {
    double next = t + step;
    if (next < lo) next = lo;
    if (next > hi) next = hi;
    if (next == t) return t;
    if (!isInside(next)) return bisectTime(t, next, isInside);
    t = next;
  }
  return t;
}

Touch touchSpan(Engine& prog, int cone, double t0, double step) {
  Touch out;
  auto touches = [&](double T) { return rimGap(prog, cone, T) <= 0; };
  if (!touches(t0)) return out;
  out.valid = true;
  out.first = boundaryFrom(prog, t0, -step, touches);
  out.last = boundaryFrom(prog, t0, step, touches);
  return out;
}

// The grid's instants strictly inside (first, last), with both ends.
std::vector<double> gridTimes(double origin, double step, double first, double last) {
  std::vector<double> times{first};
  const long k0 = static_cast<long>(std::floor((first - origin) / step)) + 1;
  const long k1 = static_cast<long>(std::ceil((last - origin) / step)) - 1;
  for (long k = k0; k <= k1; ++k) {
    const double t = origin + static_cast<double>(k) * step;
    if (t > first && t < last) times.push_back(t);
  }
  if (last > first) times.push_back(last);
  return times;
}

// One instant's limits of one cone.
// Where the cone's edge crosses the Earth's rim, on the side of one limit:
// the place there is at sunrise (rising) or sunset; it bounds what the
// shadow sweeps when it leaves the shadow at sunrise or enters it at
// sunset (places beyond it see the Sun rise after, or set before, the
// shadow passes); otherwise it lies inside.
struct RimCrossing {
  bool exists = false;
  Vec3 p;
  bool rising = false;
  bool bounds = false;
};

struct LimitsAt {
  double time = 0;
  Frame frame;
  EdgeLimit side[2];
  RimCrossing rim[2];  // nearest the northern and the southern limit
};

RimCrossing rimCrossing(const Instant& in, int cone, const Vec3& p) {
  RimCrossing c;
  c.exists = true;
  c.p = p;
  const double zAfter =
      vec::dot(turned(p, wrapped(in.after.sidereal - in.at.sidereal)), in.after.sun);
  const double zBefore =
      vec::dot(turned(p, wrapped(in.before.sidereal - in.at.sidereal)), in.before.sun);
  c.rising = zAfter > zBefore;
  c.bounds = (shadowRate(p, in, 1, cone) > 0) == c.rising;
  return c;
}

LimitsAt limitsAt(Engine& prog, int cone, double T) {
  const Instant in = instantAt(prog, T);
  LimitsAt l;
  l.time = T;
  l.frame = in.at;
  l.side[0] = edgeLimit(in, cone, LimitSide::North);
  l.side[1] = edgeLimit(in, cone, LimitSide::South);
  Vec3 a, b;
  if (rimCrossings(in.at, cone, a, b)) {
    // The crossing nearer the northern limit's angle is the northern one.
    const double qn = l.side[0].found ? l.side[0].q : 0;
    const bool aNorth = std::fabs(wrapped(edgeAngleOf(in.at, a) - qn)) <=
                        std::fabs(wrapped(edgeAngleOf(in.at, b) - qn));
    l.rim[0] = rimCrossing(in, cone, aNorth ? a : b);
    l.rim[1] = rimCrossing(in, cone, aNorth ? b : a);
  }
  return l;
}

bool limitOnEarth(const LimitsAt& l, int s) {
  return l.side[s].found && l.side[s].point.onEarth;
}

// The limits of one cone over the instants, in pieces, with the exact ends
// where a limit comes onto or leaves the Earth between two instants.
LimitLines limitLines(Engine& prog, int cone, const std::vector<LimitsAt>& at) {
  LimitLines lines;
  for (int s = 0; s < 2; ++s) {
    std::vector<TimedLine>& pieces = s == 0 ? lines.north : lines.south;
    const LimitSide side = s == 0 ? LimitSide::North : LimitSide::South;
    auto onEarth = [&](double T) {
      const Instant in = instantAt(prog, T);
      const EdgeLimit e = edgeLimit(in, cone, side);
      return e.found && e.point.onEarth;
    };
    auto endPoint = [&](double T) {
      const Instant in = instantAt(prog, T);
      const EdgeLimit e = edgeLimit(in, cone, side);
      return timedPoint(in.at, e.point.p);
    };
    TimedLine current;
    for (std::size_t i = 0; i < at.size(); ++i) {
      const bool on = limitOnEarth(at[i], s);
      const bool wasOn = i > 0 && limitOnEarth(at[i - 1], s);
      if (i > 0 && on != wasOn) {
        const double t = on ? bisectTime(at[i].time, at[i - 1].time, onEarth)
                            : bisectTime(at[i - 1].time, at[i].time, onEarth);
        // Coming on: the end, then the points toward the sample; leaving:
        // the points from the last sample toward the end, then the end.
        const double inside = on ? at[i].time : at[i - 1].time;
        std::vector<double> approach = END_APPROACH_TIMES(t, inside);
        if (!on) std::reverse(approach.begin(), approach.end());
        if (on) current.push_back(endPoint(t));
        for (double a : approach) {
          TimedPoint p;
          if (LIMIT_POINT_AT(prog, cone == 0 ? ShadowCone::Umbra : ShadowCone::Penumbra, side, a,
                             p))
            current.push_back(p);
        }
        if (!on) current.push_back(endPoint(t));
        if (!on) {
          if (current.size() >= 2) pieces.push_back(std::move(current));
          current.clear();
        }
      }
      if (on) current.push_back(timedPoint(at[i].frame, at[i].side[s].point.p));
    }
    if (current.size() >= 2) pieces.push_back(std::move(current));
    // The umbra's limits as closely as the band needs them where they run
    // fast (the penumbra's as sampled).
    if (cone == 0) {
      const LinePointAt pointAt = [&](double T, TimedPoint& p) {
        return LIMIT_POINT_AT(prog, ShadowCone::Umbra, side, T, p);
      };
      for (TimedLine& piece : pieces) piece = DENSIFIED_LINE(piece, pointAt);
    }
  }
  return lines;
}

// Where the steps p0-p1 and q0-q1 cross (not at their ends): true and the
// fraction along p0-p1.
bool stepsCross(const LonLat& p0, const LonLat& p1, const LonLat& q0, const LonLat& q1,
                double& along) {
  const double rx = p1.lon - p0.lon, ry = p1.lat - p0.lat;
  const double sx = q1.lon - q0.lon, sy = q1.lat - q0.lat;
  const double denominator = rx * sy - ry * sx;
  if (denominator == 0) return false;
  const double qx = q0.lon - p0.lon, qy = q0.lat - p0.lat;
  const double t = (qx * sy - qy * sx) / denominator;
  const double u = (qx * ry - qy * rx) / denominator;
  if (!(t > 0 && t < 1 && u > 0 && u < 1)) return false;
  along = t;
  return true;
}

// A point of the band's ring on the map (longitude unwound), with the side
// of the band it bounds (0: the northern limit's, 1: the southern's).
struct RingPoint {
  LonLat at;
  int side = 0;
  bool onLimit = false;  // a point of a limit (not of the rim crossings)
};

double ringArea(const std::vector<RingPoint>& r) {
  double sum = 0;
  for (std::size_t k = 1; k < r.size(); ++k)
    sum += r[k - 1].at.lon * r[k].at.lat - r[k].at.lon * r[k - 1].at.lat;
  return std::fabs(sum);
}

// Takes a closed ring; where it crosses itself, parts it in two at the
// crossing: where a side crosses itself (a limit doubling back over its
// last points at the rim) the part of smaller area is a fold and is
// dropped; where the two sides cross (the limits of a hybrid eclipse
// where the umbra shrinks to a point and grows again) both parts are the
// band's, the smaller put into `lobes` (looked at in turn). Returns
// whether the ring changed. A ring round a pole is left as it is.
// Notes: at most as many partings as the ring has points.
bool partAtCrossings(std::vector<RingPoint>& p, std::vector<std::vector<RingPoint>>& lobes,
                     bool keepLobes) {
  if (p.size() < 5) return false;
  const std::size_t limit = p.size();
  bool changed = false;
  // Spikes first: a point of one side at which the side turns straight
  // back over its last step (the steps overlap, no crossing to find).
  for (std::size_t k = 1; k + 1 < p.size() && p.size() >= 5;) {
    const RingPoint &a = p[k - 1], &b = p[k], &c = p[k + 1];
    const double ux = b.at.lon - a.at.lon, uy = b.at.lat - a.at.lat;
    const double vx = c.at.lon - b.at.lon, vy = c.at.lat - b.at.lat;
    const double lengths = std::hypot(ux, uy) * std::hypot(vx, vy);
    if (a.side == b.side && b.side == c.side && lengths > 0 &&
        ux * vx + uy * vy < -SPIKE_COSINE * lengths) {
      p.erase(p.begin() + static_cast<long>(k));
      changed = true;
      if (k > 1) --k;
    } else {
      ++k;
    }
  }
  for (std::size_t cut = 0; cut < limit && p.size() >= 5; ++cut) {
    const std::size_t n = p.size() - 1;  // steps; point n repeats point 0
    bool found = false;
    std::size_t fi = 0, fj = 0;
    double along = 0;
    for (std::size_t i = 0; i < n && !found; ++i) {
      const LonLat &a = p[i].at, &b = p[i + 1].at;
      const double x0 = std::min(a.lon, b.lon), x1 = std::max(a.lon, b.lon);
      const double y0 = std::min(a.lat, b.lat), y1 = std::max(a.lat, b.lat);
      for (std::size_t j = i + 2; j < n; ++j) {
        if (i == 0 && j == n - 1) continue;  // neighbours across the closing point
        const LonLat &c = p[j].at, &d = p[j + 1].at;
        if (std::max(c.lon, d.lon) < x0 || std::min(c.lon, d.lon) > x1 ||
            std::max(c.lat, d.lat) < y0 || std::min(c.lat, d.lat) > y1)
          continue;
        if (stepsCross(a, b, c, d, along)) {
          found = true;
          fi = i;
          fj = j;
          break;
        }
      }
    }
    if (!found) break;
    const RingPoint x{{p[fi].at.lon + along * (p[fi + 1].at.lon - p[fi].at.lon),
                       p[fi].at.lat + along * (p[fi + 1].at.lat - p[fi].at.lat)},
                      p[fi].side};
    std::vector<RingPoint> without(p.begin(), p.begin() + static_cast<long>(fi) + 1);
    without.push_back(x);
    without.insert(without.end(), p.begin() + static_cast<long>(fj) + 1, p.end());
    std::vector<RingPoint> loop{x};
    loop.insert(loop.end(), p.begin() + static_cast<long>(fi) + 1,
                p.begin() + static_cast<long>(fj) + 1);
    loop.push_back(x);
    const bool bothSides = p[fi].side != p[fj].side;
    if (ringArea(without) < ringArea(loop)) std::swap(without, loop);
    // A lobe is parted off where the two sides cross and holds a stretch
    // of a limit; a part of one side, or of the rim crossings alone where
    // the sides meet at the band's ends, is a fold, which is small. A large
    // part is kept whatever it holds (nothing of the band lost where the
    // sides run in an unforeseen way).
    bool limitPoints = false;
    for (const RingPoint& q : loop) limitPoints = limitPoints || q.onLimit;
    const bool lobe = bothSides && limitPoints;
    const bool large = ringArea(loop) > LARGEST_FOLD_FRACTION * ringArea(without);
    if (keepLobes && (lobe || large) && loop.size() >= 4) lobes.push_back(std::move(loop));
    p = std::move(without);
    changed = true;
  }
  return changed;
}

// Takes the band's ring and the index of its first point on the southern
// side; returns the ring parted at its crossings (partAtCrossings), the
// band first, then its lobes. A ring that does not cross itself comes back
// as it was.
std::vector<std::vector<GeoPoint>> partedRing(const std::vector<GeoPoint>& ring,
                                              std::size_t southFrom,
                                              const std::vector<bool>& onLimit) {
  if (ring.size() < 5) return {ring};
  std::vector<RingPoint> p;
  p.push_back({{ring[0].longitude, ring[0].latitude}, southFrom == 0 ? 1 : 0, onLimit[0]});
  for (std::size_t i = 1; i < ring.size(); ++i)
    p.push_back(
        {{p.back().at.lon + wrapped(ring[i].longitude - ring[i - 1].longitude), ring[i].latitude},
         i >= southFrom ? 1 : 0,
         i < onLimit.size() && onLimit[i]});
  // A ring round a pole: closed over the pole on the map for the search,
  // the two points at the pole taken out again after it.
  const double span = p.back().at.lon - p.front().at.lon;
  const bool polar = std::fabs(span) > 180;
  if (polar) {
    double meanLatitude = 0;
    for (const RingPoint& q : p) meanLatitude += q.at.lat;
    const double pole = meanLatitude > 0 ? 90 : -90;
    const RingPoint first = p.front(), last = p.back();
    p.push_back({{last.at.lon, pole}, last.side, false});
    p.push_back({{first.at.lon, pole}, first.side, false});
    p.push_back(first);
  }
  std::vector<std::vector<RingPoint>> lobes;
  // (A ring round a pole keeps no lobes: on the map they would lie inside it.)
  if (!partAtCrossings(p, lobes, !polar)) return {ring};
  if (polar) {
    std::vector<RingPoint> kept;
    for (const RingPoint& q : p)
      if (std::fabs(q.at.lat) != 90) kept.push_back(q);
    kept.pop_back();  // the first point again, after the one a turn round
    p = std::move(kept);
  }
  std::vector<std::vector<RingPoint>> parts{std::move(p)};
  // Each lobe parted in turn; a bound on how many.
  for (std::size_t k = 0; k < lobes.size() && k < ring.size(); ++k) {
    std::vector<RingPoint> lobe = lobes[k];
    partAtCrossings(lobe, lobes, true);
    parts.push_back(std::move(lobe));
  }
  std::vector<std::vector<GeoPoint>> out;
  for (const std::vector<RingPoint>& part : parts) {
    std::vector<GeoPoint> r;
    for (const RingPoint& q : part) r.push_back({wrapped(q.at.lon), q.at.lat});
    out.push_back(std::move(r));
  }
  return out;
}

// How far apart two points are on the map (degrees, longitude scaled).
double mapDistance(const GeoPoint& a, const GeoPoint& b) {
  const double dx = wrapped(a.longitude - b.longitude) * COS_DEG(0.5 * (a.latitude + b.latitude));
  return std::hypot(dx, a.latitude - b.latitude);
}

// The ring of a band with one limit on the Earth: the umbra's edge crosses
// the rim all the time it is on the Earth, and on the other side the band
// is bounded by the crossings that bound (RimCrossing). The two crossings
// are followed each on its own by nearness from instant to instant (which
// is nearer the limit changes on the way); the one bounds from where the
// umbra comes onto the Earth, the other to where it leaves. The ring: the
// limit forward in time, then the bounding crossings back to its start.
std::vector<GeoPoint> oneLimitRing(const std::vector<LimitsAt>& at,
                                   const std::vector<GeoPoint>& limit) {
  std::vector<GeoPoint> bounding[2];
  double firstBound[2] = {1e300, 1e300};
  GeoPoint last[2];
  bool following = false;
  for (const LimitsAt& l : at) {
    if (!l.rim[0].exists || !l.rim[1].exists) {
      following = false;
      continue;
    }
    GeoPoint g[2] = {OUTLINE_POINT(l.rim[0].p, l.frame.sidereal),
                     OUTLINE_POINT(l.rim[1].p, l.frame.sidereal)};
    bool bounds[2] = {l.rim[0].bounds, l.rim[1].bounds};
    if (following && mapDistance(g[0], last[0]) + mapDistance(g[1], last[1]) >
                         mapDistance(g[0], last[1]) + mapDistance(g[1], last[0])) {
      std::swap(g[0], g[1]);
      std::swap(bounds[0], bounds[1]);
    }
    for (int k = 0; k < 2; ++k) {
      if (!bounds[k]) continue;
      bounding[k].push_back(g[k]);
      firstBound[k] = std::min(firstBound[k], l.time);
    }
    last[0] = g[0];
    last[1] = g[1];
    following = true;
  }
  const int first = firstBound[0] <= firstBound[1] ? 0 : 1;
  std::vector<GeoPoint> ring = limit;
  ring.insert(ring.end(), bounding[1 - first].rbegin(), bounding[1 - first].rend());
  ring.insert(ring.end(), bounding[first].rbegin(), bounding[first].rend());
  if (ring.size() < 3) return {};
  ring.push_back(ring.front());
  return ring;
}

// The band's ring. Each side is its limit where that is on the Earth; at
// the ends, where the shadow comes onto and leaves the rim, the rim
// crossings of that side between the limit's end and the instant the two
// crossings meet (the edge touching the rim from inside): before the limit
// comes onto the Earth a crossing lies inside the band, after it the
// crossing bounds it. A side whose limit never reaches the Earth takes the
// crossings that bound (RimCrossing). The ring: from the crossings before
// `middle` (greatest eclipse; at high latitudes the band may begin at
// sunset) back to the northern limit, along it, back along the crossings
// after `middle` to where they meet the southern ones, along those, the
// southern limit backward and its early crossings to the start.
std::vector<std::vector<GeoPoint>> bandRing(const std::vector<LimitsAt>& at,
                                            const LimitLines& lines, double middle) {
  std::vector<GeoPoint> limit[2], rise[2], set[2];
  double limitFirst[2] = {1e300, 1e300}, limitLast[2] = {-1e300, -1e300};
  for (int s = 0; s < 2; ++s)
    for (const TimedLine& piece : s == 0 ? lines.north : lines.south)
      for (const TimedPoint& p : piece) {
        limit[s].push_back(p.point);
        limitFirst[s] = std::min(limitFirst[s], p.time);
        limitLast[s] = std::max(limitLast[s], p.time);
      }
  for (const LimitsAt& l : at) {
    for (int s = 0; s < 2; ++s) {
      const RimCrossing& c = l.rim[s];
      // The crossings that bound, and those at the limit's ends.
      if (!c.exists || !(c.bounds || l.time == limitFirst[s] || l.time == limitLast[s])) continue;
      (l.time < middle ? rise : set)[s].push_back(OUTLINE_POINT(c.p, l.frame.sidereal));
    }
  }
  std::vector<GeoPoint> ring;
  if (limit[0].empty() != limit[1].empty()) {
    const std::vector<GeoPoint>& one = limit[0].empty() ? limit[1] : limit[0];
    ring = oneLimitRing(at, one);
    if (ring.empty()) return {};
    std::vector<bool> onLimit(ring.size(), false);
    std::fill(onLimit.begin(), onLimit.begin() + static_cast<long>(one.size()), true);
    return partedRing(ring, one.size(), onLimit);
  }
  if (limit[0].empty()) return {};
  // Each end's crossings from the limit's end outward.
  auto outward = [](std::vector<GeoPoint>& run, const GeoPoint& from) {
    if (run.size() >= 2 && mapDistance(run.back(), from) < mapDistance(run.front(), from))
      std::reverse(run.begin(), run.end());
  };
  for (int s = 0; s < 2; ++s) {
    outward(rise[s], limit[s].front());
    outward(set[s], limit[s].back());
  }
  ring.insert(ring.end(), rise[0].rbegin(), rise[0].rend());
  ring.insert(ring.end(), limit[0].begin(), limit[0].end());
  ring.insert(ring.end(), set[0].begin(), set[0].end());
  ring.insert(ring.end(), set[1].rbegin(), set[1].rend());
  ring.insert(ring.end(), limit[1].rbegin(), limit[1].rend());
  ring.insert(ring.end(), rise[1].begin(), rise[1].end());
  if (ring.size() >= 3) {
    const GeoPoint& a = ring.front();
    const GeoPoint& b = ring.back();
    if (a.longitude != b.longitude || a.latitude != b.latitude) ring.push_back(a);
  } else {
    return {};
  }
  std::vector<bool> onLimit(ring.size(), false);
  const std::size_t limit0 = rise[0].size(),
                    limit1 = limit0 + limit[0].size() + set[0].size() + set[1].size();
  for (std::size_t i = 0; i < limit[0].size(); ++i) onLimit[limit0 + i] = true;
  for (std::size_t i = 0; i < limit[1].size(); ++i) onLimit[limit1 + i] = true;
  return partedRing(ring, rise[0].size() + limit[0].size() + set[0].size(), onLimit);
}

// The instants of a span: the grid's, and finer ones between two instants
// where `finer` says so.
template <class Finer>
std::vector<LimitsAt> limitsOverSpan(Engine& prog, int cone, const std::vector<double>& times,
                                     int substeps, Finer&& finer) {
  std::vector<LimitsAt> out;
  for (std::size_t i = 0; i < times.size(); ++i) {
    LimitsAt l = limitsAt(prog, cone, times[i]);
    if (i > 0 && substeps > 1 && (finer(out.back()) || finer(l))) {
      const double t0 = times[i - 1], t1 = times[i];
      for (int k = 1; k < substeps; ++k)
        out.push_back(limitsAt(prog, cone, t0 + (t1 - t0) * k / substeps));
    }
    out.push_back(std::move(l));
  }
  return out;
}

// The curves with the Sun on the horizon: where the penumbra's edge crosses
// the rim, each crossing a beginning (the place entering the penumbra) or an
// end; and the place on the rim inside the penumbra at its closest to the
// axis (greatest eclipse).
struct RimState {
  double time = 0;
  bool crosses = false;
  TimedPoint point[2];
  bool begins[2] = {false, false};
  bool hasGreatest = false;
  TimedPoint greatest;
};

RimState rimState(Engine& prog, double T) {
  const Instant in = instantAt(prog, T);
  RimState r;
  r.time = T;
  Vec3 p[2];
  r.crosses = rimCrossings(in.at, 1, p[0], p[1]);
  if (!r.crosses) return r;
  for (int k = 0; k < 2; ++k) {
    r.point[k] = timedPoint(in.at, p[k]);
    r.begins[k] = shadowRate(p[k], in, 1, 1) < 0;
  }
  // Greatest eclipse on the rim: dD²/dt = 0 on the arc inside the penumbra.
  const double a0 = ATAN2_DEG(vec::dot(p[0], in.at.north), vec::dot(p[0], in.at.east));
  const double a1 = ATAN2_DEG(vec::dot(p[1], in.at.north), vec::dot(p[1], in.at.east));
  const double toAxis = ATAN2_DEG(in.at.y, in.at.x);
  // The arc from a0 to a1 through the direction of the axis.
  double span = wrapped(a1 - a0);
  if (std::fabs(wrapped(toAxis - a0)) > std::fabs(span) || (wrapped(toAxis - a0) > 0) != (span > 0))
    span = span > 0 ? span - 360 : span + 360;
  auto rimPoint = [&](double angle) {
    return vec::add(vec::scale(in.at.east, EARTH_RADIUS_KM * COS_DEG(angle)),
                    vec::scale(in.at.north, EARTH_RADIUS_KM * SIN_DEG(angle)));
  };
  auto rate = [&](double angle) { return shadowRate(rimPoint(angle), in, 0, 1); };
  double prev = rate(a0);
  for (int k = 1; k <= RIM_SAMPLES; ++k) {
    const double angle = a0 + span * k / RIM_SAMPLES;
    const double cur = rate(angle);
    if ((prev < 0) != (cur < 0)) {
      const double root = refineRoot(rate, a0 + span * (k - 1) / RIM_SAMPLES, angle, prev, cur,
                                     ANGLE_TOLERANCE_DEG);
      r.hasGreatest = true;
      r.greatest = timedPoint(in.at, rimPoint(root));
      break;
    }
    prev = cur;
  }
  return r;
}

std::vector<RiseSetCurve> riseSetCurves(Engine& prog, const std::vector<double>& times) {
  std::vector<RimState> states;
  for (std::size_t i = 0; i < times.size(); ++i) {
    if (i > 0) {
      for (int k = 1; k < RISE_SET_SUBSTEPS; ++k)
        states.push_back(
            rimState(prog, times[i - 1] + (times[i] - times[i - 1]) * k / RISE_SET_SUBSTEPS));
    }
    states.push_back(rimState(prog, times[i]));
  }
  RiseSetCurve begin{ContactPhase::Begin, {}}, greatest{ContactPhase::Greatest, {}},
      end{ContactPhase::End, {}};
  for (int k = 0; k < 2; ++k) {
    TimedLine current;
    bool currentBegins = false;
    auto flush = [&]() {
      if (current.size() >= 2) (currentBegins ? begin : end).pieces.push_back(current);
      current.clear();
    };
    for (std::size_t i = 0; i < states.size(); ++i) {
      const RimState& s = states[i];
      if (!s.crosses) {
        flush();
        continue;
      }
      if (!current.empty() && s.begins[k] != currentBegins) {
        // Where the crossing turns from beginning to end: bisect, and let
        // both curves share the point.
        const double t0 = states[i - 1].time;
        const double t = bisectTime(t0, s.time, [&](double T) {
          const RimState m = rimState(prog, T);
          return m.crosses && m.begins[k] == currentBegins;
        });
        const RimState m = rimState(prog, t);
        if (m.crosses) current.push_back(m.point[k]);
        const TimedPoint shared = current.back();
        flush();
        current.push_back(shared);
      }
      currentBegins = s.begins[k];
      current.push_back(s.point[k]);
    }
    flush();
  }
  {
    TimedLine current;
    for (const RimState& s : states) {
      if (s.hasGreatest) {
        current.push_back(s.greatest);
      } else {
        if (current.size() >= 2) greatest.pieces.push_back(current);
        current.clear();
      }
    }
    if (current.size() >= 2) greatest.pieces.push_back(current);
  }
  std::vector<RiseSetCurve> out;
  for (RiseSetCurve* c : {&begin, &greatest, &end})
    if (!c->pieces.empty()) out.push_back(std::move(*c));
  return out;
}

}  // namespace

std::vector<double> END_APPROACH_TIMES(double end, double neighbour) {
  std::vector<double> times;
  for (int k = 1; k < END_APPROACH_POINTS + 1; ++k) {
    const double f = static_cast<double>(k) / (END_APPROACH_POINTS + 1);
    times.push_back(end + (neighbour - end) * f * f);
  }
  return times;
}

double MAP_STEP_OFFSET_KM(const GeoPoint& a, const GeoPoint& b, const GeoPoint& middle) {
  constexpr double KM_PER_DEGREE = 111.2;
  const double scale = COS_DEG(middle.latitude);
  // Relative to a, longitudes unwound across ±180°.
  const double bx = wrapped(b.longitude - a.longitude) * scale, by = b.latitude - a.latitude;
  const double mx = wrapped(middle.longitude - a.longitude) * scale,
               my = middle.latitude - a.latitude;
  const double length2 = bx * bx + by * by;
  double u = length2 > 0 ? (mx * bx + my * by) / length2 : 0;
  u = std::clamp(u, 0.0, 1.0);
  return std::hypot(mx - u * bx, my - u * by) * KM_PER_DEGREE;
}

namespace {

void stepTimes(const TimedPoint& a, const TimedPoint& b, const LinePointAt& pointAt, int depth,
               std::vector<double>& out) {
  if (depth >= LINE_STEP_MAX_HALVINGS) return;
  const double t = 0.5 * (a.time + b.time);
  if (t <= a.time || t >= b.time) return;
  TimedPoint m;
  if (!pointAt(t, m)) return;
  if (MAP_STEP_OFFSET_KM(a.point, b.point, m.point) <= LINE_STEP_TOLERANCE_KM) return;
  stepTimes(a, m, pointAt, depth + 1, out);
  out.push_back(t);
  stepTimes(m, b, pointAt, depth + 1, out);
}

}  // namespace

std::vector<double> LINE_STEP_TIMES(const TimedPoint& a, const TimedPoint& b,
                                    const LinePointAt& pointAt) {
  std::vector<double> out;
  stepTimes(a, b, pointAt, 0, out);
  return out;
}

TimedLine DENSIFIED_LINE(const TimedLine& line, const LinePointAt& pointAt) {
  TimedLine out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (i > 0) {
      for (double t : LINE_STEP_TIMES(line[i - 1], line[i], pointAt)) {
        TimedPoint p;
        if (pointAt(t, p)) out.push_back(p);
      }
    }
    out.push_back(line[i]);
  }
  return out;
}

bool LIMIT_POINT_AT(Engine& prog, ShadowCone cone, LimitSide side, double T, TimedPoint& out) {
  const Instant in = instantAt(prog, T);
  const EdgeLimit e = edgeLimit(in, coneIndex(cone), side);
  if (!e.found || !e.point.onEarth) return false;
  out = timedPoint(in.at, e.point.p);
  return true;
}

bool CENTRAL_POINT_AT(Engine& prog, double T, TimedPoint& out) {
  const Frame f = frameAt(prog, T);
  if (f.axisDistance > EARTH_RADIUS_KM) return false;
  const double s0 = -vec::dot(f.moon, f.axis);
  const double s1 = s0 - std::sqrt(EARTH_RADIUS_SQUARED_KM2 - f.axisDistance * f.axisDistance);
  out = timedPoint(f, vec::add(f.moon, vec::scale(f.axis, s1)));
  return true;
}

double GROUND_WIDTH_AT(Engine& prog, const LimitLines& umbra, double T) {
  TimedPoint c, before, after;
  if (!CENTRAL_POINT_AT(prog, T, c)) return -1;
  const double h = WIDTH_PROBE_S / SECONDS_PER_CENTURY;
  if (!CENTRAL_POINT_AT(prog, T - h, before)) before = c;
  if (!CENTRAL_POINT_AT(prog, T + h, after)) after = c;
  const Vec3 course = vec::sub(after.ground, before.ground);
  const Vec3 up = vec::divide(c.ground, vec::length(c.ground));
  Vec3 across = vec::sub(course, vec::scale(up, vec::dot(course, up)));
  const double len = vec::length(across);
  if (!(len > 0)) return -1;
  across = vec::divide(across, len);
  auto offset = [&](const TimedPoint& p) { return vec::dot(vec::sub(p.ground, c.ground), across); };

  Vec3 crossing[2];
  for (int s = 0; s < 2; ++s) {
    const std::vector<TimedLine>& pieces = s == 0 ? umbra.north : umbra.south;
    const LimitSide side = s == 0 ? LimitSide::North : LimitSide::South;
    double best = -1;
    // The segment from point i - 1 to i; true when the plane crosses it.
    auto tryCrossing = [&](const TimedLine& line, std::size_t i) {
      TimedPoint a = line[i - 1], b = line[i];
      double ga = offset(a), gb = offset(b);
      if ((ga > 0) == (gb > 0)) return false;
      TimedPoint x = std::fabs(ga) < std::fabs(gb) ? a : b;
      for (int k = 0; k < WIDTH_REFINE_STEPS && ga != gb; ++k) {
        const double t = a.time + (b.time - a.time) * ga / (ga - gb);
        TimedPoint m;
        if (!LIMIT_POINT_AT(prog, ShadowCone::Umbra, side, t, m)) break;
        x = m;
        const double gm = offset(m);
        if (gm == 0) break;
        if ((gm > 0) == (ga > 0)) {
          a = m;
          ga = gm;
        } else {
          b = m;
          gb = gm;
        }
      }
      const double d = vec::length(vec::sub(x.ground, c.ground));
      if (best < 0 || d < best) {
        best = d;
        crossing[s] = x.ground;
      }
      return true;
    };
    // From the limit's point of the instant outward in time, the first
    // crossing each way, within the search span.
    const double span = WIDTH_SEARCH_S / SECONDS_PER_CENTURY;
    for (const TimedLine& line : pieces) {
      if (line.size() < 2) continue;
      const auto at = std::lower_bound(line.begin(), line.end(), T,
                                       [](const TimedPoint& p, double t) { return p.time < t; });
      const std::size_t i0 =
          std::clamp<std::size_t>(static_cast<std::size_t>(at - line.begin()), 1, line.size() - 1);
      for (std::size_t i = i0; i < line.size() && line[i - 1].time - T <= span; ++i)
        if (tryCrossing(line, i)) break;
      for (std::size_t i = i0 - 1; i >= 1 && T - line[i].time <= span; --i)
        if (tryCrossing(line, i)) break;
    }
    if (best < 0) return -1;
  }
  return vec::length(vec::sub(crossing[0], crossing[1]));
}

namespace {

Vec3 onSphere(const GeoPoint& g) {
  const double c = COS_DEG(g.latitude);
  return vec::make(EARTH_RADIUS_KM * c * COS_DEG(g.longitude),
                   EARTH_RADIUS_KM * c * SIN_DEG(g.longitude),
                   EARTH_RADIUS_KM * SIN_DEG(g.latitude));
}

}  // namespace

double RING_WIDTH_AT(Engine& prog, const std::vector<std::vector<GeoPoint>>& rings, double T) {
  TimedPoint c, before, after;
  if (!CENTRAL_POINT_AT(prog, T, c)) return -1;
  const double h = WIDTH_PROBE_S / SECONDS_PER_CENTURY;
  if (!CENTRAL_POINT_AT(prog, T - h, before)) before = c;
  if (!CENTRAL_POINT_AT(prog, T + h, after)) after = c;
  const Vec3 centre = onSphere(c.point);
  const Vec3 up = vec::divide(centre, vec::length(centre));
  const Vec3 course = vec::sub(onSphere(after.point), onSphere(before.point));
  Vec3 along = vec::sub(course, vec::scale(up, vec::dot(course, up)));
  const double len = vec::length(along);
  if (!(len > 0)) return -1;
  along = vec::divide(along, len);
  const Vec3 side = vec::cross(up, along);
  // The crossings of the plane with the ring by their offset to the side.
  std::vector<double> offsets;
  for (const std::vector<GeoPoint>& ring : rings)
    for (std::size_t i = 1; i < ring.size(); ++i) {
      const Vec3 a = onSphere(ring[i - 1]), b = onSphere(ring[i]);
      const double ga = vec::dot(vec::sub(a, centre), along),
                   gb = vec::dot(vec::sub(b, centre), along);
      if ((ga > 0) == (gb > 0) || ga == gb) continue;
      const Vec3 x = vec::add(a, vec::scale(vec::sub(b, a), ga / (ga - gb)));
      const Vec3 off = vec::sub(x, centre);
      // Only the near side of the Earth.
      if (vec::dot(x, up) <= 0) continue;
      offsets.push_back(vec::dot(off, side));
    }
  // The nearest crossing on either side; where the central point lies on
  // the band's edge (its exact ends on the rim), the nearest two.
  std::sort(offsets.begin(), offsets.end());
  const auto above = std::upper_bound(offsets.begin(), offsets.end(), 0.0);
  if (offsets.size() < 2) return -1;
  if (above == offsets.begin()) return offsets[1] - offsets[0];
  if (above == offsets.end()) return offsets[offsets.size() - 1] - offsets[offsets.size() - 2];
  return *above - *(above - 1);
}

EclipseMapLines ECLIPSE_MAP_LINES(Engine& prog, int intervalSeconds) {
  EclipseMapLines out;
  if (intervalSeconds < 1 || prog.search.syzygyKind != EclipseKind::Solar) return out;
  const double step = intervalSeconds / SECONDS_PER_CENTURY;
  const double origin =
      static_cast<double>(roundHalfEven(prog.circ.maxTime * MINUTES_PER_CENTURY)) /
      MINUTES_PER_CENTURY;
  const double t0 = prog.circ.maxTime;

  // The central line's exact ends.
  auto central = [&](double T) { return frameAt(prog, T).axisDistance <= EARTH_RADIUS_KM; };
  if (central(t0)) {
    const double b = boundaryFrom(prog, t0, -step, central);
    const double e = boundaryFrom(prog, t0, step, central);
    TimedPoint pb, pe;
    if (CENTRAL_POINT_AT(prog, b, pb) && CENTRAL_POINT_AT(prog, e, pe)) {
      out.central.valid = true;
      out.central.begin = pb;
      out.central.end = pe;
    }
  }

  // The umbra: limits and band.
  const Touch umbra = touchSpan(prog, 0, t0, step);
  if (umbra.valid) {
    out.umbraOnEarth = true;
    out.umbraFirst = umbra.first;
    out.umbraLast = umbra.last;
    const std::vector<LimitsAt> at = limitsOverSpan(
        prog, 0, gridTimes(origin, step, umbra.first, umbra.last), CAP_SUBSTEPS,
        [](const LimitsAt& l) { return !limitOnEarth(l, 0) || !limitOnEarth(l, 1); });
    out.umbra = limitLines(prog, 0, at);
    // A band only where the axis meets the Earth: a non-central umbra
    // grazes the rim, and its limit alone is drawn.
    if (out.central.valid) {
      // The rim crossings meet where the edge touches the rim from inside:
      // those instants exactly, and the crossings between them and the
      // limits' ends closer together toward the touch.
      std::vector<double> touches;
      for (std::size_t i = 1; i < at.size(); ++i) {
        if (at[i].rim[0].exists == at[i - 1].rim[0].exists) continue;
        const bool before = at[i - 1].rim[0].exists;
        touches.push_back(bisectTime(before ? at[i - 1].time : at[i].time,
                                     before ? at[i].time : at[i - 1].time,
                                     [&](double T) { return limitsAt(prog, 0, T).rim[0].exists; }));
      }
      std::vector<double> extra = touches;
      for (int s = 0; s < 2; ++s) {
        double first = 0, last = 0;
        const std::vector<TimedLine>& lines = s == 0 ? out.umbra.north : out.umbra.south;
        if (lines.empty()) continue;
        first = lines.front().front().time;
        last = lines.back().back().time;
        for (double touch : touches) {
          const double end = touch < t0 ? first : last;
          if ((touch < t0) != (end < touch)) continue;
          for (double a : END_APPROACH_TIMES(touch, end)) extra.push_back(a);
          extra.push_back(end);
        }
      }
      std::vector<LimitsAt> withTouches = at;
      for (double t : extra) withTouches.push_back(limitsAt(prog, 0, t));
      std::sort(withTouches.begin(), withTouches.end(),
                [](const LimitsAt& a, const LimitsAt& b) { return a.time < b.time; });
      // Where the edge's crossings of the rim run fast, more instants, so
      // that the band's ends follow them closely.
      std::vector<double> finer;
      for (std::size_t i = 1; i < withTouches.size(); ++i) {
        for (int s = 0; s < 2; ++s) {
          const LimitsAt &a = withTouches[i - 1], &b = withTouches[i];
          if (!a.rim[s].exists || !b.rim[s].exists) continue;
          TimedPoint pa, pb;
          pa.time = a.time;
          pa.point = OUTLINE_POINT(a.rim[s].p, a.frame.sidereal);
          pb.time = b.time;
          pb.point = OUTLINE_POINT(b.rim[s].p, b.frame.sidereal);
          const LinePointAt crossing = [&](double T, TimedPoint& p) {
            const LimitsAt l = limitsAt(prog, 0, T);
            if (!l.rim[s].exists) return false;
            p.time = T;
            p.point = OUTLINE_POINT(l.rim[s].p, l.frame.sidereal);
            return true;
          };
          for (double t : LINE_STEP_TIMES(pa, pb, crossing)) finer.push_back(t);
        }
      }
      for (double t : finer) withTouches.push_back(limitsAt(prog, 0, t));
      std::sort(withTouches.begin(), withTouches.end(),
                [](const LimitsAt& a, const LimitsAt& b) { return a.time < b.time; });
      std::vector<std::vector<GeoPoint>> parts = bandRing(withTouches, out.umbra, t0);
      if (!parts.empty()) {
        out.pathRing = std::move(parts.front());
        out.pathLobes.assign(std::make_move_iterator(parts.begin() + 1),
                             std::make_move_iterator(parts.end()));
      }
    }
  }

  // The penumbra: limits and the curves on the horizon.
  const Touch penumbra = touchSpan(prog, 1, t0, step);
  if (penumbra.valid) {
    const std::vector<double> times = gridTimes(origin, step, penumbra.first, penumbra.last);
    const std::vector<LimitsAt> at =
        limitsOverSpan(prog, 1, times, 1, [](const LimitsAt&) { return false; });
    out.penumbra = limitLines(prog, 1, at);
    out.riseSet = riseSetCurves(prog, times);
  }
  return out;
}

}  // namespace umbrax
