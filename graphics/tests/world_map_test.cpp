// The world map and globe pictures: golden pictures of the map and three
// globe views, the grid and its labels pixel by pixel, land and sea at known
// places and at every view the globe can show, the ±180 and seam segments
// that must not be drawn, and the place and region markers of REFRESH_MAP
// with the observer point.
#include "graphics/world_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/coastline_data.h"
#include "graphics/coastline_geometry.h"
#include "graphics/map_view.h"
#include "map_test_support.h"
#include "platform/numtext.h"

namespace umbrax {
namespace {

using testing::MapFixture;

// --- Golden pictures ----------------------------------------------------------

struct ViewCase {
  // Serves as the golden picture's file stem in expectGolden and as the test-name suffix from the
  // name generators below, so it may hold only letters, digits and underscores.
  const char* name;
  ProjectionMode mode;
  int centreLongitude, centreLatitude;
};

// Lets gtest print a failing case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const ViewCase& c) {
  return os << c.name;
}

// Shared by WorldMapGolden, LandAndSea and RegionOrder. There is one map view and three globe
// views; latitude 120 looks over the north pole upside down.
constexpr ViewCase GOLDEN_VIEWS[] = {
    {"world_map", Map, 0, 0},
    {"globe_0_0", Globe, 0, 0},
    {"globe_m30_30", Globe, -30, 30},
    {"globe_0_120", Globe, 0, 120},
};

class WorldMapGolden : public MapFixture, public ::testing::WithParamInterface<ViewCase> {};

// Each run draws the standard picture on the fixture's fresh screen, then lets REFRESH_MAP add the
// marker for the default visibility before the whole screen is compared.
TEST_P(WorldMapGolden, MatchesThePicture) {
  const ViewCase& c = GetParam();
  drawStandard(c.mode, c.centreLongitude, c.centreLatitude);
  // With false the marker is drawn straight over the picture just made. With true the saved
  // picture is put back first, as RestoringThePictureWipesWhatWasDrawnSince shows.
  REFRESH_MAP(P(), false);
  expectGolden(c.name);
}

// Names instances after the view, e.g. Views/WorldMapGolden.MatchesThePicture/globe_0_120.
INSTANTIATE_TEST_SUITE_P(Views, WorldMapGolden, ::testing::ValuesIn(GOLDEN_VIEWS),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The map's grid, labels and frame -------------------------------------------

TEST_F(MapFixture, MapHas25MeridiansAnd13ParallelsWithPrimeMeridianAndEquatorDoubled) {
  drawStandard(Map);
  std::vector<int> columns, rows;
  for (int x = 0; x < mapWidth(); ++x) {
    int black = 0;
    for (int y = 0; y < mapHeight(); ++y) black += mapPixel(x, y) == BLACK;
    // A column counts as a meridian when at most 20 of its 271 pixels are not black. The slack
    // lets labels and the place pixel sit on a grid line without dropping it.
    if (black >= mapHeight() - 20) columns.push_back(x);
  }
  for (int y = 0; y < mapHeight(); ++y) {
    int black = 0;
    for (int x = 0; x < mapWidth(); ++x) black += mapPixel(x, y) == BLACK;
    // Rows are 541 pixels wide and may have up to 40 non-black pixels, which leaves room for the
    // latitude labels along the east edge.
    if (black >= mapWidth() - 40) rows.push_back(y);
  }
  std::vector<int> wantedColumns, wantedRows;
  // Longitude is west-positive, so counting k down from 12 gives ascending x: MAP_X(180) = 0 and
  // MAP_X(-180) = 540. MAP_X(165) = 22.5 rounds to the even 22.
  for (int k = 12; k >= -12; --k) {
    wantedColumns.push_back(MAP_X(P(), 15 * k));
    // The prime meridian is drawn a second time one pixel east, at 270 and 271. The equator
    // likewise lands on rows 135 and 136.
    if (k == 0) wantedColumns.push_back(MAP_X(P(), 0) + 1);
  }
  for (int k = 6; k >= -6; --k) {
    wantedRows.push_back(MAP_Y(P(), 15 * k));
    if (k == 0) wantedRows.push_back(MAP_Y(P(), 0) + 1);
  }
  EXPECT_EQ(columns, wantedColumns);
  EXPECT_EQ(rows, wantedRows);
  EXPECT_EQ(columns.size(), 26u);  // 25 meridians, the prime one twice
  EXPECT_EQ(rows.size(), 14u);     // 13 parallels, the equator twice
  EXPECT_EQ(columns.front(), 0);
  EXPECT_EQ(columns.back(), 540);
  EXPECT_EQ(rows.front(), 0);
  EXPECT_EQ(rows.back(), 270);
}

TEST_F(MapFixture, MapLabelsAreTheEastLongitudesAndLatitudesAtTheirPlaces) {
  drawStandard(Map);
  // The labels drawn alone on a blank screen, as the program places them.
  auto blank = std::make_unique<Surface>();
  // A scratch surface with the map's viewport takes the same viewport-relative coordinates as
  // mapPixel, so the two pictures line up pixel for pixel.
  gfxClearDevice(*blank);
  gfxSetViewport(*blank, P().map.left, P().map.top, P().map.right, P().map.bottom, true);
  gfxSetColour(*blank, YELLOW);
  std::vector<std::string> texts;
  // k runs 11 to -11, which leaves out ±180. Only multiples of 30 are labelled.
  for (int k = 11; k >= -11; --k) {
    const int lambda = 15 * k;
    if (lambda % 30 != 0) continue;
    // The label is the east longitude: west-positive λ = 150 is printed as "-150".
    const std::string text = intToText(-lambda);
    texts.push_back(text);
    // The right end of the text sits 3 pixels past the meridian, with 5 pixels per character. The
    // text stands 7 rows above the bottom parallel.
    gfxText(*blank, MAP_X(P(), lambda) + 3 - 5 * static_cast<int>(text.size()), MAP_Y(P(), -90) - 7,
            text);
  }
  for (int k = 5; k >= -5; --k) {
    const int phi = 15 * k;
    if (phi % 30 != 0) continue;
    // Latitudes are padded to three characters (" 60", "  0"). They are placed 23 pixels left of
    // MAP_X(-180) = 540, which is inside the map's east edge.
    texts.push_back(intToText(phi, 3));
    gfxText(*blank, MAP_X(P(), -180) - 23, MAP_Y(P(), phi) - 4, intToText(phi, 3));
  }
  const std::vector<std::string> wantedTexts = {"-150", "-120", "-90", "-60", "-30", "0",
                                                "30",   "60",   "90",  "120", "150", " 60",
                                                " 30",  "  0",  "-30", "-60"};
  EXPECT_EQ(texts, wantedTexts);
  // The default place is drawn as a single yellow pixel, so it belongs to the wanted set.
  const MapPoint home = PROJECT(P(), DEFAULT_PLACE_LONGITUDE, DEFAULT_PLACE_LATITUDE);
  int missing = 0, extra = 0;
  for (int y = 0; y < mapHeight(); ++y)
    for (int x = 0; x < mapWidth(); ++x) {
      const bool wanted = gfxGetPixel(*blank, x, y) == YELLOW || (x == home.x && y == home.y);
      const bool got = mapPixel(x, y) == YELLOW;
      // The bottom parallel is drawn after the longitude labels.
      if (wanted && !got && y != MAP_Y(P(), -90)) ++missing;
      // Any yellow pixel that is neither a label nor the place counts as extra.
      if (got && !wanted) ++extra;
    }
  EXPECT_EQ(missing, 0) << "label pixels not yellow";
  EXPECT_EQ(extra, 0) << "yellow pixels that are no label";
}

TEST_F(MapFixture, MapHasAWhiteFrameOnePixelOutsideTheViewport) {
  drawStandard(Map);
  const Surface& s = S();
  // Reads absolute screen coordinates, because the frame lies outside the map viewport.
  auto at = [&](int x, int y) { return s.pixels[y * SCREEN_WIDTH + x]; };
  // The viewport spans 51..591 × 21..291, so the frame runs along columns 50 and 592 and rows 20
  // and 292.
  for (int x = 50; x <= 592; ++x) {
    EXPECT_EQ(at(x, 20), WHITE) << x;
    EXPECT_EQ(at(x, 292), WHITE) << x;
  }
  for (int y = 20; y <= 292; ++y) {
    EXPECT_EQ(at(50, y), WHITE) << y;
    EXPECT_EQ(at(592, y), WHITE) << y;
  }
  // Columns 49 and 593 must stay black, which makes the frame exactly one pixel thick.
  EXPECT_EQ(at(49, 100), BLACK);
  EXPECT_EQ(at(593, 100), BLACK);
}

TEST_F(MapFixture, GridStepZeroDrawsNoGridAndNoGlobeLetters) {
  setView(Map);
  DRAW_WORLD_MAP(P(), 0, WHITE, BLUE, DARKGRAY, LIGHTGRAY, BLACK, YELLOW);
  int black = 0, yellow = 0;
  for (int y = 0; y < mapHeight(); ++y)
    for (int x = 0; x < mapWidth(); ++x) {
      black += mapPixel(x, y) == BLACK;
      yellow += mapPixel(x, y) == YELLOW;
    }
  // With grid step 0 no black is left inside the map area at all.
  EXPECT_EQ(black, 0);
  EXPECT_EQ(yellow, 1);  // the default place
  setView(Globe, 0, 0);
  DRAW_WORLD_MAP(P(), 0, WHITE, BLUE, DARKGRAY, LIGHTGRAY, BLACK, YELLOW);
  int red = 0;
  yellow = 0;
  for (int y = 0; y < mapHeight(); ++y)
    for (int x = 0; x < mapWidth(); ++x) {
      // The globe's limb letters are red, so no red pixel means no letters. A single yellow pixel
      // means the "0" and "180" labels are absent as well.
      red += mapPixel(x, y) == RED;
      yellow += mapPixel(x, y) == YELLOW;
    }
  EXPECT_EQ(red, 0);
  EXPECT_EQ(yellow, 1);
}

TEST_F(MapFixture, GlobeLettersSitAtTheirPoints) {
  drawStandard(Globe, 0, 0);
  // "W" at the west limb, "O" at the east limb, "N" and "S" at the poles,
  // "0" and "180" on the equator; each letter's cell holds its colour.
  struct Letter {
    double longitude, latitude;
    // dx and dy offset the 8-row cell from the projected point. width is 8 per character, so 24
    // for "180".
    int dx, dy, width;
    uint8_t colour;
  };
  // Offsets push each cell inward. The north pole projects to y = 0, so its "N" starts one row
  // below. The west limb projects to x = 0, so its "W" starts one column right.
  const Letter letters[] = {
      {0, 89.9, -6, 1, 8, RED},  {0, -89.9, 1, -7, 8, RED}, {89.9, 0, 1, 1, 8, RED},
      {-89.9, 0, -7, 1, 8, RED}, {0, 0, -2, -3, 8, YELLOW}, {180, 0, -6, -3, 24, YELLOW},
  };
  for (const Letter& l : letters) {
    const MapPoint p = PROJECT(P(), l.longitude, l.latitude);
    int hits = 0;
    for (int y = p.y + l.dy; y < p.y + l.dy + 8; ++y)
      for (int x = p.x + l.dx; x < p.x + l.dx + l.width; ++x)
        if (x >= 0 && y >= 0 && x < mapWidth() && y < mapHeight())
          hits += mapPixel(x, y) == l.colour;
    // At least 5 matching pixels count as a drawn glyph, which leaves room for grid lines crossing
    // the cell.
    EXPECT_GE(hits, 5) << "letter at " << l.longitude << ", " << l.latitude;
  }
}

// --- Land and sea -------------------------------------------------------------

struct Spot {
  const char* name;
  double longitude, latitude;  // west-positive
  // A spot with land true must show LIGHTGRAY; otherwise it must show BLUE.
  bool land;
};

// Off the grid lines of both the map and the globe.
constexpr Spot SPOTS[] = {
    {"Pacific", 152, 4, false},
    {"North Pacific", -172, 37, false},
    {"South Pacific", 122, -38, false},
    {"North Atlantic", 38, 33, false},
    {"South Atlantic", 13, -28, false},
    {"Indian Ocean", -82, -22, false},
    {"Southern Ocean", -98, -57, false},
    {"Arctic Ocean", -152, 84, false},
    {"Caspian Sea", -51, 42, false},
    {"Africa", -22, 7, true},
    {"Sahara", -8, 22, true},
    {"Siberia", -103, 62, true},
    {"Europe", -23, 51, true},
    {"India", -78, 22, true},
    {"North America", 98, 43, true},
    {"South America", 58, -8, true},
    {"Australia", -133, -23, true},
    {"Antarctica", -40, -80, true},
    {"Greenland", 42, 73, true},
    {"Borneo", -114, 2, true},
    {"Madagascar", -46.5, -19, true},
    {"Great Britain", 2, 53, true},
};

class LandAndSea : public MapFixture, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(LandAndSea, OceansStayBlueAndContinentsAreGrey) {
  const ViewCase& c = GetParam();
  drawStandard(c.mode, c.centreLongitude, c.centreLatitude);
  int checked = 0;
  for (const Spot& spot : SPOTS) {
    // Both discs are drawn, so back-side spots are checked too. Only spots within 10° of the limb
    // on either side are skipped, since the picture squeezes them into a few pixels.
    if (c.mode == Globe && std::fabs(limbDistance(spot.longitude, spot.latitude)) < 10) continue;
    const uint8_t wanted = spot.land ? LIGHTGRAY : BLUE;
    EXPECT_EQ(colourAt(spot.longitude, spot.latitude), wanted) << c.name << ": " << spot.name;
    ++checked;
  }
  // With 22 spots, at most 7 may be skipped, so limb skipping cannot empty the test.
  EXPECT_GE(checked, 15);
}

INSTANTIATE_TEST_SUITE_P(Views, LandAndSea, ::testing::ValuesIn(GOLDEN_VIEWS),
                         [](const auto& info) { return std::string(info.param.name); });

// Points well away from every coast (2.5°, and two pixels in the picture)
// and, on the globe, from the limb (10°), every 3 degrees: the colour drawn
// must be the one the outline says.
struct Probe {
  double longitude, latitude;
  bool land;
};

const std::vector<Probe>& probes() {
  // Built once on first use and shared by every call. The grid has 60 × 120 = 7200 candidates.
  static const std::vector<Probe> list = [] {
    std::vector<Probe> v;
    // Every probe coordinate ends in .5, so no probe falls on a whole-degree grid line.
    for (double lat = -88.5; lat < 90; lat += 3)
      for (double lon = -178.5; lon < 180; lon += 3)
        if (COAST_DISTANCE(lon, lat) >= 2.5) v.push_back({lon, lat, COAST_IS_LAND(lon, lat)});
    return v;
  }();
  return list;
}

// Counts probes of the wrong colour in the current picture (drawn without
// grid) and describes the first few.
int wrongProbes(MapFixture& f, Program& prog, std::string& report) {
  std::ostringstream out;
  int wrong = 0;
  for (const Probe& p : probes()) {
    // Uses the same limb exclusion as LandAndSea.
    if (prog.map.mode == Globe && std::fabs(f.limbDistance(p.longitude, p.latitude)) < 10) continue;
    const MapPoint q = PROJECT(prog, p.longitude, p.latitude);
    // Near the limb a few degrees shrink to a pixel: only probes clear of
    // the coast in the picture too count.
    bool nearCoast = false;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const int x = q.x + dx, y = q.y + dy;
        if (x >= 0 && y >= 0 && x < f.mapWidth() && y < f.mapHeight() &&
            f.mapPixel(x, y) == DARKGRAY)
          nearCoast = true;
      }
    // A coast pixel within two pixels in either direction removes the probe from the count.
    if (nearCoast) continue;
    const uint8_t got = f.mapPixel(q.x, q.y);
    const uint8_t wanted = p.land ? LIGHTGRAY : BLUE;
    // Yellow is accepted because the place pixel may cover a probe.
    if (got == wanted || got == YELLOW) continue;
    // Every wrong probe is counted, but only the first five are written to the report.
    if (++wrong <= 5)
      out << " (" << p.longitude << ", " << p.latitude << ") wanted " << int(wanted) << " got "
          << int(got) << ";";
  }
  report = out.str();
  return wrong;
}

TEST_F(MapFixture, NoFillLeaksOnTheMapOrAtAnyGlobeCentre) {
  setView(Map);
  DRAW_WORLD_MAP(P(), 0, WHITE, BLUE, DARKGRAY, LIGHTGRAY, BLACK, YELLOW);
  std::string report;
  EXPECT_EQ(wrongProbes(*this, P(), report), 0) << "map:" << report;
  // (291 - 21) / 2 = 135, the disc radius. The front and back discs are centred at x = 135 and x =
  // 405, both at y = 135.
  const int radius = (P().map.bottom - P().map.top) / 2;
  // Centre latitude runs past ±90 up to 180 because the globe can be turned over the poles. This
  // gives 12 × 12 = 144 centres.
  for (int lat = -150; lat <= 180; lat += 30)
    for (int lon = -150; lon <= 180; lon += 30) {
      setView(Globe, lon, lat);
      DRAW_WORLD_MAP(P(), 0, WHITE, BLUE, DARKGRAY, LIGHTGRAY, BLACK, YELLOW);
      EXPECT_EQ(wrongProbes(*this, P(), report), 0)
          << "globe (" << lon << ", " << lat << "):" << report;
      // Outside the discs nothing is drawn: no land, no coast crossing the
      // seam from one disc to the other.
      int outside = 0;
      for (int y = 0; y < mapHeight(); ++y)
        for (int x = 0; x < mapWidth(); ++x) {
          const double d = std::min(std::hypot(x - 135, y - 135), std::hypot(x - 405, y - 135));
          // The 1.5-pixel margin allows for the rounded limb outline.
          if (d > radius + 1.5 && mapPixel(x, y) != BLACK) ++outside;
        }
      EXPECT_EQ(outside, 0) << "globe (" << lon << ", " << lat << ")";
    }
}

TEST_F(MapFixture, LandColourEqualToSeaColourLeavesOnlyTheCoasts) {
  setView(Map);
  // Land is filled with the sea colour and the grid step is 15, so only the coasts and the grid
  // differ from the sea.
  DRAW_WORLD_MAP(P(), 15, WHITE, BLUE, DARKGRAY, BLUE, BLACK, YELLOW);
  int grey = 0, coast = 0;
  for (int y = 0; y < mapHeight(); ++y)
    for (int x = 0; x < mapWidth(); ++x) {
      grey += mapPixel(x, y) == LIGHTGRAY;
      coast += mapPixel(x, y) == DARKGRAY;
    }
  EXPECT_EQ(grey, 0);
  // The coasts must still be drawn, with over 1500 dark grey pixels.
  EXPECT_GT(coast, 1500);
  EXPECT_EQ(colourAt(-20, 5), BLUE);  // Africa unfilled
}

// --- Segments that are never drawn ----------------------------------------------

// Pixels of the straight line between two viewport points, as a line draws
// them.
std::vector<std::pair<int, int>> linePixels(Program& prog, MapPoint a, MapPoint b) {
  auto s = std::make_unique<Surface>();
  gfxClearDevice(*s);
  gfxSetViewport(*s, prog.map.left, prog.map.top, prog.map.right, prog.map.bottom, true);
  gfxSetColour(*s, WHITE);
  gfxLine(*s, a.x, a.y, b.x, b.y);
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y <= prog.map.bottom - prog.map.top; ++y)
    for (int x = 0; x <= prog.map.right - prog.map.left; ++x)
      if (gfxGetPixel(*s, x, y) == WHITE) out.push_back({x, y});
  return out;
}

