#include <gtest/gtest.h>

#include "eclipse/observer.h"
#include "eclipse/search.h"
#include "eclipse/shadow.h"
#include "eclipse/tests/engine_support.h"

namespace umbrax {
namespace {

struct NormaliseCase {
  SearchFilter in;
  SearchFilter wanted;
};

class FilterNormalisation : public ::testing::TestWithParam<NormaliseCase> {};

TEST_P(FilterNormalisation, WrapsAndClearsCentral) {
  SearchFilter f = GetParam().in;
  NORMALISE_FILTER(f);
  const SearchFilter& w = GetParam().wanted;
  EXPECT_EQ(f.kind, w.kind);
  EXPECT_EQ(f.phase, w.phase);
  EXPECT_EQ(f.central, w.central);
  EXPECT_EQ(f.visibility, w.visibility);
  EXPECT_EQ(f.penumbral, w.penumbral);
}

// {kind, phase, central, visibility}
const NormaliseCase kNormaliseCases[] = {
    {{3, 5, 0, 3}, {0, 0, 0, 0}},  // counted up once too far: all wrap
    {{1, 4, 1, 0}, {1, 4, 1, 0}},  // the hybrid selection stays
    {{1, 4, -1, 0}, {1, 4, -1, 0}},
    {{0, 4, 1, 0}, {0, 4, 0, 0}},  // Alt+Z with both kinds shows nothing
    {{1, 3, 1, 0}, {1, 3, 0, 0}},
    {{1, 4, 1, 1}, {1, 4, 0, 1}},
    {{4, 9, 1, 0}, {1, 4, 1, 0}},  // central judged on the wrapped kind and phase
    {{1, 9, 1, 3}, {1, 4, 0, 0}},  // ... but on the visibility before it wraps
    {{5, 7, -1, 5}, {2, 2, 0, 2}},
    // The penumbral phase is there only with penumbral eclipses asked for.
    {{2, PHASE_PENUMBRAL, 0, 0, true}, {2, PHASE_PENUMBRAL, 0, 0, true}},
    {{2, PHASE_PENUMBRAL + 1, 0, 0, true}, {2, 0, 0, 0, true}},
    {{2, PHASE_PENUMBRAL, 0, 0, false}, {2, 0, 0, 0, false}},
};

INSTANTIATE_TEST_SUITE_P(Cases, FilterNormalisation, ::testing::ValuesIn(kNormaliseCases));

TEST(FilterTest, KindSelection) {
  SearchFilter f;
  for (int kind = 0; kind < 3; ++kind) {
    f.kind = static_cast<int16_t>(kind);
    EXPECT_EQ(KIND_SELECTED(f, 1), kind != 2) << kind;
    EXPECT_EQ(KIND_SELECTED(f, 2), kind != 1) << kind;
  }
}

// The phase and central table: for each (phase, central) the codes 1..5 that
// pass, solar then lunar, written as a string of five 0/1.
struct PhaseRow {
  int phase, central;
  const char* solar;
  const char* lunar;
};

class PhaseTable : public ::testing::TestWithParam<PhaseRow> {};

TEST_P(PhaseTable, GlobalRows) {
  const PhaseRow& r = GetParam();
  SearchFilter f;
  f.kind = 1;
  f.phase = static_cast<int16_t>(r.phase);
  f.central = static_cast<int16_t>(r.central);
  for (int c = 1; c <= 5; ++c) {
    EXPECT_EQ(PHASE_FILTER_PASSES(f, 1, c, true), r.solar[c - 1] == '1')
        << "solar phase " << r.phase << " central " << r.central << " code " << c;
    EXPECT_EQ(PHASE_FILTER_PASSES(f, 2, c, true), r.lunar[c - 1] == '1')
        << "lunar phase " << r.phase << " central " << r.central << " code " << c;
  }
}

const PhaseRow kPhaseRows[] = {
    {0, 0, "11111", "11111"}, {1, 0, "10000", "10000"}, {2, 0, "01010", "01111"},
    {3, 0, "00101", "01111"}, {4, 0, "01111", "01111"}, {4, -1, "01100", "01111"},
    {4, 1, "00001", "01111"},
};

INSTANTIATE_TEST_SUITE_P(Rows, PhaseTable, ::testing::ValuesIn(kPhaseRows));

TEST(FilterTest, HybridRowNeedsTheHybridFlag) {
  SearchFilter f;
  f.kind = 1;
  f.phase = 4;
  f.central = 1;
  EXPECT_TRUE(PHASE_FILTER_PASSES(f, 1, 5, true));
  EXPECT_FALSE(PHASE_FILTER_PASSES(f, 1, 5, false));
}

TEST(FilterTest, LocalAndRegionalOnlyRefusePartialAboveAllAndPartial) {
  SearchFilter f;
  for (int vis = 1; vis <= 2; ++vis) {
    f.visibility = static_cast<int16_t>(vis);
    for (int phase = 0; phase < 5; ++phase) {
      f.phase = static_cast<int16_t>(phase);
      for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(PHASE_FILTER_PASSES(f, 1, c, false), !(phase >= 2 && c == 1))
            << vis << " " << phase << " " << c;
      }
    }
  }
}

// A penumbral eclipse passes all phases together and the penumbral phase
// alone, on the whole Earth, at the place and in the region; the penumbral
// phase passes no eclipse of the umbra.
TEST(FilterTest, PenumbralEclipsesPassAllAndThePenumbralPhaseOnly) {
  SearchFilter f;
  f.kind = 2;
  f.penumbral = true;
  for (int vis = 0; vis <= 2; ++vis) {
    f.visibility = static_cast<int16_t>(vis);
    for (int phase = 0; phase <= PHASE_PENUMBRAL; ++phase) {
      f.phase = static_cast<int16_t>(phase);
      EXPECT_EQ(PHASE_FILTER_PASSES(f, 2, TYPE_PENUMBRAL, false),
                phase == 0 || phase == PHASE_PENUMBRAL)
          << vis << " " << phase;
      for (int c = 1; c <= 5 && phase == PHASE_PENUMBRAL; ++c) {
        EXPECT_FALSE(PHASE_FILTER_PASSES(f, 2, c, false)) << vis << " " << c;
      }
    }
  }
}

// Place and region limits and the observer point.
struct PlaceCase {
  double lon, lat, zone;
  double wantedLon, wantedLat, wantedZone;
};

class PlaceLimits : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceLimits, AsTheMapRefreshLimitsThem) {
  const PlaceCase& c = GetParam();
  Engine p = testing::freshEngine();
  p.place.longitude = c.lon;
  p.place.latitude = c.lat;
  p.place.zone = c.zone;
  NORMALISE_PLACE_AND_REGION(p);
  EXPECT_EQ(p.place.longitude, c.wantedLon);
  EXPECT_EQ(p.place.latitude, c.wantedLat);
  EXPECT_EQ(p.place.zone, c.wantedZone);
}

