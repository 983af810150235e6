// Report header lines.
#include "reports/headers.h"

#include <cmath>
#include <string>

#include "lang/lang.h"
#include "platform/cp437.h"
#include "platform/numtext.h"

namespace umbrax {

namespace {

// Line width of the headers, and the number of characters kept of a place's or region's name.
constexpr std::size_t MAX_HEADER_LENGTH = 79;
constexpr std::size_t MAX_NAME_LENGTH = 20;

std::string firstChars(const std::string& s, std::size_t n) {
  // substr clamps the count, so a name shorter than n comes back whole.
  return s.substr(0, n);
}

// "+1.0" / "-5.0" / "+0.0": one decimal, a "+" in front unless it prints
// negative (a zone that prints as zero has no minus sign, so "+0.0").
std::string signedZone(double zone) {
  const std::string text = realToText(zone, 0, 1);
  return (text[0] == '-' ? "" : "+") + text;
}

// The compass mark of a longitude (west positive) or latitude, after "°".
std::string degreeMark(bool positive, Msg ifPositive, Msg ifNegative, Language language) {
  return std::string("°"_cp) + std::string(MSG_TEXT(positive ? ifPositive : ifNegative, language));
}

// Only a list header shows automatic Delta-T as a word; otherwise the shown value is printed in
// seconds. A "# " before ")" marks Delta-T without corrections.
std::string globalPart(bool listMode, const DeltaTModel& m, Language language) {
  std::string s(MSG_TEXT(Msg::HeaderWholeEarth, language));
  if (listMode && m.automatic) {
    s += MSG_TEXT(Msg::HeaderAutomatic, language);
  } else {
    s += realToText(m.shownValue, 0, 1) + std::string(MSG_TEXT(Msg::HeaderSeconds, language));
  }
  if (!m.corrected) s += "# ";
  s += ")";
  return s;
}

// Coordinates are printed as magnitudes with two decimals and a compass mark. The zone appears
// either as hours after the UT text (e.g. "+1.0h") or, with a zone name, as ZONE_NAME_LINE_TEXT.
std::string placePart(const Place& p, std::string_view zoneName, Language language) {
  std::string s = firstChars(p.name, MAX_NAME_LENGTH) + " ( ";
  s += realToText(std::fabs(p.longitude), 0, 2) +
       degreeMark(p.longitude >= 0, Msg::MarkWest, Msg::MarkEast, language);
  s += " / ";
  s += realToText(std::fabs(p.latitude), 0, 2) +
       degreeMark(p.latitude >= 0, Msg::MarkNorth, Msg::MarkSouth, language);
  if (zoneName.empty()) {
    s += " / " + std::string(MSG_TEXT(Msg::HeaderZoneIsUt, language)) + signedZone(p.zone) + "h )";
  } else {
    s += " / " + ZONE_NAME_LINE_TEXT(zoneName, language) + " )";
  }
  return s;
}

std::string regionPart(const Region& r, Language language) {
  // The box's centre is half the sum of its bounds and its half-size is half their difference.
  // Example: longitudes 20 and 10 give "15.0±5.0" with the west mark, because the sum is positive.
  const double lonSum = r.longitudeFrom + r.longitudeTo;
  const double latSum = r.latitudeFrom + r.latitudeTo;
  std::string s = firstChars(r.name, MAX_NAME_LENGTH) + " ( ";
  s += realToText(std::fabs(lonSum) / 2, 0, 1) + std::string("±"_cp) +
       realToText(std::fabs(r.longitudeFrom - r.longitudeTo) / 2, 0, 1) +
       degreeMark(lonSum >= 0, Msg::MarkWest, Msg::MarkEast, language);
  s += " / ";
  s += realToText(std::fabs(latSum) / 2, 0, 1) + std::string("±"_cp) +
       realToText(std::fabs(r.latitudeFrom - r.latitudeTo) / 2, 0, 1) +
       degreeMark(latSum >= 0, Msg::MarkNorth, Msg::MarkSouth, language);
  s += " / " + signedZone(r.zone) + "h )";
  return s;
}

}  // namespace

std::string ZONE_NAME_LINE_TEXT(std::string_view zoneName, Language language) {
  const std::string_view zoneIsUt = MSG_TEXT(Msg::HeaderZoneIsUt, language);  // "ZZ=UT" or "LT=UT"
  // Drops the last two characters ("UT") of the catalogue text and appends the name, e.g. "ZZ=UT"
  // becomes "ZZ=Europe/Vienna". The catalogue text must be at least two characters long.
  return std::string(zoneIsUt.substr(0, zoneIsUt.size() - 2)) + std::string(zoneName);
}

std::string doubleRuleLine() {
  return " " + std::string(78, '=');
}

ReportHeaders REPORT_HEADERS(const SearchFilter& filter, bool listMode, EclipseKind syzygyKind,
                             const Place& place, const Region& region, const DeltaTModel& deltaT,
                             std::string_view zoneName, Language language) {
  const Visibility visibility = filter.visibility;

  std::string h1(MSG_TEXT(visibility == Visibility::Place    ? Msg::HeaderLocal
                          : visibility == Visibility::Region ? Msg::HeaderRegional
                                                             : Msg::HeaderGlobal,
                          language));
  h1 += MSG_TEXT(listMode ? Msg::HeaderListFor : Msg::HeaderDataFor, language);
  if (visibility == Visibility::Place) {
    h1 += placePart(place, zoneName, language);
  } else if (visibility == Visibility::Region) {
    h1 += regionPart(region, language);
  } else {
    h1 += globalPart(listMode, deltaT, language);
  }
  if (h1.size() > MAX_HEADER_LENGTH) h1.resize(MAX_HEADER_LENGTH);

  std::string h2(MSG_TEXT(Msg::HeaderDateTime, language));
  if (visibility == Visibility::Place) {
    h2 += MSG_TEXT(Msg::HeaderInZoneTime, language);
    h2 += MSG_TEXT(Msg::HeaderAzimuthAltitude, language);
    if (listMode) {
      h2 += MSG_TEXT(Msg::HeaderListColumnsPlace, language);
      h2 +=
          MSG_TEXT(filter.kind == EclipseKind::Solar
                       ? Msg::HeaderSun
                       : (filter.kind == EclipseKind::Lunar ? Msg::HeaderMoon : Msg::HeaderSunMoon),
                   language);
    } else {
      h2 += MSG_TEXT(Msg::HeaderPhase, language);
      h2 += MSG_TEXT(syzygyKind == EclipseKind::Solar ? Msg::HeaderSun : Msg::HeaderMoon, language);
    }
  } else {
    h2 += visibility == Visibility::Global && zoneName.empty()
              ? MSG_TEXT(Msg::HeaderInUt, language)
              : MSG_TEXT(Msg::HeaderInZoneTime, language);
    h2 += MSG_TEXT(Msg::HeaderLongitudeLatitude, language);
    h2 += MSG_TEXT(listMode ? Msg::HeaderListColumns : Msg::HeaderDataColumns, language);
  }
  if (h2.size() > MAX_HEADER_LENGTH) h2.resize(MAX_HEADER_LENGTH);

  return {h1, h2};
}

ReportHeaders REPORT_HEADERS(const Engine& engine, std::string_view zoneName, Language language) {
  // Gathers the arguments from the engine's records and calls the full form.
  return REPORT_HEADERS(engine.filter, engine.search.listMode, engine.search.syzygyKind,
                        engine.place, engine.region, engine.deltaT, zoneName, language);
}

}  // namespace umbrax
