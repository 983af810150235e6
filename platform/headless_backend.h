// The front end without a window: keys from a key script (keyscript.h), a
// clock that never waits, tones recorded, the printer captured in memory.
// Tests and the snapshot tool run the real program on it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/keyscript.h"

namespace umbrax {

struct ToneEvent {
  int frequencyHz = 0;
  uint64_t durationMs = 0;
  uint64_t startMs = 0;  // on the front end's clock
};

// A signal shown as the visible bell: its kind and when it began.
struct SignalEvent {
  int sign = 0;  // +1 rising, -1 falling, 0 neutral
  uint64_t atMs = 0;
};

class HeadlessBackend : public Backend {
 public:
  // Called with "" when the program waits for a key and the script has
  // nothing left (the hook may append keys with addScript to go on), and
  // with the name of each <shot:NAME> item when the script reaches it.
  // screen() and console() show the program's picture at that moment.
  using Hook = std::function<void(HeadlessBackend&, const std::string& shotName)>;

  HeadlessBackend() = default;

  // Appends a key script; false (nothing added) with a message if it does
  // not parse.
  bool addScript(std::string_view utf8, KeyScriptError* error = nullptr);
  void setHook(Hook hook) { hook_ = std::move(hook); }

  // Settings for tests.
  bool graphicsAvailable = true;  // openGraphics fails when false
  bool printerIsReady = true;
  bool printerWorks = true;  // print jobs fail when false
  CalendarDate date{};       // what today() returns

  // What happened.
  std::vector<ToneEvent> tones;      // finished tones, in order
  std::vector<SignalEvent> signals;  // the visible bells, in order
  std::vector<std::string> printedTexts;
  std::vector<std::vector<uint8_t>> printedImages;
  int presentCount = 0;
  bool graphicsOpen = false;
  bool windowClosed() const { return windowClosed_; }
  std::size_t scriptItemsLeft() const { return script_.size() - next_; }

  // The program's picture as last presented (live: it shows the current
  // state); null before the first present.
  const Surface* screen() const { return surface_; }
  const TextConsole* console() const { return console_; }
  bool graphicsShown() const { return graphicsShown_; }

  bool openGraphics() override;
  void closeGraphics() override;
  void present(const Surface& surface, const TextConsole& console, bool graphicsOn) override;
  bool pollKeys(std::vector<uint16_t>& keys, bool wait) override;
  void wantClicks(bool on) override { clicksWanted_ = on; }
  bool clickPosition(int& x, int& y) const override {
    if (clickX_ < 0) return false;
    x = clickX_;
    y = clickY_;
    return true;
  }
  uint8_t shiftState() override;
  void clearLocks(uint8_t mask) override;
  void toneStart(int frequencyHz) override;
  void toneStop() override;
  void signalShown(int sign) override { signals.push_back({sign, clockMs_}); }
  void delayMs(int ms) override;
  uint64_t ticksMs() override { return clockMs_; }
  CalendarDate today() override { return date; }
  bool printerReady() override { return printerIsReady; }
  bool printText(const std::string& cp437Text) override;
  bool printImage(const std::vector<uint8_t>& png) override;

 private:
  void endTone();

  std::vector<ScriptItem> script_;
  std::size_t next_ = 0;
  Hook hook_;
  uint8_t heldBits_ = 0;      // locks and held Shift keys from the script
  uint8_t keyShiftBits_ = 0;  // Shift bit of the key last handed over
  uint64_t clockMs_ = 0;
  int toneHz_ = 0;
  uint64_t toneStartMs_ = 0;
  const Surface* surface_ = nullptr;
  const TextConsole* console_ = nullptr;
  bool graphicsShown_ = false;
  bool clicksWanted_ = false;
  int clickX_ = -1, clickY_ = -1;  // the last scripted click taken
  bool windowClosed_ = false;      // the script closed the window
};

}  // namespace umbrax
