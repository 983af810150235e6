/*
 * Checks the exact text RESULT_LINE builds from hand-filled circumstances, and also its list-mode
 * phase marks, its cap on stored lines and the MAGNITUDE_PERCENT formulas. Each table case sets
 * search, filter and circumstance fields on a fresh Engine and makes one RESULT_LINE call at t =
 * 0. It then compares the stored line, converted back to UTF-8, with the wanted text and checks
 * its byte length. In list mode the line is read through listLineText, because nothing is added to
 * the result lines.
 */
#include "eclipse/result_line.h"

#include <gtest/gtest.h>

#include "eclipse/tests/engine_support.h"

namespace umbrax {
namespace {

// One RESULT_LINE call on hand-made circumstances at t = J2000 (12:00:00 UT).
struct LineCase {
  // Serves both as the printed parameter name and as the message on every failed expectation.
  const char* name;
  EclipseKind syzygyKind;
  Visibility visibility;
  bool listMode;
  WalkStage contactPhase;
  // These become coverRadius, coveredRadius and centreDistance, which MAGNITUDE_PERCENT combines
  // by the type's formula. For example, 0.271 and 0.263 with centre 0 give 0.271 / 0.263 * 100 =
  // 103.04, printed "103%".
  double cover, covered, centre;  // magnitude inputs
  // sunAltitude 58.7 shows up rounded as 59° in the total central maximum row, while the contact
  // rows print "---" there although they pass 40. semiDiameter matters only in the place rows.
  double sunAltitude, semiDiameter;
  // In global rows p1 prints as a longitude (-24.34 gives 24.34°O, 109.48 gives 109.48°W) and p2
  // as a latitude with N or S. Width prints in whole km (100.4 gives 100km) and duration as
  // minutes and seconds (65 gives 1m05s, 600 gives 10m00s).
  double p1, p2, width, duration;
  // The type picks both the magnitude formula and the word in the line, for example ringförmig,
  // partiell or total-zentral.
  EclipseType type;
  const char* wanted;  // UTF-8; the result line, or the list line in list mode
};

// Lets gtest name a failing parameter by its case name instead of dumping the struct's bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class ResultLineText : public ::testing::TestWithParam<LineCase> {};

TEST_P(ResultLineText, CharacterForCharacter) {
  const LineCase& c = GetParam();
  Engine p = testing::freshEngine();
  p.search.syzygyKind = c.syzygyKind;
  p.search.listMode = c.listMode;
  p.filter.visibility = c.visibility;
  // Zone 0 keeps the time column at the UT of t = 0, so every line starts "1. 1. 2000  12:00:00".
  p.circ.observerZone = 0;
  // Sets the label: BeforeGreatest prints "A", AfterGreatest prints "E", and AtGreatest prints
  // "MITTE" with the magnitude in brackets.
  p.circ.contactPhase = c.contactPhase;
  p.circ.coverRadius = c.cover;
  p.circ.coveredRadius = c.covered;
  p.circ.centreDistance = c.centre;
  p.circ.centralSunAltitude = c.sunAltitude;
  p.circ.bodySemiDiameter = c.semiDiameter;
  RESULT_LINE(p, 0.0, c.p1, c.p2, c.width, c.duration, c.type);
  // The engine holds its text as CP437, where ° and ö are single bytes. The length checks below
  // therefore count CP437 bytes, not UTF-8 bytes.
  const std::string wanted = utf8ToCp437(c.wanted);
  if (c.listMode) {
    // A list-mode call never adds to the result lines; its text goes only to the list line.
    EXPECT_EQ(p.circ.resultLineCount, 0) << c.name;
    EXPECT_EQ(cp437ToUtf8(testing::listLineText(p)), c.wanted) << c.name;
    EXPECT_EQ(testing::listLineText(p).size(), 73u) << c.name;
  } else {
    // resultLines is indexed from 1, so the first line stored is element 1.
    ASSERT_EQ(p.circ.resultLineCount, 1) << c.name;
    EXPECT_EQ(cp437ToUtf8(testing::resultLines(p)[1]), c.wanted) << c.name;
    EXPECT_EQ(testing::resultLines(p)[1].size(), c.visibility == Visibility::Place ? 74u : 79u)
        << c.name;
  }
}

// Short aliases keep each table row readable in a few lines.
constexpr EclipseKind SOLAR = EclipseKind::Solar, LUNAR = EclipseKind::Lunar;
constexpr Visibility GLOBAL = Visibility::Global, PLACE = Visibility::Place;
constexpr WalkStage BEFORE = WalkStage::BeforeGreatest, AT = WalkStage::AtGreatest,
                    AFTER = WalkStage::AfterGreatest;
constexpr EclipseType PARTIAL = EclipseType::Partial, ANNULAR = EclipseType::Annular,
                      TOTAL = EclipseType::Total, ANNULAR_CENTRAL = EclipseType::AnnularCentral,
                      TOTAL_CENTRAL = EclipseType::TotalCentral;

// clang-format off
const LineCase kLineCases[] = {
  {"total central maximum is an integer percent", SOLAR, GLOBAL, false, AT, 0.271, 0.263, 0.0, 58.7, 0,
   -24.34, 45.07, 100.4, 147.2, TOTAL_CENTRAL,
   "  1. 1. 2000  12:00:00    24.34°O  45.07°N     MITTE (103%)   100km  2m27s  59°"},
  {"partial maximum below 100 keeps a decimal", SOLAR, GLOBAL, false, AT, 0.25, 0.25, 0.0045, 0, 0,
   109.48, -66.93, 0, 0, PARTIAL,
   "  1. 1. 2000  12:00:00   109.48°W  66.93°S     MITTE (99.1%)  -----  -----  ---"},
  {"central contact ends in dashes, 65 s", SOLAR, GLOBAL, false, BEFORE, 0.271, 0.263, 0.0, 40, 0,
   65.07, 41.05, 52.4, 65.0, TOTAL_CENTRAL,
   "  1. 1. 2000  12:00:00    65.07°W  41.05°N   A total-zentral   52km  1m05s  ---"},
  {"600 s after the maximum", SOLAR, GLOBAL, false, AFTER, 0.25, 0.26, 0.0, 40, 0,
   -87.27, 17.57, 300, 600.0, ANNULAR_CENTRAL,
   "  1. 1. 2000  12:00:00    87.27°O  17.57°N   E ringf-zentral  300km 10m00s  ---"},
  {"annular word", SOLAR, GLOBAL, false, BEFORE, 0.25, 0.26, 0.001, 0, 0,
   8.13, -41.34, 0, 0, ANNULAR,
   "  1. 1. 2000  12:00:00     8.13°W  41.34°S   A ringförmig     -----  -----  ---"},
  {"lunar lines never show width or duration", LUNAR, GLOBAL, false, AT, 9000, 1738, 500, 0, 0,
   68.14, 19.88, 0, 0, TOTAL,
   "  1. 1. 2000  12:00:00    68.14°W  19.88°N     MITTE (489%)   -----  -----  ---"},
  {"place, body above the horizon", SOLAR, PLACE, false, AT, 0.25, 0.25, 0.0045, 0, 0.26,
   -5.79, 57.02, 0, 0, PARTIAL,
   "  1. 1. 2000  12:00:00     -5.79°   57.02°     MITTE (99.1%)  sichtbar    "},
  {"place, lower limb below the refracted horizon", SOLAR, PLACE, false, AFTER, 0.25, 0.25, 0.1, 0, 0.26,
   129.5, -0.31, 0, 0, PARTIAL,
   "  1. 1. 2000  12:00:00    129.50°   -0.31°   E partiell       unsichtbar  "},
  {"place, lower limb just on the refracted horizon", SOLAR, PLACE, false, BEFORE, 0.25, 0.25, 0.1, 0,
   0.26, 129.5, 0.26 - 0.5666666666666667, 0, 0, PARTIAL,
   "  1. 1. 2000  12:00:00    129.50°   -0.31°   A partiell       sichtbar    "},
  {"list line of a total central eclipse", SOLAR, GLOBAL, true, AT, 0.271, 0.263, 0.0, 58.7, 0,
   -24.34, 45.07, 100.4, 147.2, TOTAL_CENTRAL,
   "  1. 1. 2000  12:00:00    24.34°O  45.07°N   So To     103%  100km  2m27s"},
  {"list line of a partial lunar eclipse", LUNAR, GLOBAL, true, AT, 4000, 1738, 4348, 0, 0,
   171.91, -18.42, 0, 0, PARTIAL,
   "  1. 1. 2000  12:00:00   171.91°W  18.42°S   Mo Pa      40%  -----  -----"},
  {"list line at a place", SOLAR, PLACE, true, AT, 0.25, 0.25, 0.0045, 0, 0.26,
   -5.79, 57.02, 0, 0, PARTIAL,
   "  1. 1. 2000  12:00:00     -5.79°   57.02°   So Pa      99%  sichtbar    "},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, ResultLineText, ::testing::ValuesIn(kLineCases));

// Each list-mode call marks a slot of the six-character phaseCode by type. Partial sets slot 2 to
// 'P' and Total sets slot 4 to 'T'. TotalCentral at greatest adds 'S' in slot 0 and 'Z' in slot 5,
// and AnnularCentral adds 'R' in slot 3.
TEST(ResultLine, ListModeMarksPhasesAndBuildsOnlyAtMaximum) {
  Engine p = testing::freshEngine();
  p.search.syzygyKind = EclipseKind::Solar;
  p.search.listMode = true;
  p.circ.phaseCode = "------";
  p.circ.listRecord = ContactRecord{};
  p.circ.coverRadius = 0.271;
  p.circ.coveredRadius = 0.263;
  p.circ.contactPhase = WalkStage::BeforeGreatest;
  RESULT_LINE(p, 0.0, 0, 0, 0, 0, EclipseType::Partial);
  RESULT_LINE(p, 0.0, 0, 0, 0, 0, EclipseType::Total);
  EXPECT_EQ(p.circ.phaseCode, "--P-T-");
  // Before greatest the list record has not been filled, so its phase is not yet Greatest.
  EXPECT_NE(p.circ.listRecord.phase, ContactPhase::Greatest);
  p.circ.contactPhase = WalkStage::AtGreatest;
  // Only this call at the greatest builds the 73-byte list line; the contact calls around it only
  // mark phases.
  RESULT_LINE(p, 0.0, 0, 0, 52, 49, EclipseType::TotalCentral);
  EXPECT_EQ(p.circ.phaseCode, "S-P-TZ");
  EXPECT_EQ(testing::listLineText(p).size(), 73u);
  p.circ.contactPhase = WalkStage::AfterGreatest;
  RESULT_LINE(p, 0.0, 0, 0, 0, 0, EclipseType::AnnularCentral);
  EXPECT_EQ(p.circ.phaseCode, "S-PRTZ");
  // List mode stores no result lines, even after four calls.
  EXPECT_EQ(p.circ.resultLineCount, 0);
}

TEST(ResultLine, LinesBeyondTheEleventhAreDropped) {
  Engine p = testing::freshEngine();
  p.search.syzygyKind = EclipseKind::Lunar;
  p.circ.contactPhase = WalkStage::BeforeGreatest;
  p.circ.coverRadius = 4000;
  p.circ.coveredRadius = 1738;
  for (int i = 0; i < 11; ++i) RESULT_LINE(p, 0.0, 10, 10, 0, 0, EclipseType::Partial);
  const std::string eleventh = testing::resultLines(p)[11];
  RESULT_LINE(p, 0.0, 20, 20, 0, 0, EclipseType::Total);
  RESULT_LINE(p, 0.0, 30, 30, 0, 0, EclipseType::Total);
  EXPECT_EQ(p.circ.resultLineCount, 11);
  EXPECT_EQ(testing::resultLines(p)[11], eleventh);
}

// With cover 0.3, covered 0.25 and centre 0.1, Partial gives 0.45 / 0.5 * 100 = 90, the annular
// types give 0.4 / 0.25 * 100 = 160, and the total types give 0.2 / 0.25 * 100 = 80. In the table,
// lunar cover 4000, covered 1738 and centre 4348 give 1390 / 3476 * 100 ≈ 40%.
TEST(ResultLine, MagnitudeFormulas) {
  EclipseCircumstances c;
  c.coverRadius = 0.3;
  c.coveredRadius = 0.25;
  c.centreDistance = 0.1;
  EXPECT_DOUBLE_EQ(MAGNITUDE_PERCENT(c, EclipseType::Partial),
                   (0.3 + 0.25 - 0.1) / (2 * 0.25) * 100);
  EXPECT_DOUBLE_EQ(MAGNITUDE_PERCENT(c, EclipseType::Annular), (0.3 + 0.1) / 0.25 * 100);
  EXPECT_DOUBLE_EQ(MAGNITUDE_PERCENT(c, EclipseType::AnnularCentral), (0.3 + 0.1) / 0.25 * 100);
  EXPECT_DOUBLE_EQ(MAGNITUDE_PERCENT(c, EclipseType::Total), (0.3 - 0.1) / 0.25 * 100);
  EXPECT_DOUBLE_EQ(MAGNITUDE_PERCENT(c, EclipseType::TotalCentral), (0.3 - 0.1) / 0.25 * 100);
}

}  // namespace
}  // namespace umbrax
