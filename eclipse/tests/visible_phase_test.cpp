// Obscuration (the share of the Sun's disc covered) and the deepest phase
// an observer sees with the body above the horizon.
#include "eclipse/visible_phase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "eclipse/contacts.h"
#include "eclipse/observer.h"
#include "eclipse/shadow.h"
#include "eclipse/tests/engine_support.h"

namespace umbrax {
namespace {

using testing::freshEngine;
using testing::searchToSyzygy;

struct DiscCase {
  double cover, covered, distance;
  double percent;
};

// Separate, touching, the cover inside the Sun (annular: the area ratio),
// the Sun inside the cover (total), two equal discs each through the other's
// centre (the lens of 2π/3 - √3/2 over π), and a grazing internal contact.
TEST(Obscuration, AreaOfTwoDiscs) {
  const double equalLens = (2 * std::numbers::pi / 3 - std::sqrt(3.0) / 2) / std::numbers::pi;
  const DiscCase cases[] = {
      {0.25, 0.26, 0.60, 0},
      {0.25, 0.26, 0.51, 0},
      {0.25, 0.26, 0.00, 100 * (0.25 * 0.25) / (0.26 * 0.26)},
      {0.25, 0.26, 0.01, 100 * (0.25 * 0.25) / (0.26 * 0.26)},
      {0.27, 0.26, 0.00, 100},
      {0.27, 0.26, 0.01, 100},
      {1.00, 1.00, 1.00, 100 * equalLens},
      {0.00, 0.26, 0.10, 0},
      {0.25, 0.00, 0.10, 0},
  };
  for (const DiscCase& c : cases) {
    EXPECT_NEAR(OBSCURATION_PERCENT(c.cover, c.covered, c.distance), c.percent, 1e-9)
        << c.cover << " " << c.covered << " " << c.distance;
  }
}

// The lens area joins the two inner cases without a step and falls
// steadily as the discs part.
TEST(Obscuration, ContinuousAndFallingWithTheDistance) {
  const double a = 0.25, b = 0.26;
  EXPECT_NEAR(OBSCURATION_PERCENT(a, b, (b - a) * (1 + 1e-9)), 100 * a * a / (b * b), 1e-5);
  EXPECT_NEAR(OBSCURATION_PERCENT(0.27, b, (0.27 - b) * (1 + 1e-9)), 100, 1e-5);
  EXPECT_NEAR(OBSCURATION_PERCENT(a, b, (a + b) * (1 - 1e-9)), 0, 1e-5);
  double last = 101;
  for (double c = 0.011; c < a + b; c += 0.005) {
    const double o = OBSCURATION_PERCENT(a, b, c);
    EXPECT_LT(o, last) << c;
    last = o;
  }
}

// The engine set for a place (east longitude, latitude) and judged at the
// syzygy of the given date, as the local list judges it.
Engine judgedAtPlace(double eastLongitude, double latitude, EclipseKind kind, int day, int month,
                     int year) {
  Engine p = freshEngine();
  p.filter.kind = kind;
  EXPECT_TRUE(searchToSyzygy(p, day, month, year));
  p.place.longitude = -eastLongitude;
  p.place.latitude = latitude;
  p.filter.visibility = Visibility::Place;
  SET_OBSERVER_POINT(p);
  JUDGE_SYZYGY(p);
  return p;
}

// The deepest visible phase by brute force: every second from the first to
// the last record, the largest obscuration (solar) or magnitude of a
// non-partial-less instant while the body is up.
double bruteForceDeepest(Engine p, bool solar) {
  const double start = p.circ.contacts.front().time, end = p.circ.contacts.back().time;
  double best = -std::numeric_limits<double>::infinity();
  for (double t = start; t <= end; t += 1 / SECONDS_PER_CENTURY) {
    ECLIPSE_AT(p, false, false, t);
    const EclipseCircumstances& c = p.circ;
    if (c.typeCode == EclipseType::None || c.pointLatitude < c.bodySemiDiameter - REFRACTION_DEG)
      continue;
    const double depth = solar
                             ? OBSCURATION_PERCENT(c.coverRadius, c.coveredRadius, c.centreDistance)
                             : -p.shadow.axisDistance;
    best = std::max(best, depth);
  }
  return best;
}

// Vienna, 12 August 2026: greatest eclipse falls after sunset; the deepest
// visible phase is at sunset, before greatest eclipse, on the horizon line,
// and no instant of the eclipse seen above the horizon is deeper.
TEST(VisibleMaximum, SolarEclipseThatSetsBeforeGreatest) {
  Engine p = judgedAtPlace(16.37, 48.21, EclipseKind::Solar, 12, 8, 2026);
  ASSERT_TRUE(p.search.accepted);
  const GreatestEclipse g = p.circ.greatest;
  ASSERT_LT(g.pointLatitude, -0.5);
  const std::size_t records = p.circ.contacts.size();
  const VisibleMaximum v = VISIBLE_MAXIMUM(p);
  ASSERT_TRUE(v.visible);
  EXPECT_EQ(v.moment, VisibleMoment::Set);
  EXPECT_LT(v.time, g.time);
  EXPECT_GT(v.time, p.circ.contacts.front().time);
  EXPECT_LT(v.magnitude, g.magnitude);
  EXPECT_GT(v.magnitude, 50);
  EXPECT_GT(v.obscuration, 0);
  EXPECT_LT(v.obscuration, v.magnitude);
  // On the horizon line: the altitude of the lower limb less the refraction.
  ECLIPSE_AT(p, false, false, v.time);
  EXPECT_NEAR(v.altitude, p.circ.bodySemiDiameter - REFRACTION_DEG, 1e-4);
  EXPECT_NEAR(v.obscuration, bruteForceDeepest(p, true), 0.03);
  // The engine's records stay as the walk left them.
  JUDGE_SYZYGY(p);
  EXPECT_EQ(p.circ.contacts.size(), records);
}

// 7 September 2025, a total lunar eclipse: in Vienna the Moon rises during
// the partial phase and greatest eclipse is up (the maximum is greatest
// eclipse itself); in New York the Moon stays below the horizon.
TEST(VisibleMaximum, LunarEclipseAtGreatestAndNotAtAll) {
  Engine wien = judgedAtPlace(16.37, 48.21, EclipseKind::Lunar, 7, 9, 2025);
  ASSERT_TRUE(wien.search.accepted);
  ASSERT_FALSE(wien.circ.contacts.front().visible);
  const VisibleMaximum v = VISIBLE_MAXIMUM(wien);
  ASSERT_TRUE(v.visible);
  EXPECT_EQ(v.moment, VisibleMoment::Greatest);
  EXPECT_EQ(v.time, wien.circ.greatest.time);
  EXPECT_EQ(v.magnitude, wien.circ.greatest.magnitude);
  EXPECT_EQ(v.obscuration, 0);

  Engine newYork = judgedAtPlace(-74.0, 40.7, EclipseKind::Lunar, 7, 9, 2025);
  ASSERT_FALSE(newYork.circ.contacts.empty());
  EXPECT_FALSE(newYork.search.accepted);
  EXPECT_FALSE(VISIBLE_MAXIMUM(newYork).visible);
}

// 7 September 2025 from Nuku'alofa: the Moon sets in the morning before
// greatest eclipse; the maximum is at moonset, no
// shallower than any visible instant.
TEST(VisibleMaximum, LunarEclipseSettingBeforeGreatest) {
  Engine p = judgedAtPlace(-175.2, -21.1, EclipseKind::Lunar, 7, 9, 2025);
  ASSERT_TRUE(p.search.accepted);
  const VisibleMaximum v = VISIBLE_MAXIMUM(p);
  ASSERT_TRUE(v.visible);
  EXPECT_EQ(v.moment, VisibleMoment::Set);
  EXPECT_LT(v.time, p.circ.greatest.time);
  EXPECT_NE(v.type, EclipseType::None);
  EXPECT_LT(v.magnitude, p.circ.greatest.magnitude);
  ECLIPSE_AT(p, false, false, v.time);
  EXPECT_NEAR(-p.shadow.axisDistance, bruteForceDeepest(p, false), 1);
}

}  // namespace
}  // namespace umbrax
