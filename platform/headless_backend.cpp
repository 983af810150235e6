// The headless front end. Keys are handed over one at a time, so that the
// shift state the program reads belongs to the key it is reading.
#include "platform/headless_backend.h"

#include "platform/platform.h"

namespace umbrax {

bool HeadlessBackend::addScript(std::string_view utf8, KeyScriptError* error) {
  std::vector<ScriptItem> items;
  KeyScriptError fault;
  if (!parseKeyScript(utf8, items, fault)) {
    if (error != nullptr) *error = fault;
    return false;
  }
  const bool fresh = script_.empty();
  script_.insert(script_.end(), items.begin(), items.end());
  // Lock states at the very start of a script hold from the program's start
  // (a run begun with Caps Lock on), not only from its first wait.
  while (fresh && next_ < script_.size() && script_[next_].kind == ScriptItem::Kind::Lock) {
    const ScriptItem& item = script_[next_++];
    heldBits_ =
        item.lockOn ? (heldBits_ | item.lockBit) : static_cast<uint8_t>(heldBits_ & ~item.lockBit);
  }
  return true;
}

bool HeadlessBackend::openGraphics() {
  graphicsOpen = graphicsAvailable;
  return graphicsAvailable;
}

void HeadlessBackend::closeGraphics() {
  graphicsOpen = false;
}

void HeadlessBackend::present(const Surface& surface, const TextConsole& console, bool graphicsOn) {
  surface_ = &surface;
  console_ = &console;
  graphicsShown_ = graphicsOn;
  ++presentCount;
}

// Waiting: runs the script up to the next key and hands it over; snapshot
// and lock items on the way take effect. With the script at its end the hook
// may add more; if it does not, the input has ended (false).
// Not waiting: hands over the next key only if it is typed while the program
// works (<busy>). A <close> reached either way ends the input for good.
bool HeadlessBackend::pollKeys(std::vector<uint16_t>& keys, bool wait) {
  if (windowClosed_) return false;
  if (!wait) {
    if (next_ < script_.size() && script_[next_].busy) {
      if (script_[next_].kind == ScriptItem::Kind::Close) {
        ++next_;
        windowClosed_ = true;
        return false;
      }
      if (script_[next_].kind == ScriptItem::Kind::Key) {
        keyShiftBits_ = script_[next_].shiftBits;
        keys.push_back(script_[next_++].word);
      }
    }
    return true;
  }
  // Each round takes one item; the hook gets one chance per end of script.
  bool hookAsked = false;
  for (;;) {
    if (next_ >= script_.size()) {
      if (hookAsked || !hook_) return false;
      hookAsked = true;
      const std::size_t before = script_.size();
      hook_(*this, std::string());
      if (script_.size() == before) return false;
      continue;
    }
    const ScriptItem& item = script_[next_++];
    switch (item.kind) {
      case ScriptItem::Kind::Key:
        keyShiftBits_ = item.shiftBits;
        keys.push_back(item.word);
        return true;
      case ScriptItem::Kind::Lock:
        heldBits_ = item.lockOn ? (heldBits_ | item.lockBit)
                                : static_cast<uint8_t>(heldBits_ & ~item.lockBit);
        break;
      case ScriptItem::Kind::Shot:
        if (hook_) hook_(*this, item.shotName);
        break;
      case ScriptItem::Kind::Close:
        windowClosed_ = true;
        return false;
      case ScriptItem::Kind::Click:
        // Passed over where no line input takes clicks.
        if (!clicksWanted_) break;
        clickX_ = item.clickX;
        clickY_ = item.clickY;
        keys.push_back(KEY_MOUSE_CLICK);
        return true;
    }
  }
}

uint8_t HeadlessBackend::shiftState() {
  return heldBits_ | keyShiftBits_;
}

void HeadlessBackend::clearLocks(uint8_t mask) {
  heldBits_ = static_cast<uint8_t>(heldBits_ & ~(mask & 0x50));
}

void HeadlessBackend::endTone() {
  if (toneHz_ > 0) tones.push_back({toneHz_, clockMs_ - toneStartMs_, toneStartMs_});
  toneHz_ = 0;
}

void HeadlessBackend::toneStart(int frequencyHz) {
  endTone();
  toneHz_ = frequencyHz > 0 ? frequencyHz : 0;
  toneStartMs_ = clockMs_;
}

void HeadlessBackend::toneStop() {
  endTone();
}

void HeadlessBackend::delayMs(int ms) {
  if (ms > 0) clockMs_ += static_cast<uint64_t>(ms);
}

bool HeadlessBackend::printText(const std::string& cp437Text) {
  if (!printerWorks) return false;
  printedTexts.push_back(cp437Text);
  return true;
}

bool HeadlessBackend::printImage(const std::vector<uint8_t>& png) {
  if (!printerWorks) return false;
  printedImages.push_back(png);
  return true;
}

}  // namespace umbrax
