/*
 * Turns command-line option text into checked values: whole numbers, years, dates, real numbers,
 * places, regions and the Delta-T text. Every reader returns true with its result, or false with
 * why set through fail. readInteger is the one digit rule under years, dates and whole numbers,
 * and readBounded adds a ±limit to readReal. Places and regions are split on ';', refuse control
 * characters in the name and read their numbers, then keep the name in code page 437 and the
 * longitudes west-positive. setUpDeltaT loads the Delta-T table before it applies the typed text.
 */
#include "tool/options.h"

#include <cmath>

#include "astro/astro.h"
#include "astro/year_range.h"
#include "lang/lang.h"
#include "platform/cp437.h"
#include "platform/numtext.h"
#include "platform/textfile.h"
#include "reports/list_text.h"
#include "settings/delta_t_file.h"
#include "tool/tool_text.h"

namespace umbrax::tool {

namespace {

// The digit limits keep readInteger's running sum inside a long: nine digits reach at most
// 999999999, which is below 2^31.
constexpr std::size_t MAX_YEAR_DIGITS = 6;
constexpr std::size_t MAX_DAY_DIGITS = 2;
constexpr std::size_t MAX_NUMBER_DIGITS = 9;
constexpr std::size_t MAX_NAME_LENGTH = 20;     // names of places and regions
constexpr std::size_t MAX_DELTA_T_INPUT = 255;  // as the Delta-T prompt keeps it
constexpr double MAX_LONGITUDE_DEG = 180;
constexpr double MAX_LATITUDE_DEG = 90;
constexpr double MAX_ZONE_HOURS = 12;

// Stores the message and returns false, so a reader refuses in one statement: return fail(why,
// ...).
bool fail(std::string& why, std::string message) {
  why = std::move(message);
  return false;
}

// Splits "a;b;c" into its fields.
std::vector<std::string> splitFields(std::string_view text) {
  // Empty fields are kept, so the count is always one more than the number of semicolons: "a;;b"
  // gives three fields, "x;" gives "x" and "", and "" gives one empty field. readPlace and
  // readRegion rely on this count.
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t semi = text.find(';', start);
    // When no ';' follows, npos as the length takes the rest of the text.
    out.emplace_back(text.substr(start, semi == std::string_view::npos ? semi : semi - start));
    if (semi == std::string_view::npos) break;
    start = semi + 1;
  }
  return out;
}

// Whether a name holds a control character (a line break, a carriage return,
// a tab, DEL ...): no file the tools write can carry it as typed.
bool hasControlCharacter(std::string_view name) {
  for (char c : name) {
    // Read as unsigned, so the UTF-8 bytes 0x80 and up never count as control characters.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return true;
  }
  return false;
}

// The text with its control characters in caret notation (^M, ^J, ^?), for
// a message that quotes it.
std::string caretNotation(std::string_view text) {
  std::string out;
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      out += '^';
      // Flipping bit 0x40 maps each control byte to its caret letter: 0x0D becomes 'M', 0x0A
      // becomes 'J' and 0x7F becomes '?'.
      out += static_cast<char>(u ^ 0x40);
    } else {
      out += c;
    }
  }
  return out;
}

std::string nameOf(const std::string& utf8) {
  // Converted before cutting, so the 20 counts single-byte code page 437 characters rather than
  // UTF-8 bytes.
  std::string name = utf8ToCp437(utf8);
  if (name.size() > MAX_NAME_LENGTH) name.resize(MAX_NAME_LENGTH);
  return name;
}

// Takes a field, what it is and its limit; refuses a value beyond ±limit.
bool readBounded(const std::string& text, Msg whatId, double limit, double& value,
                 std::string& why) {
  const std::string what = MSG_UTF8(whatId);
  if (!readReal(text, what, value, why)) return false;
  // The limit itself passes (180 for a longitude) while 180.5 is refused; the negated form also
  // refuses a NaN.
  if (!(std::fabs(value) <= limit)) {
    return fail(why, MSG_UTF8(Msg::BeyondLimit, {what, text, realToText(limit, 0, 0)}));
  }
  return true;
}

}  // namespace

bool readInteger(std::string_view text, std::size_t maxDigits, long& value) {
  // At most one sign is taken. The digits are counted after it, so "-123456" is six digits for
  // maxDigits 6, and "-", "+" and "" are refused.
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // Checked before the loop, so the loop never sees more than maxDigits digits.
  if (text.empty() || text.size() > maxDigits) return false;
  long v = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    v = v * 10 + (ch - '0');
  }
  value = negative ? -v : v;
  return true;
}

