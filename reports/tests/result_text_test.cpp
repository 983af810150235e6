// The result and list lines in both languages keep their columns: 79
// characters (74 at a place), a blank before the tail at column 62, the
// list line 73 characters; the English date fits the German one's 11.
#include "reports/result_text.h"

#include <gtest/gtest.h>

#include <string>

#include "lang/lang.h"

namespace umbrax {
namespace {

// One line to format: its phase, eclipse type, magnitude and whether it is reported at a place.
struct LineCase {
  ContactPhase phase;
  EclipseType type;
  double magnitude;
  bool atPlace;
};

class ResultTextColumns : public ::testing::TestWithParam<Language> {
 protected:
  // Every run sets its language, and TearDown restores German so that later tests start in German.
  void SetUp() override { SET_LANGUAGE(GetParam()); }
  void TearDown() override { SET_LANGUAGE(Language::German); }
};

TEST_P(ResultTextColumns, EveryLineKeepsItsWidthAndTheBlankBeforeTheTail) {
  // Column 62 counted from 1 is index 61, which must hold a blank before the tail.
  constexpr std::size_t PHASE_TEXT_END = 62;
  const LineCase cases[] = {
      {ContactPhase::Greatest, EclipseType::Partial, 99.94, false},
      {ContactPhase::Greatest, EclipseType::TotalCentral, 103.2, false},
      {ContactPhase::Greatest, EclipseType::Total, 190.4, true},
      {ContactPhase::Greatest, EclipseType::Partial, 99.94, true},
      {ContactPhase::Begin, EclipseType::AnnularCentral, 99, false},
      {ContactPhase::End, EclipseType::TotalCentral, 99, true},
      {ContactPhase::Begin, EclipseType::Penumbral, 40, false},
      {ContactPhase::End, EclipseType::Annular, 95, true},
  };
  for (const LineCase& c : cases) {
    ContactRecord r;
    // The fields get long, signed values, so a field that grew wider would break the exact size
    // check below.
    r.timeText = "31.12.-4713  23:59:59";
    r.phase = c.phase;
    r.type = c.type;
    r.magnitude = c.magnitude;
    r.atPlace = c.atPlace;
    r.pointLongitude = -179.99;
    r.pointLatitude = -89.99;
    // A line is central only when it is not at a place.
    r.central = !c.atPlace;
    r.pathWidth = 999;
    r.centralDuration = 599;
    const std::string line = RESULT_LINE_TEXT(r);
    // Lines at a place are five characters shorter: 74 against 79.
    EXPECT_EQ(line.size(), c.atPlace ? 74u : 79u) << line;
    EXPECT_EQ(line[PHASE_TEXT_END - 1], ' ') << line;
    if (c.phase == ContactPhase::Greatest) {
      // Only lines of the greatest phase are checked as list lines.
      EXPECT_EQ(LIST_LINE_TEXT(r).size(), 73u) << LIST_LINE_TEXT(r);
    }
  }
}

// Each case runs twice, in German and then in English.
INSTANTIATE_TEST_SUITE_P(Languages, ResultTextColumns,
                         ::testing::Values(Language::German, Language::English));

TEST(ResultText, TheEnglishDateNamesTheMonthInTheSameWidth) {
  SET_LANGUAGE(Language::English);
  EXPECT_EQ(SHOWN_DATE_TIME("11. 8. 1999  10:31:25 UT"), "11 Aug 1999  10:31:25 UT");
  // In English, the month number becomes its three-letter name at the same width, and the zone
  // mark ZZ becomes LT.
  EXPECT_EQ(SHOWN_DATE_TIME(" 1.12.-4713  10:31:25 ZZ"), " 1 Dec-4713  10:31:25 LT");
  EXPECT_EQ(SHOWN_DATE_TIME("31. 1.10000"), "31 Jan10000");
  EXPECT_EQ(SHOWN_PHASE_CODE("S-PRTZ"), "S-PATC");
  EXPECT_EQ(SHOWN_PHASE_CODE("-MH---"), "-MN---");
  // German text passes through unchanged.
  SET_LANGUAGE(Language::German);
  EXPECT_EQ(SHOWN_DATE_TIME(" 1.12.-4713  10:31:25 ZZ"), " 1.12.-4713  10:31:25 ZZ");
  EXPECT_EQ(SHOWN_PHASE_CODE("S-PRTZ"), "S-PRTZ");
}

}  // namespace
}  // namespace umbrax
