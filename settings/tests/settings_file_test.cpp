// The settings file: the defaults written at start-up, saving and loading
// again, and what the loader makes of odd files.
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "settings_test_support.h"

namespace umbrax {
namespace {

using namespace settings_testing;

// Seven CRLF lines: the place name; its longitude, latitude and zone; the region name; its four
// bounds and zone; the map mode with centre longitude and latitude; kind, phase, visibility, time
// step and draw step; and last the output base name.
const std::string DEFAULT_BYTES =
    "Seeburg\r\n13.800 47.920 1.0\r\n" + std::string("Österreich"_cp) +
    "\r\n9.50 17.20 49.10 46.30 1.0\r\n0 0 0\r\n0 0 0 10 10\r\nUMBRAX\r\n";

// A settings file with the default lines except those given.
std::string iniWith(std::string line1 = "Seeburg", std::string line2 = "13.800 47.920 1.0",
                    std::string line5 = "0 0 0", std::string line6 = "0 0 0 10 10",
                    std::string line7 = "UMBRAX") {
  return line1 + "\r\n" + line2 + "\r\n" + std::string("Österreich"_cp) +
         "\r\n9.50 17.20 49.10 46.30 1.0\r\n" + line5 + "\r\n" + line6 + "\r\n" + line7 + "\r\n";
}

void expectDefaults(const Program& prog) {
  const Place dp = defaultPlace();
  const Region dr = defaultRegion();
  EXPECT_EQ(prog.engine.place.name, dp.name);
  EXPECT_DOUBLE_EQ(prog.engine.place.longitude, dp.longitude);
  EXPECT_DOUBLE_EQ(prog.engine.place.latitude, dp.latitude);
  EXPECT_DOUBLE_EQ(prog.engine.place.zone, dp.zone);
  EXPECT_EQ(prog.engine.region.name, dr.name);
  EXPECT_DOUBLE_EQ(prog.engine.region.longitudeFrom, dr.longitudeFrom);
  EXPECT_DOUBLE_EQ(prog.engine.region.longitudeTo, dr.longitudeTo);
  EXPECT_DOUBLE_EQ(prog.engine.region.latitudeFrom, dr.latitudeFrom);
  EXPECT_DOUBLE_EQ(prog.engine.region.latitudeTo, dr.latitudeTo);
  EXPECT_DOUBLE_EQ(prog.engine.region.zone, dr.zone);
  EXPECT_EQ(prog.map.mode, Map);
  EXPECT_EQ(prog.map.centreLongitude, 0);
  EXPECT_EQ(prog.map.centreLatitude, 0);
  EXPECT_EQ(prog.engine.filter.kind, EclipseKind::Both);
  EXPECT_EQ(prog.engine.filter.phase, PhaseClass::All);
  EXPECT_EQ(prog.engine.filter.visibility, Visibility::Global);
  EXPECT_EQ(prog.engine.timeStep, 10);
  EXPECT_EQ(prog.drawStep, 10);
  EXPECT_EQ(prog.outputBaseName, "UMBRAX");
}

// A program whose every settings field differs from the defaults.
void changeEverything(Program& prog) {
  prog.engine.place = {"Wien", -16.372, 48.208, 1.0};
  prog.engine.region = {std::string("Südamerika"_cp), 82.0, 34.5, 13.25, -56.0, -4.0};
  prog.map.mode = Globe;
  prog.map.centreLongitude = -30;
  prog.map.centreLatitude = 60;
  prog.engine.filter.kind = EclipseKind::Solar;
  prog.engine.filter.phase = PhaseClass::AnnularOrTotal;
  prog.engine.filter.visibility = Visibility::Region;
  prog.engine.timeStep = 30;
  prog.drawStep = 0;
  prog.outputBaseName = "AUSGABE/LAUF";
}

class SettingsFileTest : public ::testing::Test {
 protected:
  TempWorkDir dir;
};

TEST_F(SettingsFileTest, StartWithoutFileWritesTheSevenDefaultLinesSilently) {
  auto h = makeHarness();
  // With titleWaits set and no file, loading writes the default bytes, resets every field, plays
  // no tone and leaves lastKey as it was.
  h->prog.titleWaits = true;
  changeEverything(h->prog);
  h->prog.engine.circ.resultLineCount = 5;
  h->prog.lastKey = LASTKEY_ESC;
  LOAD_SETTINGS(h->prog);

  const std::string written = readBytes("UMBRAX.INI");
  EXPECT_EQ(written, DEFAULT_BYTES);
  EXPECT_TRUE(matchesGolden(written, "default_settings.ini"));
  expectDefaults(h->prog);
  EXPECT_TRUE(h->backend.tones.empty());
  EXPECT_EQ(h->prog.lastKey, LASTKEY_ESC);
  EXPECT_EQ(h->prog.engine.circ.resultLineCount, 0);
  EXPECT_EQ(h->prog.homePlace.name, "Seeburg");
  EXPECT_EQ(h->prog.homeRegion.name, std::string("Österreich"_cp));
  // The world map has been drawn and saved: sea in the middle of the Pacific.
  EXPECT_GT(h->prog.map.upperPicture.width, 0);
  const MapPoint pacific = PROJECT(h->prog, 143.0, 7.0);
  EXPECT_EQ(gfxGetPixel(h->screen(), h->prog.map.left + pacific.x, h->prog.map.top + pacific.y),
            BLUE);
}

TEST_F(SettingsFileTest, SaveAndLoadRestoreEverySettingAndSignal) {
  {
    auto h = makeHarness();
    changeEverything(h->prog);
    h->prog.lastKey = scanOf(KEY_CTRL_F1);
    SAVE_SETTINGS(h->prog);
    EXPECT_EQ(signals(h->backend), std::vector<int>{+1});
    // Saving gives the rising tone and clears the key; loading below keeps its key instead.
    EXPECT_EQ(h->prog.lastKey, LASTKEY_NONE);
  }
  EXPECT_TRUE(matchesGolden(readBytes("UMBRAX.INI"), "changed_settings.ini"));

  auto h = makeHarness();
  h->prog.lastKey = scanOf(KEY_ALT_F1);
  h->prog.engine.circ.resultLineCount = 7;
  h->prog.engine.filter.central = CentralCondition::NonCentral;
  LOAD_SETTINGS(h->prog);
  const Program& got = h->prog;
  EXPECT_EQ(got.engine.place.name, "Wien");
  EXPECT_DOUBLE_EQ(got.engine.place.longitude, -16.372);
  EXPECT_DOUBLE_EQ(got.engine.place.latitude, 48.208);
  EXPECT_DOUBLE_EQ(got.engine.place.zone, 1.0);
  EXPECT_EQ(got.engine.region.name, std::string("Südamerika"_cp));
  EXPECT_DOUBLE_EQ(got.engine.region.longitudeFrom, 82.0);
  EXPECT_DOUBLE_EQ(got.engine.region.longitudeTo, 34.5);
  EXPECT_DOUBLE_EQ(got.engine.region.latitudeFrom, 13.25);
  EXPECT_DOUBLE_EQ(got.engine.region.latitudeTo, -56.0);
  EXPECT_DOUBLE_EQ(got.engine.region.zone, -4.0);
  EXPECT_EQ(got.map.mode, Globe);
  EXPECT_EQ(got.map.centreLongitude, -30);
  EXPECT_EQ(got.map.centreLatitude, 60);
  EXPECT_EQ(got.engine.filter.kind, EclipseKind::Solar);
  EXPECT_EQ(got.engine.filter.phase, PhaseClass::AnnularOrTotal);
  EXPECT_EQ(got.engine.filter.visibility, Visibility::Region);
  EXPECT_EQ(got.engine.filter.central,
            CentralCondition::NonCentral);  // not kept in the file, left alone
  EXPECT_EQ(got.engine.timeStep, 30);
  EXPECT_EQ(got.drawStep, 0);
  EXPECT_EQ(got.outputBaseName, "AUSGABE/LAUF");
  EXPECT_EQ(got.homePlace.name, "Wien");
  EXPECT_DOUBLE_EQ(got.homeRegion.latitudeTo, -56.0);
  EXPECT_EQ(got.engine.circ.resultLineCount, 0);
  // Loading is silent and leaves the key for the key loop.
  EXPECT_TRUE(h->backend.tones.empty());
  EXPECT_EQ(got.lastKey, scanOf(KEY_ALT_F1));
  // The region is marked and its middle is the observer point.
  EXPECT_DOUBLE_EQ(got.engine.circ.observerLongitude, (82.0 + 34.5) / 2);
  EXPECT_DOUBLE_EQ(got.engine.circ.observerLatitude, (13.25 - 56.0) / 2);
}

TEST_F(SettingsFileTest, SaveFailureGivesTheFallingBeep) {
  // A directory named UMBRAX.INI makes the write fail.
  std::filesystem::create_directory("UMBRAX.INI");
  auto h = makeHarness();
  h->prog.lastKey = scanOf(KEY_CTRL_F1);
  SAVE_SETTINGS(h->prog);
  EXPECT_EQ(signals(h->backend), std::vector<int>{-1});
  EXPECT_EQ(h->prog.lastKey, LASTKEY_NONE);
}

TEST_F(SettingsFileTest, MissingFileOnReloadGivesDefaultsAndWritesNothing) {
  // Without titleWaits, a missing file still resets everything to the defaults but writes no file.
  auto h = makeHarness();
  changeEverything(h->prog);
  LOAD_SETTINGS(h->prog);
  expectDefaults(h->prog);
  EXPECT_FALSE(fileExists("UMBRAX.INI"));
  EXPECT_TRUE(h->backend.tones.empty());
}

struct CentreCase {
  const char* line5;
  uint8_t mode;
  int16_t longitude, latitude;
};

class CentreNormalisationTest : public SettingsFileTest,
                                public ::testing::WithParamInterface<CentreCase> {};

TEST_P(CentreNormalisationTest, ModeKeepsItsLowBitAndCentresSnapToThirtyDegrees) {
  writeBytes("UMBRAX.INI", iniWith("Seeburg", "13.800 47.920 1.0", GetParam().line5));
  auto h = makeHarness();
  LOAD_SETTINGS(h->prog);
  EXPECT_EQ(h->prog.map.mode, GetParam().mode);
  EXPECT_EQ(h->prog.map.centreLongitude, GetParam().longitude);
  EXPECT_EQ(h->prog.map.centreLatitude, GetParam().latitude);
}

// Mode 3 keeps 1 (Globe), and 2 keeps 0 (Map). Centres go to a multiple of 30: 44 gives 30 and 75
// gives 60. At the halves, 45 gives 60, -45 gives -60 and 165 gives 180, yet -15 gives 0. Values
// beyond ±180 stop at 180 or -180, and fields after the third are ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, CentreNormalisationTest,
    ::testing::Values(CentreCase{"0 44 14", Map, 30, 0}, CentreCase{"0 45 -45", Map, 60, -60},
                      CentreCase{"0 75 75", Map, 60, 60}, CentreCase{"0 200 -200", Map, 180, -180},
                      CentreCase{"0 -181 181", Map, -180, 180},
                      CentreCase{"0 165 -15", Map, 180, 0}, CentreCase{"3 0 0", Globe, 0, 0},
                      CentreCase{"2 -30 90", Map, -30, 90},
                      CentreCase{"1 180 -180 9 9", Globe, 180, -180}));

TEST_F(SettingsFileTest, AWordInLineTwoGivesDefaultsForEveryFieldAtStartUpAndWritesThem) {
  writeBytes("UMBRAX.INI",
             iniWith("Irgendwo", "zwölf 47 1"_cp.data(), "1 30 30", "1 1 1 20 20", "ANDERS"));
  auto h = makeHarness();
  h->prog.titleWaits = true;
  LOAD_SETTINGS(h->prog);
  expectDefaults(h->prog);
  EXPECT_EQ(readBytes("UMBRAX.INI"), DEFAULT_BYTES);
}

TEST_F(SettingsFileTest, AnUnreadableLaterLineGivesDefaultsOnReloadAndKeepsTheFile) {
  const std::string odd = iniWith("Irgendwo", "1 2 3", "1 30 30", "1 1 1 20 x", "ANDERS");
  writeBytes("UMBRAX.INI", odd);
  auto h = makeHarness();
  changeEverything(h->prog);
  LOAD_SETTINGS(h->prog);
  expectDefaults(h->prog);
  EXPECT_EQ(readBytes("UMBRAX.INI"), odd);
}

TEST_F(SettingsFileTest, ANameOfTwentyFiveCharactersIsCutToTwenty) {
  // The name is cut to its first 20 characters, and the longitude 1.5 reads as -1.5.
  writeBytes("UMBRAX.INI", iniWith("Ein sehr langer Ortsname", "1.5 2.5 3.5"));
  auto h = makeHarness();
  LOAD_SETTINGS(h->prog);
  EXPECT_EQ(h->prog.engine.place.name, "Ein sehr langer Orts");
  EXPECT_DOUBLE_EQ(h->prog.engine.place.longitude, -1.5);
  EXPECT_DOUBLE_EQ(h->prog.engine.place.latitude, 2.5);
  EXPECT_DOUBLE_EQ(h->prog.engine.place.zone, 3.5);
}

TEST_F(SettingsFileTest, LfOnlyLinesAndTrailingWordsAreRead) {
  // Words after the expected fields are ignored. The carriage returns are stripped below to test
  // LF-only line ends.
  std::string text =
      iniWith("Linz", "14.29 48.31 1 hinten egal", "1 -60 30 x", "2 3 1 5 7 8", "lauf");
  std::string lf;
  for (char c : text)
    if (c != '\r') lf += c;
  writeBytes("UMBRAX.INI", lf);
  auto h = makeHarness();
  LOAD_SETTINGS(h->prog);
  EXPECT_EQ(h->prog.engine.place.name, "Linz");
  EXPECT_DOUBLE_EQ(h->prog.engine.place.longitude, -14.29);
  EXPECT_EQ(h->prog.map.mode, Globe);
  EXPECT_EQ(h->prog.map.centreLongitude, -60);
  EXPECT_EQ(h->prog.engine.filter.kind, EclipseKind::Lunar);
  EXPECT_EQ(h->prog.engine.filter.visibility, Visibility::Place);
  EXPECT_EQ(h->prog.drawStep, 7);
  EXPECT_EQ(h->prog.outputBaseName, "lauf");  // taken as it stands
  EXPECT_EQ(h->prog.engine.region.name, std::string("Österreich"_cp));
}

TEST_F(SettingsFileTest, AFileEndingBeforeLineSevenGivesDefaults) {
  std::string text = iniWith("Linz");
  text.resize(text.size() - std::string("UMBRAX\r\n").size());
  writeBytes("UMBRAX.INI", text);
  auto h = makeHarness();
  h->prog.engine.place.name = "Anders";
  LOAD_SETTINGS(h->prog);
  expectDefaults(h->prog);
}

// The parser on its own, in memory: no file, no screen.
TEST(SettingsText, ParsesTheSavedFileAndWritesTheSameBytesAgain) {
  const std::string bytes = readBytes(goldenPath("changed_settings.ini"));
  // The parsed settings hold the file's raw codes (mode 1, visibility 2), while the longitude
  // already has its sign turned.
  const SettingsRead r = PARSE_SETTINGS(bytes);
  ASSERT_EQ(r.status, SettingsStatus::Read);
  EXPECT_EQ(r.settings.place.name, "Wien");
  EXPECT_DOUBLE_EQ(r.settings.place.longitude, -16.372);
  EXPECT_EQ(r.settings.mode, 1);
  EXPECT_EQ(r.settings.centreLongitude, -30);
  EXPECT_EQ(r.settings.visibility, 2);
  EXPECT_EQ(r.settings.outputBaseName, "AUSGABE/LAUF");
  // Writing the parsed settings gives back the golden bytes exactly, and a default-built Settings
  // gives DEFAULT_BYTES.
  EXPECT_EQ(SETTINGS_TEXT(r.settings), bytes);
  EXPECT_EQ(SETTINGS_TEXT(Settings{}), DEFAULT_BYTES);
}

struct UnreadableCase {
  const char* name;
  std::string text;
};

class SettingsTextUnreadable : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(SettingsTextUnreadable, GivesTheDefaults) {
  // Even when the text is unreadable, r.settings holds the defaults, so it writes DEFAULT_BYTES.
  const SettingsRead r = PARSE_SETTINGS(GetParam().text);
  EXPECT_EQ(r.status, SettingsStatus::Unreadable);
  EXPECT_EQ(SETTINGS_TEXT(r.settings), DEFAULT_BYTES);
}

// 40000 is beyond 32767, the largest signed 16-bit value. Building the string with length 8 keeps
// the NUL that a plain literal would stop at. The lambda names each case by its name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsTextUnreadable,
    ::testing::Values(
        UnreadableCase{"Empty", ""},
        UnreadableCase{"WordForANumber", iniWith("Irgendwo", "zwoelf 47 1")},
        UnreadableCase{"BeyondSixteenBits", iniWith("Seeburg", "13.8 47.92 1", "0 0 40000")},
        UnreadableCase{"ControlCharacterInAName", iniWith(std::string("See\x01burg"))},
        UnreadableCase{"NulInAName", iniWith(std::string("See\0burg", 8))},
        UnreadableCase{"EndsBeforeLineSeven",
                       iniWith().substr(0, iniWith().size() - std::string("UMBRAX\r\n").size())}),
    [](const ::testing::TestParamInfo<UnreadableCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace umbrax
