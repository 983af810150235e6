// The real front end: an SDL2 window showing the 640×480 picture (or the
// 80×25 text console) scaled by a whole factor, keys and the shift state
// from SDL, square-wave tones through SDL audio, the printer through the
// print spooler (lp, lpstat).
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/spool.h"

namespace umbrax {

class SdlBackend : public Backend {
 public:
  SdlBackend();
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  bool openGraphics() override;
  void closeGraphics() override;
  void present(const Surface& surface, const TextConsole& console, bool graphicsOn) override;
  bool pollKeys(std::vector<uint16_t>& keys, bool wait) override;
  void wantClicks(bool on) override { clicksWanted_ = on; }
  bool clickPosition(int& x, int& y) const override;
  uint8_t shiftState() override;
  void clearLocks(uint8_t mask) override;
  void toneStart(int frequencyHz) override;
  void toneStop() override;
  void signalShown(int sign) override;
  void delayMs(int ms) override;
  uint64_t ticksMs() override;
  CalendarDate today() override;
  bool printerReady() override;
  bool printText(const std::string& cp437Text) override;
  bool printImage(const std::vector<uint8_t>& png) override;

  SpoolerCommands spooler;  // the spooler's clients
  bool visibleBell = true;  // signals light the border around the picture
  std::string windowTitle = "UMBRAX";  // UTF-8, set before the window opens

  // The window's icon: size×size RGBA pixels, rows from the top.
  void setWindowIcon(std::vector<uint8_t> rgba, int size);

 private:
  bool ensureWindow();
  void render();  // draws the last presented picture into the window
  void handleEvent(const SDL_Event& e, std::vector<uint16_t>& keys);
  void openAudio();
  void endBellWhenDue();
  bool closeRequested();
  bool serviceWhileWaiting();
  SpoolerCommands spoolerWithWindow();  // the clients, keeping the window alive
  static void audioCallback(void* self, Uint8* stream, int len);

  bool videoReady_ = false;
  bool windowFailed_ = false;
  bool closed_ = false;
  bool clicksWanted_ = false;
  int clickX_ = -1, clickY_ = -1;  // the last click, in the picture's pixels
  bool fullScreen_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<uint32_t> frame_;     // ARGB, 640×480
  std::vector<uint16_t> heldKeys_;  // typed while a spooler client ran

  const Surface* surface_ = nullptr;  // what was presented last (live)
  const TextConsole* console_ = nullptr;
  bool graphicsOn_ = false;
  bool blinkOn_ = true;

  uint8_t clearedLocks_ = 0;  // lock bits switched off in the program's view
  uint8_t locksAtClear_ = 0;  // the desktop's lock bits when they were

  std::vector<uint8_t> icon_;
  int iconSize_ = 0;
  int bellSign_ = 0;
  uint64_t bellUntilMs_ = 0;  // 0: no bell showing

  SDL_AudioDeviceID audio_ = 0;
  bool audioTried_ = false;
  std::atomic<int> toneHz_{0};
  double phase_ = 0;  // audio thread only
  int sampleRate_ = 44100;
};

// --- Pieces of the front end that need no window (tested on their own) ---

// The largest whole factor by which 640×480 fits the given desktop area.
int windowScale(int desktopWidth, int desktopHeight);

// The colour (0xRRGGBB) in which a signal lights the window's border: green
// for the rising sweep, red for the falling one, grey for the neutral tone.
uint32_t bellColour(int sign);

// Whether the picture, scaled by a whole factor, fills a window area of
// this size with no bars (or bars thinner than the bell's frame); the bell
// then draws a thin frame on the picture's edge as well as lighting them.
bool pictureFillsWindow(int outputWidth, int outputHeight);

// The key word of a key press that does not come as text (function,
// navigation, Esc/Enter/Backspace/Tab, and anything with Ctrl or the left
// Alt); 0 when the press is text or has no meaning. `mod` is SDL's modifier
// state. Shift on navigation keys and Enter only shows in the shift state.
uint16_t sdlKeyWord(SDL_Keycode key, uint16_t mod);

// The shift-state byte from SDL's modifier state.
uint8_t shiftByteFromMods(uint16_t mod);

// Draws the text console as 80×25 cells of 8×16 pixels into a 640×400 ARGB
// area of `argb` (stride 640), centred in the 640×480 frame with black above
// and below. Blinking cells show their character only while blinkOn; the
// cursor is a blinking underline.
void renderConsole(const TextConsole& console, bool blinkOn, uint32_t* argb);

}  // namespace umbrax
