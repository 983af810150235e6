// Lines and rings cut at the date line.
#include "eclipse/dateline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace umbrax {
namespace {

// GeoPoints take west-positive longitudes: this takes east ones.
GeoPoint east(double lon, double lat) {
  return {-lon, lat};
}

// Shoelace sum over the ring's edges, reading each point as x = longitude and y = latitude. The
// ring repeats its first point at the end, so stopping at size-1 still takes every edge. Positive
// means counterclockwise: (0,0),(1,0),(1,1),(0,0) gives 0.5.
double areaOf(const LonLatRing& r) {
  double a = 0;
  for (std::size_t i = 0; i + 1 < r.size(); ++i)
    a += r[i].lon * r[i + 1].lat - r[i + 1].lon * r[i].lat;
  return a / 2;
}

// Every piece must come back closed, run counterclockwise and stay within ±180°, whichever way the
// input ring ran.
void expectClosedCounterclockwiseInRange(const LonLatRing& r) {
  ASSERT_GE(r.size(), 4u);
  EXPECT_EQ(r.front().lon, r.back().lon);
  EXPECT_EQ(r.front().lat, r.back().lat);
  EXPECT_GT(areaOf(r), 0);
  for (const LonLat& p : r) {
    EXPECT_GE(p.lon, -180);
    EXPECT_LE(p.lon, 180);
  }
}

TEST(DateLine, LineGetsTheCrossingOnBothEdgesWithItsSource) {
  const std::vector<GeoPoint> line = {east(170, 10), east(178, 12), east(-176, 15), east(-170, 16)};
  const std::vector<LinePiece> pieces = SPLIT_LINE_AT_DATE_LINE(line);
  ASSERT_EQ(pieces.size(), 2u);
  ASSERT_EQ(pieces[0].points.size(), 3u);
  ASSERT_EQ(pieces[1].points.size(), 3u);
  EXPECT_EQ(pieces[0].points.back().lon, 180);
  EXPECT_EQ(pieces[1].points.front().lon, -180);
  // A third of the way from 178° E to 176° W.
  EXPECT_NEAR(pieces[0].points.back().lat, 13, 1e-12);
  // Each output point records the input edge it came from. The crossing lies on edge 1 (178° E to
  // 176° W) at a third of its length, and both pieces carry that same source; the second piece's
  // next point is input point 2 itself, with fraction 0.
  EXPECT_EQ(pieces[0].sources.back().index, 1u);
  EXPECT_NEAR(pieces[0].sources.back().fraction, 1.0 / 3, 1e-12);
  EXPECT_EQ(pieces[1].sources.front().index, 1u);
  EXPECT_EQ(pieces[1].sources[1].index, 2u);
  EXPECT_EQ(pieces[1].sources[1].fraction, 0);
}

TEST(DateLine, RingAcrossTheDateLineBecomesTwoPolygons) {
  // A band from 170° E to 170° W, clockwise as the band's ring runs.
  const std::vector<GeoPoint> ring = {east(170, 10), east(-170, 12), east(-170, 8), east(170, 6),
                                      east(170, 10)};
  const std::vector<LonLatRing> polygons = SPLIT_RING_AT_DATE_LINE(ring);
  ASSERT_EQ(polygons.size(), 2u);
  double area = 0;
  for (const LonLatRing& r : polygons) {
    expectClosedCounterclockwiseInRange(r);
    area += areaOf(r);
  }
  // The halves together must give the band's area: 20° wide, with each side 4° of latitude long.
  // That way the cut neither loses nor repeats any of the band.
  EXPECT_NEAR(area, 20 * 4, 1e-9);
}

TEST(DateLine, RingRoundThePoleClosesOverIt) {
  // A ring at 80° S going once round the Earth.
  std::vector<GeoPoint> ring;
  // Twelve points 30° apart, offset by 5° so that none lies on the date line itself.
  for (int lon = -180; lon < 180; lon += 30) ring.push_back(east(lon + 5, -80));
  ring.push_back(ring.front());
  const std::vector<LonLatRing> polygons = SPLIT_RING_AT_DATE_LINE(ring);
  ASSERT_FALSE(polygons.empty());
  double area = 0;
  bool reachesPole = false;
  for (const LonLatRing& r : polygons) {
    expectClosedCounterclockwiseInRange(r);
    area += areaOf(r);
    for (const LonLat& p : r) reachesPole = reachesPole || p.lat == -90;
  }
  EXPECT_TRUE(reachesPole);
  // Closing over the pole, the polygon covers 80° S to 90° S on all 360° of longitude, which is
  // 360 × 10 square degrees.
  EXPECT_NEAR(area, 360 * 10, 1e-6);
}

TEST(DateLine, RingAwayFromTheDateLineStaysWhole) {
  const std::vector<GeoPoint> ring = {east(10, 10), east(20, 10), east(20, 20), east(10, 10)};
  const std::vector<LonLatRing> polygons = SPLIT_RING_AT_DATE_LINE(ring);
  ASSERT_EQ(polygons.size(), 1u);
  expectClosedCounterclockwiseInRange(polygons[0]);
  // Four points, as given: a ring that crosses nothing gains no point.
  EXPECT_EQ(polygons[0].size(), 4u);
}

}  // namespace
}  // namespace umbrax
