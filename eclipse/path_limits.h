// The lines of a solar eclipse's map on the Earth's surface, from the
// program's own shadow geometry (SHADOW_GEOMETRY and the fitted series of
// the eclipse): the northern and southern limits of the umbra and of the
// penumbra, the band of the central eclipse between the umbra's limits as
// one closed ring, the exact beginning and end of the central line, the
// band's width on the ground across the central line, and the curves on
// which the eclipse begins, is greatest or ends with the Sun on the horizon.
//
// The geometry is that of ECLIPSE_AT: a space stretched by 1/k along z in
// which the Earth is a sphere of radius R_E, the umbra and penumbra cones of
// the Moon in it, points squeezed back and given a geodetic latitude by
// OUTLINE_POINT. A limit at one instant is the point of the shadow's edge
// on the Earth at which a place fixed on the turning Earth neither enters
// nor leaves the shadow (the edge's envelope): there the time derivative of
// the place's squared distance from the axis less the squared cone radius
// is zero.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "eclipse/engine.h"
#include "eclipse/paths.h"

namespace umbrax {

enum class ShadowCone : uint8_t { Umbra, Penumbra };
enum class LimitSide : uint8_t { North, South };

// One point of a line on the ground at its instant.
struct TimedPoint {
  double time = 0;  // UT centuries
  GeoPoint point;   // west-positive longitude, geodetic latitude, degrees
  Vec3 ground;      // km, Earth-fixed (x to longitude 0, z to the north pole), on the ellipsoid
};

// A line in pieces: a new piece where the line leaves the Earth and comes
// back. Each piece in time order.
using TimedLine = std::vector<TimedPoint>;

// The northern and southern limit of one cone.
struct LimitLines {
  std::vector<TimedLine> north, south;
};

// A curve on which the eclipse begins (phase Begin), is greatest (Greatest)
// or ends (End) with the Sun on the horizon.
struct RiseSetCurve {
  ContactPhase phase = ContactPhase::Begin;
  std::vector<TimedLine> pieces;
};

// The exact ends of the central line: where the shadow's axis first and
// last touches the Earth.
struct CentralEnds {
  bool valid = false;
  TimedPoint begin, end;
};

// Everything the map of one solar eclipse shows besides the central line's
// rows and the penumbra's outlines.
struct EclipseMapLines {
  bool umbraOnEarth = false;             // the umbra or antumbra touches the Earth
  double umbraFirst = 0, umbraLast = 0;  // UT centuries: its first and last touch
  CentralEnds central;
  LimitLines umbra, penumbra;
  // The band the umbra sweeps over: the northern limit (or, where it is off
  // the Earth, the umbra's edge on the Earth's rim) forward in time, then
  // the southern likewise backward; closed (the first point repeated); a
  // side doubling back over itself cut at its crossing. With one limit on
  // the Earth: that limit, then the edge's crossings of the rim that bound
  // the band back to its start. Empty unless the eclipse is central.
  std::vector<GeoPoint> pathRing;
  // Where the limits of a hybrid eclipse cross (the umbra shrinking to a
  // point and growing again), the band's further parts, each a ring as
  // pathRing, that ring the largest.
  std::vector<std::vector<GeoPoint>> pathLobes;
  std::vector<RiseSetCurve> riseSet;
};

// Takes the engine standing on a solar eclipse (its fitted series, Delta-T
// and maxTime as the search leaves them) and the interval of the grid in
// seconds (the central line's grid: whole steps from the minute nearest
// greatest eclipse); returns the lines on that grid, each with its exact
// ends added. Leaves prog.shadow as the last evaluation left it.
// Notes: every search is bounded (grid steps within the fitted series,
// bisections of at most 60 halvings).
EclipseMapLines ECLIPSE_MAP_LINES(Engine& prog, int intervalSeconds);

// Takes the limit lines of the umbra and an instant T (UT centuries) of the
// central line; returns the band's width on the ground in km, measured in
// the plane through the central point at right angles to the central
// line's course, between the two limits; a negative value when a limit is
// not crossed there (off the Earth).
// Notes: each limit is searched from its point nearest T in time outward,
// up to an hour either way; the nearer of the first crossings counts.
double GROUND_WIDTH_AT(Engine& prog, const LimitLines& umbra, double T);

// Takes the band's rings (EclipseMapLines::pathRing and pathLobes) and an instant T of
// the central line; returns the band's width on the ground in km across the
// central line as GROUND_WIDTH_AT measures it, between the ring's nearest
// crossings of that plane on either side of the central point (where the
// band is closed along the Earth's rim or one limit is off the Earth); a
// negative value when the plane does not cross the ring on both sides.
// Notes: the ring's points taken on a sphere of the Earth's equatorial
// radius (the shape of the band, not its place, matters here).
double RING_WIDTH_AT(Engine& prog, const std::vector<std::vector<GeoPoint>>& rings, double T);

// Takes the instant of a line's exact end on the Earth's rim and the
// nearest instant of the grid on the line (UT centuries); returns the
// instants of the points put between them, in order from the end, closer
// together toward the end (where the line runs fast).
std::vector<double> END_APPROACH_TIMES(double end, double neighbour);

// Takes two points of a line on the map (west-positive longitude, latitude)
// and the line's point halfway between them in time; returns how far that
// point lies off the straight step between them on the map, in km (a degree
// of latitude 111.2 km, of longitude that times the cosine of the latitude).
double MAP_STEP_OFFSET_KM(const GeoPoint& a, const GeoPoint& b, const GeoPoint& middle);

// The point of a line at an instant (UT centuries); false where the line
// has none.
using LinePointAt = std::function<bool(double, TimedPoint&)>;

// Takes two neighbouring points of a line and its point at an instant;
// returns the instants to put between them, in time order, so that no step
// of the line on the map lies more than LINE_STEP_TOLERANCE_KM off the
// line's point halfway along it: a step is halved while it does (where the
// line runs fast, near the Earth's rim). Notes: at most
// LINE_STEP_MAX_HALVINGS halvings deep; none where the point halfway has
// no point.
std::vector<double> LINE_STEP_TIMES(const TimedPoint& a, const TimedPoint& b,
                                    const LinePointAt& pointAt);
constexpr double LINE_STEP_TOLERANCE_KM = 0.5;
constexpr int LINE_STEP_MAX_HALVINGS = 10;

// Takes a line and its point at an instant; returns the line with the
// points of LINE_STEP_TIMES put between each two neighbours.
TimedLine DENSIFIED_LINE(const TimedLine& line, const LinePointAt& pointAt);

// Takes a limit's cone and side and an instant; returns true and the point
// when that limit lies on the Earth at the instant.
bool LIMIT_POINT_AT(Engine& prog, ShadowCone cone, LimitSide side, double T, TimedPoint& out);

// Takes an instant (UT centuries); returns the central point (axis on the
// Earth) with its Earth-fixed vector; false when the axis misses the Earth.
bool CENTRAL_POINT_AT(Engine& prog, double T, TimedPoint& out);

}  // namespace umbrax
