// umbrax-path and umbrax-list's JSON through the real binaries: the numbers
// against the program's own result lines and central line table, the
// files in GDAL and an XML parser, the date line, lunar eclipses, bad input
// and failed output; and the picture of a path over the program's map.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/map_view.h"
#include "graphics/program.h"
#include "graphics/world_map.h"
#include "platform/cp437.h"
#include "platform/headless_backend.h"
#include "platform/platform.h"
#include "testsupport/golden.h"
#include "testsupport/process.h"
#include "testsupport/scratch_dir.h"

namespace umbrax {
namespace {

using json = nlohmann::json;
using RunResult = ProcessResult;

std::string readFile(const std::string& path) {
  return readBytes(path);
}

// Takes a program and its arguments; runs it in cwd (the current directory
// when empty), standard output to stdoutPath when given.
RunResult runTool(const std::string& program, const std::vector<std::string>& args,
                  const std::string& cwd = "", const std::string& stdoutPath = "") {
  ProcessOptions options;
  options.cwd = cwd;
  options.stdoutPath = stdoutPath;
  return runProcess(program, args, options);
}

RunResult runPath(const std::vector<std::string>& args, const std::string& cwd = "") {
  return runTool(UMBRAX_PATH_BINARY, args, cwd);
}

std::string sourceFile(const std::string& relative) {
  return readFile(std::string(UMBRAX_SOURCE_DIR) + "/" + relative);
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream s(text);
  std::string l;
  while (std::getline(s, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l);
  }
  return out;
}

std::vector<std::string> splitCsv(const std::string& row) {
  std::vector<std::string> f;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = row.find(',', start);
    f.push_back(row.substr(start, comma == std::string::npos ? comma : comma - start));
    if (comma == std::string::npos) return f;
    start = comma + 1;
  }
}

// A row of the program's text (result line or central line row, code page
// 437): time of day in seconds, east longitude and latitude as shown.
struct ShownRow {
  int seconds = 0;
  double eastLongitude = 0, latitude = 0;
};

ShownRow shown(const std::string& row) {
  ShownRow r;
  r.seconds = std::atoi(row.substr(14, 2).c_str()) * 3600 +
              std::atoi(row.substr(17, 2).c_str()) * 60 + std::atoi(row.substr(20, 2).c_str());
  const double lon = std::atof(row.substr(25, 6).c_str());
  r.eastLongitude = row[32] == 'O' ? lon : -lon;
  const double lat = std::atof(row.substr(35, 5).c_str());
  r.latitude = row[41] == 'S' ? -lat : lat;
  return r;
}

// Seconds of the day of an ISO instant "YYYY-MM-DDThh:mm:ss.sssZ".
double isoSeconds(const std::string& iso) {
  const std::size_t t = iso.find('T');
  return std::atoi(iso.substr(t + 1, 2).c_str()) * 3600 +
         std::atoi(iso.substr(t + 4, 2).c_str()) * 60 + std::atof(iso.substr(t + 7, 6).c_str());
}

// Equal at the precision shown: the seconds and the hundredths of a degree
// as the text rounds them (a value with more decimals may sit on the other
// side of a rounding edge by its own last decimal only).
void expectSameAsShown(const ShownRow& s, double seconds, double lon, double lat,
                       const std::string& what) {
  EXPECT_LE(std::fabs(seconds - s.seconds), 0.5005) << what;
  EXPECT_LE(std::fabs(lon - s.eastLongitude), 0.00501) << what;
  EXPECT_LE(std::fabs(lat - s.latitude), 0.00501) << what;
}

// --- umbrax-list --format json ---------------------------------------------------------

TEST(UmbraxListJson, ContactsOf11August1999AreTheSevenResultLines) {
  const RunResult r = runTool(UMBRAX_LIST_BINARY, {"1999", "1999", "--format", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  json eclipse;
  for (const std::string& l : lines(r.out)) {
    const json j = json::parse(l);
    if (j["date"] == "1999-08-11") eclipse = j;
  }
  ASSERT_TRUE(eclipse.is_object());
  EXPECT_EQ(eclipse["kind"], "solar");
  EXPECT_EQ(eclipse["type"], 5);
  EXPECT_EQ(eclipse["type_word"], "total-central");

  std::vector<std::string> resultLines;
  for (const std::string& l :
       lines(sourceFile("mainloop/tests/golden_reports/data_1999_08_11.DAT")))
    if (l.rfind(" 11. 8. 1999", 0) == 0) resultLines.push_back(l);
  ASSERT_EQ(resultLines.size(), 7u);
  const json& contacts = eclipse["contacts"];
  ASSERT_EQ(contacts.size(), 7u);
  const char* phases[] = {"begin", "begin", "begin", "greatest", "end", "end", "end"};
  for (std::size_t i = 0; i < 7; ++i) {
    const json& c = contacts[i];
    EXPECT_EQ(c["phase"], phases[i]) << i;
    expectSameAsShown(shown(resultLines[i]), isoSeconds(c["time_ut"]), c["longitude_east_deg"],
                      c["latitude_deg"], resultLines[i]);
    // The Julian day and the text are the same instant.
    const double jdSeconds = std::fmod(c["jd_ut"].get<double>() - 0.5, 1.0) * 86400;
    EXPECT_NEAR(jdSeconds, isoSeconds(c["time_ut"]), 0.002) << i;
  }
  EXPECT_EQ(contacts[3]["sun_altitude_deg"].get<double>() > 59, true);
  EXPECT_FALSE(contacts[0].contains("path_width_km"));
  EXPECT_TRUE(contacts[2].contains("path_width_km"));
}

TEST(UmbraxListJson, PlaceNamesAreUtf8AndEveryLineIsAnObject) {
  const RunResult r =
      runTool(UMBRAX_LIST_BINARY, {"1999", "2000", "--format", "json", "--visibility", "local",
                                   "--place", "Gro\xC3\x9F \"Au\";16.4;48.2;2"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto rows = lines(r.out);
  ASSERT_FALSE(rows.empty());
  for (const std::string& l : rows) {
    const json j = json::parse(l);
    EXPECT_EQ(j["place"], "Gro\xC3\x9F \"Au\"");
    EXPECT_TRUE(j.contains("azimuth_deg"));
    for (const json& c : j["contacts"]) EXPECT_TRUE(c.contains("visible"));
  }
}

TEST(UmbraxListJson, OneAndTwoThreadsWriteTheSameLines) {
  const RunResult one =
      runTool(UMBRAX_LIST_BINARY, {"1990", "2000", "--format", "json", "--jobs", "1"});
  const RunResult two =
      runTool(UMBRAX_LIST_BINARY, {"1990", "2000", "--format", "json", "--jobs", "2"});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  ASSERT_EQ(two.exitCode, 0) << two.err;
  EXPECT_EQ(one.out, two.out);
  EXPECT_GT(lines(one.out).size(), 40u);
}

TEST(UmbraxListJson, JsonIsUtf8Only) {
  const RunResult r =
      runTool(UMBRAX_LIST_BINARY, {"1999", "1999", "--format", "json", "--encoding", "cp437"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("UTF-8"), std::string::npos) << r.err;
}

TEST(UmbraxListTimeStep, TheRegionalPathTestStepsByIt) {
  // A region the 1999 totality crosses in about two minutes: scanning in
  // ten minute steps jumps over it, 30 s steps find it.
  const std::vector<std::string> common = {
      "1999",     "1999",         "--kind",   "solar",    "--phase",
      "total",    "--visibility", "regional", "--region", "Box;16;17;47.6;47.0;1",
      "--format", "csv"};
  std::vector<std::string> fine = common, coarse = common;
  fine.insert(fine.end(), {"--time-step", "30"});
  coarse.insert(coarse.end(), {"--time-step", "600"});
  const RunResult a = runTool(UMBRAX_LIST_BINARY, fine);
  const RunResult b = runTool(UMBRAX_LIST_BINARY, coarse);
  ASSERT_EQ(a.exitCode, 0) << a.err;
  ASSERT_EQ(b.exitCode, 0) << b.err;
  EXPECT_EQ(lines(a.out).size(), 2u) << a.out;
  EXPECT_EQ(lines(b.out).size(), 1u) << b.out;
  for (const char* bad : {"0", "601", "abc", "-5", "1.5"}) {
    const RunResult e = runTool(UMBRAX_LIST_BINARY, {"1999", "1999", "--time-step", bad});
    EXPECT_EQ(e.exitCode, 2) << bad;
  }
}

// --- umbrax-path: the central line against the F7 table ----------------------------------

TEST(UmbraxPath, CsvIsTheCentralLineTableAtFiveMinutes) {
  const RunResult r = runPath({"1999-08-11", "--interval", "300", "--format", "csv"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto csv = lines(r.out);
  ASSERT_GE(csv.size(), 2u);
  EXPECT_EQ(csv[0],
            "time_ut,longitude_east_deg,latitude_deg,type,area_pct,path_width_km,duration_s,"
            "north_limit_lat,north_limit_lon,south_limit_lat,south_limit_lon,ground_width_km");

  // The table rows of the F7 output: between the third and fourth rule.
  const auto lin = lines(sourceFile("reports/tests/golden/central_line_1999_5.LIN"));
  const std::string rule = " " + std::string(78, '-');
  std::vector<std::string> table;
  int rules = 0;
  for (const std::string& l : lin) {
    if (l == rule) {
      ++rules;
      continue;
    }
    if (rules == 3) table.push_back(l);
  }
  ASSERT_EQ(csv.size() - 1, table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::vector<std::string> f = splitCsv(csv[i + 1]);
    ASSERT_EQ(f.size(), 12u) << csv[i + 1];
    // The limits on either side of the central point, the band on the
    // ground no narrower than across the axis.
    const double lat = std::atof(f[2].c_str());
    EXPECT_GT(std::atof(f[7].c_str()), lat) << csv[i + 1];
    EXPECT_LT(std::atof(f[9].c_str()), lat) << csv[i + 1];
    EXPECT_GT(std::atof(f[11].c_str()), 0.97 * std::atof(f[5].c_str())) << csv[i + 1];
    const std::string& row = table[i];
    expectSameAsShown(shown(row), isoSeconds(f[0]), std::atof(f[1].c_str()),
                      std::atof(f[2].c_str()), row);
    EXPECT_EQ(row.substr(45, 13), f[3] == "5" ? "total-zentral" : "ringf-zentral") << row;
    EXPECT_LE(std::fabs(std::atof(f[4].c_str()) - std::atof(row.substr(60, 4).c_str())), 0.51)
        << row;
    EXPECT_LE(std::fabs(std::atof(f[5].c_str()) - std::atof(row.substr(67, 3).c_str())), 0.51)
        << row;
    const double d = std::atof(f[6].c_str());
    const int shownDuration =
        std::atoi(row.substr(73, 2).c_str()) * 60 + std::atoi(row.substr(76, 2).c_str());
    EXPECT_LE(std::fabs(d - shownDuration), 0.51) << row;
  }
}

// --- GeoJSON and KML ----------------------------------------------------------------------

// The GeoJSON of an eclipse, written to a file in a scratch directory.
struct Written {
  std::unique_ptr<ScratchDir> dir;  // removed with the file when done
  std::string path;
  RunResult run;
};

Written writePath(const std::vector<std::string>& args, const std::string& name) {
  Written w;
  w.dir = std::make_unique<ScratchDir>();
  w.path = w.dir->file(name);
  std::vector<std::string> a = args;
  a.insert(a.end(), {"--output", w.path});
  w.run = runPath(a);
  return w;
}

std::vector<json> featuresNamed(const json& collection, const std::string& name) {
  std::vector<json> out;
  for (const json& f : collection["features"])
    if (f["properties"]["feature"] == name) out.push_back(f);
  return out;
}

// Number of features GDAL reads from a file.
int gdalFeatureCount(const std::string& path) {
  const RunResult r = runTool("ogrinfo", {"-ro", "-al", "-so", path});
  const std::size_t at = r.out.find("Feature Count: ");
  if (r.exitCode != 0 || at == std::string::npos) return -1;
  return std::atoi(r.out.c_str() + at + 15);
}

TEST(UmbraxPath, GeoJsonOf11August1999InGdal) {
  const Written w = writePath({"1999-08-11"}, "1999.geojson");
  ASSERT_EQ(w.run.exitCode, 0) << w.run.err;
  const json g = json::parse(readFile(w.path));
  EXPECT_EQ(g["type"], "FeatureCollection");
  const auto central = featuresNamed(g, "central_line");
  const auto greatest = featuresNamed(g, "greatest_eclipse");
  const auto outlines = featuresNamed(g, "penumbra_outline");
  ASSERT_EQ(central.size(), 1u);
  ASSERT_EQ(greatest.size(), 1u);
  // 08:26 to 13:40 UT every 10 minutes: 08:30 to 13:40.
  EXPECT_EQ(outlines.size(), 32u);
  EXPECT_EQ(gdalFeatureCount(w.path), static_cast<int>(g["features"].size()));

  // From the Atlantic off Nova Scotia to the Bay of Bengal.
  const json& line = central[0]["geometry"];
  ASSERT_EQ(line["type"], "LineString");
  const json& first = line["coordinates"].front();
  const json& last = line["coordinates"].back();
  EXPECT_GT(first[0].get<double>(), -70);
  EXPECT_LT(first[0].get<double>(), -40);
  EXPECT_GT(first[1].get<double>(), 35);
  EXPECT_LT(first[1].get<double>(), 50);
  EXPECT_GT(last[0].get<double>(), 80);
  EXPECT_LT(last[0].get<double>(), 92);
  EXPECT_GT(last[1].get<double>(), 12);
  EXPECT_LT(last[1].get<double>(), 22);
  const json& props = central[0]["properties"];
  EXPECT_EQ(props["times_ut"].size(), line["coordinates"].size());
  EXPECT_EQ(props["path_widths_km"].size(), line["coordinates"].size());
  EXPECT_EQ(props["type_word"], "total-central");

  const json& point = greatest[0]["geometry"]["coordinates"];
  EXPECT_NEAR(point[0].get<double>(), 24.34, 0.01);
  EXPECT_NEAR(point[1].get<double>(), 45.07, 0.01);

  // Every outline is a polygon of closed rings (more than one where it is
  // cut at ±180°).
  for (const json& o : outlines) {
    const std::string type = o["geometry"]["type"];
    ASSERT_TRUE(type == "Polygon" || type == "MultiPolygon") << type;
    const json polygons = type == "Polygon" ? json::array({o["geometry"]["coordinates"]})
                                            : o["geometry"]["coordinates"];
    for (const json& polygon : polygons) {
      const json& c = polygon[0];
      EXPECT_EQ(c.front(), c.back()) << o["properties"]["time_ut"];
    }
  }
}

TEST(UmbraxPath, KmlParsesAsXmlWithTheSameFeatures) {
  const Written g = writePath({"1999-08-11"}, "1999.geojson");
  const Written k = writePath({"1999-08-11", "--format", "kml"}, "1999.kml");
  ASSERT_EQ(k.run.exitCode, 0) << k.run.err;
  const json collection = json::parse(readFile(g.path));
  const RunResult parsed = runTool(
      "python3",
      {"-c",
       "import sys, xml.etree.ElementTree as E\n"
       "ns = '{http://www.opengis.net/kml/2.2}'\n"
       "r = E.parse(sys.argv[1]).getroot()\n"
       "for p in r.iter(ns + 'Placemark'):\n"
       "    print(p.find(ns + 'name').text, len(list(p.iter(ns + 'LineString'))),\n"
       "          p.find(ns + 'TimeStamp') is not None or p.find(ns + 'TimeSpan') is not None)\n",
       k.path});
  ASSERT_EQ(parsed.exitCode, 0) << parsed.err;
  const auto placemarks = lines(parsed.out);
  ASSERT_EQ(placemarks.size(), collection["features"].size());
  for (std::size_t i = 0; i < placemarks.size(); ++i) {
    const json& f = collection["features"][i];
    const json& geometry = f["geometry"];
    const std::size_t strings = geometry["type"] == "LineString" ? 1
                                : geometry["type"] == "MultiLineString"
                                    ? geometry["coordinates"].size()
                                    : 0;
    EXPECT_EQ(placemarks[i], f["properties"]["feature"].get<std::string>() + " " +
                                 std::to_string(strings) + " True");
  }
  EXPECT_EQ(gdalFeatureCount(k.path), static_cast<int>(collection["features"].size()));
}

// A reader that has gone ends the tool quietly by SIGPIPE, as it ends any
// command-line tool, not with "cannot write the output: Broken pipe".
TEST(UmbraxPath, ClosedPipeEndsQuietly) {
  for (const char* format : {"geojson", "png"}) {
    ProcessOptions options;
    options.closedPipe = true;
    const RunResult r =
        runProcess(UMBRAX_PATH_BINARY, inEnglish({"2024-04-08", "--format", format}), options);
    EXPECT_EQ(r.signal, SIGPIPE) << format;
    EXPECT_EQ(r.err, "") << format;
  }
}

// The KML document's name speaks the language of the texts.
TEST(UmbraxPath, KmlDocumentNameInTheLanguage) {
  const RunResult de = runPath({"1999-08-11", "--format", "kml"});
  const RunResult en = runPath(inEnglish({"1999-08-11", "--format", "kml"}));
  ASSERT_EQ(de.exitCode, 0) << de.err;
  EXPECT_NE(de.out.find("<Document>\n<name>Sonnenfinsternis 1999-08-11 (total-zentral)</name>"),
            std::string::npos);
  EXPECT_NE(en.out.find("<Document>\n<name>Solar eclipse 1999-08-11 (central total)</name>"),
            std::string::npos);
  const RunResult lunar = runPath({"2022-05-16", "--format", "kml"});
  EXPECT_NE(lunar.out.find("<name>Mondfinsternis 2022-05-16 (total)</name>"), std::string::npos);
}

// The band in KML: a Polygon in a style filled half-transparent in the
// central line's colour (black for a total eclipse), the outlines Polygons
// drawn only.
TEST(UmbraxPath, KmlBandIsAHalfTransparentFilledPolygon) {
  const Written k = writePath({"2024-04-08", "--format", "kml", "--outline-every", "60"}, "b.kml");
  ASSERT_EQ(k.run.exitCode, 0) << k.run.err;
  const RunResult parsed = runTool(
      "python3", {"-c",
                  "import sys, xml.etree.ElementTree as E\n"
                  "ns = '{http://www.opengis.net/kml/2.2}'\n"
                  "r = E.parse(sys.argv[1]).getroot()\n"
                  "fill = {s.get('id'): (s.find(ns + 'PolyStyle/' + ns + 'color').text,\n"
                  "        s.find(ns + 'PolyStyle/' + ns + 'fill').text)\n"
                  "        for s in r.iter(ns + 'Style') if s.find(ns + 'PolyStyle') is not None}\n"
                  "for p in r.iter(ns + 'Placemark'):\n"
                  "    n = p.find(ns + 'name').text\n"
                  "    if n in ('umbra_path', 'penumbra_outline'):\n"
                  "        style = p.find(ns + 'styleUrl').text[1:]\n"
                  "        print(n, len(list(p.iter(ns + 'Polygon'))) > 0, *fill[style])\n",
                  k.path});
  ASSERT_EQ(parsed.exitCode, 0) << parsed.err;
  const auto out = lines(parsed.out);
  ASSERT_GE(out.size(), 2u);
  EXPECT_EQ(out[0], "umbra_path True 80000000 1");
  for (std::size_t i = 1; i < out.size(); ++i)
    EXPECT_EQ(out[i], "penumbra_outline True 0055ffff 0");
}

// Whether a line crosses ±180° without being split: a step of more than
// 180° in longitude inside one piece.
bool hasUnsplitJump(const json& pieceCoordinates) {
  for (std::size_t i = 1; i < pieceCoordinates.size(); ++i) {
    if (std::fabs(pieceCoordinates[i][0].get<double>() - pieceCoordinates[i - 1][0].get<double>()) >
        180)
      return true;
  }
  return false;
}

TEST(UmbraxPath, ACentralLineOverTheDateLineIsSplit) {
  // The total eclipse of 22 July 2009 ends in the Pacific, across 180°.
  const Written w = writePath({"2009-07-22", "--outline-every", "0"}, "2009.geojson");
  ASSERT_EQ(w.run.exitCode, 0) << w.run.err;
  const json g = json::parse(readFile(w.path));
  const auto central = featuresNamed(g, "central_line");
  ASSERT_EQ(central.size(), 1u);
  const json& geometry = central[0]["geometry"];
  ASSERT_EQ(geometry["type"], "MultiLineString");
  ASSERT_EQ(geometry["coordinates"].size(), 2u);
  const json& a = geometry["coordinates"][0];
  const json& b = geometry["coordinates"][1];
  EXPECT_EQ(std::fabs(a.back()[0].get<double>()), 180);
  EXPECT_EQ(a.back()[0].get<double>(), -b.front()[0].get<double>());
  EXPECT_EQ(a.back()[1], b.front()[1]);
  EXPECT_FALSE(hasUnsplitJump(a));
  EXPECT_FALSE(hasUnsplitJump(b));
  EXPECT_TRUE(featuresNamed(g, "penumbra_outline").empty());
}

// The central line of the annular eclipse of 10 June 2021 crosses ±180°:
// the cut adds a point on either edge, and each of them gets its instant,
// type, widths and duration (interpolated between the rows it lies between).
TEST(UmbraxPath, EveryCoordinateOfALineCutAtTheDateLineHasItsValues) {
  const RunResult r = runPath({"2021-06-10", "--outline-every", "0"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json g = json::parse(r.out);
  const auto central = featuresNamed(g, "central_line");
  ASSERT_EQ(central.size(), 1u);
  const json& geometry = central[0]["geometry"];
  ASSERT_EQ(geometry["type"], "MultiLineString");
  std::vector<json> coordinates;
  for (const json& piece : geometry["coordinates"])
    for (const json& c : piece) coordinates.push_back(c);
  const json& props = central[0]["properties"];
  for (const char* array :
       {"times_ut", "types", "path_widths_km", "ground_widths_km", "durations_s"}) {
    EXPECT_EQ(props[array].size(), coordinates.size()) << array;
  }
  // The seam points: on ±180°, their instants between their neighbours'.
  const json& times = props["times_ut"];
  for (std::size_t i = 1; i + 1 < coordinates.size(); ++i) {
    if (std::fabs(coordinates[i][0].get<double>()) != 180) continue;
    EXPECT_LE(times[i - 1].get<std::string>(), times[i].get<std::string>()) << i;
    EXPECT_LE(times[i].get<std::string>(), times[i + 1].get<std::string>()) << i;
  }
}

// The lines and polygons in GEOS (shapely): every geometry valid, the
// central line and greatest eclipse inside the band, the limits on the
// Earth's two sides of it, the arrays in step with the coordinates.
struct GeometryCase {
  const char* name;
  const char* date;
  bool band;
};

void PrintTo(const GeometryCase& c, std::ostream* os) {
  *os << c.name;
}

class UmbraxPathGeometry : public ::testing::TestWithParam<GeometryCase> {};

constexpr const char* GEOS_CHECK =
    "import json, sys\n"
    "from shapely.geometry import shape\n"
    "from shapely.validation import explain_validity\n"
    "g = json.load(open(sys.argv[1]))\n"
    "named = {}\n"
    "for f in g['features']:\n"
    "    n = f['properties']['feature']\n"
    "    s = shape(f['geometry'])\n"
    "    named.setdefault(n, []).append(s)\n"
    "    if not s.is_valid: print('invalid', n, explain_validity(s))\n"
    "    if s.is_empty: print('empty', n)\n"
    "    if n == 'central_line':\n"
    "        count = sum(len(l.coords) for l in getattr(s, 'geoms', [s]))\n"
    "        for k in ('times_ut', 'types', 'path_widths_km', 'ground_widths_km', 'durations_s'):\n"
    "            if len(f['properties'][k]) != count: print('out of step', k)\n"
    "band = named.get('umbra_path', [None])[0]\n"
    "print('band', band is not None)\n"
    "if band is not None:\n"
    "    if not band.contains(named['greatest_eclipse'][0]): print('greatest outside')\n"
    "    if not band.buffer(1e-9).contains(named['central_line'][0]): print('central outside')\n"
    "    for side in ('umbra_north_limit', 'umbra_south_limit'):\n"
    "        if band.buffer(1e-9).intersection(named[side][0]).length < 0.99 * "
    "named[side][0].length:\n"
    "            print(side, 'leaves the band')\n";

TEST_P(UmbraxPathGeometry, ValidInGeosWithTheCentralLineInsideTheBand) {
  const GeometryCase& c = GetParam();
  const Written w = writePath({c.date, "--outline-every", "30"}, "path.geojson");
  ASSERT_EQ(w.run.exitCode, 0) << w.run.err;
  const RunResult check = runTool("/usr/bin/python3", {"-c", GEOS_CHECK, w.path});
  ASSERT_EQ(check.exitCode, 0) << check.err;
  EXPECT_EQ(check.out, std::string("band ") + (c.band ? "True" : "False") + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Eclipses, UmbraxPathGeometry,
    ::testing::Values(GeometryCase{"total_over_the_date_line_2009", "2009-07-22", true},
                      GeometryCase{"total_antarctic_low_sun_2021", "2021-12-04", true},
                      GeometryCase{"total_2024", "2024-04-08", true},
                      GeometryCase{"annular_2023", "2023-10-14", true},
                      GeometryCase{"hybrid_2013", "2013-11-03", true},
                      GeometryCase{"non_central_annular_2014", "2014-04-29", false},
                      GeometryCase{"before_1000", "646-04-21", true},
                      GeometryCase{"after_2500", "2649-08-30", true}));

// --format png: the map with its scale and the two legend lines, enlarged
// by --scale; the picture of 8 April 2024 (outlines every 30 minutes, the
// picture's default) at the default
// scale is docs/umbrax-path-2024-04-08.png (rewritten with
// UMBRAX_UPDATE_GOLDEN=1).
TEST(UmbraxPath, PictureOnTheProgramsMap) {
  // PNG width and height: big-endian at bytes 16 and 20.
  auto size = [](const std::string& png, std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) |
           (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  const RunResult one = runPath({"2024-04-08", "--format", "png", "--scale", "1"});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  ASSERT_GT(one.out.size(), 24u);
  EXPECT_EQ(one.out.substr(1, 3), "PNG");
  EXPECT_EQ(size(one.out, 16), 543u);
  EXPECT_EQ(size(one.out, 20), 296u);
  const RunResult three = runPath({"2024-04-08", "--format", "png", "--scale", "3"});
  ASSERT_EQ(three.exitCode, 0) << three.err;
  EXPECT_EQ(size(three.out, 16), 3 * 543u);
  EXPECT_EQ(size(three.out, 20), 3 * 296u);
  for (const char* bad : {"0", "5", "two"}) {
    const RunResult e = runPath(inEnglish({"2024-04-08", "--format", "png", "--scale", bad}));
    EXPECT_EQ(e.exitCode, 2) << bad;
    EXPECT_NE(e.err.find("--scale"), std::string::npos) << e.err;
  }
  // The picture for the README, with the English legend.
  const RunResult docs = runPath(inEnglish({"2024-04-08", "--format", "png"}));
  ASSERT_EQ(docs.exitCode, 0) << docs.err;
  EXPECT_TRUE(matchesGoldenBytes(
      docs.out, std::string(UMBRAX_SOURCE_DIR) + "/docs/umbrax-path-2024-04-08.png"));
}

// A picture of --format png as palette colours; empty when unreadable.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> colours;
  uint8_t at(int x, int y) const {
    return colours[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)];
  }
};

Picture decodePicture(const std::string& png) {
  Picture p;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return p;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return p;
  p.width = static_cast<int>(image.width);
  p.height = static_cast<int>(image.height);
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    const uint32_t c =
        (uint32_t{rgb[i]} << 16) | (uint32_t{rgb[i + 1]} << 8) | uint32_t{rgb[i + 2]};
    uint8_t index = 255;
    for (uint8_t k = 0; k < 16; ++k)
      if (PALETTE_RGB[k] == c) index = k;
    p.colours.push_back(index);
  }
  return p;
}

// The picture at scale 1 of 12 August 2026 (a wide band at high latitude,
// curves along the right edge): the band filled solid over the partial
// eclipse's lines, the central line white in it, every colour of a line
// named in the legend, and the grid's right-hand labels clear of the lines.
TEST(UmbraxPath, PictureShowsTheBandPlainlyAndNamesEveryColour) {
  const RunResult r = runPath(inEnglish({"2026-08-12", "--format", "png", "--scale", "1"}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Picture pic = decodePicture(r.out);
  ASSERT_EQ(pic.width, 543);
  ASSERT_EQ(pic.height, 296);
  const RunResult csv = runPath({"2026-08-12", "--format", "csv"});
  ASSERT_EQ(csv.exitCode, 0) << csv.err;

  Program prog;
  initProgram(prog);
  LAYOUT_MAP_VIEW(prog);
  prog.map.mode = Map;
  // Map pixels of the picture, which begins at the map's frame.
  auto pixel = [&](double eastLongitude, double latitude) {
    return std::pair<int, int>{prog.map.left - MAP_FRAME_X + MAP_X(prog, -eastLongitude),
                               prog.map.top - MAP_FRAME_Y + MAP_Y(prog, latitude)};
  };
  // Rows of the central line table: time, lon, lat, type, area, width,
  // duration, north lat, north lon, south lat, south lon, ground width.
  int central = 0, inside = 0;
  for (const std::string& row : lines(csv.out)) {
    std::vector<std::string> f;
    std::stringstream in(row);
    for (std::string v; std::getline(in, v, ',');) f.push_back(v);
    if (f.size() < 11 || f[1].empty() || f[7].empty() || f[9].empty() || f[0] == "time_ut")
      continue;
    const double lon = std::stod(f[1]), lat = std::stod(f[2]);
    const auto [x, y] = pixel(lon, lat);
    const auto [nx, ny] = pixel(std::stod(f[8]), std::stod(f[7]));
    const auto [sx, sy] = pixel(std::stod(f[10]), std::stod(f[9]));
    // Away from the mark of greatest eclipse (light magenta).
    if (pic.at(x, y) == LIGHTMAGENTA) continue;
    EXPECT_EQ(pic.at(x, y), WHITE) << f[0];
    ++central;
    // Halfway to each limit, where that is a pixel of its own: the band.
    for (const auto& [lx, ly] : {std::pair{nx, ny}, std::pair{sx, sy}}) {
      const int mx = (x + lx) / 2, my = (y + ly) / 2;
      if ((mx == x && my == y) || (mx == lx && my == ly) || pic.at(mx, my) == LIGHTMAGENTA ||
          pic.at(mx, my) == WHITE)
        continue;
      EXPECT_EQ(pic.at(mx, my), BLACK) << f[0] << " at " << mx << "," << my;
      ++inside;
    }
  }
  EXPECT_GT(central, 50);
  EXPECT_GT(inside, 20);

  // Every colour of a line on the map stands in the legend (the rows below
  // the map), besides the map's own colours.
  const int mapBottom = prog.map.bottom - MAP_FRAME_Y;
  std::set<uint8_t> onMap, inLegend;
  for (int y = 0; y < pic.height; ++y)
    for (int x = 0; x < pic.width; ++x) (y <= mapBottom ? onMap : inLegend).insert(pic.at(x, y));
  for (uint8_t c : {BLUE, LIGHTGRAY, DARKGRAY, BLACK, YELLOW, WHITE}) onMap.erase(c);
  EXPECT_FALSE(onMap.empty());
  for (uint8_t c : onMap) EXPECT_TRUE(inLegend.count(c)) << "colour " << int{c};
  for (uint8_t c : {WHITE, LIGHTCYAN, LIGHTGREEN, YELLOW, LIGHTMAGENTA, BLACK})
    EXPECT_TRUE(inLegend.count(c)) << "colour " << int{c};

  // The label "60" at the right edge, where the curves run past: only the
  // map's and the label's colours.
  const auto [ex, ey] = pixel(180, 60);
  for (int y = ey - 4; y < ey + 4; ++y)
    for (int x = ex - 23; x < ex; ++x) {
      const uint8_t c = pic.at(x, y);
      EXPECT_TRUE(c == YELLOW || c == BLUE || c == LIGHTGRAY || c == DARKGRAY || c == BLACK)
          << "colour " << int{c} << " at " << x << "," << y;
    }
}

struct KindCase {
  const char* name;
  const char* date;
  const char* kind;
  const char* typeWord;
  bool centralLine;
  std::size_t contactCurves;
};

class UmbraxPathKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(UmbraxPathKinds, FeaturesOfTheEclipse) {
  const KindCase& c = GetParam();
  const Written w = writePath({c.date, "--kind", c.kind}, "path.geojson");
  ASSERT_EQ(w.run.exitCode, 0) << w.run.err;
  const json g = json::parse(readFile(w.path));
  EXPECT_EQ(featuresNamed(g, "greatest_eclipse").at(0)["properties"]["type_word"], c.typeWord);
  const bool solar = std::string(c.kind) == "solar";
  EXPECT_EQ(featuresNamed(g, "central_line").size(), c.centralLine ? 1u : 0u);
  EXPECT_EQ(featuresNamed(g, "penumbra_outline").empty(), !solar);
  EXPECT_EQ(featuresNamed(g, "sub_lunar_track").size(), solar ? 0u : 1u);
  EXPECT_EQ(featuresNamed(g, "contact_curve").size(), c.contactCurves);
  EXPECT_EQ(gdalFeatureCount(w.path), static_cast<int>(g["features"].size()));
}

INSTANTIATE_TEST_SUITE_P(
    Eclipses, UmbraxPathKinds,
    ::testing::Values(KindCase{"partial_solar", "2000-07-31", "solar", "partial", false, 0},
                      KindCase{"non_central_annular", "2014-04-29", "solar", "annular", false, 0},
                      // A hybrid in the catalogues that this program classes as
                      // central total; found by the date of its CSV row.
                      KindCase{"catalogue_hybrid_by_its_csv_date", "-1885-04-02", "solar",
                               "total-central", true, 0},
                      KindCase{"total_lunar", "2000-01-21", "lunar", "total", false, 4},
                      KindCase{"partial_lunar", "1999-07-28", "lunar", "partial", false, 2}),
    [](const ::testing::TestParamInfo<KindCase>& i) { return std::string(i.param.name); });

// --- Bad input and failed output ----------------------------------------------------------

struct BadCase {
  const char* name;
  std::vector<std::string> args;
  int exitCode;
  const char* message;  // part of the first line on standard error
};

class UmbraxPathRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(UmbraxPathRefuses, WithAMessageAndTheExitCode) {
  const BadCase& c = GetParam();
  const RunResult r = runPath(inEnglish(c.args));
  EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
  EXPECT_TRUE(r.out.empty());
  EXPECT_NE(lines(r.err).at(0).find(c.message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, UmbraxPathRefuses,
    ::testing::Values(
        BadCase{"february_30", {"1999-02-30"}, 2, "no such day in the calendar: \"1999-02-30\""},
        BadCase{"after_the_range", {"10001-01-01"}, 2, "outside -4713..10000"},
        BadCase{"year_zero", {"0000-06-01"}, 2, "there is no year 0"},
        BadCase{"not_a_date", {"abc"}, 2, "not a date: \"abc\""},
        BadCase{"dropped_by_the_calendar_reform", {"1582-10-10"}, 2, "no such day"},
        BadCase{"no_date", {}, 2, "one DATE is needed"},
        BadCase{"interval_too_long", {"1999-08-11", "--interval", "3601"}, 2, "--interval"},
        BadCase{"unknown_format", {"1999-08-11", "--format", "shp"}, 2, "--format"},
        BadCase{"delta_t_beyond_the_limit",
                {"1999-08-11", "--delta-t", "1e19"},
                2,
                "Delta-T \"1e19\" is beyond +-1000000 s"},
        BadCase{"delta_t_too_large_for_a_number",
                {"1999-08-11", "--delta-t", "-1e400#"},
                2,
                "is beyond +-1000000 s"},
        BadCase{"no_eclipse",
                {"1999-08-12"},
                1,
                "no eclipse on 1999-08-12; nearest before: 1999-08-11 11:03 UT, solar, "
                "central total; nearest after: 2000-01-21 04:43 UT, lunar, total"},
        BadCase{"no_lunar_eclipse_that_day",
                {"1999-08-11", "--kind", "lunar"},
                1,
                "no lunar eclipse on 1999-08-11; nearest before: 1999-07-28"}),
    [](const ::testing::TestParamInfo<BadCase>& i) { return std::string(i.param.name); });

TEST(UmbraxPath, UnwritableOutputLeavesNoFile) {
  const ScratchDir readOnly;
  const std::string dir = readOnly.path().string();
  ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
  const std::string target = dir + "/path.geojson";
  const RunResult r = runPath(inEnglish({"1999-08-11", "--output", target}));
  if (geteuid() != 0) {
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot write " + target), std::string::npos) << r.err;
    EXPECT_TRUE(std::filesystem::is_empty(dir));
  }
  chmod(dir.c_str(), 0755);

  // A directory in the way, and a directory that does not exist: the same,
  // whoever runs the test.
  const ScratchDir scratchDir;
  const std::string scratch = scratchDir.path().string();
  std::filesystem::create_directory(scratch + "/taken");
  for (const std::string& out : {scratch + "/taken", scratch + "/missing/path.kml"}) {
    const RunResult e = runPath(inEnglish({"1999-08-11", "--format", "kml", "--output", out}));
    EXPECT_EQ(e.exitCode, 1) << out;
    EXPECT_NE(e.err.find("cannot write"), std::string::npos) << e.err;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch),
                          std::filesystem::directory_iterator()),
            1);  // only "taken", empty
  EXPECT_TRUE(std::filesystem::is_empty(scratch + "/taken"));
}

TEST(UmbraxPath, FullStandardOutputIsAWriteError) {
  const RunResult r = runTool(UMBRAX_PATH_BINARY, inEnglish({"1999-08-11"}), "", "/dev/full");
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find("cannot write the output"), std::string::npos) << r.err;
}

// --- The picture for the README --------------------------------------------------------------

// Draws the GeoJSON of 11 August 1999 (outlines every 30 minutes) over the
// program's own world map: the outlines in yellow, the central line in black
// two pixels wide, greatest eclipse as the
// course marks it. The picture is docs/umbrax-path-1999-08-11.png (rewritten
// with UMBRAX_UPDATE_GOLDEN=1).
TEST(UmbraxPathPicture, GeoJsonOverTheProgramsMap) {
  const RunResult r = runPath({"1999-08-11", "--outline-every", "30"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json g = json::parse(r.out);

  HeadlessBackend backend;
  Platform platform;
  initPlatform(platform, &backend);
  ASSERT_TRUE(openGraphics(platform));
  Program prog;
  initProgram(prog);
  prog.platform = &platform;
  LAYOUT_MAP_VIEW(prog);
  prog.map.mode = Map;
  DRAW_WORLD_MAP(prog, WORLD_MAP_GRID_STEP, WHITE, BLUE, DARKGRAY, LIGHTGRAY, BLACK, YELLOW);
  Surface& s = platform.surface;

  ENTER_MAP_VIEWPORT(prog);
  // dy: 1 draws the line again one pixel lower, for a wide line.
  auto drawPiece = [&](const json& coordinates, uint8_t colour, int dy) {
    gfxSetColour(s, colour);
    for (std::size_t i = 0; i < coordinates.size(); ++i) {
      const int x = MAP_X(prog, -coordinates[i][0].get<double>());
      const int y = MAP_Y(prog, coordinates[i][1].get<double>()) + dy;
      if (i == 0) {
        gfxMoveTo(s, x, y);
      } else {
        gfxLineTo(s, x, y);
      }
    }
  };
  auto drawFeature = [&](const json& f, uint8_t colour, bool wide) {
    const json& geometry = f["geometry"];
    for (int dy = 0; dy <= (wide ? 1 : 0); ++dy) {
      if (geometry["type"] == "LineString") drawPiece(geometry["coordinates"], colour, dy);
      if (geometry["type"] == "MultiLineString")
        for (const json& piece : geometry["coordinates"]) drawPiece(piece, colour, dy);
      if (geometry["type"] == "Polygon") drawPiece(geometry["coordinates"][0], colour, dy);
      if (geometry["type"] == "MultiPolygon")
        for (const json& polygon : geometry["coordinates"]) drawPiece(polygon[0], colour, dy);
    }
  };
  for (const json& f : featuresNamed(g, "penumbra_outline")) drawFeature(f, YELLOW, false);
  for (const json& f : featuresNamed(g, "central_line")) drawFeature(f, BLACK, true);
  for (const json& f : featuresNamed(g, "greatest_eclipse")) {
    const json& c = f["geometry"]["coordinates"];
    const int x = MAP_X(prog, -c[0].get<double>()), y = MAP_Y(prog, c[1].get<double>());
    gfxSetColour(s, LIGHTMAGENTA);
    gfxLine(s, x + 10, y, x - 10, y);
    gfxLine(s, x, y + 10, x, y - 10);
    gfxCircle(s, x, y, 10);
  }
  LEAVE_MAP_VIEWPORT(prog);

  const GoldenCheck check =
      checkGolden(s, std::string(UMBRAX_SOURCE_DIR) + "/docs/umbrax-path-1999-08-11.png");
  EXPECT_TRUE(check.matches) << check.message;
  releasePlatform(platform);
}

}  // namespace
}  // namespace umbrax

namespace umbrax {
namespace {

// Both tools read their command lines by the same rules: the usage for
// --help (also with a value) and -h wherever they stand, the first fault
// on the line reported in one line with a hint to --help (not the whole
// usage), "--" ending the options.
TEST(CommandLine, BothToolsReadItByTheSameRules) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* firstLine;  // of standard output when 0, else of standard error
  };
  const std::vector<Case> cases = {
      {{"--help"}, 0, "usage: "},
      {{"-h"}, 0, "usage: "},
      {{"--help=yes"}, 0, "usage: "},
      {{"--kind", "lunar", "-h"}, 0, "usage: "},
      {{"--bogus", "--help"}, 2, ": unknown option --bogus"},
      {{"-x"}, 2, ": unknown option -x"},
      {{"--kind"}, 2, ": option --kind needs a value"},
      {{"--kind=comet", "--help"}, 2, ": unknown value \"comet\" for --kind"},
      {{"--", "--help"}, 2, ": "},
  };
  for (const char* binary : {UMBRAX_LIST_BINARY, UMBRAX_PATH_BINARY}) {
    const std::string tool = std::filesystem::path(binary).filename().string();
    for (const Case& c : cases) {
      std::string shown = tool;
      for (const std::string& a : c.args) shown += " " + a;
      const RunResult r = runTool(binary, inEnglish(c.args));
      EXPECT_EQ(r.exitCode, c.exitCode) << shown;
      if (c.exitCode == 0) {
        EXPECT_EQ(r.out.rfind(std::string("usage: ") + tool, 0), 0u) << shown;
        EXPECT_EQ(r.err, "") << shown;
      } else {
        EXPECT_EQ(r.out, "") << shown;
        EXPECT_EQ(r.err.rfind(tool + c.firstLine, 0), 0u) << shown << "\n" << r.err;
        const std::size_t end = r.err.find('\n');
        EXPECT_EQ(r.err.substr(end + 1), "Try '" + tool + " --help' for the options.\n") << shown;
      }
    }
  }
}

}  // namespace
}  // namespace umbrax
