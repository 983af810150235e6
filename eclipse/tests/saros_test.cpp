// Saros series numbers against an outside catalogue, NASA's Five Millennium
// Canons of solar and lunar eclipses: every row of the sample
// (data/saros-sample.csv, every 61st eclipse of each canon and the last) must
// get the catalogue's series from its lunation number; and two members whose
// place in their series is well known.
//
// Eclipse Predictions by Fred Espenak, NASA's GSFC.
#include "eclipse/saros.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "eclipse/contacts.h"
#include "eclipse/search.h"
#include "eclipse/syzygy.h"
#include "eclipse/tests/engine_support.h"

namespace umbrax {
namespace {

using testing::freshEngine;

struct SampleRow {
  EclipseKind kind = EclipseKind::Solar;
  std::string text;  // the row as it stands
  double tdCenturies = 0;
  double deltaT = 0;  // s
  int saros = 0;
  std::string
      type;  // the catalogue's type: a last letter b or e marks a series' first or last member
};

int monthNumber(const std::string& name) {
  static const char* const names[] = {"January",   "February", "March",    "April",
                                      "May",       "June",     "July",     "August",
                                      "September", "October",  "November", "December"};
  for (int i = 0; i < 12; ++i) {
    if (name == names[i]) return i + 1;
  }
  return 0;
}

// The catalogue's date is an astronomical year (0 is 1 BC); the program
// counts historical years.
std::vector<SampleRow> readSample() {
  std::ifstream in(std::string(UMBRAX_SOURCE_DIR) + "/eclipse/tests/data/saros-sample.csv");
  std::vector<SampleRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("kind,", 0) == 0) continue;
    std::vector<std::string> f;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, ',')) f.push_back(cell);
    if (f.size() != 6) continue;
    SampleRow r;
    r.text = line;
    r.kind = f[0] == "solar" ? EclipseKind::Solar : EclipseKind::Lunar;
    std::stringstream date(f[1]);
    int year = 0, day = 0;
    std::string month;
    date >> year >> month >> day;
    const int historical = year <= 0 ? year - 1 : year;
    const int h = std::stoi(f[2].substr(0, 2)), m = std::stoi(f[2].substr(3, 2)),
              s = std::stoi(f[2].substr(6, 2));
    r.tdCenturies = dateToCenturies(day, monthNumber(month), historical, h + m / 60.0 + s / 3600.0);
    r.deltaT = std::stod(f[3]);
    r.saros = std::stoi(f[4]);
    r.type = f[5];
    rows.push_back(r);
  }
  return rows;
}

TEST(Saros, EveryRowOfTheCatalogueSampleGetsItsSeries) {
  const std::vector<SampleRow> rows = readSample();
  ASSERT_EQ(rows.size(), 396u);
  Engine p = freshEngine();
  int solar = 0;
  for (const SampleRow& r : rows) {
    // The program's own syzygy near the catalogue's greatest eclipse (UT).
    double t = r.tdCenturies - r.deltaT / SECONDS_PER_CENTURY;
    double deltaT = 0;
    FIND_SYZYGY(t, r.kind, p.deltaT, deltaT);
    const SarosPlace place = SAROS_OF_LUNATION(LUNATION_NUMBER(t, r.kind), r.kind);
    EXPECT_EQ(place.series, r.saros) << r.text;
    EXPECT_EQ(LUNATION_OF_SAROS(place, r.kind), LUNATION_NUMBER(t, r.kind)) << r.text;
    if (r.kind == EclipseKind::Solar) ++solar;
  }
  EXPECT_EQ(solar, 197);
}

// The rows of the sample that the catalogue marks as the first (type
// ending in b) or the last (e) member of their series are numbered so.
TEST(Saros, FirstAndLastMembersOfTheCatalogueSample) {
  SarosCatalogue catalogue(freshEngine());
  Engine p = freshEngine();
  int marked = 0;
  for (const SampleRow& r : readSample()) {
    const char mark = r.type.back();
    if (mark != 'b' && mark != 'e') continue;
    ++marked;
    double t = r.tdCenturies - r.deltaT / SECONDS_PER_CENTURY;
    double deltaT = 0;
    FIND_SYZYGY(t, r.kind, p.deltaT, deltaT);
    int series = 0, member = 0, members = 0;
    ASSERT_TRUE(catalogue.member(t, r.kind, series, member, members)) << r.text;
    EXPECT_EQ(series, r.saros) << r.text;
    EXPECT_EQ(member, mark == 'b' ? 1 : members) << r.text;
  }
  EXPECT_EQ(marked, 7);
}

