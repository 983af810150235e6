// umbrax-list through the real binary: arguments, output text and bytes,
// exit codes, write errors.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "testsupport/process.h"
#include "testsupport/scratch_dir.h"

namespace {

using umbrax::inEnglish;
using umbrax::ProcessOptions;
using umbrax::ProcessResult;
using umbrax::ScratchDir;
using RunResult = ProcessResult;

// Runs umbrax-list with the arguments in `cwd`; standard output goes to
// `stdoutPath` when given (e.g. /dev/full). With closedPipe, standard output
// is a pipe whose reading end is closed.
RunResult runList(const std::vector<std::string>& args, const std::string& cwd = "",
                  const std::string& stdoutPath = "", bool closedPipe = false) {
  // Each call builds fresh options, so no cwd, output path or pipe setting carries over from one
  // run to the next.
  ProcessOptions options;
  options.cwd = cwd;
  options.stdoutPath = stdoutPath;
  options.closedPipe = closedPipe;
  // The result gives the exit code, the ending signal and both captured streams, which is what the
  // tests below read.
  return umbrax::runProcess(UMBRAX_LIST_BINARY, args, options);
}

// Splits on '\n' with getline, so a final newline yields no empty last element, while a '\r'
// before it stays in the line; "a\n\nb" gives three elements, the middle one empty.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream s(text);
  std::string line;
  while (std::getline(s, line)) out.push_back(line);
  return out;
}

// Both rules are one leading space plus 78 characters, 79 in all.
const std::string kRule = " " + std::string(78, '-');
const std::string kDoubleRule = " " + std::string(78, '=');

// Indices matter to other tests: 0 blank, 1 title, 2 double rule, 3 blank, 4 scope line, 5 blank,
// 6 column header, 7 rule, 8 to 10 the three eclipse rows, 11 rule, 12 blank. So eclipse rows
// start at 8 and end two lines before the end, and kList1999[10] is the 11 August row.
const std::vector<std::string> kList1999 = {
    "",
    " Alle SONNEN/MOND-FINSTERNISSE von 1999 bis 1999",
    kDoubleRule,
    "",
    " Globale Liste für die gesamte Erde ( Zeitkorrektur Delta-T = automatisch )",
    "",
    " DATUM & ZEIT  [in UT]     Länge    Breite    ART     Code  Tiefe  Größe  Dauer",
    kRule,
    " 16. 2. 1999   6:33:39    93.92°O  39.80°S   So Ri   S-PR-Z   99%   23km  0m35s",
    " 28. 7. 1999  11:33:40   171.91°W  18.42°S   Mo Pa   -MP---   40%  -----  -----",
    " 11. 8. 1999  11:03:08    24.34°O  45.07°N   So To   S-P-TZ  103%  100km  2m27s",
    kRule,
    "",
};

// Appends end after every line, the last included, so the thirteen lines above joined with "\n"
// give thirteen newlines and the expected output begins with one.
std::string joined(const std::vector<std::string>& ls, const std::string& end) {
  std::string s;
  for (const std::string& l : ls) s += l + end;
  return s;
}

