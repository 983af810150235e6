// Keyboard, presenting, sound, date and printer on top of a backend.
//
// Key words wait in Platform::keys. The backend is asked for more only when
// that queue is empty, so a front end that hands over one key at a time
// (the headless one) can tie the shift state to the key being read.
#include "platform/platform.h"

namespace umbrax {

namespace {

constexpr uint64_t PRESENT_INTERVAL_MS = 16;  // about 60 pictures a second
// A backend that keeps returning from a waiting poll without a key is taken
// as closed after this many tries, so that no wait can spin for ever.
constexpr int MAX_EMPTY_WAITS = 100000;
constexpr std::size_t MAX_LINE_CHARS = 126;

// Asks the backend for key words; notes when the input has ended. Keys
// still waiting then are dropped: closing the window leaves at once, as
// Alt+X does, whatever was typed before.
void pump(Platform& p, bool wait) {
  if (p.backend == nullptr) {
    p.inputClosed = true;
    return;
  }
  std::vector<uint16_t> got;
  if (!p.backend->pollKeys(got, wait)) {
    p.inputClosed = true;
    p.keys.clear();
    p.pendingScanCode = false;
    return;
  }
  p.keys.insert(p.keys.end(), got.begin(), got.end());
}

// Waits until a key word is queued and returns it (still queued). Once the
// input has ended, queues and returns Alt+X.
uint16_t waitForKeyWord(Platform& p) {
  for (int emptyWaits = 0; p.keys.empty(); ++emptyWaits) {
    if (p.inputClosed || emptyWaits >= MAX_EMPTY_WAITS) {
      p.inputClosed = true;
      p.keys.push_back(KEY_ALT_X);
      break;
    }
    presentScreen(p, true);
    pump(p, true);
  }
  return p.keys.front();
}

}  // namespace

// Takes the backend the program runs on and ties the text file handle and
// the program's console lines to this platform.
void initPlatform(Platform& p, Backend* backend) {
  p.backend = backend;
  p.file.backend = backend;
  setConsoleMessageTarget(&p.console, &p.graphicsOn);
}

void releasePlatform(Platform&) {
  setConsoleMessageTarget(nullptr, nullptr);
}

void presentScreen(Platform& p, bool force) {
  if (p.backend == nullptr) return;
  const uint64_t now = p.backend->ticksMs();
  if (!force && now - p.lastPresentMs < PRESENT_INTERVAL_MS) return;
  p.backend->present(p.surface, p.console, p.graphicsOn);
  p.lastPresentMs = now;
}

// Opens the graphics screen, all black with the full viewport; false when
// no display can be had.
bool openGraphics(Platform& p) {
  if (p.backend == nullptr || !p.backend->openGraphics()) return false;
  if (p.file.backend == nullptr) p.file.backend = p.backend;
  gfxClearDevice(p.surface);
  p.graphicsOn = true;
  presentScreen(p, true);
  return true;
}

// Back to the text console.
void closeGraphics(Platform& p) {
  if (!p.graphicsOn) return;
  p.graphicsOn = false;
  if (p.backend != nullptr) p.backend->closeGraphics();
  presentScreen(p, true);
}

// True when a key word is waiting (always after the input has ended, so
// that polling loops go on to read the Alt+X). Never waits; shows the
// screen now and then, so long computations stay visible.
bool keyAvailable(Platform& p) {
  presentScreen(p);
  if (p.pendingScanCode || !p.keys.empty()) return true;
  if (!p.inputClosed) pump(p, false);
  return !p.keys.empty() || p.inputClosed;
}

// Waits for a key; returns its character, or 0 for an extended key whose
// scan code the next call returns.
uint8_t readKey(Platform& p) {
  if (p.pendingScanCode && !p.keys.empty()) {
    const uint16_t word = p.keys.front();
    p.keys.pop_front();
    p.pendingScanCode = false;
    return static_cast<uint8_t>(word >> 8);
  }
  p.pendingScanCode = false;
  const uint16_t word = waitForKeyWord(p);
  if ((word & 0xFF) == 0) {
    p.pendingScanCode = true;
    return 0;
  }
  p.keys.pop_front();
  return static_cast<uint8_t>(word & 0xFF);
}

// Waits for a key and removes its whole word.
uint16_t readKeyWord(Platform& p) {
  const uint16_t word = waitForKeyWord(p);
  p.keys.pop_front();
  p.pendingScanCode = false;
  return word;
}

// Waits for a key and returns its word, leaving it to be read.
uint16_t peekKeyWord(Platform& p) {
  return waitForKeyWord(p);
}

uint8_t shiftState(Platform& p) {
  return p.backend != nullptr ? p.backend->shiftState() : 0;
}

void clearLockBits(Platform& p, uint8_t mask) {
  if (p.backend != nullptr) p.backend->clearLocks(mask);
}

// Drops the key words already typed (without waiting for more).
void flushKeys(Platform& p) {
  constexpr int MAX_ROUNDS = 64;  // every round empties what the backend had
  for (int round = 0; round < MAX_ROUNDS; ++round) {
    p.keys.clear();
    p.pendingScanCode = false;
    if (p.inputClosed) return;
    pump(p, false);
    if (p.keys.empty()) return;
  }
  p.keys.clear();
}

// Line input in a field of 8×16 cells, echoed in the current colour on
// black. Ends on Enter, or when the input has ended (returning what was
// typed so far).
std::string readLine(Platform& p, const LineField& field) {
  bool clicked = false;
  return readLine(p, field, nullptr, clicked);
}

std::string readLine(Platform& p, const LineField& field,
                     const std::function<bool(int x, int y)>& onClick, bool& clicked) {
  clicked = false;
  if (onClick && p.backend != nullptr) p.backend->wantClicks(true);
  Surface& s = p.surface;
  const Viewport savedViewport = s.viewport;
  const FillStyle savedStyle = s.fillStyle;
  const uint8_t savedFill = s.fillColour;
  const int savedSize = s.textSize;
  const int x0 = 8 * (field.column - 1), y0 = 16 * (field.row - 1);
  const std::size_t cells = static_cast<std::size_t>(field.cells > 0 ? field.cells : 1);
  const std::size_t maxChars = field.maxChars < MAX_LINE_CHARS ? field.maxChars : MAX_LINE_CHARS;

  auto erase = [&](std::size_t from, std::size_t to) {  // cells [from, to)
    if (from >= to) return;
    gfxSetFill(s, FillStyle::Solid, BLACK);
    gfxBar(s, x0 + 8 * static_cast<int>(from), y0, x0 + 8 * static_cast<int>(to) - 1, y0 + 15);
  };
  // A line longer than the field shows its last `cells` characters.
  auto drawScrolled = [&](const std::string& line) {
    const std::size_t first = line.size() - cells;
    for (std::size_t i = 0; i < cells; ++i)
      gfxCharCell16(s, x0 + 8 * static_cast<int>(i), y0, static_cast<uint8_t>(line[first + i]));
  };

  std::string line;
  gfxSetViewport(s, 0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, true);
  gfxSetTextSize(s, 1);
  // Each round handles one key; a line is done on Enter or closed input.
  for (;;) {
    const uint16_t word = readKeyWord(p);
    if (p.inputClosed && word == KEY_ALT_X) break;
    if (word == KEY_MOUSE_CLICK) {
      int x = 0, y = 0;
      if (onClick && p.backend != nullptr && p.backend->clickPosition(x, y) && onClick(x, y)) {
        clicked = true;
        break;
      }
      continue;
    }
    const auto ch = static_cast<uint8_t>(word & 0xFF);
    if (ch == charOf(KEY_ENTER)) break;
    if (ch == charOf(KEY_BACKSPACE)) {
      if (!line.empty()) {
        line.pop_back();
        if (line.size() >= cells)
          drawScrolled(line);
        else
          erase(line.size(), line.size() + 1);
      }
    } else if (ch == charOf(KEY_ESC)) {
      erase(0, line.size() < cells ? line.size() : cells);
      line.clear();
    } else if (ch >= 32 && ch != 127) {
      if (line.size() >= maxChars) {
        BEEP(p, -1);  // the field is full
      } else {
        line += static_cast<char>(ch);
        if (line.size() <= cells)
          gfxCharCell16(s, x0 + 8 * static_cast<int>(line.size() - 1), y0, ch);
        else
          drawScrolled(line);
      }
    }
    presentScreen(p);
  }
  s.viewport = savedViewport;
  s.fillStyle = savedStyle;
  s.fillColour = savedFill;
  s.textSize = savedSize;
  if (onClick && p.backend != nullptr) {
    p.backend->wantClicks(false);
    // A click that came with the last keys is nobody's now.
    std::erase(p.keys, static_cast<uint16_t>(KEY_MOUSE_CLICK));
  }
  return line;
}

std::string readLine(Platform& p, int column, int row) {
  LineField field;
  field.column = column;
  field.row = row;
  field.cells = SCREEN_WIDTH / 8 + 1 - column;
  field.maxChars = MAX_LINE_CHARS;
  return readLine(p, field);
}

void toneStart(Platform& p, int frequencyHz) {
  if (p.backend != nullptr) p.backend->toneStart(frequencyHz);
}

void toneStop(Platform& p) {
  if (p.backend != nullptr) p.backend->toneStop();
}

// Waits (the headless front end only advances its clock); the screen is
// shown first so that animations paced by delays are seen.
void delayMs(Platform& p, int ms) {
  presentScreen(p);
  if (p.backend != nullptr && ms > 0) p.backend->delayMs(ms);
}

// +1: 51 tones of 5 ms rising from 500 to 1000 Hz; -1: falling likewise;
// 0: 925 Hz for 125 ms, only while soundOn. Always silence and 25 ms after.
// The steps wait on the front end's own clock: presenting the screen
// between them would stretch a 5 ms step by the time a frame takes. The
// front end shows the signal (visible bell) as it begins.
void BEEP(Platform& p, int sign) {
  if (p.backend == nullptr) return;
  Backend& b = *p.backend;
  presentScreen(p);
  if (sign != 0) {
    const int s = sign > 0 ? 1 : -1;
    b.signalShown(s);
    for (int i = -25; i <= 25; ++i) {
      b.toneStart(750 + 10 * s * i);
      b.delayMs(5);
    }
  } else if (p.soundOn) {
    b.signalShown(0);
    b.toneStart(925);
    b.delayMs(125);
  }
  b.toneStop();
  b.delayMs(25);
}

CalendarDate today(Platform& p) {
  return p.backend != nullptr ? p.backend->today() : CalendarDate{};
}

bool printerReady(Platform& p) {
  return p.backend != nullptr && p.backend->printerReady();
}

bool printScreen(Platform& p) {
  if (p.backend == nullptr) return false;
  const std::vector<uint8_t> png = encodeScreenPng(p.surface);
  return !png.empty() && p.backend->printImage(png);
}

}  // namespace umbrax
