// The background every eclipse is drawn on: the world map or the globe
// with sea, coasts, filled land, the grid and its labels, saved in the two
// picture halves of MapView; and the mark of the observing place or region
// with the observer point the local and regional computations read.
#pragma once

#include <cstdint>

#include "graphics/program.h"

namespace umbrax {

// The grid step and colours every call in the program passes.
constexpr uint16_t WORLD_MAP_GRID_STEP = 15;

// The default observing place, marked by a dot on every fresh picture.
constexpr double DEFAULT_PLACE_LONGITUDE = -13.8;  // west-positive
constexpr double DEFAULT_PLACE_LATITUDE = 47.92;

// Takes the grid step in degrees (0: no grid and, on the globe, no letters)
// and the colours of frame, sea, coast, land, grid and labels; draws the
// whole map or globe (by prog.map.mode) and saves it in prog.map's picture
// halves. Notes: expects the whole screen as viewport and leaves viewport
// and drawing colour as they were; the fill ends solid black. With land
// colour equal to sea colour the land is not filled.
void DRAW_WORLD_MAP(Program& prog, uint16_t gridStep, uint8_t frameColour, uint8_t seaColour,
                    uint8_t coastColour, uint8_t landColour, uint8_t gridColour,
                    uint8_t labelColour);

// Takes whether to put the saved picture back first (wiping courses and
// markers); limits and sorts the place and region, sets the observer point
// by the filter's visibility and marks the place (a circle) or the region
// (a rectangle on the map, a dotted box on the globe) in light green.
// Notes: expects the whole screen as viewport.
void REFRESH_MAP(Program& prog, bool restorePicture);

}  // namespace umbrax
