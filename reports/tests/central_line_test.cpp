// The central line table: the interval dialog, the grid of the rows, the
// rows themselves, the region filter, paging and abort, and the refusals.
#include "reports/central_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "eclipse/datetime.h"
#include "eclipse/shadow.h"
#include "lang/lang.h"
#include "platform/cp437.h"
#include "reports/outputs.h"
#include "reports/tests/reports_test_support.h"
#include "testsupport/golden.h"

namespace umbrax {
namespace {

using reports_testing::crlfLines;
using reports_testing::makeRig;
using reports_testing::matchesGolden;
using reports_testing::readBytes;
using reports_testing::Rig;
using reports_testing::searchToSyzygy;
using reports_testing::WorkDir;

// One second expressed in centuries, the engine's time unit; the tests divide row time differences
// by it to get back to seconds.
constexpr double SECOND = 1.0 / SECONDS_PER_CENTURY;

// --- The interval text --------------------------------------------------------

struct IntervalCase {
  // The text typed into the interval field.
  const char* text;
  // Whether CENTRAL_LINE_INTERVAL accepts the text.
  bool ok;
  // The seconds it should return; only checked when the text is accepted.
  int seconds;  // when ok
};

class IntervalText : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(IntervalText, MinutesAndSeconds) {
  const IntervalCase& c = GetParam();
  // The flag starts opposite to the expected result, so a test passes only if the function really
  // writes it.
  bool ok = !c.ok;
  const int seconds = CENTRAL_LINE_INTERVAL(c.text, ok);
  EXPECT_EQ(ok, c.ok) << c.text;
  if (c.ok) {
    EXPECT_EQ(seconds, c.seconds) << c.text;
  }
}

// A bare number counts as minutes ("5" gives 300) and "m:s" gives minutes and seconds. "61" is not
// capped at 60 here. A leading space is accepted but a trailing one is refused, and an empty text
// or a missing minute is refused. The three long inputs check that a 20-digit number is refused
// while very large accepted values come out as 1000000.
INSTANTIATE_TEST_SUITE_P(
    Inputs, IntervalText,
    ::testing::Values(IntervalCase{"5", true, 300}, IntervalCase{"1:30", true, 90},
                      IntervalCase{"60:00", true, 3600}, IntervalCase{"61", true, 3660},
                      IntervalCase{"abc", false, 0}, IntervalCase{":45", false, 0},
                      IntervalCase{"0", true, 0}, IntervalCase{"0:00", true, 0},
                      IntervalCase{"00", true, 0}, IntervalCase{"1:xx", false, 0},
                      IntervalCase{" 2", true, 120}, IntervalCase{"2 ", false, 0},
                      IntervalCase{"", false, 0}, IntervalCase{"-1", true, -60},
                      IntervalCase{"0:59", true, 59},
                      IntervalCase{"99999999999999999999", false, 0},
                      IntervalCase{"999999999999999999", true, 1000000},
                      IntervalCase{"1:99999999999999999", true, 1000000}));

// --- On the eclipse of 11 August 1999 -----------------------------------------

class CentralLine : public ::testing::Test {
 protected:
  // Tests read ZL.LIN from dir.path(), so the output under the base name "ZL" is expected in this
  // directory.
  WorkDir dir;
  std::unique_ptr<Rig> rig = makeRig();
  // Declared after `rig` so that it is bound after the rig exists; members are initialised in
  // declaration order.
  Program& prog = rig->prog;

  // Brings up the total-central solar eclipse of 11 August 1999 with its 7 result lines, the
  // precondition OUTPUT_CENTRAL_LINE needs, and names the output so the file is ZL.LIN.
  void SetUp() override {
    prog.engine.filter.kind = EclipseKind::Solar;
    ASSERT_TRUE(searchToSyzygy(prog, 11, 8, 1999));
    ASSERT_EQ(prog.engine.circ.maxType, EclipseType::TotalCentral);
    ASSERT_EQ(prog.engine.circ.resultLineCount, 7);
    prog.outputBaseName = "ZL";
  }

