// The penumbral lunar eclipses of an outside catalogue, 1900 to 2100: the
// search with penumbral eclipses asked for must list every one of them as a
// penumbral eclipse, with greatest eclipse and the penumbral magnitude
// close to the catalogue's, and must list no penumbral eclipse the
// catalogue does not have.
//
// Eclipse Predictions by Fred Espenak, NASA's GSFC: the catalogue of lunar
// eclipses in three centuries, LE1801-1900, LE1901-2000 and LE2001-2100
// (http://sunearth.gsfc.nasa.gov/eclipse/LEcat/, revised 2003, as archived
// in 2008), every row of type N (penumbral) from 1900 to 2100. The
// catalogue gives greatest eclipse in UT to the whole minute and the
// penumbral magnitude to three decimals. Its ephemerides are older than
// this program's: greatest eclipse agrees to a minute at the catalogue's precision (a
// minute plus the half minute of its rounding), the magnitude to 0.01.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "eclipse/search.h"
#include "eclipse/shadow.h"
#include "eclipse/tests/engine_support.h"

namespace umbrax {
namespace {

using testing::freshEngine;

constexpr double TIME_TOLERANCE_S = 90;
constexpr double MAGNITUDE_TOLERANCE = 0.01;
constexpr int FIRST_LISTED_YEAR = 1900, LAST_LISTED_YEAR = 2100;

struct PenumbralRow {
  int year, month, day;       // UT date
  const char* ut;             // greatest eclipse, hh:mm UT
  double penumbralMagnitude;  // fraction of the Moon's diameter
};

void PrintTo(const PenumbralRow& r, std::ostream* os) {
  *os << r.year << "-" << r.month << "-" << r.day << " " << r.ut;
}

// clang-format off
const PenumbralRow kCatalogue[] = {
    {1900, 12,  6, "10:26", 0.844},
    {1901,  5,  3, "18:31", 1.069},
    {1904,  3,  2, "03:02", 0.200},
    {1904,  3, 31, "12:32", 0.729},
    {1904,  9, 24, "17:35", 0.570},
    {1908,  1, 18, "13:21", 0.564},
    {1908,  6, 14, "14:06", 0.838},
    {1908,  7, 13, "21:34", 0.254},
    {1908, 12,  7, "21:55", 1.060},
    {1911,  5, 13, "05:56", 0.825},
    {1911, 11,  6, "15:36", 0.841},
    {1915,  1, 31, "04:57", 0.071},
    {1915,  3,  1, "18:19", 0.580},
    {1915,  7, 26, "12:24", 0.380},
    {1915,  8, 24, "21:27", 0.600},
    {1918, 12, 17, "19:06", 0.859},
    {1919,  5, 15, "01:14", 0.936},
    {1922,  3, 13, "11:28", 0.157},
    {1922,  4, 11, "20:32", 0.806},
    {1922, 10,  6, "00:43", 0.662},
    {1926,  1, 28, "21:20", 0.582},
    {1926,  6, 25, "21:25", 0.700},
    {1926,  7, 25, "05:00", 0.379},
    {1926, 12, 19, "06:20", 1.051},
    {1929,  5, 23, "12:37", 0.963},
    {1929, 11, 17, "00:03", 0.871},
    {1933,  2, 10, "13:17", 0.044},
    {1933,  3, 12, "02:33", 0.618},
    {1933,  8,  5, "19:46", 0.257},
    {1933,  9,  4, "04:52", 0.721},
    {1936, 12, 28, "03:49", 0.870},
    {1937,  5, 25, "07:51", 0.796},
    {1940,  3, 23, "19:48", 0.104},
    {1940,  4, 22, "04:26", 0.893},
    {1940, 10, 16, "08:01", 0.742},
    {1944,  2,  9, "05:15", 0.606},
    {1944,  7,  6, "04:40", 0.558},
    {1944,  8,  4, "12:26", 0.503},
    {1944, 12, 29, "14:49", 1.048},
    {1947, 11, 28, "08:34", 0.894},
    {1948, 10, 18, "02:35", 1.040},
    {1951,  2, 21, "21:29", 0.007},
    {1951,  3, 23, "10:37", 0.667},
    {1951,  8, 17, "03:14", 0.145},
    {1951,  9, 15, "12:27", 0.828},
    {1955,  1,  8, "12:33", 0.881},
    {1955,  6,  5, "14:23", 0.648},
    {1958,  4,  4, "04:00", 0.039},
    {1958, 10, 27, "15:27", 0.809},
    {1959,  9, 17, "01:03", 1.013},
    {1962,  2, 19, "13:03", 0.638},
    {1962,  7, 17, "11:54", 0.418},
    {1962,  8, 15, "19:57", 0.621},
    {1963,  1,  9, "23:19", 1.044},
    {1965, 12,  8, "17:10", 0.907},
    {1966,  5,  4, "21:12", 0.941},
    {1966, 10, 29, "10:12", 0.978},
    {1969,  4,  2, "18:32", 0.729},
    {1969,  8, 27, "10:48", 0.038},
    {1969,  9, 25, "20:10", 0.926},
    {1973,  1, 18, "21:17", 0.891},
    {1973,  6, 15, "20:50", 0.495},
    {1973,  7, 15, "11:39", 0.130},
    {1976, 11,  6, "23:01", 0.864},
    {1977,  9, 27, "08:29", 0.927},
    {1980,  3,  1, "20:45", 0.681},
    {1980,  7, 27, "19:08", 0.279},
    {1980,  8, 26, "03:31", 0.734},
    {1981,  1, 20, "07:50", 1.039},
    {1983, 12, 20, "01:49", 0.914},
    {1984,  5, 15, "04:40", 0.832},
    {1984,  6, 13, "14:26", 0.090},
    {1984, 11,  8, "17:55", 0.925},
    {1987,  4, 14, "02:19", 0.802},
    {1987, 10,  7, "04:02", 1.011},
    {1991,  1, 30, "05:59", 0.906},
    {1991,  6, 27, "03:15", 0.339},
    {1991,  7, 26, "18:08", 0.280},
    {1994, 11, 18, "06:44", 0.908},
    {1995, 10,  8, "16:04", 0.851},
    {1998,  3, 13, "04:20", 0.735},
    {1998,  8,  8, "02:25", 0.146},
    {1998,  9,  6, "11:10", 0.837},
    {1999,  1, 31, "16:18", 1.028},
    {2001, 12, 30, "10:29", 0.919},
    {2002,  5, 26, "12:03", 0.714},
    {2002,  6, 24, "21:27", 0.235},
    {2002, 11, 20, "01:47", 0.886},
    {2005,  4, 24, "09:55", 0.890},
    {2006,  3, 14, "23:48", 1.056},
    {2009,  2,  9, "14:38", 0.924},
    {2009,  7,  7, "09:39", 0.182},
    {2009,  8,  6, "00:39", 0.428},
    {2012, 11, 28, "14:33", 0.942},
    {2013,  5, 25, "04:10", 0.040},
    {2013, 10, 18, "23:50", 0.791},
    {2016,  3, 23, "11:47", 0.801},
    {2016,  8, 18, "09:42", 0.017},
    {2016,  9, 16, "18:54", 0.933},
    {2017,  2, 11, "00:44", 1.014},
    {2020,  1, 10, "19:10", 0.921},
    {2020,  6,  5, "19:25", 0.594},
    {2020,  7,  5, "04:30", 0.380},
    {2020, 11, 30, "09:43", 0.855},
    {2023,  5,  5, "17:23", 0.989},
    {2024,  3, 25, "07:13", 0.982},
    {2027,  2, 20, "23:13", 0.952},
    {2027,  7, 18, "16:03", 0.028},
    {2027,  8, 17, "07:14", 0.571},
    {2030, 12,  9, "22:27", 0.968},
    {2031,  5,  7, "03:51", 0.907},
    {2031,  6,  5, "11:44", 0.154},
    {2031, 10, 30, "07:45", 0.742},
    {2034,  4,  3, "19:05", 0.881},
    {2035,  2, 22, "09:05", 0.991},
    {2038,  1, 21, "03:48", 0.925},
    {2038,  6, 17, "02:43", 0.467},
    {2038,  7, 16, "11:34", 0.525},
    {2038, 12, 11, "17:43", 0.831},
    {2042,  4,  5, "14:28", 0.894},
    {2042, 10, 28, "19:33", 0.008},
    {2045,  3,  3, "07:42", 0.987},
    {2045,  8, 27, "13:53", 0.708},
    {2048, 12, 20, "06:26", 0.988},
    {2049,  5, 17, "11:25", 0.789},
    {2049,  6, 15, "19:12", 0.276},
    {2049, 11,  9, "15:50", 0.707},
    {2052,  4, 14, "02:16", 0.972},
    {2053,  3,  4, "17:20", 0.958},
    {2053,  8, 29, "08:04", 1.045},
    {2056,  2,  1, "12:24", 0.931},
    {2056,  6, 27, "10:01", 0.340},
    {2056,  7, 26, "18:41", 0.669},
    {2056, 12, 22, "01:47", 0.812},
    {2060,  4, 15, "21:35", 0.794},
    {2060, 10,  9, "18:51", 0.905},
    {2060, 11,  8, "04:02", 0.052},
    {2063,  9,  7, "20:39", 0.836},
    {2066, 12, 31, "14:28", 1.003},
    {2067,  5, 28, "18:54", 0.666},
    {2067,  6, 27, "02:39", 0.400},
    {2067, 11, 21, "00:02", 0.680},
    {2070,  4, 25, "09:19", 1.077},
    {2071,  3, 16, "01:29", 0.913},
    {2071,  9,  9, "15:03", 0.925},
    {2074,  2, 11, "20:53", 0.944},
    {2074,  7,  8, "17:19", 0.212},
    {2074,  8,  7, "01:53", 0.806},
    {2075,  1,  2, "09:52", 0.798},
    {2078,  4, 27, "04:33", 0.682},
    {2078, 10, 21, "03:05", 0.842},
    {2078, 11, 19, "12:37", 0.086},
    {2081,  9, 18, "03:32", 0.953},
    {2082,  8,  8, "14:44", 1.027},
    {2085,  1, 10, "22:29", 1.019},
    {2085,  6,  8, "02:15", 0.532},
    {2085,  7,  7, "10:02", 0.529},
    {2085, 12,  1, "08:22", 0.665},
    {2089,  3, 26, "09:31", 0.859},
    {2089,  9, 19, "22:08", 0.816},
    {2092,  2, 23, "05:18", 0.963},
    {2092,  7, 19, "00:39", 0.087},
    {2092,  8, 17, "09:11", 0.938},
    {2093,  1, 12, "17:57", 0.782},
    {2096,  5,  7, "11:21", 0.557},
    {2096,  6,  6, "02:40", 0.030},
    {2096, 10, 31, "11:27", 0.792},
    {2096, 11, 29, "21:19", 0.111},
    {2099,  9, 29, "10:33", 1.060},
    {2100,  2, 24, "15:02", 0.990},
    {2100,  8, 19, "21:41", 0.898},
};

// The catalogue's partial eclipses that reach so little into the umbra
// (umbral magnitude 0.001) that the search here finds the Moon just
// outside it: penumbral here.
const PenumbralRow kGrazingPartials[] = {
    {1900,  6, 13, "03:28", 1.026},
};
// clang-format on

double catalogueTime(const PenumbralRow& r) {
  return dateToCenturies(r.day, r.month, r.year,
                         testing::secondsOfDay(std::string(r.ut) + ":00") / 3600.0);
}

struct Listed {
  double time = 0;  // greatest eclipse, UT centuries
  EclipseType type = EclipseType::None;
  double penumbralMagnitude = 0;  // percent
};

// The lunar eclipses the search stops at from 1900 to 2100 with penumbral
// eclipses asked for, in time order; searched once for all the tests.
const std::vector<Listed>& listed() {
  static const std::vector<Listed> all = [] {
    std::vector<Listed> out;
    Engine p = freshEngine();
    p.filter.kind = EclipseKind::Lunar;
    p.filter.penumbral = true;
    SETUP_YEAR_SEARCH(p, FIRST_LISTED_YEAR);
    const double end = dateToCenturies(1, 1, LAST_LISTED_YEAR + 1, 0);
    for (int i = 0; i < 2000 && RUN_SEARCH(p, {}) == SearchOutcome::Candidate; ++i) {
      if (p.circ.maxTime >= end) break;
      out.push_back({p.circ.maxTime, p.circ.maxType, p.circ.greatest.penumbralMagnitude});
    }
    return out;
  }();
  return all;
}

// Takes an instant; returns the listed eclipse nearest to it, or null when
// none is within a day.
const Listed* nearestListed(double t) {
  const Listed* best = nullptr;
  for (const Listed& l : listed()) {
    if (best == nullptr || std::fabs(l.time - t) < std::fabs(best->time - t)) best = &l;
  }
  if (best != nullptr && std::fabs(best->time - t) * DAYS_PER_CENTURY > 1) return nullptr;
  return best;
}

class PenumbralCatalogue : public ::testing::TestWithParam<PenumbralRow> {};

TEST_P(PenumbralCatalogue, ListedAsPenumbralWithItsTimeAndMagnitude) {
  const PenumbralRow& r = GetParam();
  const Listed* l = nearestListed(catalogueTime(r));
  ASSERT_NE(l, nullptr) << "no lunar eclipse listed within a day of the catalogue's";
  EXPECT_EQ(l->type, EclipseType::Penumbral);
  const double apartSeconds = (l->time - catalogueTime(r)) * SECONDS_PER_CENTURY;
  EXPECT_LE(std::fabs(apartSeconds), TIME_TOLERANCE_S) << apartSeconds << " s";
  EXPECT_NEAR(l->penumbralMagnitude / 100, r.penumbralMagnitude, MAGNITUDE_TOLERANCE);
}

INSTANTIATE_TEST_SUITE_P(Rows, PenumbralCatalogue, ::testing::ValuesIn(kCatalogue));
INSTANTIATE_TEST_SUITE_P(Grazing, PenumbralCatalogue, ::testing::ValuesIn(kGrazingPartials));

TEST(PenumbralCatalogue, NoPenumbralEclipseBeyondTheCatalogue) {
  std::vector<double> catalogued;
  for (const PenumbralRow& r : kCatalogue) catalogued.push_back(catalogueTime(r));
  for (const PenumbralRow& r : kGrazingPartials) catalogued.push_back(catalogueTime(r));
  int penumbral = 0;
  for (const Listed& l : listed()) {
    if (l.type != EclipseType::Penumbral) continue;
    ++penumbral;
    bool found = false;
    for (double t : catalogued) found = found || std::fabs(l.time - t) * DAYS_PER_CENTURY <= 1;
    EXPECT_TRUE(found) << "penumbral eclipse at " << centuriesToMjd(l.time) << " (MJD UT)";
  }
  EXPECT_EQ(penumbral, static_cast<int>(catalogued.size()));
}

}  // namespace
}  // namespace umbrax
