// The coarse world outline and the seeds of its land fill, as constant
// tables of whole-degree pairs (longitude west-positive, latitude). Made by
// tools/coastgen from Natural Earth's public-domain land polygons.
#pragma once

#include <cstdint>
#include <span>

namespace umbrax {

// One point of the outline or one fill seed, whole degrees.
struct GeoPair {
  int16_t longitude;  // west-positive, -180..180
  int16_t latitude;   // -85..84
};

// Polylines separated by (0, 0) pairs, which lift the pen; the table starts
// with one. Every land area is a closed ring (last point = first point); a
// ring crossing the ±180 meridian does so as the consecutive pairs
// (±180, φ) → (∓180, φ), which the map never draws. Antarctica runs from
// (180, -85) eastwards around the pole to (-180, -85).
extern const std::span<const GeoPair> coastlineTable;

// Seeds of the land fill: on the map and on either disc of the globe, every
// land area the outline encloses holds one of them, well inside it and off
// its coast.
extern const std::span<const GeoPair> landFillPoints;

}  // namespace umbrax