// Over the whole range every series is one run of members numbered 1 to its
// count: each eclipse of a series' number, from 30 members before its first
// to 30 after its last, asked for from the last backwards (an eclipse apart
// from the run asked for first once made a span of its own, and the run's
// numbering started again after it), has its place in the one span or
// none.
TEST(Saros, EverySeriesNumberedOnceOverTheWholeRange) {
  Engine p = freshEngine();
  p.filter.penumbral = true;
  SarosCatalogue catalogue(p);
  int apart = 0;
  for (EclipseKind kind : {EclipseKind::Solar, EclipseKind::Lunar}) {
    const bool solar = kind == EclipseKind::Solar;
    for (int s = solar ? SOLAR_SAROS_FIRST : LUNAR_SAROS_FIRST;
         s <= (solar ? SOLAR_SAROS_LAST : LUNAR_SAROS_LAST); ++s) {
      SarosCatalogue fresh(p);
      const SarosSpan span = catalogue.span(s, kind);
      ASSERT_TRUE(span.valid) << s;
      ASSERT_GE(span.count(), 50) << s;
      for (int m = span.lastIndex + 30; m >= span.firstIndex - 30; --m) {
        const int n = LUNATION_OF_SAROS({s, m}, kind);
        if (!IS_ECLIPSE_LUNATION(p, n, kind)) continue;
        int series = 0, member = 0, members = 0;
        const bool in = fresh.member(p.search.syzygyTime, kind, series, member, members);
        EXPECT_EQ(series, s);
        if (m < span.firstIndex || m > span.lastIndex) {
          EXPECT_FALSE(in) << s << " " << m;
          ++apart;
        } else {
          ASSERT_TRUE(in) << s << " " << m;
          EXPECT_EQ(member, m - span.firstIndex + 1) << s << " " << m;
          EXPECT_EQ(members, span.count()) << s << " " << m;
        }
      }
    }
  }
  // Solar -91 and -48, lunar -96, -57 and -29 (all before -2000) have
  // eclipses apart from their run.
  EXPECT_EQ(apart, 29);
}

// One saros on is the next member of the same series, one inex on the same
// member's place in the next series; the lunation numbers count from the
// new moon of 6 January 2000.
TEST(Saros, LunationsSarosAndInexSteps) {
  const double newMoon2000 = dateToCenturies(6, 1, 2000, 18.23);
  EXPECT_EQ(LUNATION_NUMBER(newMoon2000, EclipseKind::Solar), 0);
  EXPECT_EQ(LUNATION_NUMBER(newMoon2000 + SYNODIC_MONTH / 2, EclipseKind::Lunar), 0);
  for (EclipseKind kind : {EclipseKind::Solar, EclipseKind::Lunar}) {
    for (int n : {-80000, -1234, 0, 271, 99000}) {
      const SarosPlace a = SAROS_OF_LUNATION(n, kind);
      const SarosPlace b = SAROS_OF_LUNATION(n + SAROS_LUNATIONS, kind);
      const SarosPlace c = SAROS_OF_LUNATION(n + INEX_LUNATIONS, kind);
      EXPECT_EQ(b.series, a.series) << n;
      EXPECT_EQ(b.index, a.index + 1) << n;
      EXPECT_EQ(c.series, a.series + 1) << n;
      EXPECT_EQ(c.index, a.index) << n;
    }
  }
}

struct KnownMember {
  int day, month, year;
  EclipseKind kind;
  int series, member, members;
};

