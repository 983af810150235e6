// The place and region dialog (F3) run through the headless front end with
// scripted keys, with the files "ORT.DAT" and "LAND.DAT" and the panels.
#include "settings/places.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "settings_test_support.h"

namespace umbrax {
namespace {

using namespace settings_testing;

// Place and region files use CRLF line ends; the tests build their expected bytes with it.
const std::string CRLF = "\r\n";
// The 36-character prompt that offerShown looks for at (175, 465) once a new name's values have
// been entered.
const std::string SAVE_OFFER = "Koordinaten speichern mit <Shift-F3>";

std::string placeFile(std::initializer_list<std::string> entries) {
  // The header line comes first, then each entry with its own CRLF; an empty string gives an empty
  // line.
  std::string text = std::string(placeFileHeader()) + CRLF;
  for (const std::string& e : entries) text += e + CRLF;
  return text;
}

class PlaceDialogTest : public ::testing::Test {
 protected:
  TempWorkDir dir;
  std::unique_ptr<Harness> h;

  // Starts the program with the script, the map drawn, the given visibility
  // and a current place and region unlike the defaults.
  void start(std::string_view script, Visibility visibility = Visibility::Place) {
    h = makeHarness(script);
    h->prog.engine.filter.visibility = visibility;
    h->prog.engine.place = {"Alt", -2.0, 3.0, 4.0};
    h->prog.engine.region = {"Altland", -10.0, -20.0, 30.0, 20.0, 2.0};
    h->drawMap();
    // With F3 as the last key the dialog runs. run() calls it at once, while tests that need more
    // state call start(), set that state and then call EDIT_PLACE_OR_REGION themselves.
    h->prog.lastKey = scanOf(KEY_F3);
  }
  void run(std::string_view script, Visibility visibility = Visibility::Place) {
    start(script, visibility);
    EDIT_PLACE_OR_REGION(h->prog);
  }
  const Place& place() const { return h->prog.engine.place; }
  const Region& region() const { return h->prog.engine.region; }
  bool offerShown() const { return screenText(h->screen(), 175, 465, 36, WHITE) == SAVE_OFFER; }
};

TEST_F(PlaceDialogTest, GlobalVisibilityGivesOnlyTheFallingBeep) {
  // With global visibility the dialog gives one falling beep, leaves the screen exactly as it was
  // and reads none of the five script items.
  start("Wien<Enter>", Visibility::Global);
  const Surface before = h->screen();
  EDIT_PLACE_OR_REGION(h->prog);
  EXPECT_EQ(signals(h->backend), std::vector<int>{-1});
  EXPECT_EQ(h->prog.lastKey, LASTKEY_NONE);
  EXPECT_EQ(h->screen().pixels, before.pixels);
  EXPECT_EQ(h->backend.scriptItemsLeft(), 5u);
}

class NameInFileTest : public PlaceDialogTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NameInFileTest, IsFoundInAnyLetterCaseAndTakesTheFileSpelling) {
  // The empty entry puts an empty line between Linz and Wien, and the search must read past it.
  // The _cp literal holds CP437 bytes.
  writeBytes("ORT.DAT", placeFile({"Linz                   14.290   48.310    1.0", "",
                                   "Wien                   16.372   48.208    1.0",
                                   "Ödenburg               16.590   47.680    1.0"_cp.data()}));
  // The Space after Enter is left queued; the readKeyWord check below reads it back to show that
  // the dialog did not take it.
  run(std::string(GetParam()) + "<Enter><Space>");
  // The cases are told apart by their first letter after upper-casing: 'W' means Wien, and
  // anything else means Ödenburg.
  const bool odenburg = UPCASE_GERMAN(utf8ToCp437(GetParam()))[0] != 'W';
  EXPECT_EQ(place().name, odenburg ? std::string("Ödenburg"_cp) : "Wien");
  // The file's 16.372 comes back as -16.372: the sign of the longitude is turned on reading.
  EXPECT_DOUBLE_EQ(place().longitude, odenburg ? -16.59 : -16.372);
  EXPECT_DOUBLE_EQ(place().latitude, odenburg ? 47.68 : 48.208);
  EXPECT_DOUBLE_EQ(place().zone, 1.0);
  // A known name is not offered for saving and makes no sound.
  EXPECT_TRUE(h->backend.tones.empty());
  EXPECT_FALSE(offerShown());
  EXPECT_EQ(readKeyWord(h->platform), KEY_SPACE);
  // The panel shows the values, the map the place.
  EXPECT_EQ(screenText(h->screen(), 312, 340, 4, WHITE), odenburg ? "Öden"_cp : "Wien");
  EXPECT_DOUBLE_EQ(h->prog.engine.circ.observerLongitude, place().longitude);
}

INSTANTIATE_TEST_SUITE_P(Names, NameInFileTest,
                         ::testing::Values("wien", "WIEN", "wIeN", "ödenburg", "ÖDENBURG"));

TEST_F(PlaceDialogTest, TheDefaultNameInAnyCaseGivesTheBuiltInPlaceEvenIfTheFileHoldsIt) {
  writeBytes("ORT.DAT", placeFile({"Seeburg                 1.000    2.000    3.0"}));
  // The file's own Seeburg line (1, 2, 3) is never used: both spellings give the built-in
  // defaultPlace values with no tone. Each pass of the loop builds a fresh harness through run().
  for (const char* typed : {"Seeburg", "sEEBURG"}) {
    run(std::string(typed) + "<Enter>");
    const Place dp = defaultPlace();
    EXPECT_EQ(place().name, dp.name);
    EXPECT_DOUBLE_EQ(place().longitude, dp.longitude);
    EXPECT_DOUBLE_EQ(place().latitude, dp.latitude);
    EXPECT_DOUBLE_EQ(place().zone, dp.zone);
    EXPECT_TRUE(h->backend.tones.empty());
  }
}

TEST_F(PlaceDialogTest, OrtAndLandGiveThePlaceAndRegionOfTheSettings) {
  // homePlace and homeRegion are set between start() and the dialog, so the words "ort" and "Land"
  // are seen to give exactly those saved values.
  start("ort<Enter>");
  h->prog.homePlace = {"Heimat", -7.5, 50.25, 1.0};
  EDIT_PLACE_OR_REGION(h->prog);
  EXPECT_EQ(place().name, "Heimat");
  EXPECT_DOUBLE_EQ(place().longitude, -7.5);
  EXPECT_DOUBLE_EQ(place().latitude, 50.25);

  start("Land<Enter>", Visibility::Region);
  h->prog.homeRegion = {"Heimatland", -5.0, -15.0, 55.0, 45.0, 1.0};
  EDIT_PLACE_OR_REGION(h->prog);
  EXPECT_EQ(region().name, "Heimatland");
  EXPECT_DOUBLE_EQ(region().longitudeTo, -15.0);
  EXPECT_DOUBLE_EQ(region().latitudeTo, 45.0);
  EXPECT_TRUE(h->backend.tones.empty());
}

TEST_F(PlaceDialogTest, AnEmptyNameKeepsTheNameAndAsksTheValues) {
  // Traced: Enter keeps the name "Alt"; "5" gives longitude -5; an empty Enter keeps latitude 3.0;
  // "x" gives zone 0.0. Every script item is read, and no offer appears because the name did not
  // change.
  run("<Enter>5<Enter><Enter>x<Enter>");
  EXPECT_EQ(place().name, "Alt");
  EXPECT_DOUBLE_EQ(place().longitude, -5.0);
  EXPECT_DOUBLE_EQ(place().latitude, 3.0);
  EXPECT_DOUBLE_EQ(place().zone, 0.0);
  // Not a new name: no offer, no sound.
  EXPECT_TRUE(h->backend.tones.empty());
  EXPECT_FALSE(offerShown());
  EXPECT_EQ(h->backend.scriptItemsLeft(), 0u);
}

TEST_F(PlaceDialogTest, SpaceAtTheSaveOfferSavesNothingAndStaysInTheBuffer) {
  // "x" for both coordinates reads as 0.0. The level tone (0) comes with the offer. Space declines
  // it, nothing is written, and the Space stays queued for the key loop.
  run("Neuort<Enter>x<Enter>x<Enter>-2.5<Enter><Space>");
  EXPECT_EQ(place().name, "Neuort");
  EXPECT_DOUBLE_EQ(place().longitude, 0.0);
  EXPECT_DOUBLE_EQ(place().latitude, 0.0);
  EXPECT_DOUBLE_EQ(place().zone, -2.5);
  EXPECT_EQ(signals(h->backend), std::vector<int>{0});
  EXPECT_FALSE(fileExists("ORT.DAT"));
  EXPECT_FALSE(offerShown());  // erased again
  ASSERT_TRUE(keyAvailable(h->platform));
  EXPECT_EQ(readKeyWord(h->platform), KEY_SPACE);
  EXPECT_EQ(h->prog.lastKey, LASTKEY_NONE);
}

TEST_F(PlaceDialogTest, ShiftF3CreatesTheFileWithHeaderAndTheEntryCutToTwenty) {
  // The 22-character name loses "en", and each of the two extra keys gives a falling beep; then
  // come the offer's level tone and the rising tone (+1) of the save. The line pads the name to 20
  // columns, right-aligns longitude and latitude in nine columns with three decimals, and the zone
  // in seven with one.
  run("Garmisch-Partenkirchen<Enter>11.1<Enter>47.5<Enter>1<Enter><Shift+F3>");
  EXPECT_EQ(place().name, "Garmisch-Partenkirch");
  const std::string bytes = readBytes("ORT.DAT");
  EXPECT_EQ(bytes, placeFile({"Garmisch-Partenkirch   11.100   47.500    1.0"}));
  EXPECT_TRUE(matchesGolden(bytes, "new_place_file.dat"));
  // The name's field takes 20 characters: the last two are refused.
  EXPECT_EQ(signals(h->backend), (std::vector<int>{-1, -1, 0, +1}));
  EXPECT_FALSE(anythingDrawn(h->screen(), 0, 460, 639, 479));
  // The save uses up Shift+F3, unlike the Space that only declines.
  EXPECT_FALSE(keyAvailable(h->platform));
}

TEST_F(PlaceDialogTest, ShiftF3AppendsToAnExistingFile) {
  const std::string before = placeFile({"Wien                   16.372   48.208    1.0"});
  writeBytes("ORT.DAT", before);
  run("Exactly twenty chars<Enter>-74.006<Enter>40.7128<Enter>-5<Enter><Shift+F3>");
  // 40.7128 is written rounded to 40.713, and -74.006 is written as typed; read back, they give
  // 74.006 and 40.713.
  EXPECT_EQ(readBytes("ORT.DAT"), before + "Exactly twenty chars  -74.006   40.713   -5.0" + CRLF);
  EXPECT_EQ(place().name, "Exactly twenty chars");
  EXPECT_EQ(signals(h->backend), (std::vector<int>{0, +1}));
  // The new name is found next time, values and all.
  run("EXACTLY TWENTY CHARS<Enter>");
  EXPECT_DOUBLE_EQ(place().longitude, 74.006);
  EXPECT_DOUBLE_EQ(place().latitude, 40.713);
}

// Shift+F3 onto a file as a user may have left it: the new entry always
// starts a line of its own after a header, and is found again by name.
struct AppendCase {
  const char* what;
  Visibility visibility;  // Place or Region
  std::string before;
  std::string after;  // the bytes that were there, as they must read afterwards
};

const std::string WIEN = "Wien                   16.372   48.208    1.0";
const std::string SCHWEIZ = "Schweiz                 5.90    10.50   47.80   45.80    1.0";
// The lines Shift+F3 writes for "Neu" with the values the test types: 1, 2, 3 for a place and 1,
// 2, 4, 3, 5 for a region.
const std::string NEU_PLACE = "Neu                     1.000    2.000    3.0";
const std::string NEU_REGION = "Neu                     1.00     2.00    4.00    3.00    5.0";

class AppendTest : public PlaceDialogTest, public ::testing::WithParamInterface<AppendCase> {};

TEST_P(AppendTest, TheEntryStartsALineAfterAHeader) {
  const AppendCase& c = GetParam();
  // Region cases use LAND.DAT and five values; place cases use ORT.DAT and three.
  const bool region = c.visibility == Visibility::Region;
  const char* file = region ? "LAND.DAT" : "ORT.DAT";
  writeBytes(file, c.before);
  const std::string values =
      region ? "1<Enter>2<Enter>4<Enter>3<Enter>5<Enter>" : "1<Enter>2<Enter>3<Enter>";
  run("Neu<Enter>" + values + "<Shift+F3>", c.visibility);
  EXPECT_EQ(signals(h->backend), (std::vector<int>{0, +1})) << c.what;
  // The earlier bytes are kept or completed as c.after gives them, and the new entry always ends
  // in CRLF.
  EXPECT_EQ(readBytes(file), c.after + (region ? NEU_REGION : NEU_PLACE) + CRLF) << c.what;
  // The second run must find "NEU" in capitals without asking anything, which shows that the entry
  // was written as a line of its own.
  run("NEU<Enter>", c.visibility);
  EXPECT_EQ(signals(h->backend), std::vector<int>{}) << c.what << ": found, nothing asked";
  EXPECT_DOUBLE_EQ(region ? h->prog.engine.region.zone : h->prog.engine.place.zone,
                   region ? 5.0 : 3.0)
      << c.what;
}

// An empty file gets its header first, and a last line without its end gets a CRLF; LF-only line
// ends are left untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppendTest,
    ::testing::Values(AppendCase{"empty place file", Visibility::Place, "",
                                 std::string(placeFileHeader()) + CRLF},
                      AppendCase{"empty region file", Visibility::Region, "",
                                 std::string(regionFileHeader()) + CRLF},
                      AppendCase{"place line without its line end", Visibility::Place,
                                 std::string(placeFileHeader()) + CRLF + WIEN,
                                 std::string(placeFileHeader()) + CRLF + WIEN + CRLF},
                      AppendCase{"region line without its line end", Visibility::Region,
                                 std::string(regionFileHeader()) + CRLF + SCHWEIZ,
                                 std::string(regionFileHeader()) + CRLF + SCHWEIZ + CRLF},
                      AppendCase{"header alone without its line end", Visibility::Place,
                                 std::string(placeFileHeader()),
                                 std::string(placeFileHeader()) + CRLF},
                      AppendCase{"LF-only line end", Visibility::Place,
                                 std::string(placeFileHeader()) + "\n" + WIEN + "\n",
                                 std::string(placeFileHeader()) + "\n" + WIEN + "\n"}));

