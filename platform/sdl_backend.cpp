// The SDL2 window front end.
#include "platform/sdl_backend.h"

#include <csignal>
#include <ctime>
#include <string>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keyscript.h"
#include "platform/platform.h"
#include "platform/surface.h"

namespace umbrax {

namespace {

constexpr uint32_t BLINK_HALF_PERIOD_MS = 267;  // about 1.9 blinks a second
constexpr int WAIT_SLICE_MS = 50;               // wake-ups while waiting, for the blink
constexpr int TONE_AMPLITUDE = 2500;            // of 32767
constexpr int CONSOLE_TOP = (SCREEN_HEIGHT - CONSOLE_ROWS * 16) / 2;
constexpr uint64_t BELL_MS = 200;  // how long a signal lights the border
constexpr int BELL_FRAME = 2;      // the frame's width in picture pixels

uint32_t argbOf(uint8_t colour) {
  return 0xFF000000u | PALETTE_RGB[colour & 0x0F];
}

// SDL keys that mean the same as a named key of the key scripts:
// SDL key code, script name.
struct KeyName {
  SDL_Keycode key;
  const char* name;
};
constexpr KeyName NAMED[] = {
    {SDLK_ESCAPE, "Esc"},
    {SDLK_RETURN, "Enter"},
    {SDLK_KP_ENTER, "Enter"},
    {SDLK_BACKSPACE, "Backspace"},
    {SDLK_TAB, "Tab"},
    {SDLK_HOME, "Home"},
    {SDLK_END, "End"},
    {SDLK_PAGEUP, "PgUp"},
    {SDLK_PAGEDOWN, "PgDn"},
    {SDLK_UP, "Up"},
    {SDLK_DOWN, "Down"},
    {SDLK_LEFT, "Left"},
    {SDLK_RIGHT, "Right"},
    {SDLK_INSERT, "Insert"},
    {SDLK_DELETE, "Delete"},
    {SDLK_F1, "F1"},
    {SDLK_F2, "F2"},
    {SDLK_F3, "F3"},
    {SDLK_F4, "F4"},
    {SDLK_F5, "F5"},
    {SDLK_F6, "F6"},
    {SDLK_F7, "F7"},
    {SDLK_F8, "F8"},
    {SDLK_F9, "F9"},
    {SDLK_F10, "F10"},
    {SDLK_F12, "F12"},
    {SDLK_PRINTSCREEN, "PrtSc"},
};

// Keypad keys with Num Lock off act as the navigation keys: SDL key code,
// script name.
constexpr KeyName KEYPAD[] = {
    {SDLK_KP_7, "Home"},   {SDLK_KP_8, "Up"},          {SDLK_KP_9, "PgUp"}, {SDLK_KP_4, "Left"},
    {SDLK_KP_6, "Right"},  {SDLK_KP_1, "End"},         {SDLK_KP_2, "Down"}, {SDLK_KP_3, "PgDn"},
    {SDLK_KP_0, "Insert"}, {SDLK_KP_PERIOD, "Delete"},
};

uint16_t wordOf(const std::string& name) {
  uint16_t word = 0;
  uint8_t shiftBits = 0;
  return keyWordForName(name, word, shiftBits) ? word : 0;
}

}  // namespace

int windowScale(int desktopWidth, int desktopHeight) {
  const int byWidth = desktopWidth / SCREEN_WIDTH, byHeight = desktopHeight / SCREEN_HEIGHT;
  const int scale = byWidth < byHeight ? byWidth : byHeight;
  return scale < 1 ? 1 : scale;
}

uint32_t bellColour(int sign) {
  return PALETTE_RGB[sign > 0 ? LIGHTGREEN : sign < 0 ? LIGHTRED : LIGHTGRAY];
}

bool pictureFillsWindow(int outputWidth, int outputHeight) {
  // Bars narrower than the frame would hardly show: they count as none.
  const int scale = windowScale(outputWidth, outputHeight);
  const int slack = 2 * BELL_FRAME * scale;
  return outputWidth < SCREEN_WIDTH * scale + slack && outputHeight < SCREEN_HEIGHT * scale + slack;
}

uint16_t sdlKeyWord(SDL_Keycode key, uint16_t mod) {
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool alt = (mod & KMOD_LALT) != 0;  // the right Alt may be AltGr: text
  const bool shift = (mod & KMOD_SHIFT) != 0;
  std::string name;
  for (const KeyName& k : NAMED)
    if (k.key == key) name = k.name;
  if (name.empty() && (mod & KMOD_NUM) == 0) {
    for (const KeyName& k : KEYPAD)
      if (k.key == key) name = k.name;
  }
  if (name.empty()) {
    // Letters and digits only count with Ctrl or Alt; alone they are text.
    const bool letter = key >= SDLK_a && key <= SDLK_z;
    const bool digit = key >= SDLK_0 && key <= SDLK_9;
    if (!(letter || digit) || !(ctrl || alt)) return 0;
    name = std::string(1, static_cast<char>(letter ? key - SDLK_a + 'A' : key - SDLK_0 + '0'));
    return wordOf((alt ? "Alt+" : "Ctrl+") + name);
  }
  if (name == "PrtSc") return ctrl ? wordOf("Ctrl+PrtSc") : 0;
  if (name == "Esc") return wordOf(name);
  const bool functionKey = name[0] == 'F' && name.size() > 1;
  if (functionKey) {
    if (alt) return wordOf("Alt+" + name);
    if (ctrl) return wordOf("Ctrl+" + name);
    if (shift) return wordOf("Shift+" + name);
    return wordOf(name);
  }
  if (name == "Tab") return shift ? wordOf("Shift+Tab") : wordOf("Tab");
  if (ctrl) {
    const uint16_t w = wordOf("Ctrl+" + name);
    if (w != 0) return w;
  }
  return wordOf(name);  // Shift shows only in the shift state
}

uint8_t shiftByteFromMods(uint16_t mod) {
  uint8_t b = 0;
  if (mod & KMOD_RSHIFT) b |= 0x01;
  if (mod & KMOD_LSHIFT) b |= 0x02;
  if (mod & KMOD_CTRL) b |= 0x04;
  if (mod & KMOD_ALT) b |= 0x08;
  if (mod & KMOD_SCROLL) b |= 0x10;
  if (mod & KMOD_CAPS) b |= 0x40;
  return b;
}

void renderConsole(const TextConsole& console, bool blinkOn, uint32_t* argb) {
  const uint32_t black = argbOf(BLACK);
  for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) argb[i] = black;
  for (int row = 0; row < CONSOLE_ROWS; ++row) {
    for (int col = 0; col < CONSOLE_COLUMNS; ++col) {
      const ConsoleCell& cell =
          console.cells[static_cast<std::size_t>(row * CONSOLE_COLUMNS + col)];
      if ((cell.attr & 0x80) && !blinkOn) continue;
      const uint32_t fg = argbOf(cell.attr & 0x0F);
      const uint8_t* glyph = FONT_8X16[cell.ch];
      for (int y = 0; y < 16; ++y) {
        uint32_t* line = argb + (CONSOLE_TOP + row * 16 + y) * SCREEN_WIDTH + col * 8;
        for (int x = 0; x < 8; ++x)
          if (glyph[y] & (0x80 >> x)) line[x] = fg;
      }
    }
  }
  if (blinkOn && console.cursorRow >= 1 && console.cursorRow <= CONSOLE_ROWS &&
      console.cursorColumn >= 1 && console.cursorColumn <= CONSOLE_COLUMNS) {
    // Like a text screen's cursor, it takes the colour of the cell it is on
    // (the title screen hides it by writing a blank in black there).
    const ConsoleCell& under = console.cells[static_cast<std::size_t>(
        (console.cursorRow - 1) * CONSOLE_COLUMNS + console.cursorColumn - 1)];
    const uint32_t fg = argbOf(under.attr & 0x0F);
    for (int y = 13; y <= 14; ++y) {
      uint32_t* line = argb + (CONSOLE_TOP + (console.cursorRow - 1) * 16 + y) * SCREEN_WIDTH +
                       (console.cursorColumn - 1) * 8;
      for (int x = 0; x < 8; ++x) line[x] = fg;
    }
  }
}