  std::string file() const { return readBytes(dir.path() / "ZL.LIN"); }
  bool fileExists() const { return std::filesystem::exists(dir.path() / "ZL.LIN"); }

  // The table rows of the file: the lines between the table's header rule
  // and the closing rule.
  std::vector<std::string> rows() const {
    const auto lines = crlfLines(file());
    std::vector<std::string> out;
    int rules = 0;
    for (const std::string& l : lines) {
      if (l == singleRuleLine()) {
        ++rules;
        continue;
      }
      if (rules == 3) out.push_back(l);
    }
    return out;
  }

  // The instant of a row, from its date and time (whole seconds, UT).
  static double rowTime(const std::string& row) {
    const int day = std::stoi(row.substr(1, 2));
    const int month = std::stoi(row.substr(4, 2));
    const int year = std::stoi(row.substr(7, 5));
    const int h = std::stoi(row.substr(14, 2));
    const int m = std::stoi(row.substr(17, 2));
    const int s = std::stoi(row.substr(20, 2));
    return dateToCenturies(day, month, year, h + m / 60.0 + s / 3600.0);
  }
};

// The script types an interval of 5 minutes, then presses Enter at the paging question to show all
// rows at once. lastKey is preset to F7 to check that the output clears it.
TEST_F(CentralLine, FiveMinutesFromTheFirstContactOfTheUmbraOnTheGrid) {
  rig->type("5<Enter><Enter>");
  prog.lastKey = scanOf(KEY_F7);
  OUTPUT_CENTRAL_LINE(prog, OUTPUT_FILE);
  EXPECT_EQ(prog.lastKey, LASTKEY_NONE);
  EXPECT_EQ(prog.engine.circ.resultLineCount, 0);
  EXPECT_EQ(rig->beeps(), std::vector<int>{1});
  EXPECT_TRUE(matchesGolden(file(), "reports/tests/golden/central_line_1999_5.LIN"));

  const auto r = rows();
  ASSERT_GE(r.size(), 20u);
  for (const std::string& row : r) EXPECT_EQ(row.size(), 79u) << row;
  // Every 5 minutes, on the grid through the minute nearest greatest eclipse.
  const double grid =
      std::nearbyint(prog.engine.circ.maxTime * MINUTES_PER_CENTURY) / MINUTES_PER_CENTURY;
  bool gridMinuteListed = false;
  for (std::size_t i = 0; i < r.size(); ++i) {
    const double t = rowTime(r[i]);
    const double steps = (t - grid) / (300 * SECOND);
    EXPECT_NEAR(steps, std::nearbyint(steps), 1e-3) << r[i];
    if (std::fabs(t - grid) < 0.5 * SECOND) gridMinuteListed = true;
    if (i > 0) {
      EXPECT_NEAR((t - rowTime(r[i - 1])) / SECOND, 300, 1e-3);
    }
  }
  EXPECT_TRUE(gridMinuteListed);
  // The umbra is off the Earth one step before the first row and after the last.
  ECLIPSE_AT(prog.engine, true, true, rowTime(r.front()) - 300 * SECOND);
  EXPECT_LE(prog.engine.circ.typeCode, EclipseType::Partial);
  ECLIPSE_AT(prog.engine, true, true, rowTime(r.back()) + 300 * SECOND);
  EXPECT_LE(prog.engine.circ.typeCode, EclipseType::Partial);
  // The middle of the table is central and total.
  EXPECT_NE(r[r.size() / 2].find("total-zentral"), std::string::npos);

  // The header lines of the table.
  const auto lines = crlfLines(file());
  const std::string h1(" Zentral-Linie für die gesamte Erde"_cp);
  bool h1Found = false, h2Found = false;
  for (const std::string& l : lines) {
    if (l.rfind(h1, 0) == 0) h1Found = true;
    // The second header line is recognised by its full 79-character width and its column titles
    // from column 45 on.
    if (l.size() == 79 && l.substr(45) == std::string(" PHASE        Fläche  Größe  Dauer"_cp))
      h2Found = true;
  }
  EXPECT_TRUE(h1Found);
  EXPECT_TRUE(h2Found);
}

TEST_F(CentralLine, TheScreenFreeRowsAreTheRowsOfTheTable) {
  // The rows as the path tool takes them, formatted, against the F7 table.
  const std::vector<CentralLineRow> records = CENTRAL_LINE(prog.engine, 300);
  rig->type("5<Enter><Enter>");
  OUTPUT_CENTRAL_LINE(prog, OUTPUT_FILE);
  const auto r = rows();
  ASSERT_EQ(records.size(), r.size());
  for (std::size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(CENTRAL_LINE_ROW_TEXT(prog, records[i]), r[i]) << i;
    EXPECT_GE(records[i].type, EclipseType::AnnularCentral)
        << i;  // 11 August 1999 is central all along the table
  }
}

TEST_F(CentralLine, ARowConsumerCanStopTheWalk) {
  int seen = 0;
  // The consumer returns false on its third call, so the walk must stop right there; an interval
  // of 0 yields no rows at all.
  CENTRAL_LINE_ROWS(prog.engine, 60, [&seen](const CentralLineRow&) { return ++seen < 3; });
  EXPECT_EQ(seen, 3);
  EXPECT_TRUE(CENTRAL_LINE(prog.engine, 0).empty());
}

TEST_F(CentralLine, ARowOfAnInstantInTheTotalPhase) {
  const double t = prog.engine.circ.maxTime;
  ECLIPSE_AT(prog.engine, true, true, t);
  ASSERT_EQ(prog.engine.circ.typeCode, EclipseType::TotalCentral);
  // The expected layout: date and time up to column 22, longitude with "°O" at 31, latitude with
  // "°N" at 40, the type in 15 columns from 45, the magnitude at 60 followed by "%  ", then km at
  // 70, and minutes and seconds ending at 78.
  const std::string row = CENTRAL_LINE_ROW(prog, t);
  ASSERT_EQ(row.size(), 79u);
  EXPECT_EQ(row.substr(0, 22), " " + DATE_TIME_TEXT(prog.engine, t).substr(0, 21));
  EXPECT_EQ(row.substr(22, 3), "   ");
  EXPECT_EQ(row.substr(31, 2), std::string("°O"_cp));  // east of Greenwich
  EXPECT_EQ(row.substr(40, 2), std::string("°N"_cp));
  EXPECT_EQ(row.substr(45, 15), "total-zentral  ");
  EXPECT_EQ(row.substr(64, 3), "%  ");
  EXPECT_EQ(row.substr(70, 3), "km ");
  EXPECT_EQ(row[75], 'm');
  EXPECT_EQ(row[78], 's');
  const double ratio = prog.engine.circ.coverRadius / prog.engine.circ.coveredRadius;
  // The magnitude column is the square of the cover-to-covered radius ratio, in percent, rounded.
  EXPECT_EQ(std::stoi(row.substr(60, 4)), std::lround(ratio * ratio * 100));
}

TEST_F(CentralLine, RowsOfANonCentralTypeCarryDashes) {
  // Forcing a non-central type replaces the position, magnitude and central columns with dashes
  // and pads the type word to 13 characters.
  prog.engine.circ.typeCode = EclipseType::Total;
  std::string row = CENTRAL_LINE_ROW(prog, prog.engine.circ.maxTime);
  ASSERT_EQ(row.size(), 79u);
  const std::string dashes = "--------  -------   ";
  EXPECT_EQ(row.substr(25), dashes + "total        " + "  " + " ----  -----  -----");
  prog.engine.circ.typeCode = EclipseType::Annular;
  row = CENTRAL_LINE_ROW(prog, prog.engine.circ.maxTime);
  EXPECT_EQ(row.substr(25),
            dashes + std::string("ringförmig   "_cp) + "  " + " ----  -----  -----");
}

TEST_F(CentralLine, DurationsPrintAsMinutesAndSeconds) {
  ECLIPSE_AT(prog.engine, true, true, prog.engine.circ.maxTime);
  // 65.4 s rounds to 65, which prints as " 1m05s"; 599.6 s rounds to 600, so the minutes carry to
  // "10m00s" rather than giving 60 seconds.
  prog.engine.circ.centralDuration = 65.4;
  EXPECT_EQ(CENTRAL_LINE_ROW(prog, prog.engine.circ.maxTime).substr(73), " 1m05s");
  prog.engine.circ.centralDuration = 599.6;
  EXPECT_EQ(CENTRAL_LINE_ROW(prog, prog.engine.circ.maxTime).substr(73), "10m00s");
}

// A dialog script, whether it ends in a written table, and the expected spacing of the first two
// rows.
struct DialogCase {
  const char* script;
  bool table;
  int intervalSeconds;  // when a table is written
};

class CentralLineDialog : public CentralLine, public ::testing::WithParamInterface<DialogCase> {};

// Every script item must be used up. Runs without a table leave no file and no beep, and the lower
// panel (y from 310 on) must be black.
TEST_P(CentralLineDialog, IntervalInputs) {
  const DialogCase& c = GetParam();
  rig->type(c.script);
  OUTPUT_CENTRAL_LINE(prog, OUTPUT_FILE);
  EXPECT_EQ(prog.lastKey, LASTKEY_NONE);
  EXPECT_EQ(prog.engine.circ.resultLineCount, 0) << "F5 refuses afterwards in every case";
  EXPECT_EQ(rig->backend.scriptItemsLeft(), 0u);
  if (!c.table) {
    EXPECT_FALSE(fileExists());
    EXPECT_TRUE(rig->beeps().empty());
    for (int y = 310; y < 480; y += 3)
      for (int x = 0; x < 640; x += 3)
        ASSERT_EQ(gfxGetPixel(rig->platform.surface, x, y), BLACK)
            << "panel erased " << x << "," << y;
    return;
  }
  EXPECT_EQ(rig->beeps(), std::vector<int>{1});
  const auto r = rows();
  ASSERT_GE(r.size(), 2u);
  EXPECT_NEAR((rowTime(r[1]) - rowTime(r[0])) / SECOND, c.intervalSeconds, 1e-3);
}

// "61", "abc" and ":45" fall back to the 5-minute default in the dialog. Zero intervals end at
// once, and Esc ends either at the interval field or at the paging question.
INSTANTIATE_TEST_SUITE_P(
    Inputs, CentralLineDialog,
    ::testing::Values(DialogCase{"5<Enter><Enter>", true, 300},
                      DialogCase{"1:30<Enter><Enter>", true, 90},
                      DialogCase{"60:00<Enter><Enter>", true, 3600},
                      DialogCase{"61<Enter><Enter>", true, 300},
                      DialogCase{"abc<Enter><Enter>", true, 300},
                      DialogCase{":45<Enter><Enter>", true, 300}, DialogCase{"0<Enter>", false, 0},
                      DialogCase{"0:00<Enter>", false, 0}, DialogCase{"00<Enter>", false, 0},
                      DialogCase{"<Esc>", false, 0}, DialogCase{"5<Enter><Esc>", false, 0}));

// After the rejected "abc" the field must show only the default "5" at (384, 340), with black
// after it; Esc then ends the dialog without a file.
TEST_F(CentralLine, TheDefaultIntervalIsShownInTheField) {
  rig->type("abc<Enter><shot:field><Esc>");
  bool seen = false;
  rig->backend.setHook([&](HeadlessBackend&, const std::string& name) {
    if (name != "field") return;
    seen = true;
    // "5" at (384, 340): some white in its cell, nothing of "abc" after it.
    int white = 0;
    for (int y = 340; y < 348; ++y)
      for (int x = 384; x < 392; ++x) white += gfxGetPixel(rig->platform.surface, x, y) == WHITE;
    EXPECT_GT(white, 5);
    for (int y = 338; y <= 350; ++y)
      for (int x = 392; x <= 439; ++x)
        ASSERT_EQ(gfxGetPixel(rig->platform.surface, x, y), BLACK) << x << "," << y;
  });
  OUTPUT_CENTRAL_LINE(prog, OUTPUT_FILE);
  EXPECT_TRUE(seen);
  EXPECT_FALSE(fileExists());
}

// One-minute rows fill many pages. Space chooses single pages, so the first page end waits, and
// the snapshot is taken there. Enter clears pagePause and the rest runs through with no abort
// line.
TEST_F(CentralLine, SinglePagesWaitAndEnterStopsTheWaiting) {
  // One-minute rows: many pages. Space: single pages; the first page end
  // waits for a key, Enter lets the rest run through.
  rig->type("1<Enter><Space><shot:page><Enter>");
  int shots = 0;
  rig->backend.setHook([&](HeadlessBackend&, const std::string& name) {
    if (name == "page") ++shots;
  });
  OUTPUT_CENTRAL_LINE(prog, OUTPUT_FILE);
  EXPECT_EQ(shots, 1);
  EXPECT_FALSE(prog.pagePause);
  EXPECT_EQ(rig->beeps(), std::vector<int>{1});
  const auto r = rows();
  EXPECT_GT(r.size(), 100u);
  EXPECT_EQ(r.back().find("A B B R U C H"), std::string::npos);
}

// Esc at the first page end stops after the 7 rows of that page plus the abort line. The file is
// still closed with the closing rule and an empty line, and the rising beep sounds.
TEST_F(CentralLine, EscAtAPageEndAbortsAfterSevenRows) {
  rig->type("1<Enter><Space><Esc>");
  OUTPUT_CENTRAL_LINE(prog, OUTPUT_FILE);
  const auto r = rows();
  ASSERT_EQ(r.size(), 8u);
  EXPECT_EQ(r.back(), " *** A B B R U C H *** ");
  EXPECT_EQ(rig->beeps(), std::vector<int>{1});
  const auto lines = crlfLines(file());
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], singleRuleLine());
  EXPECT_EQ(lines.back(), "");
  // "Berechnung abgebrochen!" in yellow at double size.
  int yellow = 0;
  for (int y = 420; y < 436; ++y)
    for (int x = 140; x < 508; ++x) yellow += gfxGetPixel(rig->platform.surface, x, y) == YELLOW;
  EXPECT_GT(yellow, 200);
}

