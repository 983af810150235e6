// Reading the screen back as text: the glyphs of the 8×8 font recognised in
// the framebuffer cell by cell, and the characters of the text console.
#pragma once

#include <string>

#include "platform/console.h"
#include "platform/surface.h"

namespace umbrax::testing {

// Marks a cell whose pixels match no glyph.
constexpr char UNKNOWN_GLYPH = '\x01';

// `count` characters drawn at (x, y) in `colour` at text size `scale`: a cell
// matches the glyph whose set pixels are exactly the cell's pixels of that
// colour; a cell without that colour reads as a blank.
std::string screenText(const Surface& s, int x, int y, int count, int colour, int scale = 1);

// The same without knowing the colour: a cell of one colour reads as a
// blank, otherwise the glyph formed by the colour with the fewest pixels.
std::string screenTextAnyColour(const Surface& s, int x, int y, int count, int scale = 1);

// The colour of the text at (x, y): the first colour in the first cell
// that forms a non-blank glyph; -1 when none does.
int textColourAt(const Surface& s, int x, int y);

// `count` characters of the console from (column, row), both from 1.
std::string consoleText(const TextConsole& c, int column, int row, int count);
// The whole console row, trailing blanks removed.
std::string consoleRow(const TextConsole& c, int row);

// Where `text` (code page 437) stands on the screen in any colour, scanning
// the whole screen pixel by pixel; false when it does not.
bool findScreenText(const Surface& s, std::string_view text, int& x, int& y);

}  // namespace umbrax::testing