SdlBackend::SdlBackend() : frame_(static_cast<std::size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT, 0) {
  // Ctrl+C (in the window or the terminal) does not end the program.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  std::signal(SIGINT, SIG_IGN);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest neighbour
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
}

SdlBackend::~SdlBackend() {
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_Quit();
}

// Opens the window on first need: scaled by the largest whole factor that
// fits the desktop, the picture kept at whole multiples with black bars.
bool SdlBackend::ensureWindow() {
  if (window_ != nullptr) return true;
  if (windowFailed_) return false;
  if (!videoReady_) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
      windowFailed_ = true;
      return false;
    }
    // SDL falls back to a window nobody sees when there is no display; that
    // counts as none, unless asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver != nullptr ? driver : "";
    if ((name == "offscreen" || name == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      windowFailed_ = true;
      return false;
    }
    videoReady_ = true;
  }
  SDL_Rect usable{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) usable = {0, 0, mode.w, mode.h};
  }
  const int scale = windowScale(usable.w, usable.h);
  window_ = SDL_CreateWindow(windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale, SDL_WINDOW_RESIZABLE);
  if (window_ != nullptr && iconSize_ > 0) {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(icon_.data(), iconSize_, iconSize_, 32,
                                                           iconSize_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon != nullptr) SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }
  if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr && window_ != nullptr)
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  // Never smaller than one whole scale: the picture is never cropped. Set
  // once the renderer is made, which may have made the window anew.
  if (window_ != nullptr) SDL_SetWindowMinimumSize(window_, SCREEN_WIDTH, SCREEN_HEIGHT);
  if (renderer_ != nullptr) {
    SDL_RenderSetLogicalSize(renderer_, SCREEN_WIDTH, SCREEN_HEIGHT);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 SCREEN_WIDTH, SCREEN_HEIGHT);
  }
  if (texture_ == nullptr) {
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    windowFailed_ = true;
    return false;
  }
  SDL_StartTextInput();
  return true;
}