// The abort line is the catalogue's, in the language chosen.
TEST_F(CentralLine, TheAbortLineSpeaksTheLanguageChosen) {
  SET_LANGUAGE(Language::English);
  rig->type("1<Enter><Space><Esc>");
  OUTPUT_CENTRAL_LINE(prog, OUTPUT_FILE);
  SET_LANGUAGE(Language::German);
  const auto r = rows();
  ASSERT_EQ(r.size(), 8u);
  EXPECT_EQ(r.back(), " *** S T O P P E D *** ");
}

// "<busy>" places the Esc while the table is being written; the table stops after one row,
// followed by the abort line.
TEST_F(CentralLine, EscWhileTheTableRunsAbortsIt) {
  rig->type("5<Enter><Enter><busy><Esc>");
  OUTPUT_CENTRAL_LINE(prog, OUTPUT_FILE);
  const auto r = rows();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[1], " *** A B B R U C H *** ");
  EXPECT_EQ(rig->beeps(), std::vector<int>{1});
}

// Keys other than Esc during the run are read and dropped, and the table completes.
TEST_F(CentralLine, OtherKeysWhileTheTableRunsAreDropped) {
  rig->type("5<Enter><Enter><busy>x<busy><Tab>");
  OUTPUT_CENTRAL_LINE(prog, OUTPUT_FILE);
  EXPECT_EQ(rig->backend.scriptItemsLeft(), 0u);
  const auto r = rows();
  EXPECT_GT(r.size(), 20u);
  EXPECT_EQ(r.back().find("A B B R U C H"), std::string::npos);
}

