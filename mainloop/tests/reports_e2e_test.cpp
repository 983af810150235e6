// The outputs through the whole program on the headless front end: the data
// file (F5), the central line (F7), the eclipse list (F9), the printer and
// the refusals, as the user meets them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "mainloop/list_dialog.h"
#include "mainloop/tests/scripted_run.h"
#include "platform/cp437.h"
#include "reports/outputs.h"
#include "reports/tests/reports_test_support.h"

// posix_spawn takes the environment block as an argument, and POSIX leaves `environ` for the
// program to declare itself, so the child gets this test's own environment.
extern char** environ;

namespace umbrax::testing {
namespace {

using reports_testing::crlfLines;
using reports_testing::matchesGolden;

// The title screen, the year 1999 with automatic Delta-T, then on from the
// first stop (16 February) over 28 July to the total eclipse of 11 August.
const std::string TO_AUGUST_1999 = "<Enter>1999<Enter><Enter><Space><Space><shot:aug>";
// The first stop of 1999 (the annular eclipse of 16 February).
const std::string TO_FEBRUARY_1999 = "<Enter>1999<Enter><Enter><shot:feb>";

// Bytes of the banner at the start of a new output: two empty lines, three
// box lines, an empty line.
constexpr std::size_t BANNER_BYTES = 6 * 2 + 3 * 79;

// The path is relative, so which file it names depends on the working directory in which
// matchesGolden opens it.
std::string golden(const std::string& name) {
  return "mainloop/tests/golden_reports/" + name;
}

// Runs umbrax-list of this build with the arguments; its standard output,
// or nothing when the tool is not there (found beside the test's build).
bool runUmbraxList(const std::vector<std::string>& args, std::string& output) {
  // The error_code overloads keep a missing /proc/self/exe or a failed remove from throwing; the
  // function then reports false, or simply leaves the temporary file behind.
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return false;
  // The tool is looked for three directory levels above the test binary, under app: for
  // build/mainloop/tests/reports_e2e_test that is build/app/umbrax-list.
  const std::filesystem::path tool =
      self.parent_path().parent_path().parent_path() / "app" / "umbrax-list";
  // A missing tool gives false, and every caller turns that into GTEST_SKIP rather than a failure.
  if (!std::filesystem::exists(tool)) return false;
  // The process id in the name keeps test processes that run at the same time from writing into
  // each other's output file.
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("umbrax-list-" + std::to_string(getpid()) + ".txt");
  std::vector<std::string> argv = {tool.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  // execve-style argv needs writable char* entries ending in a null pointer; `argv` owns the
  // strings and must outlive the posix_spawn call.
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptor 1 of the child, its standard output, is opened on the temporary file, created or
  // truncated, readable only by the owner.
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  // posix_spawn returns an error number instead of setting errno; any nonzero value means no child
  // was started, so there is nothing to wait for.
  const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, cargv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  // The file is read whatever the exit status, so `output` can hold partial text even when the
  // function returns false.
  output = reports_testing::readBytes(out);
  std::filesystem::remove(out, ec);
  // Success needs both a normal exit and status 0; a child killed by a signal counts as failure.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The list lines of a list file: between the header rule and the last rule.
std::vector<std::string> listLines(const std::string& file, const std::string& singleRule) {
  // The first line equal to the rule starts collecting and the next one stops it. For header,
  // rule, a, b, rule, footer the result is {a, b}. With a single rule every later line is
  // collected, and with none the result is empty.
  const auto lines = crlfLines(file);
  std::vector<std::string> out;
  bool inside = false;
  for (const std::string& l : lines) {
    if (l == singleRule) {
      if (inside) break;
      inside = true;
      continue;
    }
    if (inside) out.push_back(l);
  }
  return out;
}

// A blank followed by 78 dashes, 79 characters, the same width as the banner's box lines counted
// in BANNER_BYTES.
const std::string SINGLE_RULE = " " + std::string(78, '-');

// --- F5 -------------------------------------------------------------------------

TEST(ReportsEndToEnd, F5WritesANewDataFileThenAppendsAndShiftF5StartsAfresh) {
  ScriptedRun once;
  once.run(TO_AUGUST_1999 + "<F5><shot:f5>");
  // One F5 on the displayed eclipse gives one beep of value 1, the signal that the record was
  // written.
  EXPECT_EQ(once.beepsBetween("aug", "f5"), std::vector<int>{1});
  const std::string first = once.readFile("UMBRAX.DAT");
  EXPECT_TRUE(matchesGolden(first, golden("data_1999_08_11.DAT")));
  EXPECT_NE(first.find(std::string(
                " Total-zentrale SONNEN-FINSTERNIS am 11. 8. 1999 um 11:08:28 UT  (Neumond)\r\n")),
            std::string::npos);

  ScriptedRun thrice;
  // After F5, F5 and Shift+F5 the file equals the one-record file of `once`, so Shift+F5 truncates
  // it and starts again with the banner.
  thrice.run(TO_AUGUST_1999 + "<F5><F5><shot:twice><Shift+F5><shot:afresh>");
  EXPECT_EQ(thrice.beepsBetween("aug", "afresh"), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(thrice.readFile("UMBRAX.DAT"), first);

  ScriptedRun twice;
  twice.run(TO_AUGUST_1999 + "<F5><F5>");
  // A second F5 appends the record without the banner: banner + record + record, which is `first`
  // plus `first` cut at BANNER_BYTES.
  EXPECT_EQ(twice.readFile("UMBRAX.DAT"), first + first.substr(BANNER_BYTES));
}

TEST(ReportsEndToEnd, TheOutputBaseNameNamesTheFiles) {
  ScriptedRun s;
  // Shift+F3 takes the base name typed in lower case; the files appear upper-cased with their
  // usual extensions, and the default UMBRAX name is never created.
  s.run(TO_AUGUST_1999 + "<Shift+F3>finster<Enter><Enter><F5><F7>60:00<Enter><Enter>");
  EXPECT_TRUE(s.fileExists("FINSTER.DAT"));
  EXPECT_TRUE(s.fileExists("FINSTER.LIN"));
  EXPECT_FALSE(s.fileExists("UMBRAX.DAT"));
}

TEST(ReportsEndToEnd, F5WithNoEclipseOnDisplayIsRefused) {
  ScriptedRun s;
  // Esc while the first search runs: "Berechnung abgebrochen!", nothing shown.
  s.run("<Enter>1999<Enter><Enter><busy><Esc><shot:stopped><F5><Shift+F5><Alt+F5><shot:f5>");
  EXPECT_EQ(s.beepsBetween("stopped", "f5"), (std::vector<int>{-1, -1, -1}));
  EXPECT_FALSE(s.fileExists("UMBRAX.DAT"));
  EXPECT_TRUE(s.backend.printedTexts.empty());
}

// --- F7 -------------------------------------------------------------------------

TEST(ReportsEndToEnd, F7WithFiveMinutesThenF5RefusesUntilTheEclipseIsShownAgain) {
  ScriptedRun s;
  // The table replaces the eclipse on screen, so F5 is refused until Enter shows the eclipse
  // again.
  s.run(TO_AUGUST_1999 + "<F7>5<Enter><Enter><shot:f7><F5><shot:refused><Enter><shot:again>" +
        "<F5><shot:f5>");
  EXPECT_EQ(s.beepsBetween("aug", "f7"), std::vector<int>{1});
  EXPECT_EQ(s.beepsBetween("f7", "refused"), std::vector<int>{-1});
  EXPECT_EQ(s.beepsBetween("again", "f5"), std::vector<int>{1});
  const std::string table = s.readFile("UMBRAX.LIN");
  EXPECT_TRUE(matchesGolden(table, golden("central_line_1999_08_11_5min.LIN")));
  std::vector<std::string> rows;
  int rules = 0;
  // The table's rows come after its third single rule. Lines before that belong to the banner and
  // the head, and any further rule ends the counting of rows.
  for (const std::string& l : crlfLines(table)) {
    if (l == SINGLE_RULE) {
      ++rules;
    } else if (rules == 3) {
      rows.push_back(l);
    }
  }
  // With a 5-minute step, 9:33 to 12:33 spans 180 minutes, which is 36 steps and 37 rows. rows[18]
  // lies 18 × 5 = 90 minutes after 9:33, which is 11:03.
  ASSERT_EQ(rows.size(), 37u);
  for (const std::string& r : rows) EXPECT_EQ(r.size(), 79u);
  EXPECT_EQ(rows.front().substr(0, 22), " 11. 8. 1999   9:33:00");
  EXPECT_EQ(rows[18].substr(0, 22), " 11. 8. 1999  11:03:00");  // the minute of greatest eclipse
  EXPECT_EQ(rows.back().substr(0, 22), " 11. 8. 1999  12:33:00");
  // The data file was written only after the eclipse was shown again.
  EXPECT_EQ(crlfLines(s.readFile("UMBRAX.DAT")).size(), 6u + 10u + 7u);
}

TEST(ReportsEndToEnd, EscOrZeroInTheIntervalDialogCloseItSilently) {
  ScriptedRun s;
  // Esc, a plain 0 and 0:00 each close the interval dialog. Enter between them puts the eclipse
  // back on screen.
  s.run(TO_AUGUST_1999 + "<F7><Esc><shot:esc><Enter><shot:again><F7>0<Enter><shot:zero>" +
        "<Enter><F7>0:00<Enter><shot:zeros>");
  // No beep at all, neither success nor refusal. The span between "zero" and "zeros" is not
  // checked here; only the missing table file covers it.
  EXPECT_TRUE(s.beepsBetween("aug", "esc").empty());
  EXPECT_TRUE(s.beepsBetween("again", "zero").empty());
  EXPECT_FALSE(s.fileExists("UMBRAX.LIN"));
}

TEST(ReportsEndToEnd, F7IsRefusedOnALunarOrNonCentralEclipseOrWithAPlace) {
  ScriptedRun lunar;  // 28 July 1999, partial lunar
  // Space moves from the February stop on to the July lunar eclipse, which has no central line.
  lunar.run(TO_FEBRUARY_1999 + "<Space><shot:jul><F7><shot:f7>");
  EXPECT_EQ(lunar.beepsBetween("jul", "f7"), std::vector<int>{-1});

  ScriptedRun partial;  // 5 February 2000, partial solar
  partial.run("<Enter>2000<Enter><Enter><Tab><Space><shot:feb><F7><shot:f7>");
  EXPECT_EQ(partial.beepsBetween("feb", "f7"), std::vector<int>{-1});

  ScriptedRun place;
  // Ctrl+Enter sets a place, and F7 is refused then, even on the central solar eclipse of August.
  place.run(TO_AUGUST_1999 + "<Ctrl+Enter><shot:place><F7><shot:f7>");
  EXPECT_EQ(place.beepsBetween("place", "f7"), std::vector<int>{-1});

  for (const ScriptedRun* s : {&lunar, &partial, &place}) EXPECT_FALSE(s->fileExists("UMBRAX.LIN"));
}

// --- F9 -------------------------------------------------------------------------

TEST(ReportsEndToEnd, F9From1999To1999IsTheListOfTheListTool) {
  ScriptedRun s;
  // F9 asks for the two years, then Delta-T (empty gives automatic), then the paging choice. The
  // last Enter takes the whole list without page waits.
  s.run("<Enter>1999<Enter><Enter><shot:feb><F9>1999<Enter>1999<Enter><Enter><Enter><shot:list>" +
        std::string("<F5><shot:f5>+<shot:plus><F5><shot:f5again>"));
  const std::string list = s.readFile("UMBRAX.LST");
  EXPECT_TRUE(matchesGolden(list, golden("list_1999_1999.LST")));
  const auto lines = listLines(list, SINGLE_RULE);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].substr(0, 12), " 11. 8. 1999");
  // Columns 53 to 58 of a list row hold the eclipse's type code.
  EXPECT_EQ(lines[2].substr(53, 6), "S-P-TZ");

  std::string tool;
  // The tool is asked for cp437 output so that its bytes can equal the program's file byte for
  // byte.
  if (!runUmbraxList({"1999", "1999", "--encoding", "cp437"}, tool)) {
    GTEST_SKIP() << "umbrax-list is not built beside the tests";
  }
  // This keeps substr from throwing when the file is shorter than the banner.
  ASSERT_GT(list.size(), BANNER_BYTES);
  // Apart from the banner, the program's list is byte-identical to the tool's standard output.
  EXPECT_EQ(list.substr(BANNER_BYTES), tool);

  // The list's end: the rising beep; F5 refuses until an eclipse is shown;
  // "+" searches on past the list (to 21 January 2000), and F5 works again.
  EXPECT_EQ(s.beepsBetween("feb", "list").back(), 1);
  // After the list there is no eclipse on display, so the first F5 is refused.
  EXPECT_EQ(s.beepsBetween("list", "f5"), std::vector<int>{-1});
  // "+" gives one beep of value 0 before the search stops again at a new eclipse.
  EXPECT_EQ(s.beepsBetween("f5", "plus"), std::vector<int>{0});
  EXPECT_EQ(s.beepsBetween("plus", "f5again"), std::vector<int>{1});
  EXPECT_NE(s.readFile("UMBRAX.DAT").find(" Totale MOND-FINSTERNIS am 21. 1. 2000"),
            std::string::npos);
}

TEST(ReportsEndToEnd, AListStoppedWithEscAtAPageEndEndsWithTheAbortLine) {
  ScriptedRun s;
  // Space picks single pages, so the list waits after its first page; Esc at that wait ends it.
  s.run("<Enter>1999<Enter><Enter><F9>1990<Enter>2000<Enter><Enter><Space><shot:page><Esc>" +
        std::string("<shot:stopped>"));
  const std::string list = s.readFile("UMBRAX.LST");
  EXPECT_TRUE(matchesGolden(list, golden("list_1990_2000_stopped.LST")));
  const auto lines = crlfLines(list);
  ASSERT_GE(lines.size(), 3u);
  // The file ends with the abort line, one rule and the empty element that crlfLines leaves after
  // the final CR LF.
  EXPECT_EQ(lines[lines.size() - 3], " *** A B B R U C H *** ");
  EXPECT_EQ(lines[lines.size() - 2], SINGLE_RULE);
  EXPECT_EQ(lines.back(), "");
  // listLines stops at the closing rule, so the count takes in the seven rows of the page plus the
  // abort line that precedes the rule.
  EXPECT_EQ(listLines(list, SINGLE_RULE).size(), 8u);  // a page of seven and the abort line
  EXPECT_EQ(s.beepsBetween("page", "stopped"), std::vector<int>{1});
}

TEST(ReportsEndToEnd, AListStoppedWithEscWhileItSearches) {
  ScriptedRun s;
  // Here Enter picks the whole list, and Esc arrives while the search is still running rather than
  // at a page wait.
  s.run("<Enter>1999<Enter><Enter><F9>1990<Enter>2000<Enter><Enter><Enter><busy><Esc>" +
        std::string("<shot:stopped>"));
  const auto lines = crlfLines(s.readFile("UMBRAX.LST"));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 3], " *** A B B R U C H *** ");
  // Even when stopped during the search, the file is closed with the abort line, and only a few
  // rows exist.
  EXPECT_LT(listLines(s.readFile("UMBRAX.LST"), SINGLE_RULE).size(), 5u);
}

TEST(ReportsEndToEnd, ARegionListHoldsOnlyTheEclipsesOfItsRegionTest) {
  ScriptedRun global, region;
  const std::string list = "<F9>1990<Enter>2010<Enter><Enter><Enter>";
  global.run(TO_FEBRUARY_1999 + list);
  // Ctrl+Enter twice before F9 makes the list regional; the same years and keys are used
  // otherwise, so the two files can be compared.
  region.run(TO_FEBRUARY_1999 + "<Ctrl+Enter><Ctrl+Enter>" + list);
  const auto all = listLines(global.readFile("UMBRAX.LST"), SINGLE_RULE);
  const auto inside = listLines(region.readFile("UMBRAX.LST"), SINGLE_RULE);
  ASSERT_FALSE(inside.empty());
  // The regional list must be a proper subset in size, yet non-empty and holding the total eclipse
  // of 11 August 1999.
  EXPECT_LT(inside.size(), all.size());
  const auto total1999 = std::find_if(inside.begin(), inside.end(), [](const std::string& l) {
    return l.rfind(" 11. 8. 1999", 0) == 0;
  });
  EXPECT_NE(total1999, inside.end()) << "the total eclipse of 1999 crossed Austria";
  // The column head with "[in ZZ]" appears only in the regional list's head.
  EXPECT_NE(region.readFile("UMBRAX.LST").find(" DATUM & ZEIT  [in ZZ]"), std::string::npos);

  std::string tool;
  if (!runUmbraxList({"1990", "2010", "--visibility", "regional", "--encoding", "cp437"}, tool)) {
    GTEST_SKIP() << "umbrax-list is not built beside the tests";
  }
  EXPECT_EQ(region.readFile("UMBRAX.LST").substr(BANNER_BYTES), tool);
}

TEST(ReportsEndToEnd, AListFrom10000DownwardsStartsWithTheLastEclipseOfTheRange) {
  ScriptedRun down;
  // Giving the later year first makes a descending list.
  down.run("<Enter>10000<Enter><Enter><F9>10000<Enter>9999<Enter><Enter><Enter>");
  const std::string list = down.readFile("UMBRAX.LST");
  const auto lines = listLines(list, SINGLE_RULE);
  ASSERT_GT(lines.size(), 4u);
  EXPECT_NE(list.find(" Alle SONNEN/MOND-FINSTERNISSE von 10000 bis 9999\r\n"), std::string::npos);
  // Columns 7 to 11 of the first row hold its year, so the first eclipse listed lies in 10000.
  EXPECT_EQ(lines.front().substr(7, 5), "10000");

  std::string ascending;
  if (!runUmbraxList({"9999", "10000", "--encoding", "cp437"}, ascending)) {
    GTEST_SKIP() << "umbrax-list is not built beside the tests";
  }
  const auto up = listLines(ascending, SINGLE_RULE);
  ASSERT_EQ(up.size(), lines.size());
  // The same eclipses come in reverse order: the descending list's first row is the ascending
  // list's last.
  EXPECT_EQ(lines.front(), up.back());
  std::string descending;
  // ASSERT_TRUE is used here because the first tool run already proved the tool is there.
  ASSERT_TRUE(runUmbraxList({"10000", "9999", "--encoding", "cp437"}, descending));
  EXPECT_EQ(list.substr(BANNER_BYTES), descending);
}

// --- The printer ------------------------------------------------------------------

TEST(ReportsEndToEnd, OnlyTheFirstPrintOfEachOutputStartsWithTheBannerUnlessCtrlIsHeld) {
  ScriptedRun s;
  // The keys run Alt+F5 three times with Ctrl+F5 between the second and third, then Alt+F7 twice,
  // then Alt+F9 and Ctrl+F9.
  s.run(
      TO_AUGUST_1999 + "<Alt+F5><Alt+F5><Ctrl+F5><Alt+F5>" +
      "<Alt+F7>60:00<Enter><Enter><Enter><Alt+F7>60:00<Enter><Enter>" +
      "<Alt+F9>1999<Enter>1999<Enter><Enter><Enter><Ctrl+F9>1999<Enter>1999<Enter><Enter><Enter>");
  const auto& jobs = s.backend.printedTexts;
  ASSERT_EQ(jobs.size(), 8u);
  // Whether a job contains a banner is judged by its second line, a box line.
  const std::string boxLine = reportBanner()[1];
  // In each output only the first plain print carries the banner; Ctrl adds it every time. That
  // gives jobs 0, 2, 4, 6 and 7.
  const std::vector<bool> withBanner = {true, false, true, false, true, false, true, true};
  for (std::size_t i = 0; i < jobs.size(); ++i)
    EXPECT_EQ(jobs[i].find(boxLine) != std::string::npos, withBanner[i]) << "job " << i;
  // The Ctrl+F5 print equals the first Alt+F5 print, and the prints without banner equal it cut at
  // BANNER_BYTES.
  EXPECT_EQ(jobs[0], jobs[2]);
  EXPECT_EQ(jobs[0].substr(BANNER_BYTES), jobs[1]);
  EXPECT_EQ(jobs[3], jobs[1]);
  EXPECT_EQ(jobs[6], jobs[7]);
  // Printing writes none of the output files.
  EXPECT_FALSE(s.fileExists("UMBRAX.DAT"));
  EXPECT_FALSE(s.fileExists("UMBRAX.LIN"));
  EXPECT_FALSE(s.fileExists("UMBRAX.LST"));
}

TEST(ReportsEndToEnd, APrinterThatIsNotReadyRefusesEveryPrintedOutput) {
  ScriptedRun s;
  s.backend.printerIsReady = false;
  // Each of the seven printed outputs, Ctrl+PrtSc included, is refused on its own key.
  s.run(TO_AUGUST_1999 + "<Alt+F5><Ctrl+F5><Ctrl+PrtSc><Alt+F7><Ctrl+F7><Alt+F9><Ctrl+F9>" +
        "<shot:printer><F5><shot:file>");
  // Seven refusals, one beep of -1 for each key.
  EXPECT_EQ(s.beepsBetween("aug", "printer"), std::vector<int>(7, -1));
  EXPECT_TRUE(s.backend.printedTexts.empty());
  EXPECT_TRUE(s.backend.printedImages.empty());
  // Nothing of the eclipse was lost: the data file is still written.
  EXPECT_EQ(s.beepsBetween("printer", "file"), std::vector<int>{1});
}

TEST(ReportsEndToEnd, CtrlPrtScPrintsTheScreen) {
  ScriptedRun s;
  s.run(TO_AUGUST_1999 + "<Ctrl+PrtSc><shot:printed>");
  ASSERT_EQ(s.backend.printedImages.size(), 1u);
  EXPECT_EQ(s.beepsBetween("aug", "printed"), std::vector<int>{1});
  // The screen afterwards is the screen before.
  EXPECT_TRUE(s.shot("aug").screen.pixels == s.shot("printed").screen.pixels);
}

// --- The list dialog on its own ----------------------------------------------------

class ListDialog : public ::testing::Test {
 protected:
  // Members are initialised in declaration order: `dir` first, then `rig`. `prog` must follow
  // `rig` because it binds to `rig->prog`.
  reports_testing::WorkDir dir;
  std::unique_ptr<reports_testing::Rig> rig = reports_testing::makeRig();
  Program& prog = rig->prog;

