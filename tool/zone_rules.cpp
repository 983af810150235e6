// The zone database side of CivilZone: the date library's tz.h over the
// system's zone files, and its ptz.h for the rule string after the files'
// last transition. Compiled as C++17: ptz.h names hh_mm_ss unqualified,
// which C++20's <chrono> makes ambiguous.
#include <date/ptz.h>
#include <date/tz.h>

#include <cmath>
#include <cstdio>
#include <exception>

#include "astro/time_units.h"
#include "lang/lang.h"
#include "tool/zone_time.h"

namespace umbrax::tool {

namespace {

constexpr double MJD_UNIX_EPOCH = 40587;  // 1970-01-01 0:00 UT
constexpr const char* ZONE_DIRECTORY = "/usr/share/zoneinfo/";
constexpr std::size_t MAX_ZONE_FILE_BYTES = 1 << 20;
// An interval ending after this year is the last one the zone file holds.
constexpr int OPEN_END_YEAR = 20000;

date::sys_seconds unixInstant(double t) {
  const double seconds = std::floor((centuriesToMjd(t) - MJD_UNIX_EPOCH) * SECONDS_PER_DAY);
  return date::sys_seconds{std::chrono::seconds{static_cast<long long>(seconds)}};
}

// Takes the database's name of a zone; returns the rule string at the end
// of its file (TZif version 2 or later: the last line), or "" when there is
// none or the file cannot be read.
std::string footerOf(const std::string& databaseName) {
  const std::string path = ZONE_DIRECTORY + databaseName;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return {};
  std::string bytes;
  char buffer[4096];
  std::size_t n;
  while (bytes.size() < MAX_ZONE_FILE_BYTES && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
    bytes.append(buffer, n);
  std::fclose(f);
  if (bytes.size() < 6 || bytes.compare(0, 4, "TZif") != 0 || bytes[4] < '2') return {};
  if (bytes.back() != '\n') return {};
  const std::size_t start = bytes.rfind('\n', bytes.size() - 2);
  if (start == std::string::npos) return {};
  return bytes.substr(start + 1, bytes.size() - start - 2);
}

}  // namespace

struct CivilZone::Rules {
  const date::time_zone* zone = nullptr;
  std::optional<Posix::time_zone> afterLastTransition;

  date::sys_info infoAt(double t) const {
    const date::sys_seconds s = unixInstant(t);
    date::sys_info info = zone->get_info(s);
    if (afterLastTransition && info.end >= date::sys_days{date::year{OPEN_END_YEAR} / 1 / 1}) {
      info = afterLastTransition->get_info(s);
    }
    return info;
  }
};

std::optional<CivilZone> CivilZone::find(std::string_view name, std::string& error) {
  if (!zoneNameWellFormed(name)) {
    error = MSG_UTF8(Msg::ZoneNameMalformed, {name});
    return std::nullopt;
  }
  // The library reports an unknown name (and an unreadable database) by an
  // exception; here it becomes the error message.
  auto rules = std::make_shared<Rules>();
  try {
    rules->zone = date::locate_zone(std::string(name));
  } catch (const std::exception&) {
    rules->zone = nullptr;
  }
  if (rules->zone == nullptr) {
    error = MSG_UTF8(Msg::ZoneUnknown, {name});
    return std::nullopt;
  }
  CivilZone z;
  z.name_ = std::string(rules->zone->name());
  // The file named by the database's own entry, never by the text given.
  const std::string footer = zoneNameWellFormed(z.name_) ? footerOf(z.name_) : std::string();
  if (!footer.empty()) {
    try {
      rules->afterLastTransition.emplace(footer);
    } catch (const std::exception&) {
      rules->afterLastTransition.reset();
    }
  }
  z.rules_ = std::move(rules);
  return z;
}

int CivilZone::offsetSeconds(double t) const {
  if (!rules_) return fixedOffset_;
  return static_cast<int>(rules_->infoAt(t).offset.count());
}

std::string CivilZone::abbreviation(double t) const {
  if (!rules_) return name_;
  return rules_->infoAt(t).abbrev;
}

}  // namespace umbrax::tool