TEST_F(CentralLine, TheScreenShowsTheHeaderBoxAndTheLastPage) {
  rig->type("5<Enter><Enter>");
  OUTPUT_CENTRAL_LINE(prog, OUTPUT_FILE);
  const GoldenCheck g =
      checkGolden(rig->platform.surface,
                  std::string(UMBRAX_SOURCE_DIR) + "/reports/tests/golden/central_line_screen.png");
  EXPECT_TRUE(g.matches) << g.message;
}

// Longitudes count positive towards the west, so the box -15 to -30 is 15° to 30° east. An empty
// interval takes the region's default of one minute, and every row must lie inside the box.
TEST_F(CentralLine, ARegionListsOnlyTheRowsInsideItsBox) {
  // 15° to 30° east, 40° to 50° north (longitudes positive towards the west).
  prog.engine.filter.visibility = Visibility::Region;
  prog.engine.region.longitudeFrom = -15;
  prog.engine.region.longitudeTo = -30;
  prog.engine.region.latitudeFrom = 50;
  prog.engine.region.latitudeTo = 40;
  rig->type("<Enter><Enter>");  // empty: the region's default of one minute
  OUTPUT_CENTRAL_LINE(prog, OUTPUT_FILE);
  const auto r = rows();
  ASSERT_GT(r.size(), 5u);
  for (const std::string& row : r) {
    const double east = std::stod(row.substr(25, 6));
    const double north = std::stod(row.substr(35, 5));
    EXPECT_EQ(row.substr(31, 2), std::string("°O"_cp));
    EXPECT_GE(east, 15.0);
    EXPECT_LE(east, 30.0);
    EXPECT_GE(north, 40.0);
    EXPECT_LE(north, 50.0);
  }
  for (std::size_t i = 1; i < r.size(); ++i)
    EXPECT_NEAR((rowTime(r[i]) - rowTime(r[i - 1])) / SECOND, 60, 1e-3);
  const auto lines = crlfLines(file());
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.rfind(" Zentral-Linie f", 0) == 0; }),
            lines.end());
}