TEST_F(MapFixture, TheMeridianCrossingsAreNeverDrawnOnTheMap) {
  setView(Map);
  // Land is blue here, so every dark grey pixel is coast.
  DRAW_WORLD_MAP(P(), 0, WHITE, BLUE, DARKGRAY, BLUE, BLACK, YELLOW);
  int crossings = 0;
  for (std::size_t k = 1; k < coastlineTable.size(); ++k) {
    const GeoPair a = coastlineTable[k - 1], b = coastlineTable[k];
    // Pairs with an end at (0, 0) are left out. So are steps of 100° or less, leaving only the
    // long jumps.
    if ((a.longitude == 0 && a.latitude == 0) || (b.longitude == 0 && b.latitude == 0)) continue;
    if (std::abs(a.longitude - b.longitude) <= 100) continue;
    ++crossings;
    // A crossing is a pair (±180, φ) → (∓180, φ).
    EXPECT_EQ(std::abs(a.longitude), 180);
    EXPECT_EQ(a.longitude, -b.longitude);
    EXPECT_EQ(a.latitude, b.latitude);
    // Both ends are ±180 at the same latitude, which projects to x = 0 and x = 540 on one row. If
    // drawn, the segment would span the whole map width.
    const auto pixels = linePixels(P(), PROJECT(P(), a.longitude, a.latitude),
                                   PROJECT(P(), b.longitude, b.latitude));
    int coast = 0;
    for (auto [x, y] : pixels) coast += mapPixel(x, y) == DARKGRAY;
    // Real coast may touch that row, so fewer than a quarter of its pixels being coast counts as
    // not drawn.
    EXPECT_LT(coast, static_cast<int>(pixels.size()) / 4)
        << "segment (" << a.longitude << ", " << a.latitude << ") - (" << b.longitude << ", "
        << b.latitude << ") drawn";
  }
  EXPECT_EQ(crossings, 2);  // Chukotka's coast, out and back
}

