/*
 * Turns engine instants, numbers and eclipse types into the text and JSON the tools print.
 * roundedClock splits a Modified Julian Day into a calendar day and a whole-unit clock, and the
 * date and time formatters build on it. fixed and rounded give numbers at a set number of
 * decimals. contactJson assembles one contact record from these helpers and the type mappings. The
 * last two functions read an engine copy's shadow geometry and check a Delta-T text against its
 * limit.
 */
#include "tool/tool_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "astro/astro.h"
#include "eclipse/shadow.h"
#include "platform/numtext.h"

namespace umbrax::tool {

namespace {

// Passed to roundedClock as the units of an hour, so the clock comes back in milliseconds.
constexpr long MS_PER_HOUR = 3600000;

// Milliseconds since midnight as "hh:mm:ss.sss".
std::string clockText(long ms) {
  // Example: 45296789 ms gives 12:34:56.789; the hours stay below 24 because roundedClock carries
  // a full day into the next date.
  return zeroPadded(ms / MS_PER_HOUR, 2) + ":" + zeroPadded(ms / 60000 % 60, 2) + ":" +
         zeroPadded(ms / 1000 % 60, 2) + "." + zeroPadded(ms % 1000, 3);
}

}  // namespace

RoundedClock roundedClock(double mjd, long unitsPerHour) {
  RoundedClock c{MJD_TO_DATE(mjd), 0};
  // Example: hour 23.9999999 in milliseconds is 86399999.64, which rounds to 86400000, exactly one
  // day, so the carry below applies.
  c.units = roundHalfEven(c.day.hour * static_cast<double>(unitsPerHour));
  const long unitsPerDay = 24 * unitsPerHour;
  if (c.units >= unitsPerDay) {
    // The next date comes from MJD_TO_DATE of the following midnight rather than day + 1, so month
    // ends, year ends and the calendar change follow the program's calendar.
    c.day = MJD_TO_DATE(std::floor(mjd) + 1.0);
    c.units -= unitsPerDay;
  }
  return c;
}

std::string isoDate(const CalendarInstant& d) {
  // A negative year is written as its sign and its padded magnitude: -500 gives "-0500".
  return (d.year < 0 ? "-" : "") + zeroPadded(std::abs(d.year), 4) + "-" + zeroPadded(d.month, 2) +
         "-" + zeroPadded(d.day, 2);
}

void dateAndTime(double t, std::string& date, std::string& time) {
  const RoundedClock c = roundedClock(centuriesToMjd(t), MS_PER_HOUR);
  // Unlike isoDate, the year here is unpadded and has no separate sign handling.
  date = intToText(c.day.year) + "-" + zeroPadded(c.day.month, 2) + "-" + zeroPadded(c.day.day, 2);
  time = clockText(c.units);
}

std::string isoInstant(double t) {
  const RoundedClock c = roundedClock(centuriesToMjd(t), MS_PER_HOUR);
  return isoDate(c.day) + "T" + clockText(c.units) + "Z";
}

double julianDay(double t) {
  return centuriesToMjd(t) + JD_MINUS_MJD;
}

std::string fixed(double v, int decimals) {
  std::string s = realToText(v, 0, decimals);
  // Drops the sign of a value that rounds to zero: -0.0001 at 3 decimals gives "-0.000", which
  // becomes "0.000".
  if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

double rounded(double v, int decimals) {
  // Parsing the text back makes the JSON number equal to what the text shows, and -0.0001 becomes
  // 0.
  return std::strtod(fixed(v, decimals).c_str(), nullptr);
}

std::string_view typeWord(EclipseType type) {
  switch (type) {
    case EclipseType::Partial:
      return "partial";
    case EclipseType::Annular:
      return "annular";
    case EclipseType::Total:
      return "total";
    case EclipseType::AnnularCentral:
      return "annular-central";
    case EclipseType::TotalCentral:
      return "total-central";
    case EclipseType::Penumbral:
      return "penumbral";
    default:
      return "none";
  }
}

Msg typeName(EclipseType type) {
  switch (type) {
    case EclipseType::Partial:
      return Msg::TypePartial;
    case EclipseType::Annular:
      return Msg::TypeAnnular;
    case EclipseType::Total:
      return Msg::TypeTotal;
    case EclipseType::AnnularCentral:
      return Msg::TypeNameAnnularCentral;
    case EclipseType::TotalCentral:
      return Msg::TypeNameTotalCentral;
    case EclipseType::Penumbral:
      return Msg::TypePenumbral;
    default:
      return Msg::TypeNameNone;
  }
}

int outputTypeCode(EclipseType type) {
  return type == EclipseType::Penumbral ? OUTPUT_TYPE_PENUMBRAL : static_cast<int>(type);
}

Json contactJson(const ContactRecord& r) {
  Json j;
  // A phase outside these three cases adds no phase key.
  switch (r.phase) {
    case ContactPhase::Begin:
      j["phase"] = "begin";
      break;
    case ContactPhase::Greatest:
      j["phase"] = "greatest";
      break;
    case ContactPhase::End:
      j["phase"] = "end";
      break;
  }
  j["type"] = outputTypeCode(r.type);
  j["type_word"] = typeWord(r.type);
  j["time_ut"] = isoInstant(r.time);
  j["jd_ut"] = rounded(julianDay(r.time), 8);
  // At a place, the record's point fields hold azimuth and altitude.
  if (r.atPlace) {
    j["azimuth_deg"] = rounded(r.pointLongitude, 4);
    j["altitude_deg"] = rounded(r.pointLatitude, 4);
    j["visible"] = r.visible;
  } else {
    // The stored longitude is negated to give degrees east: a stored 10 is written as -10.
    j["longitude_east_deg"] = rounded(-r.pointLongitude, 4);
    j["latitude_deg"] = rounded(r.pointLatitude, 4);
  }
  j["magnitude_pct"] = rounded(r.magnitude, 2);
  if (r.central) {
    j["path_width_km"] = rounded(r.pathWidth, 3);
    j["duration_s"] = rounded(r.centralDuration, 3);
    if (r.phase == ContactPhase::Greatest) {
      j["sun_altitude_deg"] = rounded(r.centralSunAltitude, 2);
    }
  }
  return j;
}

// A Delta-T text that holds a number of a magnitude beyond the limit,
// also one too large for a double (the prompt takes either as no number).
LunarMagnitudes LUNAR_MAGNITUDES(const Engine& prog) {
  // The copy takes the penumbra setting and the evaluation, leaving prog untouched.
  Engine at = prog;
  at.filter.penumbral = true;  // the penumbra's radius is wanted too
  ECLIPSE_TYPE_AT(at, true, prog.circ.greatest.time);
  const ShadowGeometry& g = at.shadow;
  LunarMagnitudes m;
  // With the axis distance equal to the shadow radius half the Moon's diameter is inside and the
  // result is 0.5; one Moon radius farther out it is 0.
  m.umbral = (g.umbraRadius + MOON_RADIUS_KM - g.axisDistance) / (2 * MOON_RADIUS_KM);
  m.penumbral = (g.penumbraRadius + MOON_RADIUS_KM - g.axisDistance) / (2 * MOON_RADIUS_KM);
  return m;
}

bool deltaTBeyondLimit(std::string_view text) {
  // A trailing '#' is dropped, so "65#" is judged as "65".
  if (!text.empty() && text.back() == '#') text.remove_suffix(1);
  int errorPos = 0;
  const double v = textToReal(text, errorPos);
  // Written as a negated comparison so that a NaN also counts as beyond the limit.
  if (errorPos == 0) return !(std::fabs(v) <= DELTA_T_LIMIT_S);
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  // After blanks and one sign, a digit or '.' must follow; otherwise the text holds no number and
  // the answer is false.
  if (i == text.size() || !(std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.'))
    return false;
  long double wide = 0;
  // Read as long double so a value past double's range can still be compared; any trailing
  // character makes the answer false.
  const auto r = std::from_chars(text.data() + i, text.data() + text.size(), wide);
  return r.ec == std::errc() && r.ptr == text.data() + text.size() &&
         !(std::fabs(wide) <= DELTA_T_LIMIT_S);
}

}  // namespace umbrax::tool
