// The shared output steps, the eclipse data output and the hardcopy, on a
// program with hand-filled result lines.
#include "reports/outputs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lang/lang.h"
#include "platform/cp437.h"
#include "reports/headers.h"
#include "reports/result_text.h"
#include "reports/tests/reports_test_support.h"
#include "testsupport/golden.h"

namespace umbrax {
namespace {

using reports_testing::crlfLines;
using reports_testing::makeRig;
using reports_testing::matchesGolden;
using reports_testing::readBytes;
using reports_testing::Rig;
using reports_testing::WorkDir;

// A total central solar eclipse on display, with three made-up result lines
// of the right shape; its new moon at J2000.0 (1 January 2000, 12:00 UT).
void showHandFilledEclipse(Program& prog) {
  // These are the fields the title and the headers read; everything else keeps the rig's defaults.
  prog.engine.search.syzygyKind = EclipseKind::Solar;
  prog.engine.search.syzygyTime = 0;
  prog.engine.circ.maxType = EclipseType::TotalCentral;
  prog.engine.filter.visibility = Visibility::Global;
  prog.engine.deltaT.automatic = true;
  prog.engine.deltaT.corrected = true;
  prog.engine.deltaT.shownValue = 63.8;
  // Columns: date and time 22, position 20, phase text to 62, tail 17.
  const auto record = [](const char* time, ContactPhase phase, EclipseType type, double lon,
                         double lat) {
    // Only time, phase, type and position are set; the other fields keep ContactRecord's defaults
    // and print as dashes.
    ContactRecord r;
    r.timeText = time;
    r.phase = phase;
    r.type = type;
    r.pointLongitude = lon;
    r.pointLatitude = lat;
    return r;
  };
  EclipseCircumstances& c = prog.engine.circ;
  // Result records are used from index 1, and resultLineCount says how many follow.
  c.resultRecords[1] =
      record(" 1. 1. 2000  10:00:00", ContactPhase::Begin, EclipseType::Partial, 10, 20);
  c.resultRecords[2] =
      record(" 1. 1. 2000  11:00:00", ContactPhase::Greatest, EclipseType::TotalCentral, 11, 21);
  // Only the greatest-eclipse line carries magnitude, path width, duration and altitude: 147
  // seconds prints as 2m27s and 59 as 59°.
  c.resultRecords[2].magnitude = 103;
  c.resultRecords[2].central = true;
  c.resultRecords[2].pathWidth = 100;
  c.resultRecords[2].centralDuration = 147;
  c.resultRecords[2].centralSunAltitude = 59;
  c.resultRecords[3] =
      record(" 1. 1. 2000  12:00:00", ContactPhase::End, EclipseType::Partial, 12, 22);
  prog.engine.circ.resultLineCount = 3;
  // The _cp suffix turns the literal into CP437 bytes, the encoding RESULT_LINE_TEXT returns.
  // Begin and end show as A and E before "partiell".
  EXPECT_EQ(RESULT_LINE_TEXT(prog.engine, 1),
            "  1. 1. 2000  10:00:00    10.00°W  20.00°N   A partiell       -----  -----  ---"_cp);
  EXPECT_EQ(RESULT_LINE_TEXT(prog.engine, 2),
            "  1. 1. 2000  11:00:00    11.00°W  21.00°N     MITTE (103%)   100km  2m27s  59°"_cp);
  EXPECT_EQ(RESULT_LINE_TEXT(prog.engine, 3),
            "  1. 1. 2000  12:00:00    12.00°W  22.00°N   E partiell       -----  -----  ---"_cp);
}

// --- Banner and title -------------------------------------------------------

TEST(ReportBanner, IsABoxOfThreeLinesOf79Characters) {
  // Three lines of 79 characters, framed in double lines, with single-line dividers at indices 18
  // and 62.
  const auto& banner = reportBanner();
  for (const std::string& line : banner) EXPECT_EQ(line.size(), 79u);
  // One byte of CP437 double horizontal line, the filler between the corners and dividers.
  const std::string dbl(1, static_cast<char>(0xCD));  // ═
  EXPECT_EQ(banner[0].substr(0, 2), std::string(" ╔"_cp));
  EXPECT_EQ(banner[0][18], "╤"_cp[0]);
  EXPECT_EQ(banner[0][62], "╤"_cp[0]);
  EXPECT_EQ(banner[0][78], "╗"_cp[0]);
  EXPECT_EQ(banner[1].substr(0, 2), std::string(" ║"_cp));
  EXPECT_EQ(banner[1][18], "│"_cp[0]);
  EXPECT_EQ(banner[1][62], "│"_cp[0]);
  EXPECT_EQ(banner[1][78], "║"_cp[0]);
  EXPECT_EQ(banner[2].substr(0, 2), std::string(" ╚"_cp));
  EXPECT_EQ(banner[2][18], "╧"_cp[0]);
  EXPECT_EQ(banner[2][62], "╧"_cp[0]);
  EXPECT_EQ(banner[2][78], "╝"_cp[0]);
  // These positions sit just beside each corner and divider, so they check the filler right up to
  // every joint.
  for (int i : {2, 17, 19, 61, 63, 77}) {
    EXPECT_EQ(banner[0][i], dbl[0]) << i;
    EXPECT_EQ(banner[2][i], dbl[0]) << i;
  }
}

struct TitleCase {
  EclipseType maxType;
  EclipseKind syzygyKind;
  Visibility visibility;
  const char* expectedUtf8;
};

class EclipseTitle : public ::testing::TestWithParam<TitleCase> {};

// The title prints the syzygy time, not maxTime. With observerZone 1.0, the place and region rows
// read 13:00:00 ZZ where the global rows read 12:00:00 UT.
TEST_P(EclipseTitle, NamesTypeKindDateAndTimeOfTheSyzygy) {
  const TitleCase& c = GetParam();
  Program prog;
  initProgram(prog);
  prog.engine.circ.maxType = c.maxType;
  prog.engine.search.syzygyKind = c.syzygyKind;
  prog.engine.search.syzygyTime = 0;
  prog.engine.filter.visibility = c.visibility;
  prog.engine.circ.observerZone = 1.0;
  prog.engine.circ.maxTime = 0.0001;  // the title takes the syzygy's time, not this
  EXPECT_EQ(cp437ToUtf8(ECLIPSE_TITLE(prog)), c.expectedUtf8);
}

// Short aliases for the instantiation below.
constexpr EclipseKind BOTH = EclipseKind::Both, SOLAR = EclipseKind::Solar,
                      LUNAR = EclipseKind::Lunar;
constexpr Visibility GLOBAL = Visibility::Global, PLACE = Visibility::Place,
                     REGION = Visibility::Region;

INSTANTIATE_TEST_SUITE_P(
    TypesAndKinds, EclipseTitle,
    ::testing::Values(
        TitleCase{EclipseType::Partial, SOLAR, GLOBAL,
                  " Partielle SONNEN-FINSTERNIS am  1. 1. 2000 um 12:00:00 UT  (Neumond)"},
        TitleCase{EclipseType::Annular, SOLAR, GLOBAL,
                  " Ringförmige SONNEN-FINSTERNIS am  1. 1. 2000 um 12:00:00 UT  (Neumond)"},
        TitleCase{EclipseType::Total, SOLAR, GLOBAL,
                  " Totale SONNEN-FINSTERNIS am  1. 1. 2000 um 12:00:00 UT  (Neumond)"},
        TitleCase{
            EclipseType::AnnularCentral, SOLAR, GLOBAL,
            " Ringförmig-zentrale SONNEN-FINSTERNIS am  1. 1. 2000 um 12:00:00 UT  (Neumond)"},
        TitleCase{EclipseType::TotalCentral, SOLAR, GLOBAL,
                  " Total-zentrale SONNEN-FINSTERNIS am  1. 1. 2000 um 12:00:00 UT  (Neumond)"},
        TitleCase{EclipseType::Partial, LUNAR, GLOBAL,
                  " Partielle MOND-FINSTERNIS am  1. 1. 2000 um 12:00:00 UT  (Vollmond)"},
        TitleCase{EclipseType::Total, LUNAR, GLOBAL,
                  " Totale MOND-FINSTERNIS am  1. 1. 2000 um 12:00:00 UT  (Vollmond)"},
        TitleCase{EclipseType::Total, LUNAR, PLACE,
                  " Totale MOND-FINSTERNIS am  1. 1. 2000 um 13:00:00 ZZ  (Vollmond)"},
        TitleCase{EclipseType::TotalCentral, SOLAR, REGION,
                  " Total-zentrale SONNEN-FINSTERNIS am  1. 1. 2000 um 13:00:00 ZZ  (Neumond)"}));

// The English title: one spelling of the central types, the date with the
// new or full moon's time, a hybrid named hybrid (the German keeps the type
// at greatest eclipse), no padding in the sentence.
TEST(EclipseTitle, InEnglishReadsAsASentence) {
  const struct {
    EclipseType maxType;
    bool hybrid;
    EclipseKind kind;
    double hour;
    Language language;
    const char* expectedUtf8;
  } cases[] = {
      {EclipseType::TotalCentral, false, SOLAR, 12, Language::English,
       " Central total SOLAR ECLIPSE of 1 Jan 2000 (new Moon 12:00:00 UT)"},
      {EclipseType::AnnularCentral, false, SOLAR, 12, Language::English,
       " Central annular SOLAR ECLIPSE of 1 Jan 2000 (new Moon 12:00:00 UT)"},
      {EclipseType::AnnularCentral, true, SOLAR, 12, Language::English,
       " Hybrid SOLAR ECLIPSE of 1 Jan 2000 (new Moon 12:00:00 UT)"},
      {EclipseType::TotalCentral, true, SOLAR, 12, Language::English,
       " Hybrid SOLAR ECLIPSE of 1 Jan 2000 (new Moon 12:00:00 UT)"},
      {EclipseType::Total, false, LUNAR, 3, Language::English,
       " Total LUNAR ECLIPSE of 1 Jan 2000 (full Moon 3:00:00 UT)"},
      {EclipseType::AnnularCentral, true, SOLAR, 12, Language::German,
       " Ringförmig-zentrale SONNEN-FINSTERNIS am  1. 1. 2000 um 12:00:00 UT  (Neumond)"},
      {EclipseType::Total, false, LUNAR, 3, Language::German,
       " Totale MOND-FINSTERNIS am  1. 1. 2000 um  3:00:00 UT  (Vollmond)"},
  };
  for (const auto& c : cases) {
    Program prog;
    initProgram(prog);
    prog.engine.circ.maxType = c.maxType;
    prog.engine.circ.hybrid = c.hybrid;
    prog.engine.search.syzygyKind = c.kind;
    // Turns an hour of 1 January 2000 into centuries from noon: hour 3 gives -9/24/36525.
    prog.engine.search.syzygyTime = (c.hour - 12) / 24 / 36525;
    // German is put back before the expectation, so later tests keep their default language.
    SET_LANGUAGE(c.language);
    const std::string title = cp437ToUtf8(ECLIPSE_TITLE(prog));
    SET_LANGUAGE(Language::German);
    EXPECT_EQ(title, c.expectedUtf8);
  }
}

// --- The data file ------------------------------------------------------------

class DataFile : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the directory exists before the rig. Each read
  // below looks for the outputs in dir.path().
  WorkDir dir;
  // Each test gets its own rig, which collects the beeps and printed jobs checked below.
  std::unique_ptr<Rig> rig = makeRig();
  // Refers into rig, so it is valid only while rig lives.
  Program& prog = rig->prog;