// --- REFRESH_MAP -------------------------------------------------------------

struct PlaceCase {
  double longitude, latitude, zone;
  // These are the expected stored place and observer after REFRESH_MAP has limited the input.
  double wantedLongitude, wantedLatitude, wantedZone;
};

std::ostream& operator<<(std::ostream& os, const PlaceCase& c) {
  // Prints the input triple so that a failing case can be identified.
  return os << "(" << c.longitude << ", " << c.latitude << ", " << c.zone << ")";
}

class PlaceLimits : public MapFixture, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceLimits, RefreshStoresThePlaceWithinItsLimits) {
  const PlaceCase& c = GetParam();
  drawStandard(Map);
  P().engine.place.longitude = c.longitude;
  P().engine.place.latitude = c.latitude;
  P().engine.place.zone = c.zone;
  P().engine.filter.visibility = Visibility::Place;
  REFRESH_MAP(P(), false);
  EXPECT_EQ(P().engine.place.longitude, c.wantedLongitude);
  EXPECT_EQ(P().engine.place.latitude, c.wantedLatitude);
  EXPECT_EQ(P().engine.place.zone, c.wantedZone);
  // The observer circumstances receive the same limited values as the stored place.
  EXPECT_EQ(P().engine.circ.observerLongitude, c.wantedLongitude);
  EXPECT_EQ(P().engine.circ.observerLatitude, c.wantedLatitude);
  EXPECT_EQ(P().engine.circ.observerZone, c.wantedZone);
}

