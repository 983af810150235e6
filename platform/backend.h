// The seam between the program and the machine. The program draws into its
// own framebuffer and text console; a backend only presents them, delivers
// keys and the shift state, plays tones, keeps time and reaches the printer.
// Two backends exist: the SDL window and the headless one used by tests and
// umbrax-shot. Nothing above this seam knows which one is running.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace umbrax {

struct Surface;
struct TextConsole;

struct CalendarDate {
  int year = 2000, month = 1, day = 1, weekday = 6;  // weekday 0 = Sunday
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Opens the graphics display (the window). false when none can be opened.
  virtual bool openGraphics() = 0;
  virtual void closeGraphics() = 0;

  // Shows the current picture: the framebuffer while graphics are on, else
  // the text console.
  virtual void present(const Surface& surface, const TextConsole& console, bool graphicsOn) = 0;

  // Collects pending input. Key words (scan code × 256 + character code,
  // extended keys with character 0) are appended to `keys`.
  // `wait` true: block until at least one key word arrives (a headless
  // backend with an empty script returns `false` then: no more input).
  // Returns false when the user closed the window (acts as Alt+X).
  virtual bool pollKeys(std::vector<uint16_t>& keys, bool wait) = 0;

  // Clicks of the left mouse button: while wanted, each one comes in the key
  // words as KEY_MOUSE_CLICK, and clickPosition gives the position of the
  // last one on the screen (pixels of the 640×480 picture). While not
  // wanted the backend drops them. A backend without a mouse has none.
  virtual void wantClicks(bool on) { (void)on; }
  virtual bool clickPosition(int& x, int& y) const {
    (void)x;
    (void)y;
    return false;
  }

  // The shift-state byte: bit 0 right Shift, 1 left Shift, 2 Ctrl, 3 Alt,
  // 4 Scroll Lock, 6 Caps Lock. `clearLocks(mask)` clears lock bits in the
  // program's view of it.
  virtual uint8_t shiftState() = 0;
  virtual void clearLocks(uint8_t mask) = 0;

  virtual void toneStart(int frequencyHz) = 0;
  virtual void toneStop() = 0;
  // One of the program's signals begins (+1 the rising sweep, -1 the
  // falling one, 0 the neutral tone): a front end may show it beside the
  // picture for a moment. The framebuffer never changes for it.
  virtual void signalShown(int sign) { (void)sign; }
  virtual void delayMs(int ms) = 0;  // headless: advances its clock, never waits
  virtual uint64_t ticksMs() = 0;    // monotonic milliseconds
  virtual CalendarDate today() = 0;

  // Printer ("PRN"): ready test, a text job (code page 437 bytes; the
  // backend converts), a picture job (the screen as PNG bytes).
  virtual bool printerReady() = 0;
  virtual bool printText(const std::string& cp437Text) = 0;
  virtual bool printImage(const std::vector<uint8_t>& png) = 0;
};

}  // namespace umbrax