// When no row falls in the region, the table's header rule is followed directly by the closing
// rule, and the output still counts as successful.
TEST_F(CentralLine, ARegionThePathMissesGivesAnEmptyTable) {
  prog.engine.filter.visibility = Visibility::Region;
  prog.engine.region.longitudeFrom = 120;  // the Americas
  prog.engine.region.longitudeTo = 60;
  prog.engine.region.latitudeFrom = 10;
  prog.engine.region.latitudeTo = -10;
  rig->type("5<Enter><Enter>");
  OUTPUT_CENTRAL_LINE(prog, OUTPUT_FILE);
  EXPECT_TRUE(rows().empty());
  const auto lines = crlfLines(file());
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[lines.size() - 3], singleRuleLine());  // the table's header rule
  EXPECT_EQ(lines[lines.size() - 2], singleRuleLine());  // the closing rule
  EXPECT_EQ(rig->beeps(), std::vector<int>{1});
}

// The first print carries the banner and the second does not; its whole text must equal the end of
// the first. resultLineCount is restored because the output clears it.
TEST_F(CentralLine, ThePrinterStartsWithTheBannerOnlyTheFirstTime) {
  rig->type("60:00<Enter><Enter>60:00<Enter><Enter>");
  OUTPUT_CENTRAL_LINE(prog, OUTPUT_PRINTER);
  EXPECT_FALSE(prog.firstLinePrint);
  prog.engine.circ.resultLineCount = 7;  // shown again
  OUTPUT_CENTRAL_LINE(prog, OUTPUT_PRINTER);
  const auto& jobs = rig->backend.printedTexts;
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_NE(jobs[0].find(reportBanner()[1]), std::string::npos);
  EXPECT_EQ(jobs[1].find(reportBanner()[1]), std::string::npos);
  EXPECT_EQ(jobs[0].substr(jobs[0].size() - jobs[1].size()), jobs[1]);
  EXPECT_FALSE(fileExists());
}

