// What the main screen shows, read back from a snapshot: the status
// indicators, the step counters, the syzygy line, the stop's kind and the
// result lines.
#pragma once

#include <string>

#include "mainloop/tests/screen_text.h"
#include "platform/surface.h"

namespace umbrax::testing {

// The title bar's selection as seven characters for the cells S, M, P, R,
// T, G, L: the letter when white (selected), lower case when grey, '.'
// when absent; with a central condition the last two read "+Z" or "-Z".
inline std::string indicators(const Surface& s) {
  std::string out;
  const int xs[] = {176, 184, 208, 216, 224, 248, 256};
  for (int x : xs) {
    const std::string white = screenText(s, x, 5, 1, WHITE);
    const std::string grey = screenText(s, x, 5, 1, LIGHTGRAY);
    if (white != " ")
      out += white;
    else if (grey != " ")
      out += static_cast<char>(grey[0] - 'A' + 'a');
    else
      out += '.';
  }
  return out;
}

// The counters ⌂T and ⌂N as shown (three characters each).
inline std::string timeStepShown(const Surface& s) {
  return screenText(s, 5, 164, 3, WHITE);
}
inline std::string drawStepShown(const Surface& s) {
  return screenText(s, 605, 164, 3, WHITE);
}

// "NEUMOND", "VOLLMOND" or "" for the syzygy under the map.
inline std::string syzygyWord(const Surface& s) {
  if (screenText(s, 295, 300, 7, LIGHTRED) == "NEUMOND") return "NEUMOND";
  if (screenText(s, 291, 300, 8, LIGHTRED) == "VOLLMOND") return "VOLLMOND";
  return "";
}
inline std::string syzygyDate(const Surface& s) {
  return screenText(s, 148, 300, 11, LIGHTCYAN);
}
inline std::string syzygyTime(const Surface& s) {
  return screenText(s, 407, 300, 11, LIGHTCYAN);
}

// "SONNENFINSTERNIS", "MONDFINSTERNIS" or "".
inline std::string stopWord(const Surface& s) {
  if (screenText(s, 259, 310, 16, LIGHTGREEN) == "SONNENFINSTERNIS") return "SONNENFINSTERNIS";
  if (screenText(s, 267, 310, 14, LIGHTGREEN) == "MONDFINSTERNIS") return "MONDFINSTERNIS";
  return "";
}

// Result line i (from 1) in grey below the header of a global stop.
inline std::string resultLineShown(const Surface& s, int i, int firstRow = 345) {
  return screenText(s, 2, firstRow + 15 * (i - 1), 79, LIGHTGRAY);
}

// The big yellow message of a stop ("Berechnung abgebrochen!", ...).
inline std::string bigText(const Surface& s, int x, int y, int count) {
  return screenText(s, x, y, count, YELLOW, 2);
}

// Whether every pixel of the rectangle has the colour.
inline bool allPixels(const Surface& s, int x1, int y1, int x2, int y2, uint8_t colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (s.pixels[static_cast<std::size_t>(y * SCREEN_WIDTH + x)] != colour) return false;
  return true;
}

// Whether two pictures agree inside the rectangle.
inline bool samePixels(const Surface& a, const Surface& b, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      const auto i = static_cast<std::size_t>(y * SCREEN_WIDTH + x);
      if (a.pixels[i] != b.pixels[i]) return false;
    }
  return true;
}

}  // namespace umbrax::testing