  void SetUp() override {
    // This preset state lets each test check whether the dialog changed Delta-T or put it back.
    prog.engine.deltaT.automatic = true;
    prog.engine.deltaT.corrected = true;
    prog.engine.deltaT.shownValue = 63.8;
    prog.engine.circ.deltaT = 63.8;
    // A nonzero count stands for an eclipse on display, so resetting it to 0 shows that the dialog
    // cleared it.
    prog.engine.circ.resultLineCount = 7;  // an eclipse on display
    rig->backend.date = CalendarDate{2024, 6, 15, 6};
  }

  void expectDeltaTUnchanged() const {
    EXPECT_TRUE(prog.engine.deltaT.automatic);
    EXPECT_TRUE(prog.engine.deltaT.corrected);
    EXPECT_EQ(prog.engine.deltaT.shownValue, 63.8);
    EXPECT_EQ(prog.engine.circ.deltaT, 63.8);
  }

  // This checks that a cancelled dialog leaves no list mode, no pending key and no files. It also
  // checks that every scripted key was used and that the lower panel, rows 310 to 479 sampled
  // every second pixel, is black again.
  void expectNothingStarted() const {
    EXPECT_FALSE(prog.engine.search.listMode);
    EXPECT_EQ(prog.lastKey, LASTKEY_NONE);
    EXPECT_EQ(prog.engine.circ.resultLineCount, 0) << "F5 refuses until an eclipse is shown";
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_EQ(rig->backend.scriptItemsLeft(), 0u);
    // The ASSERT inside the loops leaves the helper at the first pixel that is not black, so one
    // failure does not report thousands of pixels.
    for (int y = 310; y < 480; y += 2)
      for (int x = 0; x < 640; x += 2)
        ASSERT_EQ(gfxGetPixel(rig->platform.surface, x, y), BLACK) << x << "," << y;
  }

