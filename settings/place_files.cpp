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

namespace {

std::string trimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// Takes the text of a line after its name field; reads `count` numbers from
// it, separated by blanks or tabs. false when a number is missing or a word
// stands where one belongs; what follows the last number is not looked at.
bool readNumbers(std::string_view text, int count, std::array<double, 5>& read) {
  std::size_t at = 0;
  for (int i = 0; i < count; ++i) {
    while (at < text.size() && isBlank(text[at])) ++at;
    const std::size_t start = at;
    while (at < text.size() && !isBlank(text[at])) ++at;
    if (at == start) return false;
    int errorPos = 0;
    read[static_cast<std::size_t>(i)] = textToReal(text.substr(start, at - start), errorPos);
    if (errorPos != 0) return false;
  }
  return true;
}

}  // namespace

bool FIND_FILE_ENTRY(TextFile& f, bool region, const std::string& key, std::string& name,
                     std::array<double, 5>& values, int& malformed) {
  const int count = region ? 5 : 3;
  malformed = 0;
  fileSkipLine(f);  // the header
  if (fileError(f) != 0) return false;
  // Each pass reads one line, its numbers from that line alone: a line that
  // is cut short cannot take the next line's name for a number. The file's
  // length bounds the loop.
  while (!fileEof(f)) {
    const std::string field = fileReadChars(f, NAME_LENGTH);
    const std::string rest = fileReadChars(f, FILE_MAX_LINE);
    fileSkipLine(f);  // what is longer than that, and the line end
    if (fileError(f) != 0) return false;
    const bool empty = std::all_of(field.begin(), field.end(), isBlank) &&
                       std::all_of(rest.begin(), rest.end(), isBlank);
    if (empty) continue;
    std::array<double, 5> read{};
    if (!readNumbers(rest, count, read)) {
      ++malformed;
      continue;
    }
    if (UPCASE_GERMAN(field) == key) {
      name = trimRight(field);
      values = read;
      return true;
    }
  }
  return false;
}

}  // namespace umbrax