// A line that cannot be read is passed over: the entries after it are
// found, and one note in the panel says so.
struct MalformedCase {
  const char* what;
  std::string line;
  // PrintTo makes gtest name a failing case by its description instead of dumping the struct's
  // bytes.
  friend void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.what; }
};

class MalformedLineTest : public PlaceDialogTest,
                          public ::testing::WithParamInterface<MalformedCase> {
 protected:
  // The note at y 440, centred, in light red.
  std::string note(std::size_t length) const {
    // The note starts 4 columns left of 320 for each character: the 42-character "ORT.DAT: eine
    // fehlerhafte Zeile übergangen" starts at 320 - 168 = 152.
    return screenText(h->screen(), 320 - 4 * static_cast<int>(length), 440,
                      static_cast<int>(length), LIGHTRED);
  }
};

TEST_P(MalformedLineTest, IsPassedOverAndTheEntriesAfterItAreFound) {
  writeBytes("ORT.DAT", placeFile({GetParam().line, WIEN}));
  run("wien<Enter><Space>");
  EXPECT_EQ(place().name, "Wien") << GetParam().what;
  EXPECT_DOUBLE_EQ(place().longitude, -16.372) << GetParam().what;
  EXPECT_DOUBLE_EQ(place().latitude, 48.208) << GetParam().what;
  // Because the place is found, no values are asked and no offer or tone follows.
  EXPECT_TRUE(h->backend.tones.empty()) << GetParam().what << ": found, nothing asked";
  const std::string expected = std::string("ORT.DAT: eine fehlerhafte Zeile übergangen"_cp);
  EXPECT_EQ(note(expected.size()), expected) << GetParam().what;
  EXPECT_EQ(readKeyWord(h->platform), KEY_SPACE);
}

