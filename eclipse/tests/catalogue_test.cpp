// The global search against an outside catalogue: NASA's Five Millennium
// Canons of solar and lunar eclipses. Each row is one catalogued eclipse; the
// search for its kind, started at the beginning of its year, must reach it
// with the catalogue's class and with greatest eclipse close to the
// catalogue's instant in UT.
//
// Eclipse Predictions by Fred Espenak, NASA's GSFC.
//
// The catalogue gives greatest eclipse in TD together with the Delta-T it
// used; its UT is TD - Delta-T, written with the historical year (no year 0)
// in the Julian calendar before 1582, as this program counts dates. The
// tolerance grows into the past as Delta-T grows uncertain: 30 s for the
// years 1000 to 3000, 60 s for 0 to 999, 900 s before 0 (the catalogue's
// Delta-T and this program's differ there by many minutes).
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "eclipse/search.h"
#include "eclipse/shadow.h"
#include "eclipse/tests/engine_support.h"

namespace umbrax {
namespace {

using testing::freshEngine;

struct CatalogueRow {
  bool solar;
  int year, month, day;  // UT date, historical year
  const char* ut;        // greatest eclipse, hh:mm:ss UT
  const char* type;      // the catalogue's class with its remark
  // For a hybrid: whether this program's hybrid condition holds. The hybrid
  // of 2 April 1885 BC (remark 3: the path begins annular and ends total)
  // is central total here, but the umbra's vertex stays below the Earth's
  // surface all along the path by more than the hybrid margin, also with
  // the catalogue's own Delta-T: the one class on which the two disagree.
  bool hybridHere = true;
};

void PrintTo(const CatalogueRow& r, std::ostream* os) {
  *os << (r.solar ? "solar " : "lunar ") << r.year << "-" << r.month << "-" << r.day << " " << r.ut
      << " " << r.type;
}

// clang-format off
const CatalogueRow kCatalogue[] = {
    {true,  -1885,  4,  2, "12:03:34", "H3", false},
    {false, -1847,  9, 11, "06:31:39", "P"},
    {true,  -1584,  2,  4, "18:59:19", "A"},
    {false, -1289,  3, 29, "04:04:46", "T-"},
    {true,  -1209,  5, 27, "08:04:14", "P"},
    {true,   -724, 10, 29, "21:16:05", "T"},
    {true,     79,  4, 20, "03:04:06", "P"},
    {false,    91,  8, 17, "19:14:53", "P"},
    {true,    158,  7, 13, "08:22:13", "T"},
    {true,    323,  2, 21, "22:04:17", "H"},
    {true,    682, 11,  5, "05:58:50", "A"},
    {false,   824,  9, 12, "05:53:55", "T"},
    {true,   1066,  9, 22, "05:39:06", "A"},
    {false,  1099,  6,  5, "17:59:11", "T-"},
    {true,   1366,  8,  7, "05:44:15", "H"},
    {false,  1506,  2,  8, "03:10:58", "P"},
    {true,   1718,  9, 24, "08:34:10", "P"},
    {true,   1858,  9,  7, "14:09:22", "T"},
    {true,   2050, 11, 14, "13:29:18", "P"},
    {true,   2120,  7, 25, "14:35:50", "An"},
    {false,  2155,  3, 19, "03:07:06", "T"},
    {true,   2527,  4,  2, "07:57:10", "H"},
    {true,   2675, 10, 11, "05:05:10", "T"},
    {false,  2730,  4, 25, "03:29:19", "P"},
};
// clang-format on

// The type code at greatest eclipse that the catalogue's class stands for.
// Solar: partial; annular or total with the shadow axis on the Earth
// (central) or, with the remark "+" or "-", off it ("n" and "s" are central
// paths without a northern or southern limit); hybrid is central total with
// the hybrid condition. Lunar: partial or total in the umbra (its remarks
// say where the Moon passes the shadow's axis).
EclipseType wantedType(const CatalogueRow& r) {
  const std::string t = r.type;
  const bool nonCentral = r.solar && t.size() > 1 && (t[1] == '+' || t[1] == '-');
  switch (t[0]) {
    case 'P':
      return EclipseType::Partial;
    case 'A':
      return nonCentral ? EclipseType::Annular : EclipseType::AnnularCentral;
    case 'H':
      return EclipseType::TotalCentral;
    default:
      return !r.solar || nonCentral ? EclipseType::Total : EclipseType::TotalCentral;
  }
}

double toleranceSeconds(int year) {
  if (year >= 1000 && year <= 3000) return 30;
  if (year >= 0) return 60;
  return 900;
}

class Catalogue : public ::testing::TestWithParam<CatalogueRow> {};

TEST_P(Catalogue, GlobalSearchFindsTheEclipseWithItsClassAndTime) {
  const CatalogueRow& r = GetParam();
  Engine p = freshEngine();
  p.filter.kind = r.solar ? EclipseKind::Solar : EclipseKind::Lunar;
  const double hour = testing::secondsOfDay(r.ut) / 3600.0;
  const double wanted = dateToCenturies(r.day, r.month, r.year, hour);
  SETUP_YEAR_SEARCH(p, r.year);
  bool found = false;
  for (int i = 0; i < 12 && !found; ++i) {
    ASSERT_EQ(RUN_SEARCH(p, {}), SearchOutcome::Candidate);
    ASSERT_TRUE(p.search.accepted);
    const double apartDays = (p.circ.maxTime - wanted) * 36525;
    if (apartDays > 1) break;
    found = std::fabs(apartDays) <= 1;
  }
  ASSERT_TRUE(found) << "no eclipse of this kind within a day of the catalogue's";
  EXPECT_EQ(p.circ.maxType, wantedType(r));
  const double apartSeconds = (p.circ.maxTime - wanted) * SECONDS_PER_CENTURY;
  EXPECT_LE(std::fabs(apartSeconds), toleranceSeconds(r.year))
      << "greatest eclipse " << apartSeconds << " s from the catalogue's; Delta-T in use "
      << p.circ.deltaT << " s";

  // The hybrid condition is judged only for the hybrid selection (central
  // total, central +1): the same syzygy tested again under it.
  if (r.type[0] == 'H' || wantedType(r) == EclipseType::TotalCentral) {
    p.filter.phase = PhaseClass::AnnularOrTotal;
    p.filter.central = CentralCondition::Hybrid;
    p.search.direction = 0;
    ASSERT_EQ(RUN_SEARCH(p, {}), SearchOutcome::Candidate);
    EXPECT_EQ(p.search.accepted, r.type[0] == 'H' && r.hybridHere);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, Catalogue, ::testing::ValuesIn(kCatalogue));

}  // namespace
}  // namespace umbrax
