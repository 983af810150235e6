/*
 * Tests the search filter's rules: how NORMALISE_FILTER wraps out-of-range codes and clears the
 * central condition, and which eclipse kinds and umbral types PHASE_FILTER_PASSES lets through for
 * each phase, central condition and visibility, penumbral eclipses included. The later tests check
 * how NORMALISE_PLACE_AND_REGION limits the place and the region, and which point
 * SET_OBSERVER_POINT takes for each visibility. Several groups are parameter tables with one
 * instance per row, and the row's values are printed in each failure message.
 */
#include <gtest/gtest.h>

#include "eclipse/observer.h"
#include "eclipse/search.h"
#include "eclipse/shadow.h"
#include "eclipse/tests/engine_support.h"

namespace umbrax {
namespace {

// A filter's codes as numbers, {kind, phase, central, visibility}, as the
// settings file keeps them (and can hold them out of range), and whether
// penumbral eclipses are asked for.
struct FilterNumbers {
  int kind, phase, central, visibility;
  bool penumbral = false;
};

// Casts the numbers straight into the enums with no range check, so codes past the end reach
// NORMALISE_FILTER as they would from the settings file.
SearchFilter filterOf(const FilterNumbers& n) {
  SearchFilter f;
  f.kind = static_cast<EclipseKind>(n.kind);
  f.phase = static_cast<PhaseClass>(n.phase);
  f.central = static_cast<CentralCondition>(n.central);
  f.visibility = static_cast<Visibility>(n.visibility);
  f.penumbral = n.penumbral;
  return f;
}

struct NormaliseCase {
  FilterNumbers in;
  FilterNumbers wanted;
};

class FilterNormalisation : public ::testing::TestWithParam<NormaliseCase> {};

// The rows below fit these rules. Kind and visibility wrap modulo 3 (4 → 1, 5 → 2). Phase wraps
// modulo 5, or modulo 6 with penumbral eclipses asked for (9 → 4, 7 → 2, 6 → 0, and 5 kept only
// with penumbral). A non-zero central survives only for kind 1, phase 4 and visibility 0, judged
// after kind and phase wrap but before visibility does.
TEST_P(FilterNormalisation, WrapsAndClearsCentral) {
  SearchFilter f = filterOf(GetParam().in);
  NORMALISE_FILTER(f);
  const SearchFilter w = filterOf(GetParam().wanted);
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
    {{2, 5, 0, 0, true}, {2, 5, 0, 0, true}},
    {{2, 6, 0, 0, true}, {2, 0, 0, 0, true}},
    {{2, 5, 0, 0, false}, {2, 0, 0, 0, false}},
};

INSTANTIATE_TEST_SUITE_P(Cases, FilterNormalisation, ::testing::ValuesIn(kNormaliseCases));

TEST(FilterTest, KindSelection) {
  struct KindCase {
    EclipseKind filter;
    bool newMoons, fullMoons;
  };
  const KindCase cases[] = {{EclipseKind::Both, true, true},
                            {EclipseKind::Solar, true, false},
                            {EclipseKind::Lunar, false, true}};
  // One filter is reused for all rows and only its kind changes, so each result rests on the kind
  // alone.
  SearchFilter f;
  for (const KindCase& c : cases) {
    f.kind = c.filter;
    const int shown = static_cast<int>(c.filter);
    EXPECT_EQ(KIND_SELECTED(f, EclipseKind::Solar), c.newMoons) << shown;
    EXPECT_EQ(KIND_SELECTED(f, EclipseKind::Lunar), c.fullMoons) << shown;
  }
}

// The types of the umbra in the order of their codes 1..5.
constexpr EclipseType UMBRAL_TYPES[] = {EclipseType::Partial, EclipseType::Annular,
                                        EclipseType::Total, EclipseType::AnnularCentral,
                                        EclipseType::TotalCentral};

// The phase and central table: for each (phase, central) the codes 1..5 that
// pass, solar then lunar, written as a string of five 0/1.
struct PhaseRow {
  PhaseClass phase;
  CentralCondition central;
  const char* solar;
  const char* lunar;
};

class PhaseTable : public ::testing::TestWithParam<PhaseRow> {};

// The filter asks for solar eclipses, yet the lunar column passes every umbral code but the
// partial one in every annular or total row, whatever the central condition. Only the solar column
// splits annular from total and central from non-central. The fourth argument, the hybrid flag, is
// true throughout.
TEST_P(PhaseTable, GlobalRows) {
  const PhaseRow& r = GetParam();
  SearchFilter f;
  f.kind = EclipseKind::Solar;
  f.phase = r.phase;
  f.central = r.central;
  const int phase = static_cast<int>(r.phase), central = static_cast<int>(r.central);
  for (std::size_t i = 0; i < std::size(UMBRAL_TYPES); ++i) {
    const EclipseType c = UMBRAL_TYPES[i];
    EXPECT_EQ(PHASE_FILTER_PASSES(f, EclipseKind::Solar, c, true), r.solar[i] == '1')
        << "solar phase " << phase << " central " << central << " code " << i + 1;
    EXPECT_EQ(PHASE_FILTER_PASSES(f, EclipseKind::Lunar, c, true), r.lunar[i] == '1')
        << "lunar phase " << phase << " central " << central << " code " << i + 1;
  }
}

constexpr CentralCondition ANY = CentralCondition::Any;

// Read a row by position: the Total solar row "00101" passes codes 3 (Total) and 5 (TotalCentral),
// the NonCentral row passes 2 and 3, and the Hybrid row passes 5 alone.
const PhaseRow kPhaseRows[] = {
    {PhaseClass::All, ANY, "11111", "11111"},
    {PhaseClass::Partial, ANY, "10000", "10000"},
    {PhaseClass::Annular, ANY, "01010", "01111"},
    {PhaseClass::Total, ANY, "00101", "01111"},
    {PhaseClass::AnnularOrTotal, ANY, "01111", "01111"},
    {PhaseClass::AnnularOrTotal, CentralCondition::NonCentral, "01100", "01111"},
    {PhaseClass::AnnularOrTotal, CentralCondition::Hybrid, "00001", "01111"},
};

INSTANTIATE_TEST_SUITE_P(Rows, PhaseTable, ::testing::ValuesIn(kPhaseRows));

// The Hybrid row's only code, TotalCentral, still fails without the hybrid flag.
TEST(FilterTest, HybridRowNeedsTheHybridFlag) {
  SearchFilter f;
  f.kind = EclipseKind::Solar;
  f.phase = PhaseClass::AnnularOrTotal;
  f.central = CentralCondition::Hybrid;
  EXPECT_TRUE(PHASE_FILTER_PASSES(f, EclipseKind::Solar, EclipseType::TotalCentral, true));
  EXPECT_FALSE(PHASE_FILTER_PASSES(f, EclipseKind::Solar, EclipseType::TotalCentral, false));
}

TEST(FilterTest, LocalAndRegionalOnlyRefusePartialAboveAllAndPartial) {
  SearchFilter f;
  for (Visibility vis : {Visibility::Place, Visibility::Region}) {
    f.visibility = vis;
    for (PhaseClass phase : {PhaseClass::All, PhaseClass::Partial, PhaseClass::Annular,
                             PhaseClass::Total, PhaseClass::AnnularOrTotal}) {
      f.phase = phase;
      const bool refusesPartial = phase != PhaseClass::All && phase != PhaseClass::Partial;
      for (EclipseType c : UMBRAL_TYPES) {
        // At a place or in a region, with the hybrid flag false, only a partial eclipse is ever
        // refused. Under the Annular phase a Total eclipse passes, unlike in the global Annular
        // row.
        EXPECT_EQ(PHASE_FILTER_PASSES(f, EclipseKind::Solar, c, false),
                  !(refusesPartial && c == EclipseType::Partial))
            << static_cast<int>(vis) << " " << static_cast<int>(phase) << " "
            << static_cast<int>(c);
      }
    }
  }
}

// A penumbral eclipse passes all phases together and the penumbral phase
// alone, on the whole Earth, at the place and in the region; the penumbral
// phase passes no eclipse of the umbra.
TEST(FilterTest, PenumbralEclipsesPassAllAndThePenumbralPhaseOnly) {
  SearchFilter f;
  f.kind = EclipseKind::Lunar;
  f.penumbral = true;
  for (Visibility vis : {Visibility::Global, Visibility::Place, Visibility::Region}) {
    f.visibility = vis;
    for (PhaseClass phase :
         {PhaseClass::All, PhaseClass::Partial, PhaseClass::Annular, PhaseClass::Total,
          PhaseClass::AnnularOrTotal, PhaseClass::Penumbral}) {
      f.phase = phase;
      const int shownVis = static_cast<int>(vis), shownPhase = static_cast<int>(phase);
      EXPECT_EQ(PHASE_FILTER_PASSES(f, EclipseKind::Lunar, EclipseType::Penumbral, false),
                phase == PhaseClass::All || phase == PhaseClass::Penumbral)
          << shownVis << " " << shownPhase;
      // Umbral types are checked only under the penumbral phase, which must turn every one of them
      // away.
      if (phase != PhaseClass::Penumbral) continue;
      for (EclipseType c : UMBRAL_TYPES) {
        EXPECT_FALSE(PHASE_FILTER_PASSES(f, EclipseKind::Lunar, c, false))
            << shownVis << " " << static_cast<int>(c);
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

// Longitude is clamped to ±180°, latitude to ±89.9999° (the poles themselves are not kept) and the
// zone to ±12 hours, so -12.5 becomes -12. Values in range come back unchanged, compared exactly.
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

// Given either way round, the corners come out with From holding the greater longitude and
// latitude and To the smaller.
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
  // Out-of-range corners and zone are clamped as the place is: 250 → 180, -100 → -89.9999 and zone
  // 20 → 12.
  b.region.longitudeFrom = 250;
  b.region.latitudeTo = -100;
  b.region.zone = 20;
  NORMALISE_PLACE_AND_REGION(b);
  EXPECT_EQ(b.region.longitudeFrom, 180);
  EXPECT_EQ(b.region.latitudeTo, -89.9999);
  EXPECT_EQ(b.region.zone, 12);
}

// The expected values are the fresh engine's own place and region. The region point is the middle
// of its corners, (-13.35, 47.7), compared with a tolerance since it is computed. The global point
// is 0, 0 with zone 0.
TEST(Observer, PointByVisibility) {
  Engine p = testing::freshEngine();
  NORMALISE_PLACE_AND_REGION(p);
  p.filter.visibility = Visibility::Place;
  SET_OBSERVER_POINT(p);
  EXPECT_EQ(p.circ.observerLongitude, -13.8);
  EXPECT_EQ(p.circ.observerLatitude, 47.92);
  EXPECT_EQ(p.circ.observerZone, 1.0);
  p.filter.visibility = Visibility::Region;
  SET_OBSERVER_POINT(p);
  EXPECT_DOUBLE_EQ(p.circ.observerLongitude, (-9.5 + -17.2) / 2);
  EXPECT_DOUBLE_EQ(p.circ.observerLatitude, (49.1 + 46.3) / 2);
  EXPECT_EQ(p.circ.observerZone, 1.0);
  p.filter.visibility = Visibility::Global;
  SET_OBSERVER_POINT(p);
  EXPECT_EQ(p.circ.observerLongitude, 0);
  EXPECT_EQ(p.circ.observerLatitude, 0);
  EXPECT_EQ(p.circ.observerZone, 0);
}

}  // namespace
}  // namespace umbrax
