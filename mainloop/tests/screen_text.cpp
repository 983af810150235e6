/*
 * Turns drawn pixels back into text so tests can check what the program showed. Each 8×8 font
 * glyph is packed into a 64-bit bitmap and indexed once in a lazily built table. A screen cell is
 * packed the same way from the pixels of one colour and looked up there. Reads without a known
 * colour first try the colour with the fewest pixels and then each colour in turn, and
 * findScreenText runs that read at every pixel position. The console helpers read the text-mode
 * cell array directly, counting columns and rows from 1.
 */
#include "mainloop/tests/screen_text.h"

#include <cstdint>
#include <map>
#include <unordered_map>

namespace umbrax::testing {

namespace {

using Bitmap = uint64_t;

// Row 0 lands in the top byte, the same row order cellBitmap builds.
Bitmap glyphBitmap(int code) {
  Bitmap b = 0;
  for (int row = 0; row < 8; ++row) b = (b << 8) | FONT_8X8[code][row];
  return b;
}

// Bitmap → character, preferring printable ASCII and then the higher codes
// over the control range when glyphs coincide (blank, full block).
const std::unordered_map<Bitmap, char>& glyphTable() {
  // emplace never replaces an entry, so where glyphs coincide the code inserted first wins. Code 0
  // is never inserted.
  static const std::unordered_map<Bitmap, char> table = [] {
    std::unordered_map<Bitmap, char> t;
    for (int code = 0x20; code < 0x7F; ++code)
      t.emplace(glyphBitmap(code), static_cast<char>(code));
    for (int code = 0x80; code < 0x100; ++code)
      t.emplace(glyphBitmap(code), static_cast<char>(code));
    for (int code = 0x01; code < 0x20; ++code)
      t.emplace(glyphBitmap(code), static_cast<char>(code));
    t.emplace(glyphBitmap(0x7F), '\x7F');
    return t;
  }();
  return table;
}

uint8_t pixel(const Surface& s, int x, int y) {
  // Positions off the screen read as colour 0, so cells at the edges still give a bitmap.
  if (x < 0 || y < 0 || x >= SCREEN_WIDTH || y >= SCREEN_HEIGHT) return 0;
  return s.pixels[static_cast<std::size_t>(y * SCREEN_WIDTH + x)];
}

// Reads one pixel per cell position, the top-left of each scale×scale block. Column 0 goes into
// each row byte's high bit.
Bitmap cellBitmap(const Surface& s, int x, int y, int colour, int scale) {
  Bitmap b = 0;
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col)
      b = (b << 1) | (pixel(s, x + col * scale, y + row * scale) == colour ? 1u : 0u);
  return b;
}

char lookUp(Bitmap b) {
  const auto& t = glyphTable();
  const auto it = t.find(b);
  return it == t.end() ? UNKNOWN_GLYPH : it->second;
}

char cellAnyColour(const Surface& s, int x, int y, int scale) {
  std::map<int, int> counts;
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col) ++counts[pixel(s, x + col * scale, y + row * scale)];
  if (counts.size() == 1) return ' ';
  // The colour with the fewest pixels wins, and a tie goes to the lower colour. For example, 50
  // background pixels and 14 ink pixels pick the ink.
  int best = -1;
  for (const auto& [colour, n] : counts)
    if (best < 0 || n < counts[best]) best = colour;
  char c = lookUp(cellBitmap(s, x, y, best, scale));
  if (c != UNKNOWN_GLYPH) return c;
  // A fallback for cells where the ink outnumbers the background. Colours are tried in ascending
  // order.
  for (const auto& [colour, n] : counts) {
    c = lookUp(cellBitmap(s, x, y, colour, scale));
    if (c != UNKNOWN_GLYPH && c != ' ') return c;
  }
  return UNKNOWN_GLYPH;
}

}  // namespace

std::string screenText(const Surface& s, int x, int y, int count, int colour, int scale) {
  std::string out;
  for (int i = 0; i < count; ++i) out += lookUp(cellBitmap(s, x + 8 * scale * i, y, colour, scale));
  return out;
}

std::string screenTextAnyColour(const Surface& s, int x, int y, int count, int scale) {
  std::string out;
  for (int i = 0; i < count; ++i) out += cellAnyColour(s, x + 8 * scale * i, y, scale);
  return out;
}

int textColourAt(const Surface& s, int x, int y) {
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col) {
      const int colour = pixel(s, x + col, y + row);
      const char c = lookUp(cellBitmap(s, x, y, colour, 1));
      // Blank, unknown and code 0xDB matches don't count as text.
      if (c != ' ' && c != UNKNOWN_GLYPH && c != '\xDB') return colour;
    }
  return -1;
}

std::string consoleText(const TextConsole& c, int column, int row, int count) {
  std::string out;
  // Reading stops at the console's right edge, so the result can be shorter than count. The row is
  // not checked.
  for (int i = 0; i < count && column + i <= CONSOLE_COLUMNS; ++i)
    out += static_cast<char>(
        c.cells[static_cast<std::size_t>((row - 1) * CONSOLE_COLUMNS + column - 1 + i)].ch);
  return out;
}

std::string consoleRow(const TextConsole& c, int row) {
  std::string line = consoleText(c, 1, row, CONSOLE_COLUMNS);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

bool findScreenText(const Surface& s, std::string_view text, int& x, int& y) {
  if (text.empty()) return false;
  const int width = 8 * static_cast<int>(text.size());
  // Scans top to bottom, then left to right, so the topmost and then leftmost match is returned.
  // Reads at scale 1 only, and leaves x and y untouched when nothing is found.
  for (int yy = 0; yy + 8 <= SCREEN_HEIGHT; ++yy)
    for (int xx = 0; xx + width <= SCREEN_WIDTH; ++xx) {
      if (cellAnyColour(s, xx, yy, 1) != text[0]) continue;
      if (screenTextAnyColour(s, xx, yy, static_cast<int>(text.size())) == text) {
        x = xx;
        y = yy;
        return true;
      }
    }
  return false;
}

}  // namespace umbrax::testing