  void SetUp() override {
    showHandFilledEclipse(prog);
    // The base name gets ".DAT" added, which gives the FINS.DAT that file() reads.
    prog.outputBaseName = "FINS";
  }
  std::string file() const { return readBytes(dir.path() / "FINS.DAT"); }
};

TEST_F(DataFile, FirstOutputCreatesTheFileWithBannerAndBlock) {
  // A pending F5 is cleared to LASTKEY_NONE by the output, and the single beep with value 1 marks
  // success.
  prog.lastKey = scanOf(KEY_F5);
  OUTPUT_ECLIPSE_DATA(prog, OUTPUT_FILE);
  EXPECT_EQ(prog.lastKey, LASTKEY_NONE);
  EXPECT_EQ(rig->beeps(), std::vector<int>{1});
  const std::string text = file();
  EXPECT_TRUE(matchesGolden(text, "reports/tests/golden/data_hand_filled.DAT"));
  bool crlf = false;
  const auto lines = crlfLines(text, &crlf);
  EXPECT_TRUE(crlf);
  // Nineteen lines: two blanks, the three banner lines and a blank; then a blank, the title, the
  // double rule, a blank, header 1, a blank, header 2 and the single rule. Then the three result
  // lines, the closing rule and an empty line.
  ASSERT_EQ(lines.size(), 6u + 10u + 3u);  // banner, block frame, result lines
  EXPECT_EQ(lines[2], reportBanner()[0]);
  EXPECT_EQ(lines[7], ECLIPSE_TITLE(prog));
  EXPECT_EQ(lines[8], doubleRuleLine());
  const ReportHeaders headers = REPORT_HEADERS(prog.engine);
  EXPECT_EQ(lines[10], headers.line1);
  EXPECT_EQ(lines[12], headers.line2);
  EXPECT_EQ(lines[13], singleRuleLine());
  EXPECT_EQ(lines[14], RESULT_LINE_TEXT(prog.engine, 1));
  EXPECT_EQ(lines[16], RESULT_LINE_TEXT(prog.engine, 3));
  EXPECT_EQ(lines[17], singleRuleLine());
  EXPECT_EQ(lines[18], "");
}

TEST_F(DataFile, AgainAppendsTheSameBlockAndANewFileStartsAfresh) {
  OUTPUT_ECLIPSE_DATA(prog, OUTPUT_FILE);
  const std::string once = file();
  OUTPUT_ECLIPSE_DATA(prog, OUTPUT_FILE);
  const std::string twice = file();
  // Six CRLF pairs plus three banner lines of 79 bytes give 249 bytes of banner section. An append
  // must repeat exactly what follows it, while OUTPUT_NEW_FILE writes the whole first output
  // again.
  const std::size_t bannerBytes = 6 * 2 + 3 * 79;
  ASSERT_GT(once.size(), bannerBytes);
  EXPECT_EQ(twice, once + once.substr(bannerBytes));
  OUTPUT_ECLIPSE_DATA(prog, OUTPUT_NEW_FILE);
  EXPECT_EQ(file(), once);
  EXPECT_EQ(rig->beeps(), (std::vector<int>{1, 1, 1}));
}

TEST_F(DataFile, NewFileOverwritesWhatWasThere) {
  // OUTPUT_NEW_FILE must drop these bytes: the fresh file starts with the two blank lines of the
  // banner section.
  reports_testing::writeBytes(dir.path() / "FINS.DAT", "alt\r\n");
  OUTPUT_ECLIPSE_DATA(prog, OUTPUT_NEW_FILE);
  const std::string fresh = file();
  EXPECT_EQ(fresh.substr(0, 4), "\r\n\r\n");
  OUTPUT_ECLIPSE_DATA(prog, OUTPUT_FILE);
  // The append keeps the freshly written file as an unchanged prefix.
  EXPECT_EQ(file().substr(0, fresh.size()), fresh);
}

TEST_F(DataFile, ADirectoryThatDoesNotExistGivesTheFallingBeep) {
  // The subdirectory does not exist, so opening fails. The test checks that the output neither
  // creates the directory nor beeps success.
  prog.outputBaseName = "FEHLT/FINS";
  OUTPUT_ECLIPSE_DATA(prog, OUTPUT_FILE);
  EXPECT_EQ(rig->beeps(), std::vector<int>{-1});
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "FEHLT"));
}