bool readYear(std::string_view text, int& year, std::string& why) {
  long v = 0;
  if (!readInteger(text, MAX_YEAR_DIGITS, v)) {
    return fail(why, MSG_UTF8(Msg::NotAYear, {text}));
  }
  // The year 0 gets its own message; "-0" and "+0" also read as 0 and end here.
  if (v == 0) return fail(why, MSG_UTF8(Msg::NoYearZero));
  if (v < FIRST_YEAR || v > LAST_YEAR) return fail(why, MSG_UTF8(Msg::YearOutside, {text}));
  year = static_cast<int>(v);
  return true;
}

bool readDate(std::string_view text, Date& d, std::string& why) {
  // A leading sign is skipped before the dashes are sought, so "-44-03-15" splits after "-44": m =
  // 3, dd = 6, month "03", day "15".
  const std::size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  const std::size_t m = text.find('-', start);
  const std::size_t dd = m == std::string_view::npos ? m : text.find('-', m + 1);
  long year = 0, month = 0, day = 0;
  // readInteger accepts a sign, so a sign right after either dash is refused here ("2024-+3-01").
  // These index checks run only after both dashes were found and all three fields were read.
  if (m == std::string_view::npos || dd == std::string_view::npos ||
      !readInteger(text.substr(0, m), MAX_YEAR_DIGITS, year) ||
      !readInteger(text.substr(m + 1, dd - m - 1), MAX_DAY_DIGITS, month) ||
      !readInteger(text.substr(dd + 1), MAX_DAY_DIGITS, day) || text[m + 1] == '+' ||
      text[m + 1] == '-' || text[dd + 1] == '+' || text[dd + 1] == '-') {
    return fail(why, MSG_UTF8(Msg::NotADate, {text}));
  }
  if (year == 0) return fail(why, MSG_UTF8(Msg::DateYearZero, {text}));
  if (year < FIRST_YEAR || year > LAST_YEAR)
    return fail(why, MSG_UTF8(Msg::DateYearOutside, {text}));
  // A coarse check comes first, so the calendar round trip only sees months 1..12 and days 1..31.
  if (month < 1 || month > 12 || day < 1 || day > 31) {
    return fail(why, MSG_UTF8(Msg::NoSuchDay, {text}));
  }
  // A day of the calendar converts back to itself; 30 February or the days
  // dropped in October 1582 do not.
  const CalendarInstant back = MJD_TO_DATE(
      DATE_TO_MJD(static_cast<int>(day), static_cast<int>(month), static_cast<int>(year), 12.0));
  if (back.year != year || back.month != month || back.day != day) {
    return fail(why, MSG_UTF8(Msg::NoSuchCalendarDay, {text}));
  }
  d.year = static_cast<int>(year);
  d.month = static_cast<int>(month);
  d.day = static_cast<int>(day);
  return true;
}

// lo and hi are inclusive; a value of more than nine digits is refused whatever hi is.
bool readWholeNumber(std::string_view option, std::string_view text, long lo, long hi, long& value,
                     std::string& why) {
  long v = 0;
  if (!readInteger(text, MAX_NUMBER_DIGITS, v) || v < lo || v > hi) {
    return fail(why, MSG_UTF8(Msg::NeedsWholeNumber,
                              {option, std::to_string(lo), std::to_string(hi), text}));
  }
  value = v;
  return true;
}

bool readReal(std::string_view text, std::string_view what, double& value, std::string& why) {
  int errorPos = 0;
  value = textToReal(text, errorPos);
  // errorPos is nonzero when text follows the number. Empty text is refused on its own, and so are
  // infinities and NaN.
  if (errorPos != 0 || text.empty() || !std::isfinite(value)) {
    return fail(why, MSG_UTF8(Msg::NotANumber, {what, text}));
  }
  return true;
}

namespace {

// readPlace with the text the user typed for its messages.
bool readPlaceAsTyped(std::string_view text, std::string_view typed, Place& place,
                      std::string& why) {
  // Exactly four fields, by splitFields' count. The name is checked before the numbers and quoted
  // from the typed text in caret notation, so readPlaceWithZone's messages show what the user
  // wrote.
  const std::vector<std::string> f = splitFields(text);
  if (f.size() != 4) {
    return fail(why, MSG_UTF8(Msg::MalformedPlace, {typed}));
  }
  if (hasControlCharacter(f[0]))
    return fail(why, MSG_UTF8(Msg::NameControlCharacter, {caretNotation(typed)}));
  // The fields go into a local Place, and place is written only once all three numbers have
  // passed.
  Place p;
  double east = 0;
  if (!readBounded(f[1], Msg::WhatPlaceLongitude, MAX_LONGITUDE_DEG, east, why) ||
      !readBounded(f[2], Msg::WhatPlaceLatitude, MAX_LATITUDE_DEG, p.latitude, why) ||
      !readBounded(f[3], Msg::WhatPlaceZone, MAX_ZONE_HOURS, p.zone, why)) {
    return false;
  }
  p.name = nameOf(f[0]);
  // East-positive input is stored west-positive: 16.37 east becomes -16.37.
  p.longitude = -east;
  place = p;
  return true;
}

}  // namespace

