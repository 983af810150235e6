// The records of the contact walk, and the screen-free geometry of a path:
// penumbra outlines and lunar contact curves.
#include "eclipse/paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "eclipse/contacts.h"
#include "eclipse/observer.h"
#include "eclipse/result_line.h"
#include "eclipse/shadow.h"
#include "eclipse/tests/engine_support.h"

namespace umbrax {
namespace {

using testing::freshEngine;
using testing::searchToSyzygy;

// One parameterised case: the date handed to searchToSyzygy, the visibility filter, and the
// expected phase and type of each contact record in order; phases and types are parallel, one
// entry per record.
struct RecordCase {
  const char* name;
  int day, month, year;
  Visibility visibility;
  std::vector<ContactPhase> phases;
  std::vector<EclipseType> types;
};

void PrintTo(const RecordCase& c, std::ostream* os) {
  *os << c.name;
}

class ContactRecords : public ::testing::TestWithParam<RecordCase> {};

// A program for the case: the whole Earth, or a place east of the 1999
// totality path (zone +2).
Engine engineFor(const RecordCase& c) {
  Engine p = freshEngine();
  p.filter.visibility = c.visibility;
  // Only a place search needs an observer: the place is normalised first and the observer point is
  // then set from it.
  if (c.visibility == Visibility::Place) {
    p.place.longitude = -16.4;
    p.place.latitude = 48.2;
    p.place.zone = 2;
    NORMALISE_PLACE_AND_REGION(p);
    SET_OBSERVER_POINT(p);
  }
  return p;
}

// Record i is compared with result line i + 1, so the records and the lines beyond the first must
// match one for one.
TEST_P(ContactRecords, EveryLineIsItsRecordFormatted) {
  const RecordCase& c = GetParam();
  Engine p = engineFor(c);
  ASSERT_TRUE(searchToSyzygy(p, c.day, c.month, c.year));
  ASSERT_TRUE(p.search.accepted);
  // The record count must equal the result line count before any line is indexed by record.
  ASSERT_EQ(p.circ.contacts.size(), static_cast<std::size_t>(p.circ.resultLineCount));
  ASSERT_EQ(p.circ.contacts.size(), c.phases.size());
  for (std::size_t i = 0; i < c.phases.size(); ++i) {
    const ContactRecord& r = p.circ.contacts[i];
    EXPECT_EQ(RESULT_LINE_TEXT(r), testing::resultLines(p)[i + 1]) << i;
    EXPECT_EQ(r.phase, c.phases[i]) << i;
    EXPECT_EQ(r.type, c.types[i]) << i;
    // Contact times must rise strictly from one record to the next.
    if (i > 0) {
      EXPECT_GT(r.time, p.circ.contacts[i - 1].time) << i;
    }
  }

  // The list walk keeps the same records, though it writes one line only.
  Engine list = engineFor(c);
  // In list mode only one line is written, so each record's formatted text is checked against the
  // full walk's lines in p.
  list.search.listMode = true;
  ASSERT_TRUE(searchToSyzygy(list, c.day, c.month, c.year));
  ASSERT_EQ(list.circ.contacts.size(), p.circ.contacts.size());
  for (std::size_t i = 0; i < c.phases.size(); ++i) {
    EXPECT_EQ(list.circ.contacts[i].time, p.circ.contacts[i].time) << i;
    EXPECT_EQ(list.circ.contacts[i].type, p.circ.contacts[i].type) << i;
    EXPECT_EQ(RESULT_LINE_TEXT(list.circ.contacts[i]), testing::resultLines(p)[i + 1]) << i;
  }
}

// Short aliases keep the case tables below readable.
constexpr ContactPhase B = ContactPhase::Begin, G = ContactPhase::Greatest, E = ContactPhase::End;
constexpr EclipseType P = EclipseType::Partial, T = EclipseType::Total,
                      TC = EclipseType::TotalCentral;

INSTANTIATE_TEST_SUITE_P(
    Eclipses, ContactRecords,
    ::testing::Values(
        RecordCase{"solar_total_1999",
                   11,
                   8,
                   1999,
                   Visibility::Global,
                   {B, B, B, G, E, E, E},
                   {P, T, TC, TC, TC, T, P}},
        RecordCase{
            "lunar_total_2000", 21, 1, 2000, Visibility::Global, {B, B, G, E, E}, {P, T, T, T, P}},
        RecordCase{"solar_partial_at_the_place_1999",
                   11,
                   8,
                   1999,
                   Visibility::Place,
                   {B, G, E},
                   {P, P, P}}),
    [](const ::testing::TestParamInfo<RecordCase>& i) { return std::string(i.param.name); });

// Only records inside the central phase carry central numbers: record 0 (partial begin) has none,
// while the greatest (record 3) has a width near 100 km and a time equal to maxTime exactly.
TEST(ContactRecords, CentralNumbersOnlyWhereTheLineShowsThem) {
  Engine p = freshEngine();
  ASSERT_TRUE(searchToSyzygy(p, 11, 8, 1999));
  const auto& r = p.circ.contacts;
  ASSERT_EQ(r.size(), 7u);
  EXPECT_FALSE(r[0].central);
  EXPECT_TRUE(r[2].central);
  EXPECT_TRUE(r[3].central);
  EXPECT_NEAR(r[3].pathWidth, 100, 1);
  EXPECT_NEAR(r[3].centralSunAltitude, 59, 0.5);
  EXPECT_NEAR(r[3].magnitude, 103, 0.5);
  EXPECT_EQ(r[3].time, p.circ.maxTime);
}

// --- Outlines -----------------------------------------------------------------

class Outline1999 : public ::testing::Test {
 protected:
  Engine p = freshEngine();
  // A failed ASSERT in SetUp ends the test before its body runs.
  void SetUp() override { ASSERT_TRUE(searchToSyzygy(p, 11, 8, 1999)); }
};

TEST_F(Outline1999, TheRingHoldsEveryPointOfTheWalkAndIsClosed) {
  // Near the first contact, at greatest eclipse and near the last contact.
  for (double offsetHours : {0.0, -2.2, 2.2}) {
    // 876600 is the number of hours in a Julian century (36525 × 24), so 2.2 h moves the time by
    // about 2.51e-6 century.
    ECLIPSE_AT(p, true, false, p.circ.maxTime + offsetHours / 876600);
    ASSERT_NE(p.circ.typeCode, EclipseType::None) << offsetHours;
    int walked = 0, limb = 0;
    // The walk and the ring use the same 0.666 step, so the count of points walked must equal the
    // ring's size.
    PENUMBRA_OUTLINE_WALK(p.shadow, 0.666, [&](OutlinePiece piece, int, const GeoPoint&) {
      ++walked;
      if (piece == OutlinePiece::Limb) ++limb;
    });
    const std::vector<GeoPoint> ring = PENUMBRA_OUTLINE_RING(p.shadow, 0.666);
    ASSERT_GE(ring.size(), 4u);
    EXPECT_EQ(ring.front().longitude, ring.back().longitude) << offsetHours;
    EXPECT_EQ(ring.front().latitude, ring.back().latitude) << offsetHours;
    // The two sides meet on the axis side, so no point needs repeating.
    EXPECT_EQ(ring.size(), static_cast<std::size_t>(walked)) << offsetHours;
    // Limb pieces appear exactly when the outline's largest angle is below 180.
    EXPECT_EQ(limb > 0, detail::penumbraThetaMax(p.shadow) < 180) << offsetHours;
    // No jump inside the ring wider than a few degrees (except across ±180°).
    for (std::size_t i = 1; i < ring.size(); ++i) {
      double dLon = std::fabs(ring[i].longitude - ring[i - 1].longitude);
      // Wrapping keeps a step across ±180° small: from 179 to -179 the raw 358 becomes 2.
      if (dLon > 180) dLon = 360 - dLon;
      EXPECT_LT(dLon + std::fabs(ring[i].latitude - ring[i - 1].latitude), 12)
          << offsetHours << " at " << i;
    }
  }
}

// --- Lunar contact curves ---------------------------------------------------------

TEST(LunarContactCurve, RunsFromTheSubLunarMeridianOrToIt) {
  struct Case {
    double delta;
    int W;
  };
  // An absolute delta up to 1 gives a largest angle of 180, larger values give 170; each is tried
  // with both signs of W.
  for (const Case c : {Case{0.5, 1}, Case{0.5, -1}, Case{20, 1}, Case{-20, -1}}) {
    LunarCurve curve;
    curve.subLunarLongitude = 170;
    curve.delta = c.delta;
    curve.maxLongitude = 160;
    curve.W = c.W;
    const std::vector<GeoPoint> points = LUNAR_CONTACT_CURVE(curve, 0.666);
    const double thetaMax = LUNAR_CURVE_THETA_MAX(curve);
    EXPECT_EQ(thetaMax, std::fabs(c.delta) <= 1 ? 180 : 170);
    // The count is the whole steps plus the start: 180 / 0.666 ≈ 270.3 gives 271 points, 170 /
    // 0.666 ≈ 255.3 gives 256.
    ASSERT_EQ(points.size(), static_cast<std::size_t>(thetaMax / 0.666) + 1);
    // A curve that ends a phase starts on the sub-lunar meridian; one that
    // begins a phase starts at the far end.
    const GeoPoint first = LUNAR_CURVE_POINT(curve, c.W > 0 ? 0 : thetaMax);
    EXPECT_EQ(points.front().longitude, first.longitude);
    EXPECT_EQ(points.front().latitude, first.latitude);
    if (c.W > 0) {
      // With W > 0 the curve starts at angle 0, which lies on the sub-lunar longitude of 170.
      EXPECT_DOUBLE_EQ(points.front().longitude, 170);
    }
    // Every point must lie in the range (-180, 180] of longitude and within ±90 of latitude.
    for (const GeoPoint& g : points) {
      EXPECT_GT(g.longitude, -180);
      EXPECT_LE(g.longitude, 180);
      EXPECT_LE(std::fabs(g.latitude), 90);
    }
  }
}

}  // namespace
}  // namespace umbrax
