// Civil time of a named time zone ("Europe/Vienna") for the command-line
// tools: the zone's offset from UT at an instant, daylight saving included,
// from the system's zone database (/usr/share/zoneinfo through the date
// library's tz.h). A name is only looked up in the database's list of zones,
// never opened as a path: it must be well formed first (zoneNameWellFormed).
// Where the database has no rules (before a zone's first standard time) it
// gives local mean time, and that is what is used. After the last transition
// the files hold (2037), the zone's rule string at the file's end (a POSIX
// TZ rule) carries daylight saving on.
//
// The engine knows zone hours only; nothing of the engine depends on this.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace umbrax::tool {

// The longest zone name taken (the database's longest is 32 characters).
constexpr std::size_t MAX_ZONE_NAME_LENGTH = 64;

// Takes a text; true when it has the form of a zone name: 1..64 characters
// of A-Z a-z 0-9 / _ + -, components separated by single slashes, none
// empty, "." or "..", not starting with "/" or "-".
bool zoneNameWellFormed(std::string_view name);

class CivilZone {
 public:
  // Takes a name; returns its zone, or nothing with error set to a message
  // ("malformed time-zone name ..." or "unknown time zone ...").
  static std::optional<CivilZone> find(std::string_view name, std::string& error);

  // Takes an offset from UT in seconds; returns a zone that keeps it at every
  // instant (a place's zone given in hours), named and abbreviated by its
  // offset rounded to the minute ("+01:00").
  static CivilZone fixed(int offsetSeconds);

  // The name as the database spells it.
  const std::string& name() const { return name_; }

  // Takes an instant (UT centuries from J2000.0); returns civil time minus
  // UT in seconds at that instant.
  int offsetSeconds(double t) const;

  // Takes an instant; returns the zone's abbreviation then ("CEST", "LMT").
  std::string abbreviation(double t) const;

  struct Rules;

 private:
  std::string name_;
  std::shared_ptr<const Rules> rules_;  // none: the fixed offset
  int fixedOffset_ = 0;
};

// Takes an offset in seconds; returns it as ISO-8601 text: "+02:00",
// "-03:30", with seconds where it has them ("+01:05:21", local mean time).
std::string offsetText(int offsetSeconds);

// Takes an offset in seconds; returns it rounded to the whole minute (half a
// minute away from zero), as RFC 3339 writes offsets: local mean time's
// +01:05:21 becomes +01:05.
int offsetToMinute(int offsetSeconds);

// Takes an instant (UT centuries) and an offset (s); returns the civil
// instant as ISO-8601 text to the second with the offset,
// "2026-08-12T20:13:47+02:00": the date in the program's calendar
// (historical years, the year padded to four digits; Julian before
// 1582-10-15), the seconds rounded (halves to even) and carried into the
// next day at midnight.
std::string localIsoInstant(double t, int offsetSeconds);

}  // namespace umbrax::tool
