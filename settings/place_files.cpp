#include "settings/place_files.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/numtext.h"

namespace umbrax {

namespace {

// East longitude of a west-positive one; written as 0 - v so that a zero
// never shows as "-0".
double east(double westLongitude) {
  return 0.0 - westLongitude;
}

}  // namespace

std::string UPCASE_GERMAN(std::string_view text) {
  std::string s(text);
  for (char& c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z')
      c = static_cast<char>(b - 'a' + 'A');
    else if (b == 0x84)  // ä
      c = static_cast<char>(0x8E);
    else if (b == 0x94)  // ö
      c = static_cast<char>(0x99);
    else if (b == 0x81)  // ü
      c = static_cast<char>(0x9A);
  }
  return s;
}

std::string nameField(std::string_view name) {
  std::string s(name.substr(0, std::min(name.size(), NAME_LENGTH)));
  s.resize(NAME_LENGTH, ' ');
  return s;
}

std::string_view placeFileName() {
  return "ORT.DAT";
}
std::string_view regionFileName() {
  return "LAND.DAT";
}

std::string_view placeFileHeader() {
  return "├────── ORT ───────┤    ö.L.     n.B.   ZZ-UT"_cp;
}

std::string_view regionFileHeader() {
  return "├────── LAND ──────┤  ö.L.von  ö.L.bis n.B.von n.B.bis ZZ-UT"_cp;
}

std::string placeFileEntry(const Place& place) {
  return nameField(place.name) + realToText(east(place.longitude), 9, 3) +
         realToText(place.latitude, 9, 3) + realToText(place.zone, 7, 1);
}

std::string regionFileEntry(const Region& region) {
  return nameField(region.name) + realToText(east(region.longitudeFrom), 8, 2) +
         realToText(east(region.longitudeTo), 9, 2) + realToText(region.latitudeFrom, 8, 2) +
         realToText(region.latitudeTo, 8, 2) + realToText(region.zone, 7, 1);
}

}  // namespace umbrax
