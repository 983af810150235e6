// Runs the real program on the headless front end with a key script, in a
// fresh working directory, and keeps what a test looks at: the screen and
// console at each snapshot point, the signals sounded, the console's stream
// and the program's records at the end.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graphics/program.h"
#include "platform/headless_backend.h"
#include "platform/platform.h"

namespace umbrax::testing {

// A picture of the program at one moment.
struct Snapshot {
  Surface screen;
  TextConsole console;
  bool graphicsShown = false;
  std::size_t toneCount = 0;    // tones sounded up to this moment
  std::size_t signalCount = 0;  // visible bells shown up to this moment
};

// The signals of BEEP found in a list of tones: +1 rising sweep, -1
// falling sweep, 0 the neutral tone; 99 for a tone that fits none.
std::vector<int> beepSignals(const std::vector<ToneEvent>& tones, std::size_t from = 0,
                             std::size_t to = SIZE_MAX);

// The headless front end that also keeps the picture at every long pause
// (the program's pauses of a second or more), where no key is read.
// It can also start with lock keys on, as a desktop whose Caps Lock is lit
// when the program starts.
class RecordingBackend : public HeadlessBackend {
 public:
  void delayMs(int ms) override;
  uint8_t shiftState() override { return HeadlessBackend::shiftState() | locksAtStart; }
  void clearLocks(uint8_t mask) override {
    locksAtStart = static_cast<uint8_t>(locksAtStart & ~mask);
    HeadlessBackend::clearLocks(mask);
  }
  std::vector<Snapshot> pauses;
  uint8_t locksAtStart = 0;
};

class ScriptedRun {
 public:
  ScriptedRun();
  ~ScriptedRun();
  ScriptedRun(const ScriptedRun&) = delete;
  ScriptedRun& operator=(const ScriptedRun&) = delete;

  // The working directory of the run (a fresh temporary one).
  const std::string& dir() const { return dir_; }
  void writeFile(const std::string& name, const std::string& bytes) const;
  bool fileExists(const std::string& name) const;
  std::string readFile(const std::string& name) const;

  // Runs the program with the script; returns its exit code. Snapshots are
  // taken at every <shot:NAME> and, as "wait-N" (N from 1), whenever the
  // program waits for a key with the script at its end.
  int run(const std::string& script);

  RecordingBackend backend;
  Platform platform;
  std::unique_ptr<Program> prog;  // the records as the run left them
  std::map<std::string, Snapshot> shots;
  std::string consoleStream;  // what the console wrote to its stream (UTF-8)

  const Snapshot& shot(const std::string& name) const;
  // The signals sounded between two snapshots ("" = start / end of run).
  std::vector<int> beepsBetween(const std::string& fromShot, const std::string& toShot) const;
  // The kinds of the visible bells shown between two snapshots.
  std::vector<int> bellsBetween(const std::string& fromShot, const std::string& toShot) const;

 private:
  std::string dir_;
  std::string previousDir_;
};

}  // namespace umbrax::testing
