// The limits of the umbra and the band on the ground against NASA's lines
// computed from the Besselian elements of the Five Millennium Canon
// (shared/refdata/limits: "Eclipse Predictions by Fred Espenak, NASA's
// GSFC"), and the shape of the lines the map of an eclipse shows.
#include "eclipse/path_limits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "eclipse/dateline.h"
#include "eclipse/tests/engine_support.h"

namespace umbrax {
namespace {

using testing::freshEngine;
using testing::searchToSyzygy;

constexpr double PI = 3.14159265358979323846;
constexpr double REF_A_KM = 6378.137;
constexpr double REF_FLATTENING = 1 / 298.257;

struct Xyz {
  double x = 0, y = 0, z = 0;
};

// Geodetic latitude and east longitude (degrees) on the reference ellipsoid, km.
Xyz onEllipsoid(double lat, double lonEast) {
  const double e2 = REF_FLATTENING * (2 - REF_FLATTENING);
  const double p = lat * PI / 180, l = lonEast * PI / 180;
  const double n = REF_A_KM / std::sqrt(1 - e2 * std::sin(p) * std::sin(p));
  return {n * std::cos(p) * std::cos(l), n * std::cos(p) * std::sin(l), n * (1 - e2) * std::sin(p)};
}

double distance(const Xyz& a, const Xyz& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                   (a.z - b.z) * (a.z - b.z));
}

// Distance from p to the segment ab (chords; the segments are 10 s apart).
double toSegment(const Xyz& p, const Xyz& a, const Xyz& b) {
  const Xyz ab{b.x - a.x, b.y - a.y, b.z - a.z}, ap{p.x - a.x, p.y - a.y, p.z - a.z};
  const double len2 = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
  double f = len2 > 0 ? (ap.x * ab.x + ap.y * ab.y + ap.z * ab.z) / len2 : 0;
  f = std::clamp(f, 0.0, 1.0);
  return distance(p, {a.x + f * ab.x, a.y + f * ab.y, a.z + f * ab.z});
}

// One reference line: its runs of rows with values.
struct RefLine {
  std::vector<std::vector<Xyz>> runs;
  std::vector<std::vector<double>> runTimes;  // Julian days UT
  double first = 1e300, last = -1e300;

  double distanceTo(const Xyz& p) const {
    double best = 1e300;
    for (const auto& run : runs)
      for (std::size_t i = 1; i < run.size(); ++i)
        best = std::min(best, toSegment(p, run[i - 1], run[i]));
    return best;
  }
  bool covers(double jd) const {
    for (const auto& t : runTimes)
      if (!t.empty() && jd >= t.front() && jd <= t.back()) return true;
    return false;
  }
};

struct Reference {
  RefLine central, north, south;
};

// Reads shared/refdata/limits/DATE.csv: central line and the limits for a
// Moon of 1738 km (the program's radius).
bool readReference(const std::string& date, Reference& ref) {
  std::ifstream in(std::string(UMBRAX_REFDATA_DIR) + "/limits/" + date + ".csv");
  if (!in) return false;
  std::string line;
  RefLine* lines[3] = {&ref.central, &ref.north, &ref.south};
  const int columns[3] = {1, 7, 9};
  bool open[3] = {false, false, false};
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line[0] == 'j') continue;
    std::vector<std::string> cells;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, ',')) cells.push_back(cell);
    cells.resize(11);
    const double jd = std::stod(cells[0]);
    for (int k = 0; k < 3; ++k) {
      const std::string& lat = cells[static_cast<std::size_t>(columns[k])];
      const std::string& lon = cells[static_cast<std::size_t>(columns[k] + 1)];
      if (lat.empty() || lon.empty()) {
        open[k] = false;
        continue;
      }
      if (!open[k]) {
        lines[k]->runs.emplace_back();
        lines[k]->runTimes.emplace_back();
        open[k] = true;
      }
      lines[k]->runs.back().push_back(onEllipsoid(std::stod(lat), std::stod(lon)));
      lines[k]->runTimes.back().push_back(jd);
    }
  }
  return true;
}

double julianDay(double t) {
  return t * DAYS_PER_CENTURY + 2451545.0;
}

struct Stats {
  std::size_t count = 0;
  double median = 0, p95 = 0;
};

Stats statsOf(std::vector<double> d) {
  Stats s;
  s.count = d.size();
  if (d.empty()) return s;
  std::sort(d.begin(), d.end());
  s.median = d[d.size() / 2];
  s.p95 = d[std::min(d.size() - 1, static_cast<std::size_t>(0.95 * static_cast<double>(d.size())))];
  return s;
}

// Distances of the vertices of the lines inside the reference line's span.
Stats against(const std::vector<TimedLine>& pieces, const RefLine& ref) {
  std::vector<double> d;
  for (const TimedLine& line : pieces)
    for (const TimedPoint& p : line) {
      if (!ref.covers(julianDay(p.time))) continue;
      d.push_back(ref.distanceTo(onEllipsoid(p.point.latitude, -p.point.longitude)));
    }
  return statsOf(d);
}

struct AccuracyCase {
  const char* date;
  int day, month, year;
};

void PrintTo(const AccuracyCase& c, std::ostream* os) {
  *os << c.date;
}

class LimitsAgainstNasa : public ::testing::TestWithParam<AccuracyCase> {};