// The whole standard output is compared byte for byte, so any change of a column width, a rounding
// or a character shows up here.
TEST(UmbraxList, ListOf1999AsTheListFileHoldsIt) {
  const RunResult r = runList({"1999", "1999"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");  // no progress when standard error is not a terminal
  EXPECT_EQ(r.out, joined(kList1999, "\n"));
}

TEST(UmbraxList, CodePage437BytesWithCrLf) {
  const RunResult r = runList({"1999", "1999", "--encoding", "cp437"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::string wanted;
  // Each expected line is converted from UTF-8 to code page 437 first and then ended with CR LF;
  // the program's bytes must match that sequence exactly.
  for (const std::string& l : kList1999) wanted += umbrax::utf8ToCp437(l) + "\r\n";
  EXPECT_EQ(r.out, wanted);
}

TEST(UmbraxList, BackwardsFrom2000To1900) {
  // FROM after TO walks backwards; the title keeps the two years in the order they were typed.
  const RunResult r = runList({"2000", "1900", "--kind", "solar", "--phase", "total"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> ls = lines(r.out);
  ASSERT_GT(ls.size(), 12u);
  EXPECT_EQ(ls[1], " Totale SONNEN-FINSTERNISSE von 2000 bis 1900");
  // Walking back from 2000, the first total solar eclipse found is 11 August 1999, the same row as
  // in the 1999 list.
  EXPECT_EQ(ls[8], kList1999[10]);
  // The last eclipse row is third from the end, before the closing rule and the blank line.
  EXPECT_EQ(ls[ls.size() - 3],
            " 28. 5. 1900  14:53:55    46.49°W  44.83°N   So To   S-P-TZ  103%   87km  2m14s");
  // Every line a total solar eclipse, in descending order of date.
  double previous = 1e9;
  for (std::size_t i = 8; i + 2 < ls.size(); ++i) {
    EXPECT_NE(ls[i].find("So To"), std::string::npos) << ls[i];
    // Builds year*10000 + month*100 + day from fixed columns: " 28. 5. 1900" gives "1900" (with
    // its leading space) from column 7, " 5" from column 4 and "28" from column 1, so 19000528;
    // atoi skips the leading spaces.
    const double key = std::atoi(ls[i].substr(7, 5).c_str()) * 10000.0 +
                       std::atoi(ls[i].substr(4, 2).c_str()) * 100.0 +
                       std::atoi(ls[i].substr(1, 2).c_str());
    // previous starts at 1e9, above any key up to 31 December 10000 (100001231), so the first row
    // always passes.
    EXPECT_LT(key, previous) << ls[i];
    previous = key;
  }
}

// There is no year 0, so -1 to 1 covers just two calendar years.
TEST(UmbraxList, AroundTheMissingYearZero) {
  const RunResult r = runList({"-1", "1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> ls = lines(r.out);
  EXPECT_EQ(ls[1], " Alle SONNEN/MOND-FINSTERNISSE von -1 bis 1");
  ASSERT_GT(ls.size(), 10u);
  // Rows of year -1 go to years[0] and rows of year 1 to years[1]; the expected six and three pin
  // the number of eclipses in each year.
  int years[2] = {0, 0};
  for (std::size_t i = 8; i + 2 < ls.size(); ++i) {
    const int year = std::atoi(ls[i].substr(7, 5).c_str());
    EXPECT_TRUE(year == -1 || year == 1) << ls[i];
    ++years[year > 0 ? 1 : 0];
  }
  EXPECT_EQ(years[0], 6);
  EXPECT_EQ(years[1], 3);
}

// The CSV keeps full precision where the list rounds: milliseconds, six decimals of the Julian
// day, and east longitude and latitude with their signs, e.g. 93.918,-39.804 for the row shown as
// 93.92°O 39.80°S. The lunar row leaves path width and duration empty.
TEST(UmbraxList, CsvRows) {
  const RunResult r = runList({"1999", "1999", "--format", "csv"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "kind,type,date,time_ut,jd_ut,delta_t_s,longitude_east_deg,latitude_deg,"
            "magnitude_pct,path_width_km,duration_s,phase_code\n"
            "solar,4,1999-02-16,06:33:39.157,2451225.773370,63.399,93.918,-39.804,99.4,22.667,"
            "35.326,S-PR-Z\n"
            "lunar,1,1999-07-28,11:33:40.377,2451387.981717,63.561,-171.910,-18.416,40.1,,,-MP---\n"
            "solar,5,1999-08-11,11:03:07.757,2451401.960506,63.576,24.340,45.072,102.9,99.580,"
            "146.888,S-P-TZ\n");
}

// With local visibility the two coordinate columns become azimuth_deg and altitude_deg; the place
// is name;longitude;latitude;zone. Two lines mean the header and a single row.
TEST(UmbraxList, LocalCsvNamesAzimuthAndAltitude) {
  const RunResult r = runList({"1999", "1999", "--format", "csv", "--visibility", "local",
                               "--place", "Seeburg;13.8;47.92;1"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> ls = lines(r.out);
  ASSERT_EQ(ls.size(), 2u) << r.out;
  EXPECT_EQ(ls[0],
            "kind,type,date,time_ut,jd_ut,delta_t_s,azimuth_deg,altitude_deg,magnitude_pct,"
            "path_width_km,duration_s,phase_code");
  // Only the first 30 characters are compared, so the time is checked to hundredths of a second.
  EXPECT_EQ(ls[1].substr(0, 30), "solar,3,1999-08-11,10:42:12.59");
}

// Eleven lines: eight lines of heading, one eclipse row, the closing rule and a blank line. The
// trailing spaces of the expected row are part of it, so the padding of the last column counts.
TEST(UmbraxList, LocalListHeaderAndLineWidths) {
  const RunResult r = runList({"1999", "1999", "--visibility", "local", "--place",
                               "Ostort;16.4;48.2;2", "--kind", "solar"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> ls = lines(r.out);
  ASSERT_EQ(ls.size(), 11u) << r.out;
  EXPECT_EQ(ls[1], " Alle SONNEN-FINSTERNISSE von 1999 bis 1999");
  // The fourth place field, 2, becomes ZZ=UT+2.0h, and the row's time 12:46:35 is given in that
  // zone.
  EXPECT_EQ(ls[4], " Lokale Liste für Ostort ( 16.40°O / 48.20°N / ZZ=UT+2.0h )");
  EXPECT_EQ(ls[6], " DATUM & ZEIT  [in ZZ]     Azimut    Höhe     ART     Code  Tiefe  SONNE");
  EXPECT_EQ(ls[8],
            " 11. 8. 1999  12:46:35     -5.79°   57.02°   So Pa   S-P---   99%  sichtbar    ");
}

// Zones that print as zero show no minus sign in the header.
TEST(UmbraxList, AZoneThatPrintsAsZeroHasNoMinusSign) {
  // -0.04 rounds to -0.0 at one decimal; for it, as for -0 and 0, the header must read UT+0.0h.
  // Longitude 0 prints as 0.00°W in all three cases.
  for (const char* zone : {"-0", "-0.04", "0"}) {
    const RunResult r = runList({"1999", "1999", "--visibility", "local", "--place",
                                 std::string("Null;0;0;") + zone, "--kind", "solar"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> ls = lines(r.out);
    ASSERT_GT(ls.size(), 4u) << r.out;
    EXPECT_EQ(ls[4], " Lokale Liste für Null ( 0.00°W / 0.00°N / ZZ=UT+0.0h )") << zone;
  }
}

// A '#' after the value shows in the header as "65.0 sec #"; the CSV rows must carry exactly
// 65.000 in delta_t_s.
TEST(UmbraxList, DeltaTTypedWithoutCorrections) {
  const RunResult r = runList({"1999", "1999", "--delta-t", "65#", "--kind", "lunar"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> ls = lines(r.out);
  ASSERT_GT(ls.size(), 8u);
  EXPECT_EQ(ls[1], " Alle MOND-FINSTERNISSE von 1999 bis 1999");
  EXPECT_EQ(ls[4], " Globale Liste für die gesamte Erde ( Zeitkorrektur Delta-T = 65.0 sec # )");
  const RunResult csv = runList({"1999", "1999", "--delta-t", "65#", "--format", "csv"});
  for (const std::string& row : lines(csv.out)) {
    // rfind at position 0 tests for a prefix, so only the header row starting with "kind" is
    // skipped.
    if (row.rfind("kind", 0) == 0) continue;
    EXPECT_NE(row.find(",65.000,"), std::string::npos) << row;
  }
}

// The first run has no DELTA-T.DAT; the second runs in a scratch directory that holds one, so the
// file is the only difference.
TEST(UmbraxList, DeltaTFileInTheCurrentDirectory) {
  const RunResult without = runList({"2015", "2015", "--format", "csv", "--kind", "solar"});
  const ScratchDir scratch;
  const std::string dir = scratch.path().string();
  {
    // Two heading lines, then year and seconds with CR LF ends: 2009 has 100.0 and each later year
    // one more, so 2015 reads 106.0.
    std::ofstream f(dir + "/DELTA-T.DAT", std::ios::binary);
    f << "Delta-T\r\nJahr  sec\r\n";
    for (int y = 2009; y <= 2016; ++y) f << y << "  " << (100 + y - 2009) << ".0\r\n";
  }
  const RunResult with = runList({"2015", "2015", "--format", "csv", "--kind", "solar"}, dir);
  ASSERT_EQ(without.exitCode, 0);
  ASSERT_EQ(with.exitCode, 0) << with.err;
  const std::vector<std::string> a = lines(without.out), b = lines(with.out);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_GT(a.size(), 1u);
  // delta_t_s, the sixth column: the model's ~66 s, or the file's ~106 s
  // (less the corrections).
  auto field = [](const std::string& row) {
    std::size_t pos = 0;
    // Steps past five commas to the start of the sixth field; for the 16 February CSV row this
    // reads 63.399.
    for (int i = 0; i < 5; ++i) pos = row.find(',', pos) + 1;
    return std::atof(row.substr(pos).c_str());
  };
  EXPECT_LT(field(a[1]), 80.0) << a[1];
  EXPECT_GT(field(b[1]), 95.0) << b[1];
}

// DELTA-T.DAT files that must load exactly what a plainer file loads: each
// data line is read on its own, and the first one without a year and a
// usable value ends the reading.
struct DeltaTFileCase {
  // what labels the case in failure messages, file is the DELTA-T.DAT text under test, and sameAs
  // is the plainer text whose output it must reproduce.
  const char* what;
  const char* file;
  const char* sameAs;
};

// The fixture is empty; each case runs the tool twice, in separate scratch directories.
class UmbraxListDeltaTFile : public ::testing::TestWithParam<DeltaTFileCase> {};

TEST_P(UmbraxListDeltaTFile, LoadsWhatThePlainFileLoads) {
  // The ScratchDir lives only inside the lambda, so each run gets a new directory. The temporary
  // ofstream is flushed and closed at the end of its statement, before the tool starts.
  auto run = [](const char* fileText) {
    const ScratchDir scratch;
    const std::string dir = scratch.path().string();
    std::ofstream(dir + "/DELTA-T.DAT", std::ios::binary) << fileText;
    return runList({"2009", "2010", "--format", "csv"}, dir);
  };
  const RunResult got = run(GetParam().file), expected = run(GetParam().sameAs);
  ASSERT_EQ(got.exitCode, 0) << got.err;
  ASSERT_EQ(expected.exitCode, 0) << expected.err;
  // More than four lines, so two empty outputs cannot pass as equal.
  EXPECT_GT(lines(got.out).size(), 4u);
  EXPECT_EQ(got.out, expected.out) << GetParam().what;
}

// Per the rule above: a lone year stops reading before any value, like a file with headings only;
// an empty line stops it after 2009; a word after the value is ignored; 1e19 stops it before 2010.
INSTANTIATE_TEST_SUITE_P(
    Cases, UmbraxListDeltaTFile,
    ::testing::Values(
        DeltaTFileCase{"a lone year", "h\r\nh\r\n2009\r\n2010 66.07\r\n", "h\r\nh\r\n"},
        DeltaTFileCase{"an empty line", "h\r\nh\r\n2009 66.07\r\n\r\n2010 66.2\r\n",
                       "h\r\nh\r\n2009 66.07\r\n"},
        DeltaTFileCase{"a comment", "h\r\nh\r\n2009  66.07 Kommentar\r\n",
                       "h\r\nh\r\n2009 66.07\r\n"},
        DeltaTFileCase{"a value beyond a million seconds", "h\r\nh\r\n2009 66.07\r\n2010 1e19\r\n",
                       "h\r\nh\r\n2009 66.07\r\n"}));

// A named pipe or a device in place of DELTA-T.DAT is no file: the list runs
// as without it instead of waiting for a writer or a line end.
TEST(UmbraxList, DeltaTFileThatIsAPipeOrADeviceIsPassedOver) {
  // The reference output is taken with no DELTA-T.DAT at all.
  const RunResult without = runList({"2009", "2010", "--format", "csv"});
  ASSERT_EQ(without.exitCode, 0);
  for (const char* kind : {"pipe", "/dev/zero"}) {
    const ScratchDir scratch;
    const std::string dir = scratch.path().string();
    const std::string path = dir + "/DELTA-T.DAT";
    if (std::string(kind) == "pipe") {
      // A named pipe with no writer; a plain blocking open for reading would wait for one.
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    } else {
      // A symbolic link to /dev/zero: a device that never yields a line end.
      ASSERT_EQ(symlink(kind, path.c_str()), 0);
    }
    const RunResult r = runList({"2009", "2010", "--format", "csv"}, dir);
    EXPECT_EQ(r.exitCode, 0) << kind << ": " << r.err;
    EXPECT_EQ(r.out, without.out) << kind;
  }
}

// The span runs in blocks on as many threads as asked for; the bytes are
// those of one walk, whatever the number, forwards and backwards, over
// spans of a few centuries (many block boundaries).
TEST(UmbraxList, EveryNumberOfJobsWritesTheSameBytes) {
  // Five sets covering both directions, all three formats, --penumbral and the three visibilities.
  for (const std::vector<std::string>& extra :
       {std::vector<std::string>{"1500", "2100", "--format", "csv"},
        std::vector<std::string>{"2100", "1800", "--format", "json"},
        std::vector<std::string>{"-700", "-400", "--format", "json", "--penumbral"},
        std::vector<std::string>{"2100", "1800", "--visibility", "regional"},
        std::vector<std::string>{"1800", "2100", "--visibility", "local", "--phase", "partial"}}) {
    std::string shown;
    for (const std::string& a : extra) shown += a + " ";
    std::string first;
    // first holds the output of --jobs 1; the runs with 2, 3 and 4 must match it byte for byte.
    for (const char* jobs : {"1", "2", "3", "4"}) {
      std::vector<std::string> args = extra;
      args.insert(args.end(), {"--jobs", jobs});
      const RunResult r = runList(args);
      EXPECT_EQ(r.exitCode, 0) << shown << jobs;
      if (first.empty()) {
        first = r.out;
        // More than 1000 bytes, so an empty or cut-off first output cannot make every later
        // comparison pass.
        EXPECT_GT(first.size(), 1000u) << shown;
      } else {
        // EXPECT_TRUE on == reports only the streamed labels on failure, not both outputs of many
        // kilobytes.
        EXPECT_TRUE(r.out == first) << shown << "--jobs " << jobs;
      }
    }
  }
  // --jobs takes 1..64.
  for (const char* bad : {"0", "65", "two", ""}) {
    const RunResult r = runList(inEnglish({"1999", "1999", "--jobs", bad}));
    EXPECT_EQ(r.exitCode, 2) << bad;
    EXPECT_NE(r.err.find("--jobs needs a whole number 1..64"), std::string::npos) << r.err;
  }
  EXPECT_EQ(runList({"1999", "1999", "--jobs", "64"}).exitCode, 0);
}

// name shows the case through PrintTo; args run once in English and once as they stand; message
// must appear in the first error line.
struct BadInput {
  const char* name;
  std::vector<std::string> args;
  const char* message;  // part of the first line on standard error
};

// gtest calls PrintTo to show a parameter; printing only the name keeps the argument vector out of
// test names and messages.
void PrintTo(const BadInput& c, std::ostream* os) {
  *os << c.name;
}

class UmbraxListBadInput : public ::testing::TestWithParam<BadInput> {};

// A refused command line: the one line that says why and a hint to --help,
// not the whole usage.
TEST_P(UmbraxListBadInput, OneLineAndHintExitTwo) {
  const BadInput& c = GetParam();
  const RunResult r = runList(inEnglish(c.args));
  EXPECT_EQ(r.exitCode, 2) << c.name;
  EXPECT_EQ(r.out, "") << c.name;
  const std::vector<std::string> err = lines(r.err);
  // Exactly two lines: the reason after the tool's prefix, then the hint; printing the usage would
  // add more.
  ASSERT_EQ(err.size(), 2u) << c.name << "\n" << r.err;
  EXPECT_EQ(err[0].rfind("umbrax-list: ", 0), 0u) << err[0];
  EXPECT_NE(err[0].find(c.message), std::string::npos) << err[0];
  EXPECT_EQ(err[1], "Try 'umbrax-list --help' for the options.");
  // In German the same refusal, with the German hint.
  const RunResult de = runList(c.args);
  EXPECT_EQ(de.exitCode, 2) << c.name;
  const std::vector<std::string> deErr = lines(de.err);
  ASSERT_EQ(deErr.size(), 2u) << c.name;
  EXPECT_EQ(deErr[0].rfind("umbrax-list: ", 0), 0u) << deErr[0];
  EXPECT_EQ(deErr[1], "umbrax-list --help zeigt alle Optionen");
}

// Each message is matched as a substring, so some cases check only part, e.g. "beyond" or "for
// --central". After "--", "--kind" is read as the second year, hence "not a year".
const BadInput kBadInputs[] = {
    {"year 0", {"0", "5"}, "no year 0"},
    {"before the range", {"-4714", "1"}, "outside -4713..10000"},
    {"after the range", {"1999", "10001"}, "outside -4713..10000"},
    {"not a number", {"abc", "1999"}, "not a year"},
    {"a fraction", {"1999.5", "2000"}, "not a year"},
    {"one year only", {"1999"}, "two years"},
    {"three years", {"1999", "2000", "2001"}, "two years"},
    {"unknown kind", {"1999", "1999", "--kind", "sun"}, "unknown value \"sun\" for --kind"},
    {"unknown phase", {"1999", "1999", "--phase=x"}, "unknown value \"x\" for --phase"},
    {"unknown central", {"1999", "1999", "--central", "yes"}, "for --central"},
    {"unknown visibility", {"1999", "1999", "--visibility", "here"}, "for --visibility"},
    {"unknown format", {"1999", "1999", "--format", "xml"}, "for --format"},
    {"unknown encoding", {"1999", "1999", "--encoding", "latin1"}, "for --encoding"},
    {"unknown option", {"1999", "1999", "--bogus"}, "unknown option --bogus"},
    {"unknown short option", {"1999", "1999", "-x"}, "unknown option -x"},
    {"missing value", {"1999", "1999", "--kind"}, "needs a value"},
    {"place with three fields", {"1999", "1999", "--place", "Ort;1;2"}, "malformed place"},
    {"place longitude not a number", {"1999", "1999", "--place", "Ort;x;2;1"}, "malformed place"},
    {"place zone empty", {"1999", "1999", "--place", "Ort;1;2;"}, "malformed place zone"},
    {"region with five fields", {"1999", "1999", "--region", "R;1;2;3;4"}, "malformed region"},
    {"region latitude with a comma",
     {"1999", "1999", "--region", "R;1;2;3,5;4;1"},
     "malformed region"},
    {"delta-t beyond the limit", {"1999", "1999", "--delta-t", "1e19"}, "beyond +-1000000 s"},
    {"delta-t beyond the limit below", {"1999", "1999", "--delta-t=-1000000.5#"}, "beyond"},
    {"delta-t too large for a number", {"1999", "1999", "--delta-t", "1e400"}, "beyond"},
    {"central with both kinds",
     {"1999", "1999", "--central", "hybrid"},
     "--central has no effect without --kind solar and --phase annular-total:"},
    {"central for lunar eclipses",
     {"1999", "1999", "--kind", "lunar", "--phase", "annular-total", "--central", "any"},
     "--central has no effect without --kind solar:"},
    {"central for total eclipses only",
     {"1999", "1999", "--kind", "solar", "--phase", "total", "--central", "non-central"},
     "without --phase annular-total:"},
    {"central at a place",
     {"1999", "1999", "--central", "hybrid", "--kind", "solar", "--phase", "annular-total",
      "--visibility", "local"},
     "without --visibility global:"},
    {"central in a region",
     {"1999", "1999", "--central", "hybrid", "--visibility", "regional"},
     "without --kind solar, --phase annular-total and --visibility global:"},
    {"an option after the end of the options", {"--", "1999", "--kind"}, "not a year"},
    {"penumbral phase of solar eclipses",
     {"1999", "1999", "--kind", "solar", "--phase", "penumbral"},
     "--phase penumbral selects lunar eclipses; it does not go with --kind solar"},
    {"penumbral with a value", {"1999", "1999", "--penumbral=yes"}, "--penumbral takes no value"},
};

// ValuesIn takes the count from the array's type, so a new entry is tested with no other change.
INSTANTIATE_TEST_SUITE_P(Cases, UmbraxListBadInput, ::testing::ValuesIn(kBadInputs));

// Negative years must give the same list with and without "--" before them.
TEST(UmbraxList, DoubleDashEndsTheOptions) {
  const RunResult plain = runList({"--kind", "solar", "-1", "1"});
  const RunResult ended = runList({"--kind", "solar", "--", "-1", "1"});
  EXPECT_EQ(ended.exitCode, 0) << ended.err;
  EXPECT_EQ(ended.out, plain.out);
  EXPECT_NE(ended.out.find("SONNEN-FINSTERNISSE von -1 bis 1"), std::string::npos);
}

// Delta-T values up to the limit and the central filter where it acts are
// taken.
TEST(UmbraxList, DeltaTAtTheLimitAndCentralWhereItActs) {
  // 1000000 and -1e6# are the limits themselves, taken, since only values beyond ±1000000 are
  // refused; the third set is the combination the --central refusals above ask for.
  for (const std::vector<std::string>& extra :
       {std::vector<std::string>{"--delta-t", "1000000"},
        std::vector<std::string>{"--delta-t", "-1e6#"},
        std::vector<std::string>{"--kind", "solar", "--phase", "annular-total", "--central",
                                 "hybrid"}}) {
    std::vector<std::string> args = {"1999", "1999", "--format", "csv"};
    args.insert(args.end(), extra.begin(), extra.end());
    const RunResult r = runList(args);
    // extra[1] labels the case: the Delta-T value or "solar".
    EXPECT_EQ(r.exitCode, 0) << extra[1] << ": " << r.err;
    EXPECT_EQ(r.err, "") << extra[1];
  }
}

// /dev/full makes every write fail with ENOSPC; the tool must exit 1 with a message, not end by a
// signal.
TEST(UmbraxList, FullDiskIsAWriteError) {
  const RunResult r = runList(inEnglish({"1999", "2000"}), "", "/dev/full");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.signal, 0);
  EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
}

// A reader that has gone (`umbrax-list ... | head -1`) ends the list as it
// ends any command-line tool: quietly, by SIGPIPE, whatever the format and
// also for the help.
TEST(UmbraxList, ClosedPipeEndsQuietly) {
  // CSV, JSON, --next with --from, and --help, each written into a pipe whose reader is already
  // closed.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"1999", "2000", "--format", "csv"},
        std::vector<std::string>{"2000", "2100", "--format", "json"},
        std::vector<std::string>{"--next", "3", "--from", "2026-01-01"},
        std::vector<std::string>{"--help"}}) {
    const RunResult r = runList(inEnglish(args), "", "", true);
    // Ending by SIGPIPE is expected here, with standard error left empty.
    EXPECT_EQ(r.signal, SIGPIPE) << args[0];
    EXPECT_EQ(r.err, "") << args[0];
  }
}

TEST(UmbraxList, HelpGoesToStandardOutput) {
  // Help is a success: exit 0, with the usage on standard output.
  const RunResult r = runList(inEnglish({"--help"}));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out.rfind("usage: umbrax-list FROM TO", 0), 0u);
  // German by default (the tests' environment), English with --lang en or an
  // English locale; each help names the penumbral type as its list writes it.
  const RunResult de = runList({"--help"});
  EXPECT_EQ(de.out.rfind("Aufruf: umbrax-list FROM TO", 0), 0u) << de.out;
  EXPECT_NE(de.out.find("als Typ Hs"), std::string::npos);
  EXPECT_NE(r.out.find("as type Pe"), std::string::npos);
  EXPECT_EQ(r.out.find("Hs"), std::string::npos);
  // Every line of either help fits 80 columns.
  for (const std::string* text : {&r.out, &de.out}) {
    // The English help and the German help are both checked, line by line, against 80.
    for (const std::string& l : lines(*text)) EXPECT_LE(umbrax::utf8Length(l), 80u) << l;
  }
}

}  // namespace