bool SdlBackend::openGraphics() {
  return ensureWindow();
}

void SdlBackend::closeGraphics() {
  graphicsOn_ = false;
}

void SdlBackend::present(const Surface& surface, const TextConsole& console, bool graphicsOn) {
  surface_ = &surface;
  console_ = &console;
  graphicsOn_ = graphicsOn;
  if (!ensureWindow()) return;
  render();
}

void SdlBackend::render() {
  if (window_ == nullptr || surface_ == nullptr) return;
  blinkOn_ = (SDL_GetTicks64() / BLINK_HALF_PERIOD_MS) % 2 == 0;
  if (graphicsOn_) {
    for (std::size_t i = 0; i < frame_.size(); ++i) frame_[i] = argbOf(surface_->pixels[i]);
  } else {
    renderConsole(*console_, blinkOn_, frame_.data());
  }
  SDL_UpdateTexture(texture_, nullptr, frame_.data(), SCREEN_WIDTH * 4);
  // A signal lights the bars around the picture (the clear reaches the
  // whole window), or draws a frame on its edge when there are none.
  const bool bell = bellUntilMs_ != 0 && SDL_GetTicks64() < bellUntilMs_;
  if (!bell) bellUntilMs_ = 0;
  const uint32_t border = bell ? bellColour(bellSign_) : 0;
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(border >> 16),
                         static_cast<Uint8>(border >> 8), static_cast<Uint8>(border), 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  int outputWidth = 0, outputHeight = 0;
  if (bell && SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) == 0 &&
      pictureFillsWindow(outputWidth, outputHeight)) {
    const SDL_Rect edges[] = {{0, 0, SCREEN_WIDTH, BELL_FRAME},
                              {0, SCREEN_HEIGHT - BELL_FRAME, SCREEN_WIDTH, BELL_FRAME},
                              {0, 0, BELL_FRAME, SCREEN_HEIGHT},
                              {SCREEN_WIDTH - BELL_FRAME, 0, BELL_FRAME, SCREEN_HEIGHT}};
    SDL_RenderFillRects(renderer_, edges, 4);
  }
  SDL_RenderPresent(renderer_);
}

