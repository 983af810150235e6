// The path of one eclipse as umbrax-path writes it: the central line
// (solar) or the track of the sub-lunar point (lunar), the point of greatest
// eclipse, the penumbra's outlines (solar) and the contact curves (lunar),
// collected from the engine standing on the eclipse, and the features the
// map formats draw from them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "eclipse/engine.h"
#include "eclipse/path_limits.h"
#include "eclipse/paths.h"
#include "tool/tool_text.h"

namespace umbrax::tool {

struct TrackPoint {
  double time = 0;
  GeoPoint point;  // west-positive
  bool hasPoint = false;
  EclipseType type = EclipseType::None;
  double areaPercent = 0, pathWidth = 0, duration = 0;
  // Solar central line: a point that is not a row of the table (the exact
  // beginning or end of the line, or a point put between rows where the
  // line runs fast), the umbra's limits at the instant where they are on
  // the Earth, and the band's width on the ground (negative: not measured).
  bool exactEnd = false;
  bool hasNorth = false, hasSouth = false;
  GeoPoint north, south;  // west-positive
  double groundWidth = -1;
};

// A line cut where it crosses ±180°: pieces of [east longitude, latitude].
using Piece = std::vector<std::pair<double, double>>;
// A polygon's exterior ring in the same terms, closed, counterclockwise.
using Ring = Piece;

struct Outline {
  double time = 0;
  std::vector<GeoPoint> ring;
};

struct ContactCurve {
  double time = 0;
  ContactPhase phase = ContactPhase::Begin;
  EclipseType type = EclipseType::None;
  std::vector<GeoPoint> points;
};

// Everything written about the eclipse.
struct PathData {
  bool solar = true;
  EclipseType maxType = EclipseType::None;
  double maxTime = 0;
  double deltaT = 0;
  ContactRecord greatest;
  std::vector<ContactRecord> contacts;
  std::vector<TrackPoint> track;  // central line rows, or the sub-lunar track
  std::vector<Outline> outlines;
  std::vector<ContactCurve> curves;
  int interval = 0;
  int outlineMinutes = 0;
  // Solar: the limits, the band, the curves on the horizon; the band's
  // width on the ground at greatest eclipse (negative: not measured).
  EclipseMapLines map;
  double groundWidthAtGreatest = -1;
};

struct Feature {
  std::string name;   // "central_line", "greatest_eclipse", ...
  std::string style;  // KML style
  std::vector<Piece> lines;
  std::vector<Ring> polygons;  // a Polygon or MultiPolygon when not empty
  bool isPoint = false;
  double pointLon = 0, pointLat = 0;  // east
  double time = 0;                    // TimeStamp (or the start of TimeSpan)
  double endTime = 0;                 // > time: a TimeSpan
  Json properties;
};

// Takes the engine standing on an accepted eclipse (its contacts walked),
// the step of the central line or sub-lunar track (s) and of the outlines
// (minutes, 0: none); returns the path: for a solar eclipse also the
// limits, the band and the curves on the horizon (ECLIPSE_MAP_LINES), the
// central line's exact ends, points between its rows where it runs fast
// (LINE_STEP_TIMES) and the ground width at each point. The
// engine's circumstances are left at the last instant computed.
PathData collectPath(Engine& prog, int interval, int outlineMinutes);

// "begin", "greatest", "end".
std::string phaseWord(ContactPhase p);

// The eclipse's summary, shared by the features that carry it.
Json summary(const PathData& d);

// The features of the path in both map formats' terms: the line, the point
// of greatest eclipse, the umbra's limits and band, the penumbra's limits,
// the curves on the horizon, the outlines (polygons), the contact curves.
// Where the central line is cut at ±180°, the seam points get their
// values by linear interpolation (the type of the nearer row), so that
// every coordinate has its entry in each property array.
std::vector<Feature> features(const PathData& d);

}  // namespace umbrax::tool
