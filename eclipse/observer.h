// The observing place and region as the computations take them: limited
// and sorted, and the observer point that the local and regional
// computations and the zone time read. The map refresh calls both.
#pragma once

#include "eclipse/engine.h"

namespace umbrax {

// Limits the place and the region of prog in place: longitudes to ±180,
// latitudes with |φ| >= 90 to ±89.9999, zones to ±12 hours (keeping the
// sign; 0 stays 0); then sorts the region's corners so that longitudeFrom
// >= longitudeTo (the western edge first, west-positive) and latitudeFrom
// >= latitudeTo (the northern edge first).
void NORMALISE_PLACE_AND_REGION(Engine& prog);

// Sets circ.observerLongitude/Latitude/Zone by the filter's visibility:
// global (0, 0, 0); place: its longitude, latitude and zone; region: the
// centre of its box and its zone.
void SET_OBSERVER_POINT(Engine& prog);

}  // namespace umbrax
