// Lines and rings on the Earth cut where they cross the ±180° meridian, as
// map formats that take longitudes in [-180, 180] need them (RFC 7946,
// section 3.1.9): a line in pieces, each crossing placed on both edges; a
// ring in polygons, closed along the cut, and closed over the pole it goes
// round.
#pragma once

#include <cstddef>
#include <vector>

#include "eclipse/paths.h"

namespace umbrax {

// A point in east longitude [-180, 180] and latitude, degrees.
struct LonLat {
  double lon = 0;
  double lat = 0;
};

// Where a point of a cut line comes from: point `index` of the input, or,
// for a point placed on the cut, the fraction of the way from `index` to
// `index + 1`.
struct LineSource {
  std::size_t index = 0;
  double fraction = 0;
};

struct LinePiece {
  std::vector<LonLat> points;
  std::vector<LineSource> sources;  // one per point
};

// Takes points (west-positive GeoPoints); returns the line's pieces in east
// longitudes, a new piece where a step crosses the date line (a step of
// more than 180° in longitude), the crossing placed on both ±180° by linear
// interpolation. Pieces of one point are dropped.
std::vector<LinePiece> SPLIT_LINE_AT_DATE_LINE(const std::vector<GeoPoint>& points);

// One polygon's exterior ring, closed (first point repeated), counterclockwise.
using LonLatRing = std::vector<LonLat>;

// Takes a closed ring (west-positive GeoPoints) that does not cross itself;
// returns the polygons it is cut into at ±180°. A ring that goes once round
// a pole (its longitudes unwound gain ±360°) encloses the pole on the side
// of its mean latitude: its polygons run along that pole's latitude ±90.
std::vector<LonLatRing> SPLIT_RING_AT_DATE_LINE(const std::vector<GeoPoint>& ring);

}  // namespace umbrax