bool readPlace(std::string_view text, Place& place, std::string& why) {
  return readPlaceAsTyped(text, text, place, why);
}

bool readPlaceWithZone(std::string_view text, Place& place, std::optional<CivilZone>& zone,
                       std::string& why) {
  // Cleared first, so a numeric zone or a refused text leaves no zone behind from an earlier call.
  zone.reset();
  const std::size_t lastSemi = text.rfind(';');
  if (lastSemi == std::string_view::npos) return readPlace(text, place, why);
  const std::string_view zoneField = text.substr(lastSemi + 1);
  int errorPos = 0;
  // Only the error position matters here. errorPos 0 means the whole last field is a number, so
  // readPlace takes it as hours; an empty last field also goes to readPlace, where readReal
  // refuses it.
  textToReal(zoneField, errorPos);
  if (zoneField.empty() || errorPos == 0) return readPlace(text, place, why);
  // The fields before the zone first: a place of the wrong form is named as
  // such, as typed.
  if (!readPlaceAsTyped(std::string(text.substr(0, lastSemi)) + ";0", text, place, why)) {
    return false;
  }
  std::optional<CivilZone> named = CivilZone::find(zoneField, why);
  // When the lookup fails, place has already been set from the other fields; only zone stays
  // empty.
  if (!named) return false;
  zone = std::move(named);
  return true;
}

bool readRegion(std::string_view text, Region& region, std::string& why) {
  const std::vector<std::string> f = splitFields(text);
  // Six fields, with the same checks in the same order as readPlaceAsTyped; here the text itself
  // is quoted.
  if (f.size() != 6) {
    return fail(why, MSG_UTF8(Msg::MalformedRegion, {text}));
  }
  if (hasControlCharacter(f[0]))
    return fail(why, MSG_UTF8(Msg::NameControlCharacter, {caretNotation(text)}));
  Region r;
  double eastFrom = 0, eastTo = 0;
  if (!readBounded(f[1], Msg::WhatRegionLongitude, MAX_LONGITUDE_DEG, eastFrom, why) ||
      !readBounded(f[2], Msg::WhatRegionLongitude, MAX_LONGITUDE_DEG, eastTo, why) ||
      !readBounded(f[3], Msg::WhatRegionLatitude, MAX_LATITUDE_DEG, r.latitudeFrom, why) ||
      !readBounded(f[4], Msg::WhatRegionLatitude, MAX_LATITUDE_DEG, r.latitudeTo, why) ||
      !readBounded(f[5], Msg::WhatRegionZone, MAX_ZONE_HOURS, r.zone, why)) {
    return false;
  }
  // The program's region lies between its two longitudes, in either order,
  // never across 180°. Longitudes given east to west more than half the
  // Earth apart read as a region across the date line ("170;-170"), which
  // the program would take as its complement the other way round: refused.
  if (eastFrom - eastTo > MAX_LONGITUDE_DEG) {
    // "170;-170" gives 170 - (-170) = 340 > 180 and is refused; "-170;170" gives -340 and
    // "10;-100" gives 110, and both are accepted.
    return fail(why, MSG_UTF8(Msg::RegionAcrossDateLine, {text, f[1], f[2]}));
  }
  r.name = nameOf(f[0]);
  // Both longitudes are stored west-positive, in the order given.
  r.longitudeFrom = -eastFrom;
  r.longitudeTo = -eastTo;
  region = r;
  return true;
}

bool readDeltaT(std::string_view text, std::string& warning, std::string& why) {
  warning.clear();
  // The limit is judged on the whole text, trailing '#' included, before anything else.
  if (deltaTBeyondLimit(text)) {
    return fail(why, MSG_UTF8(Msg::DeltaTBeyond, {text}));
  }
  std::string_view number = text;
  // A trailing '#' is dropped before the number test, so "65#" reads as 65 and "#" reads as empty,
  // which needs no warning.
  if (!number.empty() && number.back() == '#') number.remove_suffix(1);
  int errorPos = 0;
  textToReal(number, errorPos);
  // A text that is no number is still accepted; only the warning is set.
  if (!number.empty() && errorPos != 0) {
    warning = MSG_UTF8(Msg::DeltaTNotSeconds, {text});
  }
  return true;
}

void setUpDeltaT(Engine& engine, std::string_view utf8) {
  TextFile file;
  // The table file is loaded into engine.deltaT before the typed text is applied.
  LOAD_DELTA_T_FILE(engine.deltaT, file);
  std::string typed = utf8ToCp437(utf8);
  // Cut after conversion, so the 255 counts code page 437 characters.
  if (typed.size() > MAX_DELTA_T_INPUT) typed.resize(MAX_DELTA_T_INPUT);
  APPLY_LIST_DELTA_T(engine, typed);
}

}  // namespace umbrax::tool