TEST_F(DataFile, AWriteErrorGivesTheFallingBeepAfterClosing) {
  // Writes to /dev/full fail for lack of space, so the failure shows up while writing, not when
  // opening. The test skips where that device is missing.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  std::filesystem::create_symlink("/dev/full", dir.path() / "FINS.DAT");
  OUTPUT_ECLIPSE_DATA(prog, OUTPUT_FILE);
  EXPECT_EQ(rig->beeps(), std::vector<int>{-1});
  // The file must be closed even though the write failed.
  EXPECT_EQ(prog.platform->file.mode, TextFile::Mode::Closed);
}

// --- Refusals -------------------------------------------------------------------

class Refusal : public ::testing::TestWithParam<int16_t> {};

// With no result lines, every output kind is refused. The key is still cleared, only the falling
// beep sounds, nothing is written or printed, and firstDataPrint keeps its value.
TEST_P(Refusal, NoEclipseOnDisplayWritesAndPrintsNothing) {
  WorkDir dir;
  auto rig = makeRig();
  showHandFilledEclipse(rig->prog);
  rig->prog.engine.circ.resultLineCount = 0;
  rig->prog.lastKey = scanOf(KEY_F5);
  OUTPUT_ECLIPSE_DATA(rig->prog, GetParam());
  EXPECT_EQ(rig->prog.lastKey, LASTKEY_NONE);
  EXPECT_EQ(rig->beeps(), std::vector<int>{-1});
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_TRUE(rig->backend.printedTexts.empty());
  EXPECT_TRUE(rig->backend.printedImages.empty());
  EXPECT_TRUE(rig->prog.firstDataPrint);
}

