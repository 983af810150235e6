/*
 * Tests the list-mode text. It covers the title built from a search filter and a year range, the
 * search window that SET_LIST_RANGE derives from the list years, and the head and tail blocks. It
 * also covers the 79-character list line with its phase code, how a typed delta-T is read, and a
 * real search over 1999. The last test shows the order a list run takes: APPLY_LIST_DELTA_T, set
 * listMode, SET_LIST_RANGE, then RUN_SEARCH until it stops returning a candidate, then
 * APPLY_STOP_STATE. Expected text is UTF-8, and CP437 results are converted before comparing.
 */
#include "reports/list_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eclipse/search.h"
#include "platform/cp437.h"
#include "reports/result_text.h"

namespace umbrax {
namespace {

// Returned by value, so each test works on its own initialised engine.
Engine freshEngine() {
  Engine p;
  initEngine(p);
  return p;
}

struct TitleCase {
  EclipseKind kind;
  PhaseClass phase;
  CentralCondition central;
  int from, to;
  const char* wanted;  // UTF-8
};

void PrintTo(const TitleCase& c, std::ostream* os) {
  *os << c.wanted;
}

class ListTitle : public ::testing::TestWithParam<TitleCase> {};

// LIST_TITLE reads only the filter and the two years. The years are printed as given, even when
// the first is larger.
TEST_P(ListTitle, FromTheFilter) {
  const TitleCase& c = GetParam();
  SearchFilter f;
  f.kind = c.kind;
  f.phase = c.phase;
  f.central = c.central;
  EXPECT_EQ(cp437ToUtf8(LIST_TITLE(f, c.from, c.to)), c.wanted);
}

constexpr EclipseKind BOTH = EclipseKind::Both, SOLAR = EclipseKind::Solar,
                      LUNAR = EclipseKind::Lunar;
constexpr PhaseClass ALL = PhaseClass::All, PARTIAL = PhaseClass::Partial,
                     ANNULAR = PhaseClass::Annular, TOTAL = PhaseClass::Total,
                     ANNULAR_OR_TOTAL = PhaseClass::AnnularOrTotal;
constexpr CentralCondition ANY = CentralCondition::Any, HYBRID = CentralCondition::Hybrid,
                           NON_CENTRAL = CentralCondition::NonCentral;

// For lunar kinds, Annular and AnnularOrTotal both print as Totale. The Hybrid condition replaces
// the phase word with Ringförmig-Total-Zentrale, and NonCentral adds Nicht-Zentrale after the
// phase word.
const TitleCase kTitleCases[] = {
    {BOTH, ALL, ANY, 1990, 2010, " Alle SONNEN/MOND-FINSTERNISSE von 1990 bis 2010"},
    {SOLAR, TOTAL, ANY, 2000, 1900, " Totale SONNEN-FINSTERNISSE von 2000 bis 1900"},
    {LUNAR, PARTIAL, ANY, -500, -400, " Partielle MOND-FINSTERNISSE von -500 bis -400"},
    {LUNAR, ANNULAR, ANY, 1, 2, " Totale MOND-FINSTERNISSE von 1 bis 2"},
    {SOLAR, ANNULAR, ANY, 1, 2, " Ringförmige SONNEN-FINSTERNISSE von 1 bis 2"},
    {BOTH, ANNULAR, ANY, 1, 2, " Ringförmige SONNEN/MOND-FINSTERNISSE von 1 bis 2"},
    {BOTH, ANNULAR_OR_TOTAL, ANY, -4713, 10000,
     " Ringförmige/Totale SONNEN/MOND-FINSTERNISSE von -4713 bis 10000"},
    {LUNAR, ANNULAR_OR_TOTAL, ANY, 1, 2, " Totale MOND-FINSTERNISSE von 1 bis 2"},
    {SOLAR, ANNULAR_OR_TOTAL, NON_CENTRAL, 1, 2,
     " Ringförmige/Totale Nicht-Zentrale SONNEN-FINSTERNISSE von 1 bis 2"},
    {SOLAR, ANNULAR_OR_TOTAL, HYBRID, 2013, 2013,
     " Ringförmig-Total-Zentrale SONNEN-FINSTERNISSE von 2013 bis 2013"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ListTitle, ::testing::ValuesIn(kTitleCases));

// windowStart and windowEnd are in centuries, the unit dateToCenturies returns; direction is +1 or
// -1.
struct RangeCase {
  const char* name;
  int from, to;
  double windowStart, windowEnd;  // centuries
  int direction;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
  *os << c.name;
}

class ListRange : public ::testing::TestWithParam<RangeCase> {};

// Besides the window, SET_LIST_RANGE sets the skip bounds equal to the window. It starts
// syzygyTime one synodic month outside the window on the side the search comes from, and always
// sets the syzygy kind to Lunar.
TEST_P(ListRange, WindowAndStart) {
  const RangeCase& c = GetParam();
  Engine p = freshEngine();
  // Narrowed to int16_t because the engine stores list years in that type.
  p.listFromYear = static_cast<int16_t>(c.from);
  p.listToYear = static_cast<int16_t>(c.to);
  SET_LIST_RANGE(p);
  const SearchState& s = p.search;
  EXPECT_EQ(s.windowStart, c.windowStart);
  EXPECT_EQ(s.windowEnd, c.windowEnd);
  EXPECT_EQ(s.skipBefore, s.windowStart);
  EXPECT_EQ(s.skipAfter, s.windowEnd);
  EXPECT_EQ(s.direction, c.direction);
  EXPECT_EQ(s.syzygyTime,
            c.direction > 0 ? s.skipBefore - SYNODIC_MONTH : s.skipAfter + SYNODIC_MONTH);
  EXPECT_EQ(s.syzygyKind, EclipseKind::Lunar);
}

// A default engine, read only for rangeStart and rangeEnd, the bounds the clipped cases end on.
const Engine kRange = freshEngine();

// The window runs from 31 December of the year before the lower year to 1 January of the year
// after the higher year, in either order of input. Year 0 is skipped: 1..5 starts in year -1,
// -5..-1 ends in year 1, and -1..1 runs from year -2 to year 2. Where that passes the engine's
// range, the range bound is used instead.
const RangeCase kRangeCases[] = {
    {"one year", 1999, 1999, dateToCenturies(31, 12, 1998, 6), dateToCenturies(1, 1, 2000, 18), 1},
    {"backwards", 2000, 1900, dateToCenturies(31, 12, 1899, 6), dateToCenturies(1, 1, 2001, 18),
     -1},
    {"around the missing year 0", -1, 1, dateToCenturies(31, 12, -2, 6),
     dateToCenturies(1, 1, 2, 18), 1},
    {"from year 1", 1, 5, dateToCenturies(31, 12, -1, 6), dateToCenturies(1, 1, 6, 18), 1},
    {"up to year -1", -5, -1, dateToCenturies(31, 12, -6, 6), dateToCenturies(1, 1, 1, 18), 1},
    {"clipped at the range start", -4713, -4700, kRange.search.rangeStart,
     dateToCenturies(1, 1, -4699, 18), 1},
    {"clipped at the range end, backwards", 10000, 9990, dateToCenturies(31, 12, 9989, 6),
     kRange.search.rangeEnd, -1},
};

INSTANTIATE_TEST_SUITE_P(Cases, ListRange, ::testing::ValuesIn(kRangeCases));

TEST(ListText, HeadLinesInOrder) {
  Engine p = freshEngine();
  p.search.listMode = true;
  p.listFromYear = 1999;
  p.listToYear = 1999;
  const std::vector<std::string> head = LIST_HEAD_LINES(p);
  std::vector<std::string> utf8;
  for (const std::string& l : head) utf8.push_back(cp437ToUtf8(l));
  const std::vector<std::string> wanted = {
      "",
      " Alle SONNEN/MOND-FINSTERNISSE von 1999 bis 1999",
      " " + std::string(78, '='),
      "",
      " Globale Liste für die gesamte Erde ( Zeitkorrektur Delta-T = automatisch )",
      "",
      " DATUM & ZEIT  [in UT]     Länge    Breite    ART     Code  Tiefe  Größe  Dauer",
      " " + std::string(78, '-'),
  };
  EXPECT_EQ(utf8, wanted);
}

// The record text alone is 73 characters. LIST_LINE puts the six-character phase code into it, so
// the full line is 79. The numbers show the formatting: longitude -24.34 as 24.34°O, magnitude 103
// as 103%, and 147 seconds as 2m27s.
TEST(ListText, PhaseCodeGoesBeforeThe54thCharacter) {
  Engine p = freshEngine();
  ContactRecord& r = p.circ.listRecord;
  r.timeText = "11. 8. 1999  11:03:08";
  r.phase = ContactPhase::Greatest;
  r.type = EclipseType::TotalCentral;
  r.pointLongitude = -24.34;
  r.pointLatitude = 45.07;
  r.magnitude = 103;
  r.central = true;
  r.pathWidth = 100;
  r.centralDuration = 147;
  p.circ.phaseCode = "S-P-TZ";
  // ASSERT rather than EXPECT, because the length check on the full line below only means
  // something if the record text is 73 characters.
  ASSERT_EQ(LIST_LINE_TEXT(r).size(), 73u);
  const std::string line = LIST_LINE(p);
  EXPECT_EQ(cp437ToUtf8(line),
            " 11. 8. 1999  11:03:08    24.34°O  45.07°N   So To   S-P-TZ  103%  100km  2m27s");
  EXPECT_EQ(line.size(), 79u);
}

// The engine is reused across the cases because only stopCode changes between them.
TEST(ListText, TailWithAndWithoutAbort) {
  Engine p = freshEngine();
  struct TailCase {
    StopCode code;
    bool abortLine;
  };
  const TailCase cases[] = {{StopCode::WindowEnd, false},
                            {StopCode::None, false},
                            {StopCode::EscInSearch, true},
                            {StopCode::Aborted, true}};
  // Only EscInSearch and Aborted add the abort line. Every tail ends with a single rule and an
  // empty line, WindowEnd and None included.
  for (const TailCase& c : cases) {
    p.search.stopCode = c.code;
    std::vector<std::string> wanted;
    if (c.abortLine) wanted.push_back(" *** A B B R U C H *** ");
    wanted.push_back(singleRuleLine());
    wanted.push_back("");
    EXPECT_EQ(LIST_TAIL_LINES(p), wanted) << static_cast<int>(c.code);
  }
}

struct DeltaTInput {
  const char* typed;
  bool automatic, corrected;
  double shown;
};

class ListDeltaT : public ::testing::TestWithParam<DeltaTInput> {};

// APPLY_LIST_DELTA_T writes the same value to deltaT.shownValue and to circ.deltaT, and the test
// checks both.
TEST_P(ListDeltaT, AsTheDialogTakesIt) {
  const DeltaTInput& c = GetParam();
  Engine p = freshEngine();
  APPLY_LIST_DELTA_T(p, c.typed);
  EXPECT_EQ(p.deltaT.automatic, c.automatic) << c.typed;
  EXPECT_EQ(p.deltaT.corrected, c.corrected) << c.typed;
  EXPECT_EQ(p.deltaT.shownValue, c.shown) << c.typed;
  EXPECT_EQ(p.circ.deltaT, c.shown) << c.typed;
}

// Empty input and text that is not a number give automatic with value 0. A trailing "#" clears
// corrected, and "#" alone gives automatic but not corrected. A typed -12.5 or -1000000 is
// accepted, while 1e30 falls back to automatic.
const DeltaTInput kDeltaTInputs[] = {
    {"", true, true, 0},       {"65", false, true, 65},
    {"65#", false, false, 65}, {"#", true, false, 0},
    {"abc", true, true, 0},    {"-12.5", false, true, -12.5},
    {"1e30", true, true, 0},   {"-1000000#", false, false, -1000000},
};

INSTANTIATE_TEST_SUITE_P(Cases, ListDeltaT, ::testing::ValuesIn(kDeltaTInputs));

// The list lines of 1999 as the search writes them in list mode.
TEST(ListText, LinesOf1999) {
  Engine p = freshEngine();
  p.listFromYear = 1999;
  p.listToYear = 1999;
  // The empty text selects automatic delta-T, as the expected list header shows.
  APPLY_LIST_DELTA_T(p, "");
  p.search.listMode = true;
  SET_LIST_RANGE(p);
  std::vector<std::string> lines;
  // The empty second argument to RUN_SEARCH is the same in every call. The size assertion stops
  // the loop after ten lines if the search never ends.
  while (RUN_SEARCH(p, {}) == SearchOutcome::Candidate) {
    ASSERT_TRUE(p.search.accepted);
    lines.push_back(cp437ToUtf8(LIST_LINE(p)));
    ASSERT_LT(lines.size(), 10u);
  }
  // The search ends because it reached the end of the window, not because it was aborted.
  EXPECT_EQ(p.search.stopCode, StopCode::WindowEnd);
  const std::vector<std::string> wanted = {
      " 16. 2. 1999   6:33:39    93.92°O  39.80°S   So Ri   S-PR-Z   99%   23km  0m35s",
      " 28. 7. 1999  11:33:40   171.91°W  18.42°S   Mo Pa   -MP---   40%  -----  -----",
      " 11. 8. 1999  11:03:08    24.34°O  45.07°N   So To   S-P-TZ  103%  100km  2m27s",
  };
  EXPECT_EQ(lines, wanted);
  // APPLY_STOP_STATE takes the engine out of list mode, clears direction and widens windowEnd back
  // to the end of the full range.
  APPLY_STOP_STATE(p);
  EXPECT_FALSE(p.search.listMode);
  EXPECT_EQ(p.search.direction, 0);  // a list ending before 10000: "+" steps on
  EXPECT_EQ(p.search.windowEnd, p.search.rangeEnd);
}

}  // namespace
}  // namespace umbrax
