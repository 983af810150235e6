// The settings text "UMBRAX.INI" on arbitrary bytes, parsed in memory as the
// program parses the file it reads: the result is the defaults or sane
// values, and what parses is written back as a text that parses to the same
// (for values of a size the number reader takes back).
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "settings/settings_file.h"

namespace {

// Written with a few decimals, a value of this size fits the reader's
// 255-character number token (a larger one is written, but not read back).
constexpr double ROUND_TRIP_LIMIT = 1e9;

bool roundTrips(double v) {
  return std::fabs(v) < ROUND_TRIP_LIMIT;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const umbrax::SettingsRead r = umbrax::PARSE_SETTINGS(bytes);
  const umbrax::Settings& s = r.settings;
  if (r.status == umbrax::SettingsStatus::Missing) std::abort();
  if (s.place.name.size() > 20 || s.region.name.size() > 20 || s.outputBaseName.size() > 79)
    std::abort();
  if (!std::isfinite(s.place.longitude) || !std::isfinite(s.place.latitude) ||
      !std::isfinite(s.place.zone) || !std::isfinite(s.region.zone))
    std::abort();
  if (r.status != umbrax::SettingsStatus::Read) return 0;
  // Written and read again, values of a sane size keep their text.
  if (roundTrips(s.place.longitude) && roundTrips(s.place.latitude) && roundTrips(s.place.zone) &&
      roundTrips(s.region.longitudeFrom) && roundTrips(s.region.longitudeTo) &&
      roundTrips(s.region.latitudeFrom) && roundTrips(s.region.latitudeTo) &&
      roundTrips(s.region.zone)) {
    const std::string text = umbrax::SETTINGS_TEXT(s);
    const umbrax::SettingsRead again = umbrax::PARSE_SETTINGS(text);
    if (again.status != umbrax::SettingsStatus::Read) std::abort();
    if (umbrax::SETTINGS_TEXT(again.settings) != text) std::abort();
  }
  return 0;
}
