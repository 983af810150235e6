// The projection of geographic points into the map area: a plate carrée
// world map, or a globe shown as two orthographic discs (the hemisphere
// around the chosen centre on the left, its far side on the right). Every
// drawing on the Earth goes through PROJECT inside the map viewport, which
// ENTER_MAP_VIEWPORT and LEAVE_MAP_VIEWPORT set and take down again.
//
// Longitudes are west-positive (-180..180), latitudes north-positive, both
// in degrees. Pixels are relative to the map viewport's top-left corner and
// are rounded to the nearest integer, halves to even.
#pragma once

#include <cstdint>

#include "graphics/program.h"

namespace umbrax {

// The frame origin of the map and the scale asked for at start-up.
constexpr int MAP_FRAME_X = 50;
constexpr int MAP_FRAME_Y = 20;
constexpr double MAP_REQUESTED_SCALE = 1.5;  // pixels per degree

// Globe radius in projection units (a degree on the map is one unit).
constexpr double GLOBE_RADIUS = 90.0;

// Kilometres per degree for KM_TO_PIXELS.
constexpr double KM_PER_DEGREE = 111.0;

// A viewport-relative pixel position.
struct MapPoint {
  int16_t x = 0;
  int16_t y = 0;
};

// Takes nothing but the screen size; sets the map viewport and the scale
// (pixelsPerDegree) in prog.map. Notes: on 640×480 this gives (51, 21)–
// (591, 291) at 1.5 pixels per degree; the scale shrinks only if the map
// would not fit.
void LAYOUT_MAP_VIEW(Program& prog);

// Takes a longitude (west-positive) and latitude in degrees; returns the
// viewport-relative pixel in the current mode. Notes: in globe mode every
// point lands on the front disc (visible side, limb included) or on the
// back disc; the globe coefficients must belong to the current centre.
MapPoint PROJECT(const Program& prog, double longitude, double latitude);

// Takes a screen pixel (absolute, as a click gives it); returns true with
// the longitude (west-positive) and latitude of the point of the map or the
// globe shown there (PROJECT's inverse, to within a pixel), false when the
// pixel is outside the map viewport or, in globe mode, outside both discs.
bool UNPROJECT(const Program& prog, int screenX, int screenY, double& longitude, double& latitude);

// Takes a longitude (west-positive); returns the map column. Notes: the
// map-mode formula alone, whatever the mode; +180 is column 0.
int16_t MAP_X(const Program& prog, double longitude);

// Takes a latitude; returns the map row. Notes: +90 is row 0.
int16_t MAP_Y(const Program& prog, double latitude);

// Takes a distance on the Earth in km; returns it in pixels at 111 km per
// degree, the same on the map and the globe.
int16_t KM_TO_PIXELS(const Program& prog, double km);

// The seam between the globe's two discs, in viewport columns (270 at the
// start-up scale of 1.5): lines that cross it are not drawn.
int GLOBE_SEAM_X(const Program& prog);

// Takes the globe centre in prog.map; recomputes globeCoefficients
// (sin λc, sin φc, cos λc, cos φc and their four products).
void SET_GLOBE_COEFFICIENTS(Program& prog);

// Saves the drawing colour and the viewport (one level, no nesting), then
// sets the map viewport with clipping on.
void ENTER_MAP_VIEWPORT(Program& prog);

// Puts back the viewport (with its clip flag) and the colour saved last.
void LEAVE_MAP_VIEWPORT(Program& prog);

// Takes steps of -30, 0 or +30 degrees for the centre longitude and
// latitude; turns the globe, wrapping each value into -180..180 (both ends
// kept). Notes: the caller redraws the map afterwards.
void ROTATE_GLOBE(Program& prog, int longitudeStep, int latitudeStep);

// Switches between the world map and the globe; the caller redraws.
void TOGGLE_PROJECTION(Program& prog);

}  // namespace umbrax