// --- Refusals -----------------------------------------------------------------

TEST_F(CentralLine, APlaceIsRefused) {
  // A place is refused before the dialog: falling beep, no file, and the result lines are left in
  // place.
  prog.engine.filter.visibility = Visibility::Place;
  OUTPUT_CENTRAL_LINE(prog, OUTPUT_FILE);
  EXPECT_EQ(rig->beeps(), std::vector<int>{-1});
  EXPECT_FALSE(fileExists());
  EXPECT_EQ(prog.engine.circ.resultLineCount, 7);
}

TEST_F(CentralLine, NoResultLinesIsRefused) {
  prog.engine.circ.resultLineCount = 0;
  OUTPUT_CENTRAL_LINE(prog, OUTPUT_NEW_FILE);
  EXPECT_EQ(rig->beeps(), std::vector<int>{-1});
  EXPECT_FALSE(fileExists());
}

// The printer test also comes before the dialog, so firstLinePrint and resultLineCount stay
// unchanged.
TEST_F(CentralLine, APrinterThatIsNotReadyIsRefusedBeforeTheDialog) {
  rig->backend.printerIsReady = false;
  OUTPUT_CENTRAL_LINE(prog, OUTPUT_NEW_PRINT);
  EXPECT_EQ(rig->beeps(), std::vector<int>{-1});
  EXPECT_TRUE(rig->backend.printedTexts.empty());
  EXPECT_TRUE(prog.firstLinePrint);
  EXPECT_EQ(prog.engine.circ.resultLineCount, 7);
}