// Latitude is limited to ±89.9999, longitude to ±180 and the zone to ±12. For example, 200 becomes
// 180 and zone 13 becomes 12. Values already inside the limits, such as 89.99 and -89.9999, are
// kept.
constexpr PlaceCase PLACE_CASES[] = {
    {-13.8, 47.92, 1, -13.8, 47.92, 1},
    {0, 90, 0, 0, 89.9999, 0},
    {0, -95, 0, 0, -89.9999, 0},
    {200, 10, 0, 180, 10, 0},
    {-200, 10, 0, -180, 10, 0},
    {10, 10, 13, 10, 10, 12},
    {10, 10, -13, 10, 10, -12},
    {180, 89.99, 12, 180, 89.99, 12},
    {-180, -89.9999, -12, -180, -89.9999, -12},
};

INSTANTIATE_TEST_SUITE_P(Cases, PlaceLimits, ::testing::ValuesIn(PLACE_CASES));

TEST_F(MapFixture, RegionLimitsApplyToEveryCorner) {
  drawStandard(Map);
  // The fields are name, longitudeFrom, longitudeTo, latitudeFrom, latitudeTo and zone. Every one
  // of them starts outside its limit.
  P().engine.region = {"", 250, -250, 95, -100, 20};
  P().engine.filter.visibility = Visibility::Region;
  REFRESH_MAP(P(), false);
  EXPECT_EQ(P().engine.region.longitudeFrom, 180);
  EXPECT_EQ(P().engine.region.longitudeTo, -180);
  EXPECT_EQ(P().engine.region.latitudeFrom, 89.9999);
  EXPECT_EQ(P().engine.region.latitudeTo, -89.9999);
  EXPECT_EQ(P().engine.region.zone, 12);
}

