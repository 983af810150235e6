// Whole eclipses, reached as the program reaches them: by stepping from the
// start of their year with Delta-T automatic and corrected.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "eclipse/contacts.h"
#include "eclipse/observer.h"
#include "eclipse/search.h"
#include "eclipse/shadow.h"
#include "eclipse/tests/engine_support.h"

namespace umbrax {
namespace {

using testing::freshEngine;
using testing::resultLinesUtf8;
using testing::searchToSyzygy;
using testing::secondsOfDay;

// A result line compared with a tolerance: time ±1 s, longitude and
// latitude ±0.01°; everything else character for character.
void expectLineNear(const std::string& wanted, const std::string& got) {
  // Both lines go to CP437 first, where the degree sign is one byte, so the fixed column offsets
  // below fit both; in UTF-8 it takes two bytes and every later column would shift.
  const std::string w = utf8ToCp437(wanted), g = utf8ToCp437(got);
  ASSERT_EQ(w.size(), g.size()) << "wanted " << wanted << "\n   got " << got;
  EXPECT_EQ(w.substr(0, 13), g.substr(0, 13)) << "date\nwanted " << wanted << "\n   got " << got;
  // Columns 14 to 21 hold the time, with a leading space for one-digit hours;
  // secondsOfDay("11:03:08") is 39788, and the two times may differ by at most one second.
  EXPECT_LE(std::abs(secondsOfDay(w.substr(14, 8)) - secondsOfDay(g.substr(14, 8))), 1)
      << "time\nwanted " << wanted << "\n   got " << got;
  // The tolerance is a hair over 0.01 so that a longitude that is off by exactly one hundredth
  // still passes after atof's rounding.
  EXPECT_NEAR(std::atof(w.substr(25, 6).c_str()), std::atof(g.substr(25, 6).c_str()), 0.0100001)
      << "longitude\nwanted " << wanted << "\n   got " << got;
  EXPECT_NEAR(std::atof(w.substr(35, 5).c_str()), std::atof(g.substr(35, 5).c_str()), 0.0100001)
      << "latitude\nwanted " << wanted << "\n   got " << got;
  // Columns 31 and 32 hold the degree sign and the hemisphere letter (W or O), compared exactly,
  // so a longitude near zero that changes side fails here even when its number passes.
  EXPECT_EQ(w.substr(31, 2), g.substr(31, 2)) << wanted;
  EXPECT_EQ(w.substr(40, 2), g.substr(40, 2)) << wanted;
  // From column 42 on (phase text, path width, duration and altitude) the line must match exactly.
  EXPECT_EQ(w.substr(42), g.substr(42))
      << "phase and tail\nwanted " << wanted << "\n   got " << got;
}

// One reference eclipse, found from its date, with the result lines it must print.
struct WalkCase {
  const char* name;
  int day, month, year;
  EclipseKind kind;
  EclipseType maxType;
  std::vector<std::string> lines;
  // When this is not empty it has one entry per line, and a true entry means that line is compared
  // through expectLineNear; when it is empty every line must match exactly.
  std::vector<bool> illConditioned;  // a central phase begins or ends
  bool penumbral = false;            // penumbral eclipses asked for
};

// Gives googletest the case name to print, so a failing parameter shows as its eclipse and not as
// raw bytes.
void PrintTo(const WalkCase& c, std::ostream* os) {
  *os << c.name;
}

class GlobalWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(GlobalWalk, ResultLinesAsTheReferencePrintsThem) {
  const WalkCase& c = GetParam();
  Engine p = freshEngine();
  // The penumbral filter is set before the search, because it decides which contacts the walk
  // records.
  p.filter.penumbral = c.penumbral;
  ASSERT_TRUE(searchToSyzygy(p, c.day, c.month, c.year)) << c.name;
  EXPECT_EQ(p.search.syzygyKind, c.kind);
  EXPECT_TRUE(p.search.accepted);
  EXPECT_EQ(p.circ.maxType, c.maxType);
  // The contact walk must have run to its end and not been stopped by the eclipse window.
  EXPECT_FALSE(p.circ.contactWalkCut);
  const std::vector<std::string> got = resultLinesUtf8(p);
  ASSERT_EQ(got.size(), c.lines.size()) << c.name;
  for (std::size_t i = 0; i < got.size(); ++i) {
    // The raw lines are numbered from 1, so got[i] is raw line i + 1; each raw line is 79 bytes,
    // while its UTF-8 form is longer by one byte for each degree sign.
    EXPECT_EQ(testing::resultLines(p)[i + 1].size(), 79u);
    if (!c.illConditioned.empty() && c.illConditioned[i]) {
      expectLineNear(c.lines[i], got[i]);
    } else {
      EXPECT_EQ(got[i], c.lines[i]) << c.name << " line " << i + 1;
    }
  }
}

// In the 1999 case the second, third, fifth and sixth lines, the begin and end of the total and
// total-central phases, are the ones compared with tolerances.
const WalkCase kWalks[] = {
    {"total central solar eclipse of 11 August 1999",
     11,
     8,
     1999,
     EclipseKind::Solar,
     EclipseType::TotalCentral,
     {
         " 11. 8. 1999   8:26:17    44.50°W  30.34°N   A partiell       -----  -----  ---",
         " 11. 8. 1999   9:29:50    64.90°W  40.91°N   A total          -----  -----  ---",
         " 11. 8. 1999   9:30:20    65.07°W  41.05°N   A total-zentral   52km  0m49s  ---",
         " 11. 8. 1999  11:03:08    24.34°O  45.07°N     MITTE (103%)   100km  2m27s  59°",
         " 11. 8. 1999  12:35:56    87.27°O  17.57°N   E total-zentral   47km  0m45s  ---",
         " 11. 8. 1999  12:36:24    87.14°O  17.45°N   E total          -----  -----  ---",
         " 11. 8. 1999  13:40:05    68.11°O   6.64°N   E partiell       -----  -----  ---",
     },
     {false, true, true, false, true, true, false}},
    {"total lunar eclipse of 21 January 2000",
     21,
     1,
     2000,
     EclipseKind::Lunar,
     EclipseType::Total,
     {
         " 21. 1. 2000   3:01:17    43.65°W  20.01°N   A partiell       -----  -----  ---",
         " 21. 1. 2000   4:04:24    58.78°W  19.93°N   A total          -----  -----  ---",
         " 21. 1. 2000   4:43:27    68.14°W  19.88°N     MITTE (166%)   -----  -----  ---",
         " 21. 1. 2000   5:22:30    77.50°W  19.83°N   E total          -----  -----  ---",
         " 21. 1. 2000   6:25:36    92.63°W  19.75°N   E partiell       -----  -----  ---",
     },
     {}},
    {"partial solar eclipse of 31 July 2000",
     31,
     7,
     2000,
     EclipseKind::Solar,
     EclipseType::Partial,
     {
         " 31. 7. 2000   0:37:44    51.26°O  57.32°N   A partiell       -----  -----  ---",
         " 31. 7. 2000   2:13:15    59.89°W  69.53°N     MITTE (60.9%)  -----  -----  ---",
         " 31. 7. 2000   3:48:47   129.19°W  40.69°N   E partiell       -----  -----  ---",
     },
     {}},
};

INSTANTIATE_TEST_SUITE_P(Reference, GlobalWalk, ::testing::ValuesIn(kWalks));

// With penumbral eclipses asked for, the umbral lines stay and the penumbra's
// contacts come first and last; an eclipse in the penumbra only has a
// begin, its greatest eclipse with the penumbral magnitude and an end.
const WalkCase kPenumbralWalks[] = {
    {"total lunar eclipse of 21 January 2000 in the penumbra",
     21,
     1,
     2000,
     EclipseKind::Lunar,
     EclipseType::Total,
     {
         " 21. 1. 2000   2:02:43    29.61°W  20.08°N   A Halbschatten   -----  -----  ---",
         " 21. 1. 2000   3:01:17    43.65°W  20.01°N   A partiell       -----  -----  ---",
         " 21. 1. 2000   4:04:24    58.78°W  19.93°N   A total          -----  -----  ---",
         " 21. 1. 2000   4:43:27    68.14°W  19.88°N     MITTE (166%)   -----  -----  ---",
         " 21. 1. 2000   5:22:30    77.50°W  19.83°N   E total          -----  -----  ---",
         " 21. 1. 2000   6:25:36    92.63°W  19.75°N   E partiell       -----  -----  ---",
         " 21. 1. 2000   7:24:15   106.69°W  19.66°N   E Halbschatten   -----  -----  ---",
     },
     {},
     true},
    {"penumbral lunar eclipse of 10 January 2020",
     10,
     1,
     2020,
     EclipseKind::Lunar,
     EclipseType::Penumbral,
     {
         " 10. 1. 2020  17:05:47   104.23°O  23.20°N   A Halbschatten   -----  -----  ---",
         " 10. 1. 2020  19:10:07    74.38°O  23.14°N     MITTE (91.8%)  -----  -----  ---",
         " 10. 1. 2020  21:14:23    44.56°O  23.06°N   E Halbschatten   -----  -----  ---",
     },
     {},
     true},
};

INSTANTIATE_TEST_SUITE_P(Penumbral, GlobalWalk, ::testing::ValuesIn(kPenumbralWalks));

// maxLongitude is positive to the west, so 24.3 east is checked as -maxLongitude; centralDuration
// is in seconds, and 147 s is the 2m27s of the MITTE line.
TEST(GreatestEclipse, TotalCentral11August1999) {
  Engine p = freshEngine();
  ASSERT_TRUE(searchToSyzygy(p, 11, 8, 1999));
  const GreatestEclipse& g = p.circ.greatest;
  ASSERT_TRUE(g.valid);
  EXPECT_EQ(g.type, EclipseType::TotalCentral);
  EXPECT_NEAR(-p.circ.maxLongitude, 24.3, 0.1);
  EXPECT_NEAR(p.circ.maxLatitude, 45.1, 0.1);
  EXPECT_NEAR(g.pathWidth, 100, 1.5);
  EXPECT_NEAR(g.centralDuration, 147, 1.0);
  EXPECT_NEAR(g.centralSunAltitude, 59, 0.5);
  EXPECT_GE(g.magnitude, 100);
  // The fractional part of the MJD is the share of the day: 11:03:08 is 39788 s, and it must agree
  // with maxTime within one second.
  EXPECT_NEAR(secondsOfDay("11:03:08"), std::fmod(centuriesToMjd(p.circ.maxTime), 1.0) * 86400,
              1.0);
  // The magnitude inputs at greatest eclipse.
  ECLIPSE_AT(p, true, true, p.circ.maxTime);
  // The cover radius (0.271) is larger than the covered radius (0.263), which is why the magnitude
  // is at least 100 and the line prints 103%.
  EXPECT_NEAR(p.circ.coverRadius, 0.271, 0.001);
  EXPECT_NEAR(p.circ.coveredRadius, 0.263, 0.001);
  EXPECT_GT(p.circ.coverRadius, p.circ.coveredRadius);
  // At greatest eclipse of this central eclipse the two centres coincide exactly.
  EXPECT_EQ(p.circ.centreDistance, 0.0);
  EXPECT_NEAR(p.circ.deltaT, 63.6, 0.1);
}

TEST(GreatestEclipse, LunarMoonInTheZenith21January2000) {
  Engine p = freshEngine();
  ASSERT_TRUE(searchToSyzygy(p, 21, 1, 2000));
  ECLIPSE_AT(p, true, true, p.circ.maxTime);
  EXPECT_EQ(p.circ.typeCode, EclipseType::Total);
  // Positive longitude is west here too: 68.1 is the 68.14°W of the MITTE line.
  EXPECT_NEAR(p.circ.pointLongitude, 68.1, 0.05);
  EXPECT_NEAR(p.circ.pointLatitude, 19.9, 0.05);
  // The covering circle reaches past the Moon's far edge by more than MOON_RADIUS_KM, so the whole
  // Moon lies inside it, which is the total case.
  EXPECT_GT(p.circ.coverRadius - p.circ.centreDistance, MOON_RADIUS_KM);
  EXPECT_NEAR(p.circ.deltaT, 60.3, 0.1);
}

TEST(GreatestEclipse, AxisMissesTheEarth31July2000) {
  Engine p = freshEngine();
  ASSERT_TRUE(searchToSyzygy(p, 31, 7, 2000));
  ECLIPSE_AT(p, true, false, p.circ.maxTime);
  EXPECT_EQ(p.circ.typeCode, EclipseType::Partial);
  // The shadow axis passes farther from the Earth's centre than its radius, so no place is
  // central, the type is Partial and the path width is 0.
  EXPECT_GT(p.shadow.axisDistance, EARTH_RADIUS_KM);
  EXPECT_NEAR(p.circ.pointLongitude, 59.9, 0.05);
  EXPECT_NEAR(p.circ.pointLatitude, 69.5, 0.05);
  EXPECT_EQ(p.circ.pathWidth, 0.0);
}

TEST(ShadowGeometry, NoEclipseFarFromTheSyzygy) {
  Engine p = freshEngine();
  ASSERT_TRUE(searchToSyzygy(p, 11, 8, 1999));
  // Six hours before the syzygy the penumbra is far from the Earth.
  ECLIPSE_AT(p, true, false, p.search.eclipseWindowStart);
  EXPECT_EQ(p.circ.typeCode, EclipseType::None);
  // Even the penumbra's near edge stays outside the Earth at the start of the window.
  EXPECT_GT(p.shadow.axisDistance - p.shadow.penumbraRadius, EARTH_RADIUS_KM);
}

// ECLIPSE_AT rewrites the hybrid flag only when the central filter asks for hybrids; otherwise it
// leaves the flag as the caller set it.
TEST(ShadowGeometry, HybridKeptUnlessTheCentralFilterAsks) {
  Engine p = freshEngine();
  ASSERT_TRUE(searchToSyzygy(p, 11, 8, 1999));
  p.circ.hybrid = true;
  ECLIPSE_AT(p, true, false, p.circ.maxTime);
  EXPECT_EQ(p.circ.typeCode, EclipseType::TotalCentral);
  EXPECT_TRUE(p.circ.hybrid);  // central filter 0: left as it was
  p.filter.central = CentralCondition::Hybrid;
  ECLIPSE_AT(p, true, false, p.circ.maxTime);
  EXPECT_FALSE(p.circ.hybrid);  // the umbra's vertex lies beyond the Earth's centre
}

TEST(LocalWalk, PlaceEastOfTheTotalityPath11August1999) {
  Engine p = freshEngine();
  p.filter.visibility = Visibility::Place;
  p.place.name = "Ostort";
  // Place longitudes are stored west-positive, so -16.4 is 16.4° east; zone 2 puts the lines two
  // hours ahead of UT.
  p.place.longitude = -16.4;
  p.place.latitude = 48.2;
  p.place.zone = 2;
  NORMALISE_PLACE_AND_REGION(p);
  SET_OBSERVER_POINT(p);
  ASSERT_TRUE(searchToSyzygy(p, 11, 8, 1999));
  EXPECT_EQ(p.circ.maxType, EclipseType::Partial);
  // Greatest eclipse at the place is 10:46 UT, which the lines below print as 12:46:35 zone time.
  EXPECT_NEAR(std::fmod(centuriesToMjd(p.circ.maxTime), 1.0) * 24, 10 + 46.0 / 60, 1.0 / 60);
  const std::vector<std::string> wanted = {
      " 11. 8. 1999  11:23:52    -39.16°   51.70°   A partiell       sichtbar    ",
      " 11. 8. 1999  12:46:35     -5.79°   57.02°     MITTE (99.1%)  sichtbar    ",
      " 11. 8. 1999  14:09:01     29.40°   54.15°   E partiell       sichtbar    ",
  };
  EXPECT_EQ(resultLinesUtf8(p), wanted);
  for (int i = 1; i <= p.circ.resultLineCount; ++i)
    EXPECT_EQ(testing::resultLines(p)[i].size(), 74u);
  EXPECT_TRUE(p.search.accepted);
}

TEST(LocalWalk, PhaseFilterJudgesTheBestVisibleType) {
  // Total only at the place: the partial 11 August 1999 is passed over.
  Engine p = freshEngine();
  p.filter.visibility = Visibility::Place;
  p.filter.kind = EclipseKind::Solar;
  p.filter.phase = PhaseClass::Total;
  p.place.longitude = -16.4;
  p.place.latitude = 48.2;
  p.place.zone = 2;
  SET_OBSERVER_POINT(p);
  SETUP_YEAR_SEARCH(p, 1999);
  // skipAfter and windowEnd both close at the start of 2000, so only 1999 is searched; the only
  // 1999 eclipse seen here is partial, the Total filter refuses it, and the search stops at the
  // window end.
  p.search.skipAfter = dateToCenturies(1, 1, 2000, 0);
  p.search.windowEnd = p.search.skipAfter;
  EXPECT_EQ(RUN_SEARCH(p, {}), SearchOutcome::Stop);
  EXPECT_EQ(p.search.stopCode, StopCode::WindowEnd);
}

TEST(RegionWalk, PartialOnlyEclipseJudgedAtTheObserverPoint) {
  Engine p = freshEngine();  // the default region, Austria
  p.filter.kind = EclipseKind::Solar;
  p.filter.phase = PhaseClass::Partial;
  p.filter.visibility = Visibility::Region;
  NORMALISE_PLACE_AND_REGION(p);
  SET_OBSERVER_POINT(p);
  ASSERT_TRUE(searchToSyzygy(p, 4, 1, 2011));
  EXPECT_EQ(p.circ.maxType, EclipseType::Partial);
  // The observer point is then moved to the region corner nearest greatest eclipse, and the global
  // lines are printed in the region's zone time.
  EXPECT_FALSE(REGION_PATH_TEST(p));  // answers false at once: never above partial
  // The observer moved to the corner nearest greatest eclipse (north-east).
  EXPECT_EQ(p.circ.observerLongitude, -17.2);
  EXPECT_EQ(p.circ.observerLatitude, 49.1);
  const std::vector<std::string> wanted = {
      "  4. 1. 2011   7:40:16     4.47°O  28.84°N   A partiell       -----  -----  ---",
      "  4. 1. 2011   9:50:26    20.81°O  64.65°N     MITTE (86.2%)  -----  -----  ---",
      "  4. 1. 2011  12:00:42    77.48°O  48.75°N   E partiell       -----  -----  ---",
  };
  EXPECT_EQ(resultLinesUtf8(p), wanted);  // global lines in the region's zone time
}

TEST(RegionWalk, PartialOnlySelectionRefusesAPathThroughTheRegion) {
  Engine p = freshEngine();
  p.filter.kind = EclipseKind::Solar;
  p.filter.phase = PhaseClass::Partial;
  p.filter.visibility = Visibility::Region;
  NORMALISE_PLACE_AND_REGION(p);
  SET_OBSERVER_POINT(p);
  SETUP_YEAR_SEARCH(p, 1999);
  // RUN_SEARCH steps on from 1999 until a syzygy passes the filters and returns Candidate there,
  // here in 2003.
  ASSERT_EQ(RUN_SEARCH(p, {}), SearchOutcome::Candidate);
  // 11 August 1999 (totality over Austria) is passed over; the next one
  // partial in Austria is the annular eclipse of 31 May 2003.
  const CalendarInstant d = testing::utDate(p.search.syzygyTime);
  EXPECT_EQ(d.year, 2003);
  EXPECT_EQ(d.month, 5);
  EXPECT_EQ(d.day, 31);
  EXPECT_EQ(p.circ.maxType, EclipseType::AnnularCentral);
}

TEST(HybridFilter, FindsHybridsAndPassesOverOtherTotalCentralEclipses) {
  Engine p = freshEngine();
  p.filter.kind = EclipseKind::Solar;
  p.filter.phase = PhaseClass::AnnularOrTotal;
  p.filter.central = CentralCondition::Hybrid;
  SETUP_YEAR_SEARCH(p, 1999);
  // {day, month, year, result lines}: 2005 rises through 1, 2, 4, 5 and falls
  // through 4, 2, 1; 2013 falls through 3 (total) and 1.
  const int wanted[][4] = {{8, 4, 2005, 9}, {3, 11, 2013, 8}};
  // Each RUN_SEARCH call resumes after the candidate that the previous call returned, so the two
  // rows must come in this order.
  for (const auto& w : wanted) {
    ASSERT_EQ(RUN_SEARCH(p, {}), SearchOutcome::Candidate);
    const CalendarInstant d = testing::utDate(p.search.syzygyTime);
    EXPECT_EQ(d.day, w[0]);
    EXPECT_EQ(d.month, w[1]);
    EXPECT_EQ(d.year, w[2]);
    EXPECT_EQ(p.circ.maxType, EclipseType::TotalCentral);
    EXPECT_EQ(p.circ.resultLineCount, w[3]);
  }
}

TEST(HybridFilter, RefusesTheTotalEclipseOf1999OnTheSameSyzygy) {
  Engine p = freshEngine();
  ASSERT_TRUE(searchToSyzygy(p, 11, 8, 1999));
  p.filter.kind = EclipseKind::Solar;
  p.filter.phase = PhaseClass::AnnularOrTotal;
  p.filter.central = CentralCondition::Hybrid;
  // Each RUN_SEARCH below returns Candidate for the 1999 syzygy, and only the filter that accepts
  // any central condition takes it.
  p.search.direction = 0;
  ASSERT_EQ(RUN_SEARCH(p, {}), SearchOutcome::Candidate);
  EXPECT_FALSE(p.search.accepted);
  p.filter.central = CentralCondition::NonCentral;  // non-central only
  ASSERT_EQ(RUN_SEARCH(p, {}), SearchOutcome::Candidate);
  EXPECT_FALSE(p.search.accepted);
  p.filter.central = CentralCondition::Any;
  ASSERT_EQ(RUN_SEARCH(p, {}), SearchOutcome::Candidate);
  EXPECT_TRUE(p.search.accepted);
}

// After greatest eclipse a contact is described on its old side. Evaluating
// it at (t + h) - h instead lands on the new side when the contact lies
// within that rounding: a repeated type word, or the last line lost.
struct MendCase {
  const char* name;
  int day, month, year;
  std::vector<std::string> words;        // phase texts of the program's walk
  // Both lists hold the phase texts trimmed of spaces, one per result line.
  std::vector<std::string> faultyWords;  // the same walk evaluated at (t + h) - h
};

void PrintTo(const MendCase& c, std::ostream* os) {
  *os << c.name;
}

class OldSideContact : public ::testing::TestWithParam<MendCase> {};

// Reads columns 45 to 61 of each raw line (the phase text), turns them into UTF-8 and trims spaces
// on both sides.
std::vector<std::string> phaseWords(const Engine& p) {
  std::vector<std::string> out;
  for (int i = 1; i <= p.circ.resultLineCount; ++i) {
    std::string w = cp437ToUtf8(testing::resultLines(p)[i].substr(45, 17));
    while (!w.empty() && w.back() == ' ') w.pop_back();
    out.push_back(w.substr(w.find_first_not_of(' ')));
  }
  return out;
}

TEST_P(OldSideContact, DescribedAtTheLastOldSideInstant) {
  const MendCase& c = GetParam();
  Engine p = freshEngine();
  ASSERT_TRUE(searchToSyzygy(p, c.day, c.month, c.year)) << c.name;
  EXPECT_EQ(phaseWords(p), c.words);
  // The lines are copied before the detail walk overwrites them, so they can be compared after
  // FIND_CONTACTS runs again.
  const auto mended = testing::resultLines(p);
  const int mendedCount = p.circ.resultLineCount;

  // The detail walk with these flags evaluates contacts at (t + h) - h, and must still show the
  // fault; if it does not, this case no longer tests the correction.
  detail::FIND_CONTACTS_WALK(p, true, false);
  EXPECT_EQ(phaseWords(p), c.faultyWords) << "the fault no longer shows in this walk";

  // Running the full contact search again must give back exactly the lines of the program's walk,
  // count and text.
  FIND_CONTACTS(p, true);
  EXPECT_EQ(p.circ.resultLineCount, mendedCount);
  EXPECT_EQ(testing::resultLines(p), mended);
}

// In 1642 the end line is lost; in 2132 the end of the total-central phase is described as "E
// total", so that word appears twice.
const MendCase kMendCases[] = {
    {"the last line is lost",
     29,
     4,
     1642,
     {"A partiell", "MITTE (17.2%)", "E partiell"},
     {"A partiell", "MITTE (17.2%)"}},
    {"a type word repeated",
     13,
     6,
     2132,
     {"A partiell", "A total", "A total-zentral", "MITTE (108%)", "E total-zentral", "E total",
      "E partiell"},
     {"A partiell", "A total", "A total-zentral", "MITTE (108%)", "E total", "E total",
      "E partiell"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, OldSideContact, ::testing::ValuesIn(kMendCases));

}  // namespace
}  // namespace umbrax

namespace umbrax {
namespace {

TEST(ContactWalkGuard, PhaseNotEndingInsideTheWindowEndsTheWalk) {
  Engine p = testing::freshEngine();
  ASSERT_TRUE(testing::searchToSyzygy(p, 11, 8, 1999));
  // A window that closes an hour after greatest eclipse, while the central
  // phase still runs: the walk stops there instead of stepping on.
  p.search.eclipseWindowEnd = p.circ.maxTime + ONE_HOUR_CENTURIES;
  FIND_CONTACTS(p, true);
  EXPECT_TRUE(p.circ.contactWalkCut);
  // Only the lines up to greatest eclipse remain (A partiell, A total, A total-zentral, MITTE),
  // and the eclipse is still accepted.
  ASSERT_EQ(p.circ.resultLineCount, 4);
  EXPECT_NE(testing::resultLines(p)[4].find("MITTE (103%)"), std::string::npos);
  EXPECT_TRUE(p.search.accepted);
}

}  // namespace
}  // namespace umbrax