class PrinterNotReady : public ::testing::TestWithParam<int16_t> {};

// When the printer is not ready, nothing is printed, the result lines stay, the screen pixels are
// untouched, and firstDataPrint stays set for the next attempt.
TEST_P(PrinterNotReady, GivesTheFallingBeep) {
  const int16_t argument = GetParam();
  WorkDir dir;
  auto rig = makeRig();
  showHandFilledEclipse(rig->prog);
  rig->backend.printerIsReady = false;
  const auto before = rig->platform.surface.pixels;
  OUTPUT_ECLIPSE_DATA(rig->prog, argument);
  EXPECT_EQ(rig->beeps(), std::vector<int>{-1});
  EXPECT_TRUE(rig->backend.printedTexts.empty());
  EXPECT_TRUE(rig->backend.printedImages.empty());
  EXPECT_TRUE(rig->prog.firstDataPrint);
  EXPECT_EQ(rig->prog.engine.circ.resultLineCount, 3);
  EXPECT_TRUE(rig->platform.surface.pixels == before);
}

// All five output kinds go through the same refusal.
INSTANTIATE_TEST_SUITE_P(EveryArgument, Refusal,
                         ::testing::Values(OUTPUT_FILE, OUTPUT_NEW_FILE, OUTPUT_PRINTER,
                                           OUTPUT_NEW_PRINT, OUTPUT_HARDCOPY));