// Members as NASA's catalogues number them. Saros 145 runs from 1639 to
// 3009 with 77 members (its first a graze this program's geometry misses by
// 4 km), 2017-08-21 the 22nd; Saros 139 from 1501 to 2763 with 71,
// 2024-04-08 the 30th; Saros 144 from 1736 (the new moon of 1718, which
// misses the Earth by 11 km here, is no member), 2024-10-02 the 17th of 70;
// Saros 152 from 1805 (1787 misses by 12 km), 2021-12-04 the 13th of 70;
// Saros 129 from 1103 (1085 misses by 12 km), 2023-04-20 the 52nd of 80;
// Saros 140 from 1512 (a graze of 6 km here that the catalogues count),
// 1999-02-16 the 28th of 71. The lunar ones count their penumbral members
// by the catalogues' smaller penumbra: lunar Saros 131 runs from 1427 to
// 2707 with 72, 2022-05-16 the 34th; 139 from 1658 to 3065 with 79 (the
// penumbral eclipses of 1640 and 3083, 1.8 % and 0.5 % deep in this
// program's penumbra, are none in theirs); 128 from 1304 to 2566 with 71;
// 136 from 1680 with 72; 121 from 1047 to 2508 with 82, 2021-05-26 the
// 55th (by the 2 % penumbra it would run from 1029 to 2526 with 84, as
// older catalogues counted it).
TEST(Saros, MembersAndTheirPlaceInTheSeries) {
  const KnownMember known[] = {
      {21, 8, 2017, EclipseKind::Solar, 145, 22, 77},
      {8, 4, 2024, EclipseKind::Solar, 139, 30, 71},
      {2, 10, 2024, EclipseKind::Solar, 144, 17, 70},
      {4, 12, 2021, EclipseKind::Solar, 152, 13, 70},
      {20, 3, 2015, EclipseKind::Solar, 120, 61, 71},
      {20, 4, 2023, EclipseKind::Solar, 129, 52, 80},
      {16, 2, 1999, EclipseKind::Solar, 140, 28, 71},
      {16, 5, 2022, EclipseKind::Lunar, 131, 34, 72},
      {9, 12, 1658, EclipseKind::Lunar, 139, 1, 79},
      {13, 4, 3065, EclipseKind::Lunar, 139, 79, 79},
      {18, 6, 1304, EclipseKind::Lunar, 128, 1, 71},
      {2, 8, 2566, EclipseKind::Lunar, 128, 71, 71},
      {13, 4, 1680, EclipseKind::Lunar, 136, 1, 72},
      {26, 5, 2021, EclipseKind::Lunar, 121, 55, 82},
      {6, 10, 1047, EclipseKind::Lunar, 121, 1, 82},
      {18, 3, 2508, EclipseKind::Lunar, 121, 82, 82},
  };
  SarosCatalogue catalogue(freshEngine());
  Engine p = freshEngine();
  for (const KnownMember& k : known) {
    double t = dateToCenturies(k.day, k.month, k.year, 12);
    double deltaT = 0;
    FIND_SYZYGY(t, k.kind, p.deltaT, deltaT);
    int series = 0, member = 0, members = 0;
    ASSERT_TRUE(catalogue.member(t, k.kind, series, member, members)) << k.year;
    EXPECT_EQ(series, k.series) << k.year;
    EXPECT_EQ(member, k.member) << k.year;
    EXPECT_EQ(members, k.members) << k.year;
    const SarosSpan span = catalogue.span(k.series, k.kind);
    EXPECT_EQ(span.count(), k.members) << k.year;
  }
}

// A syzygy far from the ecliptic is no eclipse, the next one of a series is.
TEST(Saros, EclipseTestOfALunation) {
  Engine p = freshEngine();
  const double t = dateToCenturies(21, 8, 2017, 18);
  const int n = LUNATION_NUMBER(t, EclipseKind::Solar);
  EXPECT_TRUE(IS_ECLIPSE_LUNATION(p, n, EclipseKind::Solar));
  EXPECT_FALSE(IS_ECLIPSE_LUNATION(p, n + 1, EclipseKind::Solar));
  EXPECT_TRUE(IS_ECLIPSE_LUNATION(p, n + SAROS_LUNATIONS, EclipseKind::Solar));
}

// The walk takes a syzygy near the ecliptic as an eclipse without judging
// it: over the whole range of years every such syzygy (of every 7th
// lunation), also those just inside the bound, is one by the full judging.
TEST(Saros, NearTheEclipticAlwaysAnEclipse) {
  Engine quick = freshEngine();
  Engine full = freshEngine();
  full.filter.penumbral = true;
  const int first = LUNATION_NUMBER(dateToCenturies(2, 1, -4713, 0), EclipseKind::Solar);
  const int last = LUNATION_NUMBER(dateToCenturies(30, 12, 10000, 0), EclipseKind::Solar);
  int near = 0, nearTheBound = 0;
  for (int n = first; n <= last; n += 7) {
    for (EclipseKind kind : {EclipseKind::Solar, EclipseKind::Lunar}) {
      if (!IS_ECLIPSE_LUNATION(quick, n, kind)) continue;
      SearchState& s = full.search;
      s.syzygyTime = MEAN_SYZYGY_CENTURIES(n, kind);
      s.syzygyKind = kind;
      s.moonLatitude = FIND_SYZYGY(s.syzygyTime, kind, full.deltaT, full.circ.deltaT);
      if (std::fabs(s.moonLatitude) >= CERTAIN_ECLIPSE_LATITUDE_DEG) continue;
      ++near;
      if (std::fabs(s.moonLatitude) >= CERTAIN_ECLIPSE_LATITUDE_DEG - 0.06) ++nearTheBound;
      ASSERT_TRUE(PREPARE_SYZYGY(full)) << n;
      FIND_MAXIMUM(full, true);
      EXPECT_NE(full.circ.maxType, EclipseType::None) << n << " " << s.moonLatitude;
    }
  }
  EXPECT_GT(near, 1000);
  EXPECT_GT(nearTheBound, 100);
}

}  // namespace
}  // namespace umbrax
