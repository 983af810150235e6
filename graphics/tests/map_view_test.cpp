// The projection: layout of the map area, the map and globe formulas at
// their corners, centres, limbs and poles, kilometres to pixels, the globe's
// turning and the saved viewport.
#include "graphics/map_view.h"

#include <gtest/gtest.h>

#include <ostream>

#include "map_test_support.h"

namespace umbrax {
namespace {

using testing::MapFixture;

TEST_F(MapFixture, LayoutGivesTheMapAreaAtOneAndAHalfPixelsPerDegree) {
  const MapView& m = P().map;
  EXPECT_EQ(m.left, 51);
  EXPECT_EQ(m.top, 21);
  EXPECT_EQ(m.right, 591);
  EXPECT_EQ(m.bottom, 291);
  EXPECT_EQ(m.pixelsPerDegree, 1.5);
}

TEST(MapViewRecord, StartsAsTheSmallMapBeforeLayout) {
  const MapView m;
  EXPECT_EQ(m.left, 1);
  EXPECT_EQ(m.top, 1);
  EXPECT_EQ(m.right, 361);
  EXPECT_EQ(m.bottom, 181);
  EXPECT_EQ(m.pixelsPerDegree, 1.0);
  EXPECT_EQ(m.mode, Map);
  EXPECT_EQ(m.centreLongitude, 0);
  EXPECT_EQ(m.centreLatitude, 0);
}

// One projected point: view, geographic point, wanted pixel.
struct ProjectionCase {
  const char* what;
  ProjectionMode mode;
  int centreLongitude, centreLatitude;
  double longitude, latitude;
  int wantedX, wantedY;
};

std::ostream& operator<<(std::ostream& os, const ProjectionCase& c) {
  return os << c.what;
}

class Projection : public MapFixture, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(Projection, PutsThePointOnItsPixel) {
  const ProjectionCase& c = GetParam();
  setView(c.mode, c.centreLongitude, c.centreLatitude);
  SET_GLOBE_COEFFICIENTS(P());
  const MapPoint p = PROJECT(P(), c.longitude, c.latitude);
  EXPECT_EQ(p.x, c.wantedX) << c.what;
  EXPECT_EQ(p.y, c.wantedY) << c.what;
}

constexpr ProjectionCase PROJECTION_CASES[] = {
    // Map corners and centre; halves go to the even pixel.
    {"map north-west corner", Map, 0, 0, 180, 90, 0, 0},
    {"map centre", Map, 0, 0, 0, 0, 270, 135},
    {"map south-east corner", Map, 0, 0, -180, -90, 540, 270},
    {"map 179 W: 1.5 rounds to 2", Map, 0, 0, 179, 89, 2, 2},
    {"map 177 W: 4.5 rounds to 4", Map, 0, 0, 177, 87, 4, 4},
    {"map default place", Map, 0, 0, -13.8, 47.92, 291, 63},
    {"map ignores the globe centre", Map, 30, 60, 0, 0, 270, 135},
    // Globe around (0, 0).
    {"globe centre", Globe, 0, 0, 0, 0, 135, 135},
    {"globe antipode on the back disc", Globe, 0, 0, 180, 0, 405, 135},
    {"globe west limb", Globe, 0, 0, 89.9, 0, 0, 135},
    {"globe east limb", Globe, 0, 0, -89.9, 0, 270, 135},
    {"globe 60 N", Globe, 0, 0, 0, 60, 135, 18},
    {"globe 60 S", Globe, 0, 0, 0, -60, 135, 252},
    {"globe just behind the west limb", Globe, 0, 0, 90.1, 0, 540, 135},
    {"globe near the north pole", Globe, 0, 0, 0, 89.9, 135, 0},
    // Other centres: the centre on the front disc's middle, its antipode
    // on the back disc's.
    {"centre (-30, 30)", Globe, -30, 30, -30, 30, 135, 135},
    {"antipode of (-30, 30)", Globe, -30, 30, 150, -30, 405, 135},
    {"centre (150, -60)", Globe, 150, -60, 150, -60, 135, 135},
    // Centre latitude 180: the hemisphere around 180° with south on top.
    {"turned over: 180 in the middle", Globe, 0, 180, 180, 0, 135, 135},
    {"turned over: 60 N below", Globe, 0, 180, 180, 60, 135, 252},
    {"turned over: 60 S above", Globe, 0, 180, 180, -60, 135, 18},
    {"turned over: 0 on the back disc", Globe, 0, 180, 0, 0, 405, 135},
    // Latitude 120: over the north pole, upside down; the centre is the
    // point (180, 60) and 60 N on the prime meridian lies below it.
    {"over the pole: (180, 60) in the middle", Globe, 0, 120, 180, 60, 135, 135},
    {"over the pole: (0, 60) below", Globe, 0, 120, 0, 60, 135, 252},
};

INSTANTIATE_TEST_SUITE_P(Cases, Projection, ::testing::ValuesIn(PROJECTION_CASES));

// A point exactly on the limb (v = 0) belongs to the front disc. No whole-
// degree centre gives an exact 0, so the coefficients are set by hand: a
// view from above the north pole as seen along the equator, where every
// equator point has v = 0.
TEST_F(MapFixture, PointOnTheLimbIsDrawnOnTheFrontDisc) {
  setView(Globe);
  // sin λc, sin φc, cos λc, cos φc, and the products, with the three that
  // make up v set to 0.
  P().map.globeCoefficients = {0, 0, 1, 1, 0, 0, 0, 0};
  const MapPoint p = PROJECT(P(), 30, 0);  // e = 45
  EXPECT_EQ(p.x, 68);                      // front: (90 - 45)·1.5 = 67.5 → 68
  EXPECT_EQ(p.y, 135);
}

TEST_F(MapFixture, MapFormulasHoldInGlobeModeToo) {
  setView(Globe, 30, 30);
  EXPECT_EQ(MAP_X(P(), 180), 0);
  EXPECT_EQ(MAP_X(P(), -180), 540);
  EXPECT_EQ(MAP_Y(P(), 90), 0);
  EXPECT_EQ(MAP_Y(P(), -90), 270);
  EXPECT_EQ(MAP_Y(P(), 60), 45);
}

TEST_F(MapFixture, CoefficientsFollowTheCentre) {
  setView(Globe, -30, 60);
  SET_GLOBE_COEFFICIENTS(P());
  const auto& c = P().map.globeCoefficients;
  const double sl = SIN_DEG(-30), sp = SIN_DEG(60), cl = COS_DEG(-30), cp = COS_DEG(60);
  const std::array<double, 8> wanted = {sl, sp, cl, cp, sl * sp, sl * cp, cl * sp, cl * cp};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(c[k], wanted[k]) << "coefficient " << k;
}

struct KmCase {
  double km;
  int wanted;
};

class KmToPixels : public MapFixture, public ::testing::WithParamInterface<KmCase> {};

TEST_P(KmToPixels, RoundsHalvesToEven) {
  EXPECT_EQ(KM_TO_PIXELS(P(), GetParam().km), GetParam().wanted) << GetParam().km << " km";
}

constexpr KmCase KM_CASES[] = {
    {0, 0}, {111, 2}, {185, 2}, {259, 4}, {333, 4}, {1110, 15}, {74, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, KmToPixels, ::testing::ValuesIn(KM_CASES));

TEST_F(MapFixture, KmToPixelsIsTheSameOnTheGlobe) {
  setView(Globe, 90, -60);
  EXPECT_EQ(KM_TO_PIXELS(P(), 185), 2);
  EXPECT_EQ(KM_TO_PIXELS(P(), 1110), 15);
}

// A turn: start centre, steps, wanted centre.
struct TurnCase {
  int longitude, latitude, longitudeStep, latitudeStep, wantedLongitude, wantedLatitude;
};

class RotateGlobe : public MapFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(RotateGlobe, StepsAndWrapsWithBothEndsKept) {
  const TurnCase& c = GetParam();
  setView(Globe, c.longitude, c.latitude);
  ROTATE_GLOBE(P(), c.longitudeStep, c.latitudeStep);
  EXPECT_EQ(P().map.centreLongitude, c.wantedLongitude);
  EXPECT_EQ(P().map.centreLatitude, c.wantedLatitude);
}

constexpr TurnCase TURN_CASES[] = {
    {0, 0, 30, 0, 30, 0},      {0, 0, -30, 0, -30, 0},       {0, 0, 0, 30, 0, 30},
    {150, 0, 30, 0, 180, 0},   {180, 0, 30, 0, -150, 0},     {-150, 0, -30, 0, -180, 0},
    {-180, 0, -30, 0, 150, 0}, {0, 90, 0, 30, 0, 120},       {0, 180, 0, 30, 0, -150},
    {0, -180, 0, -30, 0, 150}, {30, -150, -30, 30, 0, -120},
};

INSTANTIATE_TEST_SUITE_P(Cases, RotateGlobe, ::testing::ValuesIn(TURN_CASES));

TEST_F(MapFixture, ToggleSwitchesBetweenMapAndGlobe) {
  setView(Map);
  TOGGLE_PROJECTION(P());
  EXPECT_EQ(P().map.mode, Globe);
  TOGGLE_PROJECTION(P());
  EXPECT_EQ(P().map.mode, Map);
}

TEST_F(MapFixture, EnterSetsTheMapViewportAndLeaveRestoresTheCallers) {
  gfxSetViewport(S(), 10, 20, 300, 400, false);
  gfxSetColour(S(), MAGENTA);
  ENTER_MAP_VIEWPORT(P());
  Viewport v = gfxGetViewport(S());
  EXPECT_EQ(v.x1, 51);
  EXPECT_EQ(v.y1, 21);
  EXPECT_EQ(v.x2, 591);
  EXPECT_EQ(v.y2, 291);
  EXPECT_TRUE(v.clip);
  EXPECT_EQ(gfxGetColour(S()), MAGENTA);  // the colour stays until the caller sets one
  gfxSetColour(S(), YELLOW);
  LEAVE_MAP_VIEWPORT(P());
  v = gfxGetViewport(S());
  EXPECT_EQ(v.x1, 10);
  EXPECT_EQ(v.y1, 20);
  EXPECT_EQ(v.x2, 300);
  EXPECT_EQ(v.y2, 400);
  EXPECT_FALSE(v.clip);
  EXPECT_EQ(gfxGetColour(S()), MAGENTA);
}

TEST_F(MapFixture, LeaveWithoutEnterRestoresWhatWasSavedLast) {
  gfxSetViewport(S(), 5, 6, 100, 200, true);
  gfxSetColour(S(), CYAN);
  ENTER_MAP_VIEWPORT(P());
  LEAVE_MAP_VIEWPORT(P());
  gfxSetViewport(S(), 0, 0, 639, 479, true);
  gfxSetColour(S(), WHITE);
  LEAVE_MAP_VIEWPORT(P());
  const Viewport v = gfxGetViewport(S());
  EXPECT_EQ(v.x1, 5);
  EXPECT_EQ(v.y2, 200);
  EXPECT_EQ(gfxGetColour(S()), CYAN);
}

TEST_F(MapFixture, NestedEnterOverwritesTheSavedState) {
  gfxSetViewport(S(), 5, 6, 100, 200, true);
  ENTER_MAP_VIEWPORT(P());
  ENTER_MAP_VIEWPORT(P());  // saves the map viewport itself
  LEAVE_MAP_VIEWPORT(P());
  const Viewport v = gfxGetViewport(S());
  EXPECT_EQ(v.x1, 51);
  EXPECT_EQ(v.y1, 21);
}

}  // namespace
}  // namespace umbrax

namespace umbrax {
namespace {

using testing::MapFixture;

// A click's pixel back to the point: the inverse of PROJECT to within a
// pixel, on the map and on both discs of the globe; nothing outside.
TEST_F(MapFixture, UnprojectIsTheInverseOfProjectToAPixel) {
  struct Point {
    double longitude, latitude;
  };
  const Point points[] = {{-16.37, 48.21}, {74.0, 40.7}, {0, 0}, {-151.2, -33.9}, {120, 70}};
  for (uint8_t mode : {static_cast<uint8_t>(Map), static_cast<uint8_t>(Globe)}) {
    P().map.mode = mode;
    P().map.centreLongitude = 30;
    P().map.centreLatitude = 30;
    SET_GLOBE_COEFFICIENTS(P());
    const double pixel = 1 / P().map.pixelsPerDegree;
    for (const Point& g : points) {
      const MapPoint m = PROJECT(P(), g.longitude, g.latitude);
      double lon = 0, lat = 0;
      ASSERT_TRUE(UNPROJECT(P(), P().map.left + m.x, P().map.top + m.y, lon, lat))
          << int(mode) << " " << g.longitude;
      // Back where it was: within a pixel on the screen.
      const MapPoint back = PROJECT(P(), lon, lat);
      EXPECT_LE(std::abs(back.x - m.x), 1) << int(mode) << " " << g.longitude;
      EXPECT_LE(std::abs(back.y - m.y), 1) << int(mode) << " " << g.longitude;
      if (mode == Map) {
        EXPECT_NEAR(lon, g.longitude, pixel);
        EXPECT_NEAR(lat, g.latitude, pixel);
      }
    }
    double lon = 0, lat = 0;
    EXPECT_FALSE(UNPROJECT(P(), P().map.left - 1, P().map.top + 10, lon, lat));
    EXPECT_FALSE(UNPROJECT(P(), P().map.left + 10, P().map.bottom + 1, lon, lat));
    EXPECT_FALSE(UNPROJECT(P(), 320, 400, lon, lat));  // the panel below the map
  }
  // Between the globe's discs, in a corner of the map area: no point.
  P().map.mode = Globe;
  double lon = 0, lat = 0;
  EXPECT_FALSE(UNPROJECT(P(), P().map.left + 1, P().map.top + 1, lon, lat));
}

}  // namespace
}  // namespace umbrax
