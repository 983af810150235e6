#include "graphics/world_map.h"

#include <cstdlib>
#include <string>

#include "eclipse/observer.h"
#include "graphics/coastline_data.h"
#include "graphics/map_view.h"
#include "lang/lang.h"
#include "platform/numtext.h"
#include "platform/platform.h"

namespace umbrax {

namespace {

// Longitude jumps larger than this between neighbouring outline pairs are
// the ±180 crossings, which the map does not draw.
constexpr int MAP_JUMP_DEGREES = 100;

// Globe grid: a jump of more than this many pixels between two points of a
// great circle is its passage from one disc to the other.
constexpr int GLOBE_GRID_JUMP = 3;

// Letters on the globe: text, the point they belong to, their colour and
// the shift of the text's top-left corner from the projected point.
struct GlobeLetter {
  const char* text;
  bool atCentreLongitude;
  double longitude, latitude;
  uint8_t colour;
  int dx, dy;
};
// Columns: text, at centre longitude, longitude (degrees west), latitude
// (degrees), colour, shift x and y (pixels).
constexpr GlobeLetter GLOBE_LETTERS[] = {
    {"N", true, 0, 89.9, RED, -6, 1},   {"S", true, 0, -89.9, RED, 1, -7},
    {"W", false, 89.9, 0, RED, 1, 1},   {"O", false, -89.9, 0, RED, -7, 1},
    {"0", false, 0, 0, YELLOW, -2, -3}, {"180", false, 180, 0, YELLOW, -6, -3},
};

// The text of a globe letter: the compass letters (written "N", "S", "W",
// "O" in the table) in the marks of the language, the degrees as they are.
std::string_view globeLetterText(const GlobeLetter& letter) {
  const std::string_view t = letter.text;
  if (t == "N") return MSG_TEXT(Msg::MarkNorth);
  if (t == "S") return MSG_TEXT(Msg::MarkSouth);
  if (t == "W") return MSG_TEXT(Msg::MarkWest);
  if (t == "O") return MSG_TEXT(Msg::MarkEast);
  return t;
}

// Size of the globe's great-circle walks: the counter runs 90, 89, …, -270.
constexpr int GREAT_CIRCLE_FIRST = 90;
constexpr int GREAT_CIRCLE_LAST = -270;

// Step of the dotted region box on the globe, degrees.
constexpr double REGION_DOT_STEP = 0.4;

// Radius of the place circle, pixels.
constexpr int PLACE_CIRCLE_RADIUS = 2;

int middleRow(const MapView& m) {
  return m.top + (m.bottom - m.top) / 2;
}

// Draws the two disc outlines around the centre and its antipode.
void drawDiscOutlines(Program& prog) {
  Surface& s = prog.platform->surface;
  const MapView& m = prog.map;
  const int radius = (m.bottom - m.top) / 2;
  const MapPoint front = PROJECT(prog, m.centreLongitude, m.centreLatitude);
  const MapPoint back = PROJECT(prog, m.centreLongitude + 180.0, -m.centreLatitude);
  gfxCircle(s, front.x, front.y, radius);
  gfxCircle(s, back.x, back.y, radius);
}

// Sea on the globe: both discs outlined in the coast colour and filled.
void drawGlobeDiscs(Program& prog, uint8_t seaColour, uint8_t coastColour) {
  Surface& s = prog.platform->surface;
  const MapView& m = prog.map;
  const int radius = (m.bottom - m.top) / 2;
  gfxSetFill(s, FillStyle::Solid, seaColour);
  for (const MapPoint c : {PROJECT(prog, m.centreLongitude, m.centreLatitude),
                           PROJECT(prog, m.centreLongitude + 180.0, -m.centreLatitude)}) {
    gfxCircle(s, c.x, c.y, radius);
    gfxFloodFill(s, c.x, c.y, coastColour);
  }
}

// The outline, pair by pair: a (0, 0) pair lifts the pen, and so does a
// step across the ±180 meridian (map) or across the seam between the
// discs (globe).
void drawCoastlines(Program& prog) {
  Surface& s = prog.platform->surface;
  const bool globe = prog.map.mode == Globe;
  const int seam = GLOBE_SEAM_X(prog);
  bool penDown = false;
  int previousLongitude = 0;
  for (const GeoPair& pair : coastlineTable) {
    if (pair.longitude == 0 && pair.latitude == 0) {
      penDown = false;
      previousLongitude = 0;
      continue;
    }
    const MapPoint p = PROJECT(prog, pair.longitude, pair.latitude);
    if (globe) {
      if ((p.x - seam) * (gfxGetX(s) - seam) < 0) penDown = false;
    } else if (std::abs(pair.longitude - previousLongitude) > MAP_JUMP_DEGREES) {
      penDown = false;
    }
    if (penDown)
      gfxLineTo(s, p.x, p.y);
    else
      gfxMoveTo(s, p.x, p.y);
    penDown = true;
    previousLongitude = pair.longitude;
  }
}

void fillLand(Program& prog, uint8_t landColour, uint8_t coastColour) {
  Surface& s = prog.platform->surface;
  gfxSetFill(s, FillStyle::Solid, landColour);
  for (const GeoPair& seed : landFillPoints) {
    const MapPoint p = PROJECT(prog, seed.longitude, seed.latitude);
    gfxFloodFill(s, p.x, p.y, coastColour);
  }
}

// Writes a grid label in the label colour, then returns to the grid colour.
void gridLabel(Surface& s, int x, int y, const std::string& text, uint8_t labelColour,
               uint8_t gridColour) {
  gfxSetColour(s, labelColour);
  gfxText(s, x, y, text);
  gfxSetColour(s, gridColour);
}

void drawMapGrid(Program& prog, int step, uint8_t gridColour, uint8_t labelColour) {
  Surface& s = prog.platform->surface;
  gfxSetColour(s, gridColour);
  const int top = MAP_Y(prog, 90), bottom = MAP_Y(prog, -90);
  const int west = MAP_X(prog, 180), east = MAP_X(prog, -180);

  const int n = (360 / step) / 2;
  gfxLine(s, MAP_X(prog, 0) + 1, top, MAP_X(prog, 0) + 1, bottom);
  for (int k = n; k >= -n; --k) {
    const int lambda = step * k;
    const int x = MAP_X(prog, lambda);
    gfxLine(s, x, top, x, bottom);
    if (std::abs(k) != n && lambda % 30 == 0) {
      const std::string text = intToText(-lambda);
      gridLabel(s, x + 3 - 5 * static_cast<int>(text.size()), bottom - 7, text, labelColour,
                gridColour);
    }
  }

  const int m = (180 / step) / 2;
  gfxLine(s, west, MAP_Y(prog, 0) + 1, east, MAP_Y(prog, 0) + 1);
  for (int k = m; k >= -m; --k) {
    const int phi = step * k;
    const int y = MAP_Y(prog, phi);
    gfxLine(s, west, y, east, y);
    if (std::abs(k) != m && phi % 30 == 0)
      gridLabel(s, east - 23, y - 4, intToText(phi, 3), labelColour, gridColour);
  }
}

// One great circle of the globe grid, point by point; a jump of more than
// a few pixels (from one disc to the other) moves instead of drawing.
template <typename PointAt>
void drawGreatCircle(Program& prog, PointAt pointAt) {
  Surface& s = prog.platform->surface;
  for (int c = GREAT_CIRCLE_FIRST; c >= GREAT_CIRCLE_LAST; --c) {
    const MapPoint p = pointAt(c);
    if (c == GREAT_CIRCLE_FIRST || std::abs(p.x - gfxGetX(s)) > GLOBE_GRID_JUMP)
      gfxMoveTo(s, p.x, p.y);
    else
      gfxLineTo(s, p.x, p.y);
  }
}

void drawGlobeGrid(Program& prog, uint8_t gridColour) {
  Surface& s = prog.platform->surface;
  gfxSetColour(s, gridColour);
  drawGreatCircle(prog, [&](int c) { return PROJECT(prog, 0, c); });
  drawGreatCircle(prog, [&](int c) { return PROJECT(prog, 90, c); });
  drawGreatCircle(prog, [&](int c) { return PROJECT(prog, c, 0); });
  for (const GlobeLetter& letter : GLOBE_LETTERS) {
    const double longitude = letter.atCentreLongitude ? prog.map.centreLongitude : letter.longitude;
    const MapPoint p = PROJECT(prog, longitude, letter.latitude);
    gfxSetColour(s, letter.colour);
    gfxText(s, p.x + letter.dx, p.y + letter.dy, globeLetterText(letter));
  }
}

}  // namespace

void DRAW_WORLD_MAP(Program& prog, uint16_t gridStep, uint8_t frameColour, uint8_t seaColour,
                    uint8_t coastColour, uint8_t landColour, uint8_t gridColour,
                    uint8_t labelColour) {
  Surface& s = prog.platform->surface;
  MapView& m = prog.map;
  const bool globe = m.mode == Globe;
  const int savedTextSize = s.textSize;

  ENTER_MAP_VIEWPORT(prog);
  gfxSetViewport(s, 0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, true);
  gfxSetColour(s, frameColour);
  if (globe) SET_GLOBE_COEFFICIENTS(prog);

  gfxSetFill(s, FillStyle::Solid, globe ? uint8_t{BLACK} : seaColour);
  gfxBarOutlined(s, m.left - 1, m.top - 1, m.right + 1, m.bottom + 1);

  gfxSetViewport(s, m.left, m.top, m.right, m.bottom, true);
  gfxSetColour(s, coastColour);
  if (globe) drawGlobeDiscs(prog, seaColour, coastColour);
  drawCoastlines(prog);
  if (landColour != seaColour) fillLand(prog, landColour, coastColour);

  if (gridStep > 0) {
    gfxSetTextSize(s, 1);
    if (globe)
      drawGlobeGrid(prog, gridColour);
    else
      drawMapGrid(prog, gridStep, gridColour, labelColour);
  }
  if (globe) {
    gfxSetColour(s, frameColour);
    drawDiscOutlines(prog);
  }
  gfxSetColour(s, YELLOW);
  const MapPoint home = PROJECT(prog, DEFAULT_PLACE_LONGITUDE, DEFAULT_PLACE_LATITUDE);
  gfxCircle(s, home.x, home.y, KM_TO_PIXELS(prog, 0));

  gfxSetFill(s, FillStyle::Solid, BLACK);
  gfxSetTextSize(s, savedTextSize);
  LEAVE_MAP_VIEWPORT(prog);
  const int middle = middleRow(m);
  gfxSaveImage(s, m.left, m.top, m.right, middle, m.upperPicture);
  gfxSaveImage(s, m.left, middle, m.right, m.bottom, m.lowerPicture);
}

void REFRESH_MAP(Program& prog, bool restorePicture) {
  Surface& s = prog.platform->surface;
  const MapView& m = prog.map;
  if (restorePicture) {
    gfxRestoreImage(s, m.left, m.top, m.upperPicture);
    gfxRestoreImage(s, m.left, middleRow(m), m.lowerPicture);
  }
  NORMALISE_PLACE_AND_REGION(prog.engine);
  SET_OBSERVER_POINT(prog.engine);
  const Visibility visibility = prog.engine.filter.visibility;
  if (visibility != Visibility::Place && visibility != Visibility::Region) return;

  ENTER_MAP_VIEWPORT(prog);
  gfxSetColour(s, LIGHTGREEN);
  const Place& place = prog.engine.place;
  const Region& r = prog.engine.region;
  if (visibility == Visibility::Place) {
    const MapPoint p = PROJECT(prog, place.longitude, place.latitude);
    gfxCircle(s, p.x, p.y, PLACE_CIRCLE_RADIUS);
  } else if (m.mode != Globe) {
    gfxRectangle(s, MAP_X(prog, r.longitudeFrom), MAP_Y(prog, r.latitudeFrom),
                 MAP_X(prog, r.longitudeTo), MAP_Y(prog, r.latitudeTo));
  } else {
    auto dot = [&](double longitude, double latitude) {
      const MapPoint p = PROJECT(prog, longitude, latitude);
      gfxPutPixel(s, p.x, p.y, LIGHTGREEN);
    };
    double lambda = r.longitudeFrom;
    do {
      dot(lambda, r.latitudeFrom);
      dot(lambda, r.latitudeTo);
      lambda -= REGION_DOT_STEP;
    } while (lambda >= r.longitudeTo);
    double phi = r.latitudeFrom;
    do {
      dot(r.longitudeFrom, phi);
      dot(r.longitudeTo, phi);
      phi -= REGION_DOT_STEP;
    } while (phi >= r.latitudeTo);
  }
  LEAVE_MAP_VIEWPORT(prog);
}

}  // namespace umbrax