// Only the kinds that use the printer check whether it is ready.
INSTANTIATE_TEST_SUITE_P(PrinterArguments, PrinterNotReady,
                         ::testing::Values(OUTPUT_PRINTER, OUTPUT_NEW_PRINT, OUTPUT_HARDCOPY));

// --- The printer -------------------------------------------------------------

class Printer : public ::testing::Test {
 protected:
  WorkDir dir;
  std::unique_ptr<Rig> rig = makeRig();
  Program& prog = rig->prog;
  // No outputBaseName is set here, so a data file takes the rig's default name, UMBRAX.DAT.
  void SetUp() override { showHandFilledEclipse(prog); }
};

// firstDataPrint starts true and is cleared by the first printed job. Only jobs printed while it
// is set, or OUTPUT_NEW_PRINT jobs, start with the banner section.
TEST_F(Printer, OnlyTheFirstPrintStartsWithTheBannerUnlessANewPrintIsAsked) {
  OUTPUT_ECLIPSE_DATA(prog, OUTPUT_PRINTER);
  EXPECT_FALSE(prog.firstDataPrint);
  OUTPUT_ECLIPSE_DATA(prog, OUTPUT_PRINTER);
  OUTPUT_ECLIPSE_DATA(prog, OUTPUT_NEW_PRINT);
  OUTPUT_ECLIPSE_DATA(prog, OUTPUT_PRINTER);
  const auto& jobs = rig->backend.printedTexts;
  ASSERT_EQ(jobs.size(), 4u);
  // Two blank lines, the three banner lines and one blank line, each ending in CRLF.
  const std::string banner = "\r\n\r\n" + reportBanner()[0] + "\r\n" + reportBanner()[1] + "\r\n" +
                             reportBanner()[2] + "\r\n\r\n";
  EXPECT_EQ(jobs[0], banner + jobs[1]);
  EXPECT_EQ(jobs[1].find(reportBanner()[1]), std::string::npos);
  EXPECT_EQ(jobs[2], jobs[0]);
  EXPECT_EQ(jobs[3], jobs[1]);
  EXPECT_EQ(rig->beeps(), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  // The data file is a different output: the printer's flag is not its business.
  OUTPUT_ECLIPSE_DATA(prog, OUTPUT_FILE);
  // The data file has its own start: it did not exist, so it gets the banner too and matches the
  // first print byte for byte.
  EXPECT_EQ(readBytes(dir.path() / "UMBRAX.DAT"), jobs[0]);
}

TEST_F(Printer, AFailingSpoolerGivesTheFallingBeep) {
  // The printer reports ready but the job is rejected, which must still end in the falling beep.
  rig->backend.printerWorks = false;
  OUTPUT_ECLIPSE_DATA(prog, OUTPUT_NEW_PRINT);
  EXPECT_EQ(rig->beeps(), std::vector<int>{-1});
}

// --- The hardcopy ------------------------------------------------------------

TEST_F(Printer, HardcopyShowsTheTitleWithoutStepIndicatorsAndPutsEverythingBack) {
  // Two light-green strips, 40 pixels wide at each side from row 30 to 320, stand in for screen
  // content. The hardcopy must hide part of this content and then put it back.
  Surface& s = rig->platform.surface;
  gfxSetColour(s, LIGHTGREEN);
  gfxSetFill(s, FillStyle::Solid, LIGHTGREEN);
  gfxBar(s, 0, 30, 39, 320);
  gfxBar(s, 600, 30, 639, 320);
  std::vector<uint8_t> leftStrip, rightStrip;
  for (int y = 30; y <= 320; ++y)
    for (int x = 0; x < 40; ++x) {
      leftStrip.push_back(gfxGetPixel(s, x, y));
      rightStrip.push_back(gfxGetPixel(s, 600 + x, y));
    }

  // A hardcopy prints an image and no text, and it keeps the result lines on display.
  OUTPUT_ECLIPSE_DATA(prog, OUTPUT_HARDCOPY);

  EXPECT_EQ(rig->beeps(), std::vector<int>{1});
  EXPECT_TRUE(rig->backend.printedTexts.empty());
  ASSERT_EQ(rig->backend.printedImages.size(), 1u);
  EXPECT_EQ(prog.lastKey, LASTKEY_NONE);
  EXPECT_EQ(prog.engine.circ.resultLineCount, 3);

  // What was printed.
  const auto& png = rig->backend.printedImages[0];
  reports_testing::writeBytes(dir.path() / "hardcopy.png", std::string(png.begin(), png.end()));
  Surface printed;
  ASSERT_TRUE(readScreenPng((dir.path() / "hardcopy.png").string(), printed));
  // Rows 35 to 290 of both strips print black, while rows 31 and 300 stay green. So only a band
  // between them is blanked for the print.
  for (int y : {35, 100, 290})
    for (int x : {0, 20, 39, 600, 639})
      EXPECT_EQ(gfxGetPixel(printed, x, y), BLACK) << x << "," << y;
  EXPECT_EQ(gfxGetPixel(printed, 10, 31), LIGHTGREEN);   // above the erased part
  EXPECT_EQ(gfxGetPixel(printed, 10, 300), LIGHTGREEN);  // below it
  // A magenta pixel at (264,1), and more than 40 white pixels in the cell from x 176 to 263 and y
  // 5 to 12, show the title bar cell redrawn for printing.
  EXPECT_EQ(gfxGetPixel(printed, 264, 1), MAGENTA);
  int white = 0;
  for (int y = 5; y < 13; ++y)
    for (int x = 176; x < 264; ++x) white += gfxGetPixel(printed, x, y) == WHITE ? 1 : 0;
  EXPECT_GT(white, 40) << "the title bar cell shows SONNEN/MOND";

  // The screen afterwards: strips back, status cell redrawn.
  std::vector<uint8_t> leftAfter, rightAfter;
  for (int y = 30; y <= 320; ++y)
    for (int x = 0; x < 40; ++x) {
      leftAfter.push_back(gfxGetPixel(s, x, y));
      rightAfter.push_back(gfxGetPixel(s, 600 + x, y));
    }
  // After printing, both strips are back pixel for pixel.
  EXPECT_EQ(leftAfter, leftStrip);
  EXPECT_EQ(rightAfter, rightStrip);
}

TEST_F(Printer, HardcopyThatTheSpoolerRefusesGivesTheFallingBeep) {
  rig->backend.printerWorks = false;
  // A refused hardcopy ends in the falling beep.
  OUTPUT_ECLIPSE_DATA(prog, OUTPUT_HARDCOPY);
  EXPECT_EQ(rig->beeps(), std::vector<int>{-1});
}

// --- The steps on their own --------------------------------------------------

TEST(OpenReportOutput, AMissingFileToAppendToIsCreatedAndCountsAsNew) {
  WorkDir dir;
  auto rig = makeRig();
  bool isNew = false;
  // Opening to append creates a missing file and reports it through isNew. Each WRITE_REPORT_LINE
  // ends its line with CRLF.
  ASSERT_TRUE(OPEN_REPORT_OUTPUT(rig->prog, "NEU.LST", isNew));
  EXPECT_TRUE(isNew);
  EXPECT_TRUE(WRITE_REPORT_LINE(rig->prog, "x"));
  // The argument of CLOSE_REPORT_OUTPUT says whether the writes went well. With true the close
  // succeeds and beeps 1.
  EXPECT_TRUE(CLOSE_REPORT_OUTPUT(rig->prog, true));
  EXPECT_EQ(readBytes(dir.path() / "NEU.LST"), "x\r\n");

  isNew = false;
  ASSERT_TRUE(OPEN_REPORT_OUTPUT(rig->prog, "NEU.LST", isNew));
  EXPECT_FALSE(isNew);
  EXPECT_TRUE(WRITE_REPORT_LINE(rig->prog, "y"));
  // With false the close returns false and beeps -1, but the line already written stays in the
  // file.
  EXPECT_FALSE(CLOSE_REPORT_OUTPUT(rig->prog, false));  // a write reported trouble
  EXPECT_EQ(readBytes(dir.path() / "NEU.LST"), "x\r\ny\r\n");
  EXPECT_EQ(rig->beeps(), (std::vector<int>{1, -1}));
}

}  // namespace
}  // namespace umbrax