// Each line holds one fault for the reader: a word in place of a number, 81 letters, one number
// too few, a 22-character name that is wider than the 20-column field, or a name with no numbers
// at all.
INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedLineTest,
    ::testing::Values(MalformedCase{"a word in a number field",
                                    "Kaputt                 16.000   Breite    1.0"},
                      MalformedCase{"81 characters of a word", std::string(81, 'X')},
                      MalformedCase{"a number missing", "Kurz                   16.000   48.000"},
                      MalformedCase{"a name longer than its field",
                                    "Sankt Johann im Pongau 13.200   47.350    1.0"},
                      MalformedCase{"a name alone", "Nur ein Name"}));

TEST_F(PlaceDialogTest, TheFixtureFileIsReadPastEveryMalformedLine) {
  // UMBRAX_SOURCE_DIR locates the fixture in the source tree, whatever the working directory is.
  const std::string fixture = readBytes(std::filesystem::path(UMBRAX_SOURCE_DIR) / "settings" /
                                        "tests" / "fixtures" / "malformed_places.dat");
  writeBytes("ORT.DAT", fixture);
  // Before the malformed lines: found, no note.
  run("Linz<Enter>");
  EXPECT_DOUBLE_EQ(place().latitude, 48.31);
  // Linz comes before every malformed line, so the band around the note line at y 440 stays empty.
  EXPECT_FALSE(anythingDrawn(h->screen(), 0, 436, 639, 451));
  // After four of them (the empty line is no fault): found, one note.
  run("WIEN<Enter>");
  EXPECT_DOUBLE_EQ(place().latitude, 48.208);
  EXPECT_TRUE(h->backend.tones.empty());
  // Four skipped lines give the plural "4 fehlerhafte Zeilen", where one gives "eine fehlerhafte
  // Zeile".
  const std::string note = std::string("ORT.DAT: 4 fehlerhafte Zeilen übergangen"_cp);
  EXPECT_EQ(screenText(h->screen(), 320 - 4 * static_cast<int>(note.size()), 440,
                       static_cast<int>(note.size()), LIGHTRED),
            note);
  // The name of a malformed line is not found: its values are asked.
  run("Kaputt<Enter>1<Enter>2<Enter>3<Enter><Space>");
  // The malformed line named Kaputt is not taken as found: its three values are asked, the offer
  // gives its level tone, and Space declines it.
  EXPECT_EQ(place().name, "Kaputt");
  EXPECT_DOUBLE_EQ(place().latitude, 2.0);
  EXPECT_EQ(signals(h->backend), std::vector<int>{0});
  // A place saved with Shift+F3 goes after them and is found next time.
  run("Neu<Enter>1<Enter>2<Enter>3<Enter><Shift+F3>");
  // The fixture's bytes stay exactly as they were, and the entry follows them.
  EXPECT_EQ(readBytes("ORT.DAT"), fixture + NEU_PLACE + CRLF);
  run("neu<Enter>");
  EXPECT_EQ(signals(h->backend), std::vector<int>{});
  EXPECT_DOUBLE_EQ(place().zone, 3.0);
}