void SdlBackend::setWindowIcon(std::vector<uint8_t> rgba, int size) {
  if (size <= 0 || rgba.size() != static_cast<std::size_t>(size) * size * 4) return;
  icon_ = std::move(rgba);
  iconSize_ = size;
}

void SdlBackend::signalShown(int sign) {
  if (!visibleBell) return;
  bellSign_ = sign;
  bellUntilMs_ = SDL_GetTicks64() + BELL_MS;
  render();
}

// Shows the picture again without the bell once its time is over.
void SdlBackend::endBellWhenDue() {
  if (bellUntilMs_ != 0 && SDL_GetTicks64() >= bellUntilMs_) render();
}

// Turns one SDL event into key words (or a window action).
void SdlBackend::handleEvent(const SDL_Event& e, std::vector<uint16_t>& keys) {
  switch (e.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        render();
      break;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = e.key.keysym.sym;
      if (key == SDLK_F11 && (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_SHIFT)) == 0) {
        fullScreen_ = !fullScreen_;
        SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        break;
      }
      const uint16_t word = sdlKeyWord(key, e.key.keysym.mod);
      if (word != 0) keys.push_back(word);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      // The renderer's logical size turns the position into the picture's
      // pixels, whatever the window's scale; the bars around it are outside.
      if (clicksWanted_ && e.button.button == SDL_BUTTON_LEFT && e.button.x >= 0 &&
          e.button.x < SCREEN_WIDTH && e.button.y >= 0 && e.button.y < SCREEN_HEIGHT) {
        clickX_ = e.button.x;
        clickY_ = e.button.y;
        keys.push_back(KEY_MOUSE_CLICK);
      }
      break;
    case SDL_TEXTINPUT: {
      // Text typed with the left Alt or Ctrl held came as a key word already.
      if (SDL_GetModState() & (KMOD_LALT | KMOD_CTRL)) break;
      for (char c : utf8ToCp437(e.text.text))
        keys.push_back(keyWordForChar(static_cast<uint8_t>(c)));
      break;
    }
    default:
      break;
  }
}

// Collects key words; waiting, sleeps in short slices so that blinking text
// keeps blinking. false once the window was closed (or there is none).
bool SdlBackend::pollKeys(std::vector<uint16_t>& keys, bool wait) {
  if (closed_ || !ensureWindow()) return false;
  const std::size_t before = keys.size();
  keys.insert(keys.end(), heldKeys_.begin(), heldKeys_.end());  // typed during a print
  heldKeys_.clear();
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(e, keys);
  // A wait ends with a key or the window's end; each slice is short.
  while (wait && keys.size() == before && !closed_) {
    if (SDL_WaitEventTimeout(&e, WAIT_SLICE_MS)) {
      handleEvent(e, keys);
      while (SDL_PollEvent(&e)) handleEvent(e, keys);
    }
    const bool blink = (SDL_GetTicks64() / BLINK_HALF_PERIOD_MS) % 2 == 0;
    if (!graphicsOn_ && blink != blinkOn_) render();
    endBellWhenDue();
  }
  endBellWhenDue();
  return !closed_;
}

bool SdlBackend::clickPosition(int& x, int& y) const {
  if (clickX_ < 0) return false;
  x = clickX_;
  y = clickY_;
  return true;
}

uint8_t SdlBackend::shiftState() {
  if (videoReady_) SDL_PumpEvents();
  const uint8_t desktop = shiftByteFromMods(static_cast<uint16_t>(SDL_GetModState()));
  // A lock switched off by the program stays off in its view until the user
  // presses that lock key again.
  const uint8_t changed = static_cast<uint8_t>((desktop ^ locksAtClear_) & clearedLocks_);
  clearedLocks_ = static_cast<uint8_t>(clearedLocks_ & ~changed);
  return static_cast<uint8_t>(desktop & ~clearedLocks_);
}

void SdlBackend::clearLocks(uint8_t mask) {
  if (videoReady_) SDL_PumpEvents();
  const uint8_t desktop = shiftByteFromMods(static_cast<uint16_t>(SDL_GetModState()));
  const uint8_t locks = static_cast<uint8_t>(mask & 0x50);
  clearedLocks_ = static_cast<uint8_t>((clearedLocks_ & ~locks) | (locks & desktop));
  locksAtClear_ = static_cast<uint8_t>((locksAtClear_ & ~locks) | (desktop & locks));
}

