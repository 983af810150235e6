// The option readers both command-line tools share, one rule each: whole
// numbers and years (an optional sign, then digits), dates, choices among
// words, real numbers, places and regions, and the Delta-T text. Each takes
// the text as given on the command line and returns true with the value, or
// false with `why` set to a message for the user (the tool adds its name and
// exits with its usage code).
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "eclipse/engine.h"
#include "lang/lang.h"
#include "tool/zone_time.h"

namespace umbrax::tool {

// A day of the program's calendar (historical years, no year 0, Julian
// before 1582-10-15).
struct Date {
  int year = 0, month = 0, day = 0;
};

// Takes "[+|-]digits" (at most maxDigits digits, no blanks); returns false
// unless the whole text is such a number. The one rule for every whole number
// on the command line.
bool readInteger(std::string_view text, std::size_t maxDigits, long& value);

// Takes a year "[+|-]digits"; refuses text that is no such number, the year 0
// and years outside FIRST_YEAR..LAST_YEAR.
bool readYear(std::string_view text, int& year, std::string& why);

// Takes "YYYY-MM-DD" (the year as readYear takes it, month and day of one or
// two digits); refuses what is not a day of the calendar inside the range
// (30 February, the days dropped in October 1582).
bool readDate(std::string_view text, Date& date, std::string& why);

// Takes an option's value; refuses what is not a whole number lo..hi.
bool readWholeNumber(std::string_view option, std::string_view text, long lo, long hi, long& value,
                     std::string& why);

// Takes a real number as the program reads one (leading blanks skipped,
// nothing after it); `what` names it in the message.
bool readReal(std::string_view text, std::string_view what, double& value, std::string& why);

// Takes an option's value and the allowed words with their codes; returns the
// code of the word, or nothing (with why: the value and the words allowed).
template <typename Code>
std::optional<Code> readChoice(std::string_view option, std::string_view text,
                               std::initializer_list<std::pair<const char*, Code>> words,
                               std::string& why) {
  std::string allowed;
  for (const auto& [word, code] : words) {
    if (text == word) return code;
    allowed += allowed.empty() ? "" : ", ";
    allowed += word;
  }
  why = MSG_UTF8(Msg::ValueUnknown, {text, option, allowed});
  return std::nullopt;
}

// Takes the text of a place whose zone may be a name of the zone database
// ("Wien;16.37;48.21;Europe/Vienna"): a zone that reads as a number is
// hours as readPlace takes it (zone stays empty); otherwise the name is
// looked up (refused when malformed or unknown) and the place's zone hours
// are 0 (its times are then told in the zone's civil time).
bool readPlaceWithZone(std::string_view text, Place& place, std::optional<CivilZone>& zone,
                       std::string& why);

// Takes "NAME;EAST_LON;LAT;ZONE" (UTF-8; east longitude and latitude in
// degrees, zone in hours); returns the place with its name in code page 437
// (cut at 20 characters) and the longitude west-positive. Refuses a
// longitude beyond ±180°, a latitude beyond ±90° and a zone beyond ±12 h.
bool readPlace(std::string_view text, Place& place, std::string& why);

// Takes "NAME;EAST_FROM;EAST_TO;LAT_FROM;LAT_TO;ZONE"; as readPlace.
bool readRegion(std::string_view text, Region& region, std::string& why);

// Takes the Delta-T text as typed at the program's prompt ("" automatic,
// "65", "65#", "#"); refuses a number beyond ±DELTA_T_LIMIT_S s. Returns in
// `warning` (empty when none) a note for standard error when the text, less
// a trailing "#", is not empty and no number ("65 ", "nan", "0x41", "65,5"):
// the prompt takes it as automatic, and so does the tool, but says so.
bool readDeltaT(std::string_view text, std::string& warning, std::string& why);

// The name of the Delta-T table the tools read from the current directory.
inline constexpr const char* DELTA_T_FILE_NAME = "DELTA-T.DAT";

// Takes the typed Delta-T text (UTF-8); reads DELTA-T.DAT into the engine's
// model (when there is one) and puts the text into it as the list dialog
// does (code page 437, cut at the prompt's 255 characters).
void setUpDeltaT(Engine& engine, std::string_view utf8);

}  // namespace umbrax::tool