TEST_F(PlaceDialogTest, ARegionBehindAMalformedLineIsFound) {
  // "Süd" stands in the fourth number field of the Alpen line.
  writeBytes("LAND.DAT",
             std::string(regionFileHeader()) + CRLF +
                 std::string("Alpen                   5.50    16.00   48.00   Süd      1.0"_cp) +
                 CRLF + SCHWEIZ + CRLF);
  run("Schweiz<Enter>", Visibility::Region);
  // 10.50 in the file reads as -10.5, with the sign turned as for places.
  EXPECT_DOUBLE_EQ(region().longitudeTo, -10.5);
  EXPECT_TRUE(h->backend.tones.empty());
  const std::string note = std::string("LAND.DAT: eine fehlerhafte Zeile übergangen"_cp);
  EXPECT_EQ(screenText(h->screen(), 320 - 4 * static_cast<int>(note.size()), 440,
                       static_cast<int>(note.size()), LIGHTRED),
            note);
}

TEST_F(PlaceDialogTest, AFailedSaveGivesTheFallingBeepAndLeavesTheOffer) {
  // A directory named ORT.DAT makes the append fail.
  std::filesystem::create_directory("ORT.DAT");
  run("Neuort<Enter>1<Enter>2<Enter>3<Enter><Shift+F3>");
  // The offer's level tone comes first, then a falling beep in place of the rising one; the offer
  // stays on screen and the entered place stays in force.
  EXPECT_EQ(signals(h->backend), (std::vector<int>{0, -1}));
  EXPECT_TRUE(offerShown());
  EXPECT_DOUBLE_EQ(place().zone, 3.0);
}