const PlaceCase kPlaceCases[] = {
    {-13.8, 47.92, 1.0, -13.8, 47.92, 1.0},
    {200, 90, 13, 180, 89.9999, 12},
    {-200, -95, -12.5, -180, -89.9999, -12},
    {180, 89.99, 12, 180, 89.99, 12},
    {0, 0, 0, 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, PlaceLimits, ::testing::ValuesIn(kPlaceCases));

TEST(Observer, RegionCornersAreSortedEitherWay) {
  Engine a = testing::freshEngine();
  Engine b = testing::freshEngine();
  a.region.longitudeFrom = -9.5;
  a.region.longitudeTo = -17.2;
  a.region.latitudeFrom = 49.1;
  a.region.latitudeTo = 46.3;
  b.region.longitudeFrom = -17.2;
  b.region.longitudeTo = -9.5;
  b.region.latitudeFrom = 46.3;
  b.region.latitudeTo = 49.1;
  NORMALISE_PLACE_AND_REGION(a);
  NORMALISE_PLACE_AND_REGION(b);
  for (Engine* p : {&a, &b}) {
    EXPECT_EQ(p->region.longitudeFrom, -9.5);
    EXPECT_EQ(p->region.longitudeTo, -17.2);
    EXPECT_EQ(p->region.latitudeFrom, 49.1);
    EXPECT_EQ(p->region.latitudeTo, 46.3);
  }
  b.region.longitudeFrom = 250;
  b.region.latitudeTo = -100;
  b.region.zone = 20;
  NORMALISE_PLACE_AND_REGION(b);
  EXPECT_EQ(b.region.longitudeFrom, 180);
  EXPECT_EQ(b.region.latitudeTo, -89.9999);
  EXPECT_EQ(b.region.zone, 12);
}

TEST(Observer, PointByVisibility) {
  Engine p = testing::freshEngine();
  NORMALISE_PLACE_AND_REGION(p);
  p.filter.visibility = 1;
  SET_OBSERVER_POINT(p);
  EXPECT_EQ(p.circ.observerLongitude, -13.8);
  EXPECT_EQ(p.circ.observerLatitude, 47.92);
  EXPECT_EQ(p.circ.observerZone, 1.0);
  p.filter.visibility = 2;
  SET_OBSERVER_POINT(p);
  EXPECT_DOUBLE_EQ(p.circ.observerLongitude, (-9.5 + -17.2) / 2);
  EXPECT_DOUBLE_EQ(p.circ.observerLatitude, (49.1 + 46.3) / 2);
  EXPECT_EQ(p.circ.observerZone, 1.0);
  p.filter.visibility = 0;
  SET_OBSERVER_POINT(p);
  EXPECT_EQ(p.circ.observerLongitude, 0);
  EXPECT_EQ(p.circ.observerLatitude, 0);
  EXPECT_EQ(p.circ.observerZone, 0);
}

}  // namespace
}  // namespace umbrax