TEST_P(LimitsAgainstNasa, WithinTwoKilometresMedianFourAtThe95thPercentile) {
  const AccuracyCase& c = GetParam();
  Reference ref;
  ASSERT_TRUE(readReference(c.date, ref))
      << "missing " << UMBRAX_REFDATA_DIR << "/limits/" << c.date << ".csv";
  Engine p = freshEngine();
  ASSERT_TRUE(searchToSyzygy(p, c.day, c.month, c.year));
  ASSERT_TRUE(p.search.accepted);
  const EclipseMapLines m = ECLIPSE_MAP_LINES(p, 60);

  TimedLine central;
  for (const CentralLineRow& r : CENTRAL_LINE(p, 60)) {
    TimedPoint t;
    t.time = r.time;
    t.point = {r.pointLongitude, r.pointLatitude};
    central.push_back(t);
  }
  const struct {
    const char* name;
    Stats stats;
  } lines[] = {{"central", against({central}, ref.central)},
               {"north", against(m.umbra.north, ref.north)},
               {"south", against(m.umbra.south, ref.south)}};
  for (const auto& l : lines) {
    SCOPED_TRACE(l.name);
    std::printf("%s %-7s vertices %3zu  median %.3f km  95%% %.3f km\n", c.date, l.name,
                l.stats.count, l.stats.median, l.stats.p95);
    EXPECT_GT(l.stats.count, 20u);
    EXPECT_LE(l.stats.median, 2.0);
    EXPECT_LE(l.stats.p95, 4.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Eclipses, LimitsAgainstNasa,
                         ::testing::Values(AccuracyCase{"2009-07-22", 22, 7, 2009},
                                           AccuracyCase{"2017-08-21", 21, 8, 2017},
                                           AccuracyCase{"2021-12-04", 4, 12, 2021},
                                           AccuracyCase{"2023-10-14", 14, 10, 2023}));

// Whether (lon, lat) lies inside one of the polygons (east longitudes).
bool insideAny(const std::vector<LonLatRing>& polygons, double lon, double lat) {
  for (const LonLatRing& r : polygons) {
    bool in = false;
    for (std::size_t i = 0, j = r.size() - 1; i < r.size(); j = i++) {
      if ((r[i].lat > lat) != (r[j].lat > lat) &&
          lon < (r[j].lon - r[i].lon) * (lat - r[i].lat) / (r[j].lat - r[i].lat) + r[i].lon)
        in = !in;
    }
    if (in) return true;
  }
  return false;
}

struct MapCase {
  const char* date;
  int day, month, year;
  // At greatest eclipse, km: the program's Moon of 1738 km makes the band of
  // a total eclipse a little wider than published maps (198 km for
  // 2024-04-08, 419 km for 2021-12-04 with its low Sun), of an annular one
  // a little narrower.
  double groundWidthKm;
  double beginLongitudeEast;  // of the central line's exact beginning (2024: 158.3° W)
};

void PrintTo(const MapCase& c, std::ostream* os) {
  *os << c.date;
}

class MapLines : public ::testing::TestWithParam<MapCase> {};

TEST_P(MapLines, BandHoldsTheCentralLineAndTheEndsAreExact) {
  const MapCase& c = GetParam();
  Engine p = freshEngine();
  ASSERT_TRUE(searchToSyzygy(p, c.day, c.month, c.year));
  ASSERT_TRUE(p.search.accepted);
  const EclipseMapLines m = ECLIPSE_MAP_LINES(p, 60);
  std::vector<CentralLineRow> rows;
  for (const CentralLineRow& r : CENTRAL_LINE(p, 60))
    if (isCentral(r.type)) rows.push_back(r);
  ASSERT_FALSE(rows.empty());
  ASSERT_TRUE(m.central.valid);

  // The exact ends: before the first row and after the last, the axis just
  // on the Earth there and off it a second beyond.
  const double second = 1 / SECONDS_PER_CENTURY;
  EXPECT_LT(m.central.begin.time, rows.front().time);
  EXPECT_GT(m.central.end.time, rows.back().time);
  EXPECT_GT(m.central.begin.time, rows.front().time - 60 * second);
  TimedPoint probe;
  EXPECT_FALSE(CENTRAL_POINT_AT(p, m.central.begin.time - second, probe));
  EXPECT_FALSE(CENTRAL_POINT_AT(p, m.central.end.time + second, probe));
  EXPECT_NEAR(-m.central.begin.point.longitude, c.beginLongitudeEast, 0.5);

  // The band holds every central point and the point of greatest eclipse.
  const std::vector<LonLatRing> band = SPLIT_RING_AT_DATE_LINE(m.pathRing);
  ASSERT_FALSE(band.empty());
  for (const CentralLineRow& r : rows)
    EXPECT_TRUE(insideAny(band, -r.pointLongitude, r.pointLatitude))
        << (r.time - rows.front().time) * MINUTES_PER_CENTURY << " " << -r.pointLongitude << " "
        << r.pointLatitude;
  EXPECT_TRUE(insideAny(band, -p.circ.maxLongitude, p.circ.maxLatitude));

  // The band on the ground is no narrower than the umbra across the axis.
  for (const CentralLineRow& r : rows) {
    const double w = GROUND_WIDTH_AT(p, m.umbra, r.time);
    if (w < 0) continue;
    EXPECT_GT(w, 0.97 * r.pathWidth) << r.time;
  }
  EXPECT_NEAR(GROUND_WIDTH_AT(p, m.umbra, p.circ.maxTime), c.groundWidthKm, 3);
}

INSTANTIATE_TEST_SUITE_P(Eclipses, MapLines,
                         ::testing::Values(MapCase{"2024-04-08", 8, 4, 2024, 200.1, -158.3},
                                           MapCase{"2021-12-04", 4, 12, 2021, 425.9, -51.2},
                                           MapCase{"2009-07-22", 22, 7, 2009, 260.5, 70.5},
                                           MapCase{"2013-11-03", 3, 11, 2013, 60.3, -71.3},
                                           MapCase{"2023-10-14", 14, 10, 2023, 184.3, -146.9}));

}  // namespace
}  // namespace umbrax
