// Report header lines.
#include "reports/headers.h"

#include <cmath>
#include <string>

#include "platform/cp437.h"
#include "platform/numtext.h"

namespace umbrax {

namespace {

constexpr std::size_t MAX_HEADER_LENGTH = 79;
constexpr std::size_t MAX_NAME_LENGTH = 20;

std::string firstChars(const std::string& s, std::size_t n) {
  return s.substr(0, n);
}

// "+1.0" / "-5.0" / "+0.0": one decimal, a "+" in front unless it prints
// negative (a zone that prints as zero has no minus sign, so "+0.0").
std::string signedZone(double zone) {
  const std::string text = realToText(zone, 0, 1);
  return (text[0] == '-' ? "" : "+") + text;
}

std::string globalPart(bool listMode, const DeltaTModel& m) {
  // A plain literal: the text is ASCII, so its bytes are the code page 437
  // ones (clang 14 crashes on this literal with the _cp suffix).
  std::string s = "die gesamte Erde ( Zeitkorrektur Delta-T = ";
  if (listMode && m.automatic) {
    s += "automatisch ";
  } else {
    s += realToText(m.shownValue, 0, 1) + " sec ";
  }
  if (!m.corrected) s += "# ";
  s += ")";
  return s;
}

std::string placePart(const Place& p) {
  std::string s = firstChars(p.name, MAX_NAME_LENGTH) + " ( ";
  s += realToText(std::fabs(p.longitude), 0, 2) + std::string(p.longitude >= 0 ? "°W"_cp : "°O"_cp);
  s += " / ";
  s += realToText(std::fabs(p.latitude), 0, 2) + std::string(p.latitude >= 0 ? "°N"_cp : "°S"_cp);
  s += " / ZZ=UT" + signedZone(p.zone) + "h )";
  return s;
}

std::string regionPart(const Region& r) {
  const double lonSum = r.longitudeFrom + r.longitudeTo;
  const double latSum = r.latitudeFrom + r.latitudeTo;
  std::string s = firstChars(r.name, MAX_NAME_LENGTH) + " ( ";
  s += realToText(std::fabs(lonSum) / 2, 0, 1) + std::string("±"_cp) +
       realToText(std::fabs(r.longitudeFrom - r.longitudeTo) / 2, 0, 1) +
       std::string(lonSum >= 0 ? "°W"_cp : "°O"_cp);
  s += " / ";
  s += realToText(std::fabs(latSum) / 2, 0, 1) + std::string("±"_cp) +
       realToText(std::fabs(r.latitudeFrom - r.latitudeTo) / 2, 0, 1) +
       std::string(latSum >= 0 ? "°N"_cp : "°S"_cp);
  s += " / " + signedZone(r.zone) + "h )";
  return s;
}

}  // namespace

std::string doubleRuleLine() {
  return " " + std::string(78, '=');
}

ReportHeaders REPORT_HEADERS(const SearchFilter& filter, bool listMode, EclipseKind syzygyKind,
                             const Place& place, const Region& region, const DeltaTModel& deltaT) {
  const Visibility visibility = filter.visibility;

  std::string h1 = visibility == Visibility::Place ? " Lokale" : " Globale";
  h1 += listMode ? std::string(" Liste für "_cp) : std::string(" Daten für "_cp);
  if (visibility == Visibility::Place) {
    h1 += placePart(place);
  } else if (visibility == Visibility::Region) {
    h1 += regionPart(region);
  } else {
    h1 += globalPart(listMode, deltaT);
  }
  if (h1.size() > MAX_HEADER_LENGTH) h1.resize(MAX_HEADER_LENGTH);

  std::string h2 = " DATUM & ZEIT  ";
  if (visibility == Visibility::Place) {
    h2 += "[in ZZ]     Azimut    Höhe     "_cp;
    if (listMode) {
      h2 += "ART     Code  Tiefe  ";
      h2 += filter.kind == EclipseKind::Solar
                ? "SONNE"
                : (filter.kind == EclipseKind::Lunar ? "MOND" : "SONNE/MOND");
    } else {
      h2 += " PHASE          ";
      h2 += syzygyKind == EclipseKind::Solar ? "SONNE" : "MOND";
    }
  } else {
    h2 += visibility == Visibility::Global ? "[in UT]" : "[in ZZ]";
    h2 += "     Länge    Breite    "_cp;
    h2 +=
        listMode ? "ART     Code  Tiefe  Größe  Dauer"_cp : " PHASE          Größe  Dauer Höhe"_cp;
  }
  if (h2.size() > MAX_HEADER_LENGTH) h2.resize(MAX_HEADER_LENGTH);

  return {h1, h2};
}

ReportHeaders REPORT_HEADERS(const Engine& engine) {
  return REPORT_HEADERS(engine.filter, engine.search.listMode, engine.search.syzygyKind,
                        engine.place, engine.region, engine.deltaT);
}

}  // namespace umbrax