// Creation is tried only after the dialog, which has already cleared the result lines.
TEST_F(CentralLine, AnOutputThatCannotBeCreatedIsRefusedAfterTheDialog) {
  prog.outputBaseName = "FEHLT/ZL";
  rig->type("5<Enter><Enter>");
  OUTPUT_CENTRAL_LINE(prog, OUTPUT_FILE);
  EXPECT_EQ(rig->beeps(), std::vector<int>{-1});
  EXPECT_EQ(prog.engine.circ.resultLineCount, 0);
}

struct OtherEclipse {
  int day, month, year;
  EclipseKind kind;
};

class NotCentral : public ::testing::TestWithParam<OtherEclipse> {};

// Each case builds its own directory and rig; a non-central eclipse is refused, and nothing is
// written.
TEST_P(NotCentral, IsRefusedWithTheFallingBeep) {
  const OtherEclipse& e = GetParam();
  WorkDir dir;
  auto rig = makeRig();
  rig->prog.engine.filter.kind = e.kind;
  ASSERT_TRUE(searchToSyzygy(rig->prog, e.day, e.month, e.year));
  ASSERT_GT(rig->prog.engine.circ.resultLineCount, 0);
  ASSERT_LT(rig->prog.engine.circ.maxType, EclipseType::AnnularCentral);
  OUTPUT_CENTRAL_LINE(rig->prog, OUTPUT_FILE);
  EXPECT_EQ(rig->beeps(), std::vector<int>{-1});
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

INSTANTIATE_TEST_SUITE_P(
    LunarAndPartial, NotCentral,
    ::testing::Values(OtherEclipse{21, 1, 2000, EclipseKind::Lunar},    // total lunar
                      OtherEclipse{31, 7, 2000, EclipseKind::Solar}));  // partial solar

}  // namespace
}  // namespace umbrax
