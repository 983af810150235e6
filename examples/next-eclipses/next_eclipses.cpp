// next-eclipses LAT LON [FROM [N]]: the next N eclipses (default 5) seen
// from the place (degrees north and east) after the date FROM (YYYY-MM-DD,
// UT; default today), one line each with the local circumstances at
// greatest eclipse.
#include <umbrax/eclipses.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Julian day at 0h UT of a date: the Julian calendar before 15 October 1582,
// the Gregorian from then on.
double julianDay(int year, int month, int day) {
  if (month <= 2) {
    year -= 1;
    month += 12;
  }
  const bool gregorian = year * 10000 + month * 100 + day >= 15821015;
  const int a = static_cast<int>(std::floor(year / 100.0));
  const int b = gregorian ? 2 - a + a / 4 : 0;
  return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5;
}

// The calendar date (UT) of a Julian day, and the hour.
std::string dateOf(double jd, double& hour) {
  const double z = std::floor(jd + 0.5);
  const double f = jd + 0.5 - z;
  double a = z;
  if (z >= 2299161) {
    const double alpha = std::floor((z - 1867216.25) / 36524.25);
    a = z + 1 + alpha - std::floor(alpha / 4);
  }
  const double b = a + 1524;
  const double c = std::floor((b - 122.1) / 365.25);
  const double d = std::floor(365.25 * c);
  const double e = std::floor((b - d) / 30.6001);
  const int day = static_cast<int>(b - d - std::floor(30.6001 * e));
  const int month = static_cast<int>(e < 14 ? e - 1 : e - 13);
  const int year = static_cast<int>(month > 2 ? c - 4716 : c - 4715);
  hour = f * 24;
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

const char* typeName(umbrax::lib::EclipseType t) {
  switch (t) {
    case umbrax::lib::EclipseType::Partial:
      return "partial";
    case umbrax::lib::EclipseType::Annular:
      return "annular";
    case umbrax::lib::EclipseType::Total:
      return "total";
    case umbrax::lib::EclipseType::Penumbral:
      return "penumbral";
    default:
      return "none";
  }
}

int usage() {
  std::fprintf(stderr, "usage: next-eclipses LAT LON [YYYY-MM-DD [N]]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) return usage();
  umbrax::lib::Place place;
  place.latitude = std::atof(argv[1]);
  place.longitude = std::atof(argv[2]);
  double from = 0;
  if (argc >= 4) {
    int y = 0, m = 0, d = 0;
    if (std::sscanf(argv[3], "%d-%d-%d", &y, &m, &d) != 3) return usage();
    from = julianDay(y, m, d);
  } else {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    from = 2440587.5 + std::chrono::duration<double>(since).count() / 86400.0;
  }
  const int n = argc == 5 ? std::atoi(argv[4]) : 5;
  const umbrax::lib::Eclipses found = umbrax::lib::nextEclipses(from, n, {}, place);
  if (found.status == umbrax::lib::Status::BadArgument) return usage();
  for (const umbrax::lib::Eclipse& e : found.eclipses) {
    double hour = 0;
    const std::string date = dateOf(e.greatestJdUt, hour);
    const int seconds = static_cast<int>(std::lround(hour * 3600));
    std::printf("%s %02d:%02d:%02d UT %s %-9s azimuth %6.1f altitude %5.1f magnitude %5.1f%%",
                date.c_str(), seconds / 3600, seconds / 60 % 60, seconds % 60,
                e.kind == umbrax::lib::EclipseKind::Solar ? "solar" : "lunar", typeName(e.type),
                e.azimuth, e.altitude, e.magnitude);
    if (e.kind == umbrax::lib::EclipseKind::Solar)
      std::printf(" obscuration %5.1f%%", e.obscuration);
    std::printf(" saros %d\n", e.sarosSeries);
  }
  return found.status == umbrax::lib::Status::Ok ? 0 : 1;
}
