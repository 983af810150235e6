/*
 * Checks the two header lines that REPORT_HEADERS builds from an engine's filter, search, delta-T,
 * place and region settings. A parameterised table sets those fields on a freshly initialised
 * engine, converts the CP437 result to UTF-8 and compares it character for character, and also
 * requires each line to stay within 79 bytes. A second test switches the language to English
 * around one REPORT_HEADERS call and back to German right after it. A third pins the 1-based
 * column where each heading word starts in the second line, in data mode, list mode and place
 * visibility.
 */
#include "reports/headers.h"

#include <gtest/gtest.h>

#include "lang/lang.h"
#include "platform/cp437.h"

namespace umbrax {
namespace {

// One table row: every setting the headers read, plus both expected lines in UTF-8. Place and
// region are filled in on every row, and visibility decides which of them, if any, shows up in the
// expected text.
struct HeaderCase {
  const char* name;
  Visibility visibility;
  EclipseKind kind;
  bool listMode;
  EclipseKind syzygyKind;
  bool automatic, corrected;
  double shownValue;
  Place place;
  Region region;
  const char* header1;  // UTF-8
  const char* header2;
};

// gtest calls this to name a failing parameter, so the report shows the case name instead of the
// raw bytes of the struct.
void PrintTo(const HeaderCase& c, std::ostream* os) {
  *os << c.name;
}

// The name is converted to CP437 because the engine keeps text in that encoding. The expected
// lines show the sign rule: -13.8 prints as 13.80°O, while 58.38 and 0 print as W; a latitude of
// -34.6 prints as 34.60°S and 0 as N.
Place place(const char* name, double lon, double lat, double zone) {
  Place p;
  p.name = utf8ToCp437(name);
  p.longitude = lon;
  p.latitude = lat;
  p.zone = zone;
  return p;
}

// The header shows the midpoint and half-span of each pair of bounds. For Österreich, longitudes
// -9.5 and -17.2 give 13.3±3.8°O, and latitudes 49.1 and 46.3 give 47.7±1.4°N. For Quer, 10 and
// -20 give 5.0±15.0°O, so a span across zero keeps the sign of its midpoint.
Region region(const char* name, double lonFrom, double lonTo, double latFrom, double latTo,
              double zone) {
  Region r;
  r.name = utf8ToCp437(name);
  r.longitudeFrom = lonFrom;
  r.longitudeTo = lonTo;
  r.latitudeFrom = latFrom;
  r.latitudeTo = latTo;
  r.zone = zone;
  return r;
}

class ReportHeaderLines : public ::testing::TestWithParam<HeaderCase> {};

// The size checks run on the CP437 lines, where every character is one byte, so 79 counts
// characters and not UTF-8 bytes.
TEST_P(ReportHeaderLines, CharacterForCharacter) {
  const HeaderCase& c = GetParam();
  Engine p;
  // initEngine comes first so that every field the case does not set keeps the engine's default.
  initEngine(p);
  p.filter.visibility = c.visibility;
  p.filter.kind = c.kind;
  p.search.listMode = c.listMode;
  p.search.syzygyKind = c.syzygyKind;
  p.deltaT.automatic = c.automatic;
  p.deltaT.corrected = c.corrected;
  p.deltaT.shownValue = c.shownValue;
  p.place = c.place;
  p.region = c.region;
  const ReportHeaders h = REPORT_HEADERS(p);
  EXPECT_EQ(cp437ToUtf8(h.line1), c.header1);
  EXPECT_EQ(cp437ToUtf8(h.line2), c.header2);
  EXPECT_LE(h.line1.size(), 79u);
  EXPECT_LE(h.line2.size(), 79u);
}

// Shared by every row; it is only printed when visibility is Place.
const Place kSeeburg = place("Seeburg", -13.8, 47.92, 1.0);
// The bounds are given west-to-east as negative numbers, the same east-is-negative rule as the
// place longitudes.
const Region kAustria = region("Österreich", -9.5, -17.2, 49.1, 46.3, 1.0);

// Short aliases keep each table row on one or two lines.
constexpr EclipseKind BOTH = EclipseKind::Both, SOLAR = EclipseKind::Solar,
                      LUNAR = EclipseKind::Lunar;
constexpr Visibility GLOBAL = Visibility::Global, PLACE = Visibility::Place,
                     REGION = Visibility::Region;

// clang-format off
const HeaderCase kHeaderCases[] = {
  {"global data", GLOBAL, BOTH, false, SOLAR, true, true, 63.8, kSeeburg, kAustria,
   " Globale Daten für die gesamte Erde ( Zeitkorrektur Delta-T = 63.8 sec )",
   " DATUM & ZEIT  [in UT]     Länge    Breite     PHASE          Größe  Dauer Höhe"},
  {"global list, automatic", GLOBAL, BOTH, true, LUNAR, true, true, 63.8, kSeeburg, kAustria,
   " Globale Liste für die gesamte Erde ( Zeitkorrektur Delta-T = automatisch )",
   " DATUM & ZEIT  [in UT]     Länge    Breite    ART     Code  Tiefe  Größe  Dauer"},
  {"global list, typed value without corrections", GLOBAL, SOLAR, true, SOLAR, false, false, 120, kSeeburg,
   kAustria,
   " Globale Liste für die gesamte Erde ( Zeitkorrektur Delta-T = 120.0 sec # )",
   " DATUM & ZEIT  [in UT]     Länge    Breite    ART     Code  Tiefe  Größe  Dauer"},
  {"global data, automatic without corrections", GLOBAL, BOTH, false, SOLAR, true, false, 63.83, kSeeburg,
   kAustria,
   " Globale Daten für die gesamte Erde ( Zeitkorrektur Delta-T = 63.8 sec # )",
   " DATUM & ZEIT  [in UT]     Länge    Breite     PHASE          Größe  Dauer Höhe"},
  {"default place, solar data", PLACE, BOTH, false, SOLAR, true, true, 0, kSeeburg, kAustria,
   " Lokale Daten für Seeburg ( 13.80°O / 47.92°N / ZZ=UT+1.0h )",
   " DATUM & ZEIT  [in ZZ]     Azimut    Höhe      PHASE          SONNE"},
  {"place on the equator and the prime meridian, lunar", PLACE, BOTH, false, LUNAR, true, true, 0,
   place("Null", 0, 0, 0), kAustria,
   " Lokale Daten für Null ( 0.00°W / 0.00°N / ZZ=UT+0.0h )",
   " DATUM & ZEIT  [in ZZ]     Azimut    Höhe      PHASE          MOND"},
  {"long place name cut to 20, west and south", PLACE, BOTH, true, SOLAR, true, true, 0,
   place("Sankt Margarethen im Burgenland", 58.38, -34.6, -3), kAustria,
   " Lokale Liste für Sankt Margarethen im ( 58.38°W / 34.60°S / ZZ=UT-3.0h )",
   " DATUM & ZEIT  [in ZZ]     Azimut    Höhe     ART     Code  Tiefe  SONNE/MOND"},
  {"place list, solar only", PLACE, SOLAR, true, LUNAR, true, true, 0, kSeeburg, kAustria,
   " Lokale Liste für Seeburg ( 13.80°O / 47.92°N / ZZ=UT+1.0h )",
   " DATUM & ZEIT  [in ZZ]     Azimut    Höhe     ART     Code  Tiefe  SONNE"},
  {"place list, lunar only", PLACE, LUNAR, true, LUNAR, true, true, 0, kSeeburg, kAustria,
   " Lokale Liste für Seeburg ( 13.80°O / 47.92°N / ZZ=UT+1.0h )",
   " DATUM & ZEIT  [in ZZ]     Azimut    Höhe     ART     Code  Tiefe  MOND"},
  {"default region", REGION, BOTH, false, SOLAR, true, true, 0, kSeeburg, kAustria,
   " Globale Daten für Österreich ( 13.3±3.8°O / 47.7±1.4°N / +1.0h )",
   " DATUM & ZEIT  [in ZZ]     Länge    Breite     PHASE          Größe  Dauer Höhe"},
  {"region across the prime meridian", REGION, BOTH, false, SOLAR, true, true, 0, kSeeburg,
   region("Quer", 10, -20, 55, 45, 1.0),
   " Globale Daten für Quer ( 5.0±15.0°O / 50.0±5.0°N / +1.0h )",
   " DATUM & ZEIT  [in ZZ]     Länge    Breite     PHASE          Größe  Dauer Höhe"},
  {"region list header cut at 79", REGION, BOTH, true, SOLAR, true, true, 0, kSeeburg,
   region("Zwanzig Zeichen Name", 360, 0, 180, 0, -12.5),
   " Globale Liste für Zwanzig Zeichen Name ( 180.0±180.0°W / 90.0±90.0°N / -12.5h ",
   " DATUM & ZEIT  [in ZZ]     Länge    Breite    ART     Code  Tiefe  Größe  Dauer"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, ReportHeaderLines, ::testing::ValuesIn(kHeaderCases));

// In English a region's data and list are headed "Regional"; the German
// keeps "Globale" there.
TEST(ReportHeaderLines, ARegionIsHeadedRegionalInEnglish) {
  Engine p;
  initEngine(p);
  p.filter.visibility = Visibility::Region;
  // The longitudes 106.6 and 93.5 have a midpoint of 100.05, which prints as 100.0, so every
  // expected start ends there.
  p.region = region("Texas", 106.6, 93.5, 36.5, 25.8, -6);
  const struct {
    Language language;
    bool listMode;
    const char* start;
  } cases[] = {
      {Language::English, true, " Regional List for Texas ( 100.0"},
      {Language::English, false, " Regional Data for Texas ( 100.0"},
      {Language::German, true, " Globale Liste für Texas ( 100.0"},
  };
  for (const auto& c : cases) {
    p.search.listMode = c.listMode;
    // The language is put back to German before any expectation runs, so the German tests that
    // follow still see their default language.
    SET_LANGUAGE(c.language);
    const std::string line1 = cp437ToUtf8(REPORT_HEADERS(p).line1);
    SET_LANGUAGE(Language::German);
    // Only the prefix is compared, up to the first coordinate digit, because this test is about
    // the leading word.
    EXPECT_EQ(line1.substr(0, std::string_view(c.start).size()), c.start);
  }
}

// find() returns a 0-based index, so +1 turns it into the 1-based column. The searched words are
// written in CP437 bytes because these lines are not converted.
TEST(ReportHeaderLines, ColumnPositions) {
  Engine p;
  initEngine(p);
  // A default engine gives the global data layout with times in UT.
  const std::string h = REPORT_HEADERS(p).line2;
  EXPECT_EQ(h.find("DATUM & ZEIT") + 1, 2u);
  EXPECT_EQ(h.find("[in UT]") + 1, 16u);
  EXPECT_EQ(h.find("L\x84nge") + 1, 28u);
  EXPECT_EQ(h.find("Breite") + 1, 37u);
  EXPECT_EQ(h.find("PHASE") + 1, 48u);
  EXPECT_EQ(h.find("Gr\x94\xE1") + 1, 63u);
  EXPECT_EQ(h.find("Dauer") + 1, 70u);
  EXPECT_EQ(h.find("H\x94he") + 1, 76u);
  // Only the data layout is required to fill exactly 79 characters.
  EXPECT_EQ(h.size(), 79u);
  // List mode replaces PHASE with ART, Code and Tiefe and shifts Größe and Dauer to the right.
  p.search.listMode = true;
  const std::string l = REPORT_HEADERS(p).line2;
  EXPECT_EQ(l.find("ART") + 1, 47u);
  EXPECT_EQ(l.find("Code") + 1, 55u);
  EXPECT_EQ(l.find("Tiefe") + 1, 61u);
  EXPECT_EQ(l.find("Gr\x94\xE1") + 1, 68u);
  EXPECT_EQ(l.find("Dauer") + 1, 75u);
  // List mode is still on here, so this is the place list layout: Azimut and Höhe take the
  // position columns, and ART stays at 47.
  p.filter.visibility = Visibility::Place;
  const std::string local = REPORT_HEADERS(p).line2;
  EXPECT_EQ(local.find("Azimut") + 1, 28u);
  EXPECT_EQ(local.find("H\x94he") + 1, 38u);
  EXPECT_EQ(local.find("ART") + 1, 47u);
}

}  // namespace
}  // namespace umbrax