TEST_F(PlaceDialogTest, ARegionIsSavedInLandDatWithItsWidths) {
  // Five values are asked for a region: longitude from and to, latitude from and to, and the zone.
  // The longitudes get their signs turned; the latitudes are kept as typed.
  run("Alpen<Enter>5.5<Enter>16<Enter>48<Enter>44.25<Enter>1<Enter><Shift+F3>", Visibility::Region);
  EXPECT_EQ(region().name, "Alpen");
  EXPECT_DOUBLE_EQ(region().longitudeFrom, -5.5);
  EXPECT_DOUBLE_EQ(region().longitudeTo, -16.0);
  EXPECT_DOUBLE_EQ(region().latitudeTo, 44.25);
  const std::string bytes = readBytes("LAND.DAT");
  EXPECT_EQ(bytes, std::string(regionFileHeader()) + CRLF +
                       "Alpen                   5.50    16.00   48.00   44.25    1.0" + CRLF);
  EXPECT_TRUE(matchesGolden(bytes, "new_region_file.dat"));
  EXPECT_EQ(signals(h->backend), (std::vector<int>{0, +1}));
  // The region is marked on the map, the panel shows it.
  const int x = h->prog.map.left + MAP_X(h->prog, region().longitudeFrom);
  const int y = h->prog.map.top + MAP_Y(h->prog, region().latitudeFrom);
  EXPECT_EQ(gfxGetPixel(h->screen(), x, y), LIGHTGREEN);
  EXPECT_TRUE(matchesGoldenPanel(h->screen(), "region_panel.png"));
}

