// The outline and seed tables: their form (breaks, closed rings, the ±180
// crossings, Antarctica around the pole), the seeds inside land and off the
// map's coasts, and the land/sea questions the geometry answers.
#include "graphics/coastline_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "graphics/coastline_geometry.h"
#include "map_test_support.h"

namespace umbrax {
namespace {

using testing::MapFixture;

bool isBreak(const GeoPair& p) {
  return p.longitude == 0 && p.latitude == 0;
}

std::vector<std::vector<GeoPair>> polylines() {
  std::vector<std::vector<GeoPair>> out;
  for (const GeoPair& p : coastlineTable) {
    if (isBreak(p))
      out.emplace_back();
    else
      out.back().push_back(p);
  }
  return out;
}

bool same(const GeoPair& a, const GeoPair& b) {
  return a.longitude == b.longitude && a.latitude == b.latitude;
}

TEST(CoastlineTable, HasTheFormTheMapDrawsFrom) {
  ASSERT_FALSE(coastlineTable.empty());
  EXPECT_TRUE(isBreak(coastlineTable.front())) << "the table starts with a break";
  EXPECT_GE(coastlineTable.size(), 800u);
  EXPECT_LE(coastlineTable.size(), 1000u);
  for (const GeoPair& p : coastlineTable) {
    EXPECT_LE(std::abs(p.longitude), 180);
    EXPECT_GE(p.latitude, -85);
    EXPECT_LE(p.latitude, 84);
  }
  const auto lines = polylines();
  EXPECT_GE(lines.size(), 30u);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const auto& line = lines[k];
    EXPECT_GE(line.size(), 4u) << "polyline " << k;
    if (k + 1 < lines.size()) {
      EXPECT_TRUE(same(line.front(), line.back())) << "polyline " << k << " is not closed";
    }
  }
}

TEST(CoastlineTable, AntarcticaRunsAroundThePoleAlong85South) {
  const auto lines = polylines();
  const auto& last = lines.back();
  EXPECT_EQ(last.front().longitude, 180);
  EXPECT_EQ(last.front().latitude, -85);
  EXPECT_EQ(last.back().longitude, -180);
  EXPECT_EQ(last.back().latitude, -85);
  EXPECT_TRUE(same(coastlineTable.back(), last.back()));
}

// Segments: every step is short (a few degrees of arc), except the ±180
// crossings, which are pairs (±180, φ) → (∓180, φ).
TEST(CoastlineTable, StepsAreShortExceptTheMeridianCrossings) {
  int crossings = 0;
  for (const auto& line : polylines())
    for (std::size_t k = 1; k < line.size(); ++k) {
      const GeoPair a = line[k - 1], b = line[k];
      if (std::abs(a.longitude - b.longitude) > 100) {
        ++crossings;
        EXPECT_EQ(std::abs(a.longitude), 180);
        EXPECT_EQ(a.longitude, -b.longitude);
        EXPECT_EQ(a.latitude, b.latitude);
        continue;
      }
      const double c = COS_DEG((a.latitude + b.latitude) / 2.0);
      const double arc = std::hypot((a.longitude - b.longitude) * c, a.latitude - b.latitude);
      EXPECT_LE(arc, 6.5) << "(" << a.longitude << ", " << a.latitude << ") - (" << b.longitude
                          << ", " << b.latitude << ")";
    }
  EXPECT_EQ(crossings, 2);
}

// Landmarks a person expects on the map, and waters between them.
struct Landmark {
  const char* name;
  double longitude, latitude;  // west-positive
  bool land;
};

std::ostream& operator<<(std::ostream& os, const Landmark& l) {
  return os << l.name;
}

class Landmarks : public ::testing::TestWithParam<Landmark> {};

TEST_P(Landmarks, AreLandOrWaterAsOnAnAtlas) {
  const Landmark& l = GetParam();
  EXPECT_EQ(COAST_IS_LAND(l.longitude, l.latitude), l.land) << l.name;
}

constexpr Landmark LANDMARKS[] = {
    {"Greenland", 40, 72, true},
    {"Iceland", 19, 65, true},
    {"Great Britain", 2, 53, true},
    {"Ireland", 8, 53, true},
    {"Honshu", -139, 36, true},
    {"Madagascar", -46.5, -19, true},
    {"New Zealand South", -170, -44, true},
    {"Borneo", -114, 1, true},
    {"Sumatra", -101.5, 0, true},
    {"Java", -110, -7.3, true},
    {"Sulawesi", -120, -2, true},
    {"New Guinea", -142, -5, true},
    {"Sri Lanka", -80.7, 7.8, true},
    {"Cuba", 78, 22, true},
    {"Tasmania", -146.5, -42, true},
    {"Antarctica at the pole", 0, -89, true},
    {"Chukotka east of 180", 175, 66, true},
    {"Chukotka west of 180", -175, 67, true},
    {"Caspian Sea", -51, 42, false},
    {"Black Sea", -34, 43, false},
    {"Mediterranean", -18, 35, false},
    {"Hudson Bay", 85, 60, false},
    {"Gulf of Mexico", 90, 25, false},
    {"Bering Strait sea", 172, 62, false},
    {"Ross Sea", 175, -77, false},
    {"North Pole", 0, 89, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, Landmarks, ::testing::ValuesIn(LANDMARKS));

// Even-odd test against one closed polyline that stays off the ±180 edge.
bool insideLine(const std::vector<GeoPair>& line, double x, double y) {
  bool in = false;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const double x1 = line[i - 1].longitude, y1 = line[i - 1].latitude;
    const double x2 = line[i].longitude, y2 = line[i].latitude;
    if ((y1 > y) != (y2 > y) && x < x1 + (y - y1) * (x2 - x1) / (y2 - y1)) in = !in;
  }
  return in;
}

TEST(LandFillPoints, EverySeedIsLand) {
  ASSERT_FALSE(landFillPoints.empty());
  for (const GeoPair& s : landFillPoints)
    EXPECT_TRUE(COAST_IS_LAND(s.longitude, s.latitude))
        << "seed (" << s.longitude << ", " << s.latitude << ") in the sea";
}

// Every land ring holds a seed, unless its outline on the map leaves (next
// to) no room inside: whole-degree seeds cannot reach a speck of a few
// pixels (Hispaniola and Sicily leave 5 and 1).
constexpr int MAX_UNFILLED_SPECK = 5;

TEST_F(MapFixture, EveryIslandWithRoomInsideHoldsASeed) {
  setView(Map);
  DRAW_WORLD_MAP(P(), 0, WHITE, BLUE, DARKGRAY, BLUE, BLACK, YELLOW);  // coasts only
  int withSeed = 0, specks = 0;
  for (const auto& line : polylines()) {
    bool crossesMeridian = false;
    for (const GeoPair& p : line) crossesMeridian |= std::abs(p.longitude) == 180;
    if (crossesMeridian) continue;
    int seeds = 0;
    for (const GeoPair& s : landFillPoints) seeds += insideLine(line, s.longitude, s.latitude);
    if (seeds > 0) {
      ++withSeed;
      continue;
    }
    // Free pixels whose centres lie inside the ring, and whether that
    // inside is land (a lake has no seed).
    int free = 0;
    bool land = false;
    for (int y = 0; y < mapHeight(); ++y)
      for (int x = 0; x < mapWidth(); ++x) {
        const double lon = 180 - x / 1.5, lat = 90 - y / 1.5;
        if (!insideLine(line, lon, lat) || mapPixel(x, y) == DARKGRAY) continue;
        ++free;
        land |= COAST_IS_LAND(lon, lat);
      }
    if (!land) continue;
    ++specks;
    EXPECT_LE(free, MAX_UNFILLED_SPECK)
        << "land ring at (" << line[0].longitude << ", " << line[0].latitude << ") has " << free
        << " free pixels and no seed";
  }
  EXPECT_GE(withSeed, 38);
  EXPECT_LE(specks, 8);
}

TEST_F(MapFixture, NoSeedFallsOnACoastPixelOfTheMap) {
  setView(Map);
  DRAW_WORLD_MAP(P(), 0, WHITE, BLUE, DARKGRAY, BLUE, BLACK, YELLOW);  // coasts only
  for (const GeoPair& s : landFillPoints)
    EXPECT_EQ(colourAt(s.longitude, s.latitude), BLUE)
        << "seed (" << s.longitude << ", " << s.latitude << ")";
  drawStandard(Map);
  for (const GeoPair& s : landFillPoints) {
    const uint8_t c = colourAt(s.longitude, s.latitude);
    EXPECT_TRUE(c == LIGHTGRAY || c == BLACK)
        << "seed (" << s.longitude << ", " << s.latitude << ") shows colour " << int(c);
  }
}

}  // namespace
}  // namespace umbrax