  // This converts a calendar date and hour into the centuries scale used by the search window
  // fields.
  static double centuries(int day, int month, int year, double hour) {
    return dateToCenturies(day, month, year, hour);
  }
};

TEST_F(ListDialog, EscAtTheYearsCancelsWithoutASignal) {
  rig->type("<Esc><Esc>");
  // Two Esc presses at the years end the dialog with no beep, unlike refusals and failures, which
  // beep -1.
  START_ECLIPSE_LIST(prog, OUTPUT_FILE);
  expectNothingStarted();
  expectDeltaTUnchanged();
  EXPECT_TRUE(rig->beeps().empty());
}

TEST_F(ListDialog, AYearOfZeroCancels) {
  // A 0 given as the second year cancels, just as Esc does.
  rig->type("1999<Enter>0<Enter>");
  START_ECLIPSE_LIST(prog, OUTPUT_NEW_FILE);
  expectNothingStarted();
  EXPECT_TRUE(rig->beeps().empty());
}

TEST_F(ListDialog, EscAtThePagingChoicePutsDeltaTBack) {
  // The Delta-T value 65# was typed, but Esc at the paging choice restores the preset values.
  rig->type("1999<Enter>1999<Enter>65#<Enter><Esc>");
  START_ECLIPSE_LIST(prog, OUTPUT_FILE);
  expectNothingStarted();
  expectDeltaTUnchanged();
  EXPECT_TRUE(rig->beeps().empty());
}

TEST_F(ListDialog, AnOutputThatCannotBeCreatedFailsAndPutsDeltaTBack) {
  // A directory with the list's name makes creating the file fail. That failure gives one -1 beep,
  // and Delta-T is restored.
  std::filesystem::create_directory(dir.path() / "UMBRAX.LST");
  rig->type("1999<Enter>1999<Enter>65<Enter><Enter>");
  START_ECLIPSE_LIST(prog, OUTPUT_FILE);
  EXPECT_FALSE(prog.engine.search.listMode);
  EXPECT_EQ(prog.lastKey, LASTKEY_NONE);
  expectDeltaTUnchanged();
  EXPECT_EQ(rig->beeps(), std::vector<int>{-1});
}

TEST_F(ListDialog, APrinterThatIsNotReadyRefusesBeforeTheDialog) {
  rig->backend.printerIsReady = false;
  const auto before = rig->platform.surface.pixels;
  // The printer check comes before the dialog is drawn, so the screen stays identical.
  // firstListPrint stays true, so no banner opportunity is used up.
  START_ECLIPSE_LIST(prog, OUTPUT_PRINTER);
  EXPECT_EQ(rig->beeps(), std::vector<int>{-1});
  EXPECT_FALSE(prog.engine.search.listMode);
  EXPECT_TRUE(prog.firstListPrint);
  EXPECT_TRUE(rig->platform.surface.pixels == before);
}

TEST_F(ListDialog, AStartedListHasItsHeadWrittenAndTheSearchSetUp) {
  // The key 65# sets a Delta-T that is neither automatic nor corrected, and Space turns page
  // pauses on.
  rig->type("1999<Enter>2000<Enter>65#<Enter><Space>");
  START_ECLIPSE_LIST(prog, OUTPUT_FILE);
  EXPECT_TRUE(prog.engine.search.listMode);
  EXPECT_EQ(prog.lastKey, LASTKEY_ENTER);
  EXPECT_TRUE(prog.pagePause);
  EXPECT_EQ(prog.engine.listFromYear, 1999);
  EXPECT_EQ(prog.engine.listToYear, 2000);
  EXPECT_FALSE(prog.engine.deltaT.automatic);
  EXPECT_FALSE(prog.engine.deltaT.corrected);
  EXPECT_EQ(prog.engine.deltaT.shownValue, 65);
  EXPECT_EQ(prog.engine.circ.deltaT, 65);
  EXPECT_EQ(prog.engine.circ.resultLineCount, 0);
  // The window runs from 31 December 1998 at 6h to 1 January 2001 at 18h. The first syzygy is one
  // synodic month before its start, searched forward as a lunar kind.
  EXPECT_DOUBLE_EQ(prog.engine.search.windowStart, centuries(31, 12, 1998, 6));
  EXPECT_DOUBLE_EQ(prog.engine.search.windowEnd, centuries(1, 1, 2001, 18));
  EXPECT_DOUBLE_EQ(prog.engine.search.skipBefore, prog.engine.search.windowStart);
  EXPECT_DOUBLE_EQ(prog.engine.search.skipAfter, prog.engine.search.windowEnd);
  EXPECT_DOUBLE_EQ(prog.engine.search.syzygyTime, prog.engine.search.windowStart - SYNODIC_MONTH);
  EXPECT_EQ(prog.engine.search.direction, 1);
  EXPECT_EQ(prog.engine.search.syzygyKind, EclipseKind::Lunar);
  EXPECT_EQ(prog.platform->file.mode, TextFile::Mode::Write);
  EXPECT_TRUE(rig->beeps().empty());

  // Closing flushes the head so that the file can be read. It holds 6 banner lines and 8 head
  // lines, ending with the rule.
  ASSERT_TRUE(CLOSE_REPORT_OUTPUT(prog, true));
  const auto lines = crlfLines(reports_testing::readBytes(dir.path() / "UMBRAX.LST"));
  ASSERT_EQ(lines.size(), 6u + 8u);
  EXPECT_EQ(lines[2], reportBanner()[0]);
  EXPECT_EQ(lines[7], " Alle SONNEN/MOND-FINSTERNISSE von 1999 bis 2000");
  EXPECT_EQ(cp437ToUtf8(lines[10]),
            " Globale Liste für die gesamte Erde ( Zeitkorrektur Delta-T = 65.0 sec # )");
  EXPECT_EQ(lines[13], SINGLE_RULE);
}

TEST_F(ListDialog, ADescendingListStartsAfterItsLaterYear) {
  // Empty Delta-T gives automatic, with circ.deltaT at 0, and Enter chooses no page pauses.
  rig->type("2000<Enter>1999<Enter><Enter><Enter>");
  START_ECLIPSE_LIST(prog, OUTPUT_FILE);
  ASSERT_TRUE(prog.engine.search.listMode);
  EXPECT_FALSE(prog.pagePause);
  EXPECT_TRUE(prog.engine.deltaT.automatic);
  EXPECT_EQ(prog.engine.circ.deltaT, 0);
  EXPECT_EQ(prog.engine.search.direction, -1);
  // A descending search starts one synodic month after the window's end and steps backwards.
  EXPECT_DOUBLE_EQ(prog.engine.search.syzygyTime, centuries(1, 1, 2001, 18) + SYNODIC_MONTH);
  CLOSE_REPORT_OUTPUT(prog, true);
  const std::string head = reports_testing::readBytes(dir.path() / "UMBRAX.LST");
  EXPECT_NE(head.find(" Alle SONNEN/MOND-FINSTERNISSE von 2000 bis 1999\r\n"), std::string::npos);
  EXPECT_NE(head.find("Delta-T = automatisch )"), std::string::npos);
}

// Whether the screen shows the text at (x, y) in the colour, pixel for
// pixel over the text's cells.
::testing::AssertionResult showsText(const Surface& screen, int x, int y, std::string_view text,
                                     uint8_t colour) {
  // The text is drawn on a fresh surface and compared in each 8×8 cell. For example, "AUTO" at
  // (344, 372) covers x 344 to 375 and y 372 to 379.
  auto expected = std::make_unique<Surface>();
  gfxSetColour(*expected, colour);
  gfxText(*expected, x, y, text);
  for (int yy = y; yy < y + 8; ++yy)
    for (int xx = x; xx < x + 8 * static_cast<int>(text.size()); ++xx)
      if (gfxGetPixel(screen, xx, yy) != gfxGetPixel(*expected, xx, yy))
        return ::testing::AssertionFailure()
               << "pixel " << xx << "," << yy << " of \"" << cp437ToUtf8(text) << "\"";
  return ::testing::AssertionSuccess();
}

TEST_F(ListDialog, TheDialogShowsAutoForAnEmptyDeltaTAndThePagingChoice) {
  rig->type("1999<Enter>1999<Enter><Enter><shot:paging><Esc>");
  bool seen = false;
  // The hook runs when the shot named "paging" is taken, while the dialog still waits for the
  // paging key. The flag `seen` proves the checks ran.
  rig->backend.setHook([&](HeadlessBackend& b, const std::string& name) {
    if (name != "paging") return;
    seen = true;
    const Surface& screen = *b.screen();
    EXPECT_TRUE(showsText(screen, 256, 318, "FINSTERNIS-LISTE", YELLOW));
    EXPECT_TRUE(showsText(screen, 256, 340, "von     :", WHITE));
    EXPECT_TRUE(showsText(screen, 256, 356, "bis     :", WHITE));
    EXPECT_TRUE(showsText(screen, 256, 372, "Delta-T :", WHITE));
    EXPECT_TRUE(showsText(screen, 344, 372, "AUTO", WHITE));
    EXPECT_TRUE(showsText(screen, 10, 465, "<SPC> ... Einzel-Seiten", WHITE));
    EXPECT_TRUE(showsText(screen, 455, 465, "<RET> ... Gesamt-Liste", WHITE));
    // The white lines at y 332 and y 386 across x 230 to 410 frame the dialog above and below.
    for (int x = 230; x <= 410; ++x) {
      EXPECT_EQ(gfxGetPixel(screen, x, 332), WHITE);
      EXPECT_EQ(gfxGetPixel(screen, x, 386), WHITE);
    }
  });
  START_ECLIPSE_LIST(prog, OUTPUT_FILE);
  EXPECT_TRUE(seen);
}

// This holds the row and pause state before LIST_NEXT_ROW, the keys it reads, and the expected
// return, row and pause state after it.
struct PageCase {
  int16_t textRow;
  bool pagePause;
  const char* keys;
  bool goesOn;
  int16_t rowAfter;
  bool pauseAfter;
};

class ListPages : public ::testing::TestWithParam<PageCase> {};

// Rows step by 15 pixels from 377, so 377 to 467 is seven rows. At 467 the page is full and the
// next row wraps to 377. With pausing on, the wait skips F1 and x until Space, which keeps
// pausing. Enter continues but turns pausing off, and Esc returns false.
TEST_P(ListPages, SevenRowsAPageAndTheWaitAtItsEnd) {
  const PageCase& c = GetParam();
  auto rig = reports_testing::makeRig();
  rig->prog.textRow = c.textRow;
  rig->prog.pagePause = c.pagePause;
  rig->type(c.keys);
  EXPECT_EQ(LIST_NEXT_ROW(rig->prog), c.goesOn);
  EXPECT_EQ(rig->prog.pagePause, c.pauseAfter);
  if (c.goesOn) {
    EXPECT_EQ(rig->prog.textRow, c.rowAfter);
  }
  // No key may be left unread, so a wait that should not happen would show up as a test failure.
  EXPECT_EQ(rig->backend.scriptItemsLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ListPages,
    ::testing::Values(PageCase{362, true, "", true, 377, true},    // the first row
                      PageCase{452, true, "", true, 467, true},    // the seventh
                      PageCase{467, false, "", true, 377, false},  // whole list: no wait
                      PageCase{467, true, "<F1>x<Space>", true, 377, true},
                      PageCase{467, true, "<Enter>", true, 377, false},
                      PageCase{467, true, "<Esc>", false, 0, true}));

}  // namespace
}  // namespace umbrax::testing
