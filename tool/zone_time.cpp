// Zone names and civil instants as text.
#include "tool/zone_time.h"

#include <cmath>
#include <cstdlib>

#include "astro/astro.h"
#include "platform/numtext.h"
#include "tool/tool_text.h"

namespace umbrax::tool {

namespace {

// Only letters, digits and / _ + - are allowed, so spaces, '.', '%' and control characters refuse
// a name.
bool zoneCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
         c == '_' || c == '+' || c == '-';
}

}  // namespace

bool zoneNameWellFormed(std::string_view name) {
  if (name.empty() || name.size() > MAX_ZONE_NAME_LENGTH) return false;
  // Rejects names such as "/etc/passwd" and "-x".
  if (name.front() == '/' || name.front() == '-') return false;
  for (char c : name) {
    if (!zoneCharacter(c)) return false;
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = name.find('/', start);
    const std::string_view part = name.substr(
        start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // Empty parts catch "Europe//Vienna" and the trailing slash of "Europe/".
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::string offsetText(int offsetSeconds) {
  const int a = std::abs(offsetSeconds);
  std::string text = std::string(offsetSeconds < 0 ? "-" : "+") + zeroPadded(a / 3600, 2) + ":" +
                     zeroPadded(a / 60 % 60, 2);
  // Seconds appear only when present: 3921 gives "+01:05:21", and -9000 gives "-02:30".
  if (a % 60 != 0) text += ":" + zeroPadded(a % 60, 2);
  return text;
}

int offsetToMinute(int offsetSeconds) {
  constexpr int SECONDS_PER_MINUTE = 60;
  // Half a minute rounds away from zero: 3921 gives (3921 + 30) / 60 = 65 minutes, that is 3900;
  // -90 gives -120.
  const int a = (std::abs(offsetSeconds) + SECONDS_PER_MINUTE / 2) / SECONDS_PER_MINUTE;
  return (offsetSeconds < 0 ? -a : a) * SECONDS_PER_MINUTE;
}

CivilZone CivilZone::fixed(int offsetSeconds) {
  CivilZone z;
  // Only the name is rounded; the offset kept is exact.
  z.name_ = offsetText(offsetToMinute(offsetSeconds));
  z.fixedOffset_ = offsetSeconds;
  return z;
}

std::string localIsoInstant(double t, int offsetSeconds) {
  constexpr long SECONDS_PER_HOUR = 3600;
  const RoundedClock c =
      roundedClock(centuriesToMjd(t) + offsetSeconds / SECONDS_PER_DAY, SECONDS_PER_HOUR);
  const long s = c.units;
  // The offset is written unrounded, so local mean time shows its seconds.
  return isoDate(c.day) + "T" + zeroPadded(s / 3600, 2) + ":" + zeroPadded(s / 60 % 60, 2) + ":" +
         zeroPadded(s % 60, 2) + offsetText(offsetSeconds);
}

}  // namespace umbrax::tool
