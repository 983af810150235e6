// The central line of a central solar eclipse as a table (F7 and its
// variants): the umbra's or antumbra's centre on the Earth at a chosen
// interval, with the type there, the ratio of the disc areas, the path width
// and the central duration; written after the eclipse's block to the file
// `outputBaseName` + ".LIN" or to the printer, and shown on the screen page
// by page. With a region only the rows inside the region's box are listed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "eclipse/paths.h"

namespace umbrax {

struct Program;

// The interval input "mm:ss" (or "mm") in seconds. `ok` is false when the
// minutes do not convert (an empty minutes part, letters, a ":" whose
// seconds did not convert); the value is then what the conversion left.
int CENTRAL_LINE_INTERVAL(std::string_view text, bool& ok);

// Takes one row of the central line (type Annular to TotalCentral); returns its text in the
// table: 79 characters.
std::string CENTRAL_LINE_ROW_TEXT(const Program& prog, const CentralLineRow& row);

// The table row of the instant t from the outputs of ECLIPSE_AT there.
std::string CENTRAL_LINE_ROW(const Program& prog, double t);

// F7 (1), Shift+F7 (-1), Alt+F7 (2), Ctrl+F7 (-2). Needs the result lines
// of a central solar eclipse, for the whole Earth or a region; afterwards
// `lastKey` and `resultLineCount` are 0.
void OUTPUT_CENTRAL_LINE(Program& prog, int16_t argument);

}  // namespace umbrax