class RegionOrder : public MapFixture, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(RegionOrder, CornersInEitherOrderAreMarkedAndUsedAlike) {
  const ViewCase& c = GetParam();
  drawStandard(c.mode, c.centreLongitude, c.centreLatitude);
  P().engine.filter.visibility = Visibility::Region;
  // Austria's box as stored, then with both pairs of corners swapped.
  P().engine.region = {"A", -9.5, -17.2, 49.1, 46.3, 1};
  // true puts the saved picture back before drawing. Each run's marker therefore lands on the same
  // clean picture, and the two screens can be compared whole.
  REFRESH_MAP(P(), true);
  const auto first = S().pixels;
  const EclipseCircumstances firstCirc = P().engine.circ;
  P().engine.region = {"A", -17.2, -9.5, 46.3, 49.1, 1};
  REFRESH_MAP(P(), true);
  // The swapped corners are stored back in the first order: the larger longitude first, which is
  // the western edge since longitude is west-positive, and the larger latitude first.
  EXPECT_EQ(P().engine.region.longitudeFrom, -9.5);
  EXPECT_EQ(P().engine.region.longitudeTo, -17.2);
  EXPECT_EQ(P().engine.region.latitudeFrom, 49.1);
  EXPECT_EQ(P().engine.region.latitudeTo, 46.3);
  EXPECT_TRUE(first == S().pixels) << "the two markers differ";
  // The observer is the box's middle: (-9.5 - 17.2) / 2 = -13.35 and (49.1 + 46.3) / 2 = 47.7.
  EXPECT_DOUBLE_EQ(P().engine.circ.observerLongitude, (-9.5 + -17.2) / 2);
  EXPECT_DOUBLE_EQ(P().engine.circ.observerLatitude, (49.1 + 46.3) / 2);
  EXPECT_EQ(P().engine.circ.observerZone, 1);
  EXPECT_EQ(P().engine.circ.observerLongitude, firstCirc.observerLongitude);
  EXPECT_EQ(P().engine.circ.observerLatitude, firstCirc.observerLatitude);
}

