// Names of places and regions and the two files that keep them, "ORT.DAT"
// and "LAND.DAT": the German upper-casing used to compare names, the header
// lines, and the fixed layout of an entry line.
//
// A file is a header line, then one line per entry: exactly 20 characters
// of name, blank-padded on the right, then the east longitude(s), the
// latitude(s) and the zone offset, right-aligned in fixed widths.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "eclipse/engine.h"
#include "platform/textfile.h"

namespace umbrax {

constexpr std::size_t NAME_LENGTH = 20;  // place and region names, file name fields

// Takes a code page 437 text; returns it with a..z and ä ö ü in capitals,
// every other character (ß too) unchanged.
std::string UPCASE_GERMAN(std::string_view text);

// The name blank-padded or cut to exactly 20 characters.
std::string nameField(std::string_view name);

std::string_view placeFileName();     // "ORT.DAT"
std::string_view regionFileName();    // "LAND.DAT"
std::string_view placeFileHeader();   // 45 characters, code page 437
std::string_view regionFileHeader();  // 60 characters, code page 437

// One entry line without its line end. Place: name, east longitude (9.3),
// latitude (9.3), zone (7.1). Region: name, east longitude from (8.2) and
// to (9.2), latitude from (8.2) and to (8.2), zone (7.1).
std::string placeFileEntry(const Place& place);
std::string regionFileEntry(const Region& region);

// Takes a handle open for reading at the start of a place file (region
// false: 3 values per entry) or region file (region true: 5 values), and the
// name to find, upper-cased (UPCASE_GERMAN) and padded to 20 characters. On
// a match returns true with the file's spelling of the name (trailing blanks
// removed) and the entry's values as the file holds them (east longitudes).
// Each line is read on its own: a line whose name field is not followed by
// its numbers on the same line (a word in a number field, a line cut short
// or a name longer than its field) is passed over and counted in
// `malformed`, lines of blanks are passed over silently, and the search
// goes on to the end of the file or a match. A read error ends it. Leaves
// the handle open; reads a file or bytes in memory alike.
bool FIND_FILE_ENTRY(TextFile& f, bool region, const std::string& key, std::string& name,
                     std::array<double, 5>& values, int& malformed);

}  // namespace umbrax