void SdlBackend::openAudio() {
  if (audioTried_) return;
  audioTried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // no sound: run silently
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &SdlBackend::audioCallback;
  want.userdata = this;
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audio_ != 0) {
    sampleRate_ = have.freq;
    SDL_PauseAudioDevice(audio_, 0);
  }
}

// Fills the audio buffer with the square wave of the current tone (or
// silence).
void SdlBackend::audioCallback(void* self, Uint8* stream, int len) {
  auto* b = static_cast<SdlBackend*>(self);
  auto* out = reinterpret_cast<int16_t*>(stream);
  const int n = len / 2;
  const int hz = b->toneHz_.load();
  for (int i = 0; i < n; ++i) {
    if (hz <= 0) {
      out[i] = 0;
      continue;
    }
    b->phase_ += static_cast<double>(hz) / b->sampleRate_;
    if (b->phase_ >= 1.0) b->phase_ -= 1.0;
    out[i] = static_cast<int16_t>(b->phase_ < 0.5 ? TONE_AMPLITUDE : -TONE_AMPLITUDE);
  }
}

void SdlBackend::toneStart(int frequencyHz) {
  openAudio();
  toneHz_.store(frequencyHz > 0 ? frequencyHz : 0);
}

void SdlBackend::toneStop() {
  toneHz_.store(0);
}

// Whether the user has asked to close the window: already seen, or waiting
// in SDL's queue (left there for the next poll).
bool SdlBackend::closeRequested() {
  if (closed_) return true;
  if (!videoReady_) return false;
  SDL_PumpEvents();
  if (SDL_HasEvent(SDL_QUIT)) return true;
  SDL_Event events[32];
  const int n = SDL_PeepEvents(events, 32, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  for (int i = 0; i < n; ++i)
    if (events[i].window.event == SDL_WINDOWEVENT_CLOSE) return true;
  return false;
}

// While a spooler client runs: the window's events are handled (keys kept
// for the next poll, the picture drawn again when uncovered or resized),
// and false once the window is closed, which gives the client up.
bool SdlBackend::serviceWhileWaiting() {
  if (window_ == nullptr) return !closed_;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(e, heldKeys_);
  const bool blink = (SDL_GetTicks64() / BLINK_HALF_PERIOD_MS) % 2 == 0;
  if (!graphicsOn_ && blink != blinkOn_) render();
  endBellWhenDue();
  return !closed_;
}

// Waits, keeping the window's events flowing (they stay queued for the
// next poll); a request to close the window ends the wait at once.
void SdlBackend::delayMs(int ms) {
  const uint64_t end = SDL_GetTicks64() + static_cast<uint64_t>(ms > 0 ? ms : 0);
  for (uint64_t now = SDL_GetTicks64(); now < end; now = SDL_GetTicks64()) {
    if (closeRequested()) return;
    endBellWhenDue();
    const uint64_t left = end - now;
    SDL_Delay(static_cast<Uint32>(left < 10 ? left : 10));
  }
}

uint64_t SdlBackend::ticksMs() {
  return SDL_GetTicks64();
}

CalendarDate SdlBackend::today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday};
}

SpoolerCommands SdlBackend::spoolerWithWindow() {
  SpoolerCommands cmd = spooler;
  if (!cmd.whileWaiting) cmd.whileWaiting = [this] { return serviceWhileWaiting(); };
  return cmd;
}

bool SdlBackend::printerReady() {
  return spoolerReady(spoolerWithWindow());
}

// The text of a printed output, as UTF-8 with Unix line ends.
bool SdlBackend::printText(const std::string& cp437Text) {
  std::string text = cp437ToUtf8(cp437Text);
  std::string unix;
  unix.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) unix += text[i];
  return spoolerPrint(unix, "UMBRAX", spoolerWithWindow());
}

bool SdlBackend::printImage(const std::vector<uint8_t>& png) {
  return spoolerPrint(std::string(png.begin(), png.end()), "UMBRAX Hardcopy", spoolerWithWindow());
}

}  // namespace umbrax