TEST_F(PlaceDialogTest, ARegionNameFromTheFileTakesFiveValues) {
  writeBytes("LAND.DAT", std::string(regionFileHeader()) + CRLF +
                             "Schweiz                 5.90    10.50   47.80   45.80    1.0" + CRLF);
  run("schweiz<Enter>", Visibility::Region);
  EXPECT_EQ(region().name, "Schweiz");
  EXPECT_DOUBLE_EQ(region().longitudeFrom, -5.9);
  EXPECT_DOUBLE_EQ(region().longitudeTo, -10.5);
  EXPECT_DOUBLE_EQ(region().latitudeFrom, 47.8);
  EXPECT_DOUBLE_EQ(region().latitudeTo, 45.8);
  EXPECT_DOUBLE_EQ(region().zone, 1.0);
  EXPECT_TRUE(h->backend.tones.empty());
  // The observer latitude is the region's middle: (47.8 + 45.8) / 2 = 46.8.
  EXPECT_DOUBLE_EQ(h->prog.engine.circ.observerLatitude, (47.8 + 45.8) / 2);
}

TEST_F(PlaceDialogTest, ThePlacePanelShowsItsLabelsAndValues) {
  // The panel rounds to two decimals: 16.372 shows as 16.37 and 48.208 as 48.21.
  run("Wien<Enter>16.372<Enter>48.208<Enter>1<Enter><Esc>");
  const Surface& s = h->screen();
  EXPECT_EQ(screenText(s, 236, 318, 21, YELLOW), "SICHTBARKEITS-BEREICH");
  EXPECT_EQ(screenText(s, 264, 340, 10, WHITE), "Ort : Wien");
  EXPECT_EQ(screenText(s, 56, 372, 18, WHITE), "östl.Länge : 16.37"_cp);
  EXPECT_EQ(screenText(s, 248, 372, 20, WHITE), "nördl.Breite : 48.21"_cp);
  EXPECT_EQ(screenText(s, 448, 372, 18, WHITE), "Zonenzeit-UT : 1.0");
  // The place is marked on the map in light green.
  const MapPoint at = PROJECT(h->prog, place().longitude, place().latitude);
  // The mark is checked two pixels right of the projected point.
  EXPECT_EQ(gfxGetPixel(s, h->prog.map.left + at.x + 2, h->prog.map.top + at.y), LIGHTGREEN);
  EXPECT_TRUE(matchesGoldenPanel(s, "place_panel.png"));
}

TEST_F(PlaceDialogTest, PanelsWithoutValuesShowOnlyTheLabels) {
  // start("") opens no dialog. SHOW_REGION_PANEL with false draws only the labels, and it still
  // clears the result line count (4 here) and the last key.
  start("");
  h->prog.engine.circ.resultLineCount = 4;
  SHOW_REGION_PANEL(h->prog, false);
  const Surface& s = h->screen();
  EXPECT_EQ(screenText(s, 256, 340, 10, WHITE), "Land :    ");
  EXPECT_EQ(screenText(s, 16, 372, 20, WHITE), "ö.L. von        bis "_cp);
  EXPECT_EQ(screenText(s, 248, 372, 19, WHITE), "n.B. von       bis ");
  EXPECT_EQ(screenText(s, 464, 372, 18, WHITE), "Zonenzeit-UT :    ");
  EXPECT_EQ(h->prog.engine.circ.resultLineCount, 0);
  EXPECT_EQ(h->prog.lastKey, LASTKEY_NONE);
}

}  // namespace
}  // namespace umbrax