INSTANTIATE_TEST_SUITE_P(Views, RegionOrder, ::testing::ValuesIn(GOLDEN_VIEWS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapFixture, RegionOnTheMapIsAGreenRectangle) {
  drawStandard(Map);
  P().engine.filter.visibility = Visibility::Region;
  P().engine.region = {"B", 30, 10, 60, 40, -2};
  REFRESH_MAP(P(), false);
  // At 1.5 pixels per degree: x1 = (180 - 30)·1.5 = 225, x2 = 255, y1 = (90 - 60)·1.5 = 45 and y2
  // = 75.
  const int x1 = MAP_X(P(), 30), x2 = MAP_X(P(), 10), y1 = MAP_Y(P(), 60), y2 = MAP_Y(P(), 40);
  for (int x = x1; x <= x2; ++x) {
    EXPECT_EQ(mapPixel(x, y1), LIGHTGREEN) << x;
    EXPECT_EQ(mapPixel(x, y2), LIGHTGREEN) << x;
  }
  for (int y = y1; y <= y2; ++y) {
    EXPECT_EQ(mapPixel(x1, y), LIGHTGREEN) << y;
    EXPECT_EQ(mapPixel(x2, y), LIGHTGREEN) << y;
  }
  // Only the outline is green; the inside is left unfilled.
  EXPECT_NE(mapPixel(x1 + 5, y1 + 5), LIGHTGREEN);
  // The observer is the middle of the box, (20, 50), and takes the region's zone.
  EXPECT_EQ(P().engine.circ.observerLongitude, 20);
  EXPECT_EQ(P().engine.circ.observerLatitude, 50);
  EXPECT_EQ(P().engine.circ.observerZone, -2);
}

TEST_F(MapFixture, RegionOnTheGlobeIsADottedBox) {
  drawStandard(Globe, 0, 30);
  P().engine.filter.visibility = Visibility::Region;
  P().engine.region = {"B", 30, 10, 60, 40, -2};
  REFRESH_MAP(P(), false);
  const double corners[4][2] = {{30, 60}, {10, 60}, {30, 40}, {10, 40}};
  for (const auto& c : corners) EXPECT_EQ(colourAt(c[0], c[1]), LIGHTGREEN) << c[0] << ", " << c[1];
  EXPECT_EQ(colourAt(20, 60), LIGHTGREEN);  // on the northern edge
  EXPECT_EQ(colourAt(30, 50), LIGHTGREEN);  // on the western edge
  int green = 0;
  for (int y = 0; y < mapHeight(); ++y)
    for (int x = 0; x < mapWidth(); ++x) green += mapPixel(x, y) == LIGHTGREEN;
  // Dots every 0.4°: 51 along each parallel and each meridian, some on the
  // same pixel.
  EXPECT_GT(green, 80);
  // Four edges of 51 dots give at most 204 green pixels. Shared corners and dots falling on the
  // same pixel bring the count lower.
  EXPECT_LE(green, 204);
}

TEST_F(MapFixture, PlaceIsAGreenCircleOfRadiusTwo) {
  drawStandard(Map);
  P().engine.filter.visibility = Visibility::Place;
  REFRESH_MAP(P(), false);
  // No place is set here, so the marker goes at the default place (-13.8, 47.92) with zone 1.
  const MapPoint p = PROJECT(P(), -13.8, 47.92);
  EXPECT_EQ(mapPixel(p.x + 2, p.y), LIGHTGREEN);
  EXPECT_EQ(mapPixel(p.x - 2, p.y), LIGHTGREEN);
  EXPECT_EQ(mapPixel(p.x, p.y + 2), LIGHTGREEN);
  EXPECT_EQ(mapPixel(p.x, p.y - 2), LIGHTGREEN);
  // The circle's centre pixel is not green; only the ring of radius 2 is.
  EXPECT_NE(mapPixel(p.x, p.y), LIGHTGREEN);
  EXPECT_EQ(P().engine.circ.observerLongitude, -13.8);
  EXPECT_EQ(P().engine.circ.observerLatitude, 47.92);
  EXPECT_EQ(P().engine.circ.observerZone, 1);
}

TEST_F(MapFixture, GlobalVisibilityLeavesNoMarkerAndObserverAtZero) {
  drawStandard(Globe, -30, 30);
  P().engine.circ.observerLongitude = 5;
  P().engine.circ.observerLatitude = 6;
  P().engine.circ.observerZone = 7;
  P().engine.filter.visibility = Visibility::Global;
  const auto before = S().pixels;
  REFRESH_MAP(P(), false);
  // Global visibility draws nothing. It also resets the observer to zero, even though it was
  // preset to 5, 6 and 7.
  EXPECT_TRUE(before == S().pixels);
  EXPECT_EQ(P().engine.circ.observerLongitude, 0);
  EXPECT_EQ(P().engine.circ.observerLatitude, 0);
  EXPECT_EQ(P().engine.circ.observerZone, 0);
}

TEST_F(MapFixture, RestoringThePictureWipesWhatWasDrawnSince) {
  drawStandard(Map);
  const auto clean = S().pixels;
  gfxSetColour(S(), RED);
  gfxLine(S(), P().map.left, P().map.top, P().map.right, P().map.bottom);
  gfxLine(S(), P().map.left, P().map.bottom, P().map.right, P().map.top);
  P().engine.filter.visibility = Visibility::Global;
  // The red diagonals go away because the saved halves are copied back before REFRESH_MAP
  // continues.
  REFRESH_MAP(P(), true);
  EXPECT_TRUE(clean == S().pixels);
}

TEST_F(MapFixture, DrawingSavesBothHalvesAndLeavesTheCallersState) {
  gfxSetColour(S(), LIGHTCYAN);
  gfxSetFill(S(), FillStyle::Interleave, RED);
  drawStandard(Globe, 60, -30);
  // The caller's drawing colour survives the drawing. The fill, however, ends as Solid black
  // rather than the caller's interleave style.
  EXPECT_EQ(gfxGetColour(S()), LIGHTCYAN);
  const Viewport v = gfxGetViewport(S());
  EXPECT_EQ(v.x1, 0);
  EXPECT_EQ(v.y1, 0);
  EXPECT_EQ(v.x2, 639);
  EXPECT_EQ(v.y2, 479);
  EXPECT_EQ(S().fillStyle, FillStyle::Solid);
  EXPECT_EQ(S().fillColour, BLACK);
  const MapView& m = P().map;
  // 541 = 591 - 51 + 1 columns. The 271 map rows split into two halves of 136 rows that share row
  // 156, which is viewport row 135.
  EXPECT_EQ(m.upperPicture.width, 541);
  EXPECT_EQ(m.upperPicture.height, 136);  // rows 21 .. 156
  EXPECT_EQ(m.lowerPicture.width, 541);
  EXPECT_EQ(m.lowerPicture.height, 136);  // rows 156 .. 291
  for (int y = 0; y < 136; ++y)
    for (int x = 0; x < 541; ++x) {
      ASSERT_EQ(m.upperPicture.pixels[y * 541 + x], mapPixel(x, y));
      // The lower half's first row is viewport row 135, hence the offset of 135.
      ASSERT_EQ(m.lowerPicture.pixels[y * 541 + x], mapPixel(x, y + 135));
    }
}

}  // namespace
}  // namespace umbrax
