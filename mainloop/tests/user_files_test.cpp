// The files a user keeps, and things in the way of them, through the whole
// program: the settings file at start-up and on Ctrl+F1, the output base
// name from the settings on F5, and named pipes or devices under the
// program's file names.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mainloop/tests/screen_text.h"
#include "mainloop/tests/scripted_run.h"
#include "platform/cp437.h"

namespace umbrax::testing {
namespace {

const std::string CRLF = "\r\n";

// A settings file, line by line (without line ends).
std::string iniFile(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + CRLF;
  return text;
}

const std::vector<std::string> DEFAULT_LINES = {"Seeburg",
                                                "13.800 47.920 1.0",
                                                std::string("Österreich"_cp),
                                                "9.50 17.20 49.10 46.30 1.0",
                                                "0 0 0",
                                                "0 0 0 10 10",
                                                "UMBRAX"};

// A readable file unlike the defaults, with local visibility.
const std::vector<std::string> USER_LINES = {"Linz",
                                             "14.290 48.310 1.0",
                                             std::string("Oberösterreich"_cp),
                                             "12.70 15.00 48.80 47.40 1.0",
                                             "0 0 0",
                                             "0 0 1 10 10",
                                             "LAUF"};

std::vector<std::string> with(std::vector<std::string> lines, std::size_t index,
                              const std::string& line) {
  lines[index] = line;
  return lines;
}

bool isFifo(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// To the first stop of 1999; the shot "stop" is taken there.
const std::string TO_FIRST_STOP = "<Enter>1999<Enter><Enter><shot:stop>";

// --- A settings file that cannot be read is kept ------------------------------

struct UnreadableCase {
  const char* name;
  std::string bytes;
};

class UnreadableSettings : public ::testing::TestWithParam<UnreadableCase> {};

// At start-up the defaults replace the file, silently, but the user's file
// is first kept as UMBRAX.INI.BAK, replacing an older backup.
TEST_P(UnreadableSettings, AreKeptAsTheBackupBeforeTheDefaultsAreWritten) {
  ScriptedRun s;
  s.writeFile("UMBRAX.INI", GetParam().bytes);
  s.writeFile("UMBRAX.INI.BAK", "an older backup");
  s.run("<Enter>");
  EXPECT_EQ(s.readFile("UMBRAX.INI.BAK"), GetParam().bytes);
  EXPECT_EQ(s.readFile("UMBRAX.INI"), iniFile(DEFAULT_LINES));
  EXPECT_EQ(s.prog->engine.place.name, "Seeburg");
  EXPECT_EQ(s.prog->outputBaseName, "UMBRAX");
  EXPECT_TRUE(s.backend.tones.empty());
}

std::string withoutLastLine(const std::vector<std::string>& lines) {
  return iniFile(std::vector<std::string>(lines.begin(), lines.end() - 1));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableSettings,
    ::testing::Values(
        UnreadableCase{"LineSevenMissing", withoutLastLine(USER_LINES)},
        UnreadableCase{"WordInANumberField", iniFile(with(USER_LINES, 1, "14.290 Breite 1.0"))},
        UnreadableCase{"TruncatedInLineFour", iniFile(USER_LINES).substr(0, 50)},
        UnreadableCase{"NulInTheBaseName",
                       iniFile(with(USER_LINES, 6, std::string("UMBRAX.INI\0", 11)))},
        UnreadableCase{"TabInThePlaceName", iniFile(with(USER_LINES, 0, "Linz\tSüd"_cp.data()))},
        UnreadableCase{"EscapeInTheRegionName", iniFile(with(USER_LINES, 2, "Ober\x1b[0m"))},
        UnreadableCase{"DeleteInTheBaseName", iniFile(with(USER_LINES, 6, "LAUF\x7f"))}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

TEST(SettingsAtStart, AMissingFileGetsTheDefaultsWithoutABackup) {
  ScriptedRun s;
  s.run("<Enter>");
  EXPECT_EQ(s.readFile("UMBRAX.INI"), iniFile(DEFAULT_LINES));
  EXPECT_FALSE(s.fileExists("UMBRAX.INI.BAK"));
}

TEST(SettingsAtStart, AFileThatCannotBeKeptIsLeftAndNothingIsWritten) {
  ScriptedRun s;
  const std::string odd = withoutLastLine(USER_LINES);
  s.writeFile("UMBRAX.INI", odd);
  std::filesystem::create_directory(s.dir() + "/UMBRAX.INI.BAK");
  s.run("<Enter>");
  EXPECT_EQ(s.readFile("UMBRAX.INI"), odd);
  EXPECT_EQ(s.prog->engine.place.name, "Seeburg");
}

// The base name "UMBRAX.INI" cut short by a NUL once made F5 append the
// eclipse into the settings file itself.
TEST(SettingsAtStart, ABaseNameWithANulNeverLeadsOutputsIntoTheSettingsFile) {
  ScriptedRun s;
  s.writeFile("UMBRAX.INI", iniFile(with(DEFAULT_LINES, 6, std::string("UMBRAX.INI\0", 11))));
  s.run(TO_FIRST_STOP + "<F5><shot:after>");
  EXPECT_EQ(s.beepsBetween("stop", "after"), std::vector<int>{+1});
  EXPECT_EQ(s.readFile("UMBRAX.INI"), iniFile(DEFAULT_LINES));
  EXPECT_NE(s.readFile("UMBRAX.DAT").find("FINSTERNIS am 16. 2. 1999"), std::string::npos);
}

// --- Ctrl+F1 replaces the settings file only when the save succeeded -----------

struct SaveCase {
  const char* name;
  bool blockTemporaryFile;   // a directory where the temporary file would go
  long writesBeforeFailure;  // injected into the file service; -1 none
};

class SavingSettings : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SavingSettings, AFailureKeepsTheOldFileAndGivesTheFallingBeep) {
  ScriptedRun s;
  const std::string before = iniFile(USER_LINES);
  s.writeFile("UMBRAX.INI", before);
  if (GetParam().blockTemporaryFile) std::filesystem::create_directory(s.dir() + "/UMBRAX.INI.TMP");
  s.platform.file.writesBeforeFailure = GetParam().writesBeforeFailure;
  // Tab changes the selection, so a save that went through changes the file.
  s.run(TO_FIRST_STOP + "<Tab><Ctrl+F1><shot:after>");
  EXPECT_EQ(s.beepsBetween("stop", "after"), std::vector<int>{-1});
  EXPECT_EQ(s.readFile("UMBRAX.INI"), before);
  EXPECT_EQ(std::filesystem::is_directory(s.dir() + "/UMBRAX.INI.TMP"),
            GetParam().blockTemporaryFile)
      << "no temporary file is left";
  EXPECT_EQ(s.fileExists("UMBRAX.INI.TMP"), GetParam().blockTemporaryFile);
}

// Seven lines are fourteen writes (text, line end): the first, one in the
// middle and the last fail.
INSTANTIATE_TEST_SUITE_P(Cases, SavingSettings,
                         ::testing::Values(SaveCase{"TemporaryFileCannotBeCreated", true, -1},
                                           SaveCase{"FirstWriteFails", false, 0},
                                           SaveCase{"MiddleWriteFails", false, 7},
                                           SaveCase{"LastWriteFails", false, 13}),
                         [](const ::testing::TestParamInfo<SaveCase>& info) {
                           return info.param.name;
                         });

TEST(SavingSettingsWorks, ReplacesTheFileAndLeavesNoTemporaryFile) {
  ScriptedRun s;
  s.writeFile("UMBRAX.INI", iniFile(USER_LINES));
  s.run(TO_FIRST_STOP + "<Tab><Ctrl+F1><shot:after>");
  EXPECT_EQ(s.beepsBetween("stop", "after"), std::vector<int>{+1});
  EXPECT_EQ(s.readFile("UMBRAX.INI"), iniFile(with(USER_LINES, 5, "1 0 1 10 10")));
  EXPECT_FALSE(s.fileExists("UMBRAX.INI.TMP"));
}

// --- Pipes and devices in place of files ------------------------------------------

struct SpecialFileCase {
  const char* name;
  const char* file;    // the program's file name
  bool fifo;           // a named pipe; else a link to /dev/zero
  std::string script;  // after TO_FIRST_STOP
  std::vector<int> signals;
};

class SpecialFiles : public ::testing::TestWithParam<SpecialFileCase> {};

// Each is a failed operation of that file, found at once: the program
// neither waits for a writer nor reads an endless line, and leaves the
// pipe or link as it was.
TEST_P(SpecialFiles, AreFailedOperationsAndNeverHoldTheProgram) {
  const SpecialFileCase& c = GetParam();
  ScriptedRun s;
  s.writeFile("UMBRAX.INI", iniFile(USER_LINES));
  const std::string path = s.dir() + "/" + c.file;
  if (c.fifo) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  } else {
    std::filesystem::create_symlink("/dev/zero", path);
  }
  s.run(TO_FIRST_STOP + c.script + "<shot:after>");
  EXPECT_EQ(s.beepsBetween("stop", "after"), c.signals);
  EXPECT_EQ(c.fifo ? isFifo(path) : std::filesystem::is_symlink(path), true);
  EXPECT_EQ(s.readFile("UMBRAX.INI"), iniFile(USER_LINES));
}

// F3 with a name not in the file asks the three values and offers to save;
// Shift+F3 then fails.
const std::string NEW_PLACE = "<F3>Wels<Enter>14<Enter>48<Enter>1<Enter><Shift+F3>";

INSTANTIATE_TEST_SUITE_P(
    Cases, SpecialFiles,
    ::testing::Values(SpecialFileCase{"DeltaTFileIsAPipe", "DELTA-T.DAT", true, "", {}},
                      SpecialFileCase{"DeltaTFileIsADevice", "DELTA-T.DAT", false, "", {}},
                      SpecialFileCase{"PlaceFileIsAPipe", "ORT.DAT", true, NEW_PLACE, {0, -1}},
                      SpecialFileCase{"PlaceFileIsADevice", "ORT.DAT", false, NEW_PLACE, {0, -1}},
                      SpecialFileCase{"DataFileIsAPipe", "LAUF.DAT", true, "<F5>", {-1}},
                      SpecialFileCase{"DataFileIsADevice", "LAUF.DAT", false, "<F5>", {-1}}),
    [](const ::testing::TestParamInfo<SpecialFileCase>& info) { return info.param.name; });

TEST(SpecialSettingsFile, APipeAtStartGivesTheDefaultsAndStaysAPipe) {
  ScriptedRun s;
  const std::string path = s.dir() + "/UMBRAX.INI";
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  s.run(TO_FIRST_STOP + "<Ctrl+F1><shot:after>");
  EXPECT_EQ(s.prog->engine.place.name, "Seeburg");
  EXPECT_TRUE(isFifo(path));
  EXPECT_FALSE(s.fileExists("UMBRAX.INI.BAK"));
  EXPECT_EQ(s.beepsBetween("stop", "after"), std::vector<int>{-1}) << "Ctrl+F1 cannot save";
}

// --- The output base name keeps its directories as typed --------------------------

// Shift+F3 with a name in a lowercase directory: the name kept is the one
// tested, so F5 (at the next stop) then writes there and Ctrl+F1 saves it.
TEST(OutputBaseName, ADirectoryAsTypedIsWhereTheOutputsGo) {
  ScriptedRun s;
  std::filesystem::create_directories(s.dir() + "/sub/dir");
  s.run(TO_FIRST_STOP + "<Shift+F3>sub/dir/lauf<Enter><Space><shot:next><F5><Ctrl+F1><shot:after>");
  EXPECT_EQ(s.beepsBetween("stop", "next"), std::vector<int>{0});
  EXPECT_EQ(s.beepsBetween("next", "after"), (std::vector<int>{+1, +1}));
  EXPECT_EQ(s.prog->outputBaseName, "sub/dir/LAUF");
  EXPECT_NE(s.readFile("sub/dir/LAUF.DAT").find("FINSTERNIS am"), std::string::npos);
  EXPECT_EQ(s.readFile("UMBRAX.INI"), iniFile(with(DEFAULT_LINES, 6, "sub/dir/LAUF")));
}

// --- Numbers that print as zero carry no sign ----------------------------------

// A zone of -0 and a region zone that rounds to zero: the data file's header
// and the saved settings show them without a minus sign.
TEST(ZeroWithoutSign, InTheReportHeaderAndTheSettingsFile) {
  ScriptedRun s;
  s.writeFile("UMBRAX.INI", iniFile(with(with(USER_LINES, 1, "14.290 48.310 -0"), 3,
                                         "12.70 15.00 48.80 47.40 -0.04")));
  s.run(TO_FIRST_STOP + "<F5><Ctrl+F1><shot:after>");
  EXPECT_EQ(s.beepsBetween("stop", "after"), (std::vector<int>{+1, +1}));
  const std::string data = s.readFile("LAUF.DAT");
  EXPECT_NE(data.find("ZZ=UT+0.0h )"), std::string::npos) << data;
  EXPECT_EQ(data.find("-0.0"), std::string::npos) << data;
  EXPECT_EQ(s.readFile("UMBRAX.INI"), iniFile(with(with(USER_LINES, 1, "14.290 48.310 0.0"), 3,
                                                   "12.70 15.00 48.80 47.40 0.0")));
}

struct TypedZeroCase {
  const char* name;
  const char* longitude;
  const char* latitude;
  const char* zone;
};

class TypedZeros : public ::testing::TestWithParam<TypedZeroCase> {};

// Values typed at F3 that print as zero: the panel and the entry saved in
// ORT.DAT show them without a minus sign.
TEST_P(TypedZeros, ShowAndSaveWithoutASign) {
  const TypedZeroCase& c = GetParam();
  ScriptedRun s;
  s.writeFile("UMBRAX.INI", iniFile(USER_LINES));
  s.run(TO_FIRST_STOP + "<F3>Nullort<Enter>" + c.longitude + "<Enter>" + c.latitude + "<Enter>" +
        c.zone + "<Enter><shot:panel><Shift+F3><shot:after>");
  EXPECT_EQ(s.beepsBetween("stop", "after"), (std::vector<int>{0, +1}));
  const Surface& panel = s.shot("panel").screen;
  EXPECT_EQ(screenText(panel, 160, 372, 5, WHITE), "0.00 ");
  EXPECT_EQ(screenText(panel, 368, 372, 5, WHITE), "0.00 ");
  EXPECT_EQ(screenText(panel, 568, 372, 4, WHITE), "0.0 ");
  EXPECT_EQ(s.readFile("ORT.DAT"), std::string("├────── ORT ───────┤    ö.L.     n.B.   ZZ-UT"_cp) +
                                       CRLF + "Nullort                 0.000    0.000    0.0" +
                                       CRLF);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedZeros,
    ::testing::Values(TypedZeroCase{"MinusZero", "-0", "-0", "-0"},
                      TypedZeroCase{"SmallNegatives", "-0.0004", "-0.0004", "-0.04"},
                      TypedZeroCase{"OtherSpellings", "-0e5", "-.0", "-0.000"}),
    [](const ::testing::TestParamInfo<TypedZeroCase>& info) { return info.param.name; });

}  // namespace
// While the place's longitude (or latitude) is asked, a click on the map
// takes that point's longitude and latitude (to the panel's hundredths) and
// the zone is asked next; a click on the panel, or before the dialog, does
// nothing. Pixel (346, 84) of the map at 1.5 pixels per degree from (51, 21)
// is 16.67° E, 48.00° N.
TEST(PlaceFromTheMap, AClickTakesThePointsLongitudeAndLatitude) {
  ScriptedRun s;
  s.writeFile("UMBRAX.INI", iniFile(USER_LINES));
  s.run("<click:346,84>" + TO_FIRST_STOP +
        "<F3>Klick<Enter><click:320,400><click:346,84>1<Enter><shot:panel><Shift+F3><shot:after>");
  EXPECT_EQ(s.prog->engine.place.name, "Klick");
  EXPECT_DOUBLE_EQ(s.prog->engine.place.longitude, -16.67);
  EXPECT_DOUBLE_EQ(s.prog->engine.place.latitude, 48.0);
  EXPECT_DOUBLE_EQ(s.prog->engine.place.zone, 1.0);
  const Surface& panel = s.shot("panel").screen;
  EXPECT_EQ(screenText(panel, 160, 372, 5, WHITE), "16.67");
  EXPECT_EQ(screenText(panel, 368, 372, 5, WHITE), "48.00");
  EXPECT_EQ(s.readFile("ORT.DAT"), std::string("├────── ORT ───────┤    ö.L.     n.B.   ZZ-UT"_cp) +
                                       CRLF + "Klick                  16.670   48.000    1.0" +
                                       CRLF);
}

// A click while the name is asked: the place keeps the name typed so far
// (Linz, when nothing was typed), takes the point, and its zone is asked.
TEST(PlaceFromTheMap, AClickAtTheNamePrompt) {
  for (const std::string& typed : {std::string(), std::string("Kartenort")}) {
    ScriptedRun s;
    s.writeFile("UMBRAX.INI", iniFile(USER_LINES));
    s.run(TO_FIRST_STOP + "<F3>" + typed + "<click:346,84>2<Enter><shot:after>");
    EXPECT_EQ(s.prog->engine.place.name, typed.empty() ? "Linz" : typed);
    EXPECT_DOUBLE_EQ(s.prog->engine.place.longitude, -16.67);
    EXPECT_DOUBLE_EQ(s.prog->engine.place.latitude, 48.0);
    EXPECT_DOUBLE_EQ(s.prog->engine.place.zone, 2.0);
  }
}

// Typed values are taken as before when no click comes; a click while the
// zone is asked does nothing.
TEST(PlaceFromTheMap, TypedValuesAndAClickAtTheZone) {
  ScriptedRun s;
  s.writeFile("UMBRAX.INI", iniFile(USER_LINES));
  s.run(TO_FIRST_STOP + "<F3>Wels<Enter>14<Enter>48.5<Enter><click:346,84>2<Enter><shot:after>");
  EXPECT_DOUBLE_EQ(s.prog->engine.place.longitude, -14.0);
  EXPECT_DOUBLE_EQ(s.prog->engine.place.latitude, 48.5);
  EXPECT_DOUBLE_EQ(s.prog->engine.place.zone, 2.0);
}

}  // namespace umbrax::testing
