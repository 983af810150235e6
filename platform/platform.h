// The services every part of the program draws, types, sounds and writes
// through: the framebuffer, the text console, the keyboard with its key
// words, tones and delays, the date, the single text file handle and the
// printer. One `Platform` exists for the run; it sits on a `Backend`.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/surface.h"
#include "platform/textfile.h"

namespace umbrax {

// Key words (scan code × 256 + character code).
enum KeyWord : uint16_t {
  KEY_ESC = 0x011B,
  KEY_ENTER = 0x1C0D,
  KEY_CTRL_ENTER = 0x1C0A,
  KEY_BACKSPACE = 0x0E08,
  KEY_CTRL_BACKSPACE = 0x0E7F,
  KEY_TAB = 0x0F09,
  KEY_SPACE = 0x3920,
  KEY_SHIFT_TAB = 0x0F00,
  KEY_F1 = 0x3B00,
  KEY_F3 = 0x3D00,
  KEY_F5 = 0x3F00,
  KEY_F7 = 0x4100,
  KEY_F9 = 0x4300,
  KEY_SHIFT_F1 = 0x5400,
  KEY_SHIFT_F3 = 0x5600,
  KEY_SHIFT_F5 = 0x5800,
  KEY_SHIFT_F7 = 0x5A00,
  KEY_SHIFT_F9 = 0x5C00,
  KEY_CTRL_F1 = 0x5E00,
  KEY_CTRL_F5 = 0x6200,
  KEY_CTRL_F7 = 0x6400,
  KEY_CTRL_F9 = 0x6600,
  KEY_ALT_F1 = 0x6800,
  KEY_ALT_F5 = 0x6C00,
  KEY_ALT_F7 = 0x6E00,
  KEY_ALT_F9 = 0x7000,
  KEY_CTRL_PRTSC = 0x7200,
  KEY_HOME = 0x4700,
  KEY_UP = 0x4800,
  KEY_PGUP = 0x4900,
  KEY_LEFT = 0x4B00,
  KEY_RIGHT = 0x4D00,
  KEY_END = 0x4F00,
  KEY_DOWN = 0x5000,
  KEY_PGDN = 0x5100,
  KEY_INSERT = 0x5200,
  KEY_DELETE = 0x5300,
  KEY_CTRL_LEFT = 0x7300,
  KEY_CTRL_RIGHT = 0x7400,
  KEY_ALT_X = 0x2D00,
  KEY_ALT_Z = 0x2C00,
  // A click of the left mouse button, only while a line input takes clicks
  // (readLine with a click handler); its position comes with it. Scan code
  // FEh is no key's.
  KEY_MOUSE_CLICK = 0xFE00,
};

// The parts of a key word: the character code (0 for an extended key) and
// the scan code.
constexpr uint8_t charOf(uint16_t keyWord) {
  return static_cast<uint8_t>(keyWord & 0xFF);
}
constexpr uint8_t scanOf(uint16_t keyWord) {
  return static_cast<uint8_t>(keyWord >> 8);
}

// Bits of the shift-state byte.
enum ShiftBits : uint8_t {
  SHIFT_RIGHT = 0x01,
  SHIFT_LEFT = 0x02,
  SHIFT_CTRL = 0x04,
  SHIFT_ALT = 0x08,
  SHIFT_SCROLL_LOCK = 0x10,
  SHIFT_CAPS_LOCK = 0x40,
};

struct Platform {
  Backend* backend = nullptr;
  Surface surface;
  TextConsole console;
  TextFile file;                 // the program's one text file handle
  std::deque<uint16_t> keys;     // key words waiting
  bool pendingScanCode = false;  // readKey returned 0; the scan code comes next
  bool graphicsOn = false;
  bool soundOn = true;       // the neutral beep sounds (Shift+F1 toggles)
  bool inputClosed = false;  // the window was closed or the key script ran out
  uint64_t lastPresentMs = 0;
};

// Sets the backend and ties the text file handle ("PRN") and the program's
// console lines (consoleMessage) to this platform. releasePlatform unties them.
void initPlatform(Platform& p, Backend* backend);
void releasePlatform(Platform& p);

// --- Presenting -------------------------------------------------------------
// Presents the screen when at least ~16 ms have passed since the last time
// (long computations call it through keyAvailable), or always with force.
void presentScreen(Platform& p, bool force = false);

// --- Graphics on/off ----------------------------------------------------------
bool openGraphics(Platform& p);  // clears the surface; false when no display
void closeGraphics(Platform& p);

// --- Keyboard -------------------------------------------------------------------
// When the input has ended (window closed, script exhausted) the waiting
// reads deliver Alt+X so that every loop of the program leaves at once, and
// keyAvailable is always true; long computations that poll (the search, a
// list, the course drawing, the central line) stop on inputClosed as on Esc.
// Waiting for a key goes through the waiting reads (readKey, readKeyWord,
// peekKeyWord), never a loop on keyAvailable: the headless front end types
// a scripted key when the program waits for one (see keyscript.h).
bool keyAvailable(Platform& p);     // does not wait
uint8_t readKey(Platform& p);       // waits; extended key: 0, then the scan code
uint16_t readKeyWord(Platform& p);  // waits; removes the key word
uint16_t peekKeyWord(Platform& p);  // waits; leaves the key word in the buffer
uint8_t shiftState(Platform& p);
void clearLockBits(Platform& p, uint8_t mask);  // e.g. SHIFT_SCROLL_LOCK | SHIFT_CAPS_LOCK
void flushKeys(Platform& p);                    // reads and drops every waiting key

// Where a line input echoes and how much it takes: the first cell (column,
// row, both from 1) of the 80×30 grid of 8×16 cells over the graphics
// screen, the number of cells the echo may use, and the most characters the
// line may hold. A line longer than its cells scrolls inside them, showing
// its end.
struct LineField {
  int column = 1;
  int row = 1;
  int cells = 80;
  std::size_t maxChars = 126;
};

// Line input in a field: echo in the current colour, Backspace removes the
// last character, Esc clears the line, extended keys and other control
// characters are ignored, Enter ends. A character beyond the field's
// maxChars is refused with the falling beep. Returns the line (code page
// 437). The echo uses the 8×16 font, each character filling its whole cell
// (so the typing covers a prompt drawn there), on the full screen whatever
// viewport is set, and never draws outside the field's cells; Backspace and
// Esc erase with black. When the input ends, the text typed so far returns.
std::string readLine(Platform& p, const LineField& field);
// The same, and while it waits a click of the left mouse button goes to
// `onClick` with its position on the screen (pixels, 0..639 and 0..479): when
// that returns true the input ends there (the text typed so far returns and
// `clicked` is set); otherwise the click is passed over. Clicks reach the
// program only here: elsewhere the mouse does nothing.
std::string readLine(Platform& p, const LineField& field,
                     const std::function<bool(int x, int y)>& onClick, bool& clicked);
// The same in a field from (column, row) to the screen's right edge, taking
// up to 126 characters.
std::string readLine(Platform& p, int column, int row);

// --- Sound, time, date -----------------------------------------------------------
void toneStart(Platform& p, int frequencyHz);
void toneStop(Platform& p);
void delayMs(Platform& p, int ms);
// The program's signals: +1 a rising sweep (success), -1 a falling sweep
// (refusal or failure), 0 a short neutral tone at each stop, only while soundOn.
void BEEP(Platform& p, int sign);
CalendarDate today(Platform& p);

// --- Printer -----------------------------------------------------------------------
bool printerReady(Platform& p);
// Hardcopy of the whole screen through the spooler. false on failure.
bool printScreen(Platform& p);

// PNG of the current framebuffer (also used by snapshots and the hardcopy).
std::vector<uint8_t> encodeScreenPng(const Surface& s);
bool writeScreenPng(const Surface& s, const std::string& path);
// Takes pixels of palette colours (row-major, width × height); returns the
// PNG bytes in the same palette (empty if encoding failed).
std::vector<uint8_t> encodePalettePng(const std::vector<uint8_t>& pixels, int width, int height);

}  // namespace umbrax
