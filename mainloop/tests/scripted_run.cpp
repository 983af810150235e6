/*
 * Runs the whole program headlessly from a key script and records what it showed. run passes the
 * script to the backend and installs a hook that stores a Snapshot for each shot. It switches into
 * a private temporary directory while the program runs, then collects the mirrored console output.
 * Snapshots keep the tone and signal counts at their moment, so beepsBetween and bellsBetween can
 * slice the backend's recordings between two shots. The destructor restores the working directory
 * and removes the temporary one.
 */
#include "mainloop/tests/scripted_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "mainloop/mainloop.h"

namespace umbrax::testing {

// Decodes tones into signals. A single 925 Hz, 125 ms tone gives 0. A run of 51 five-millisecond
// tones stepping 10 Hz around 750 Hz gives +1 or -1. Any tone that fits neither gives 99.
std::vector<int> beepSignals(const std::vector<ToneEvent>& tones, std::size_t from,
                             std::size_t to) {
  std::vector<int> out;
  to = std::min(to, tones.size());
  constexpr std::size_t SWEEP = 51;
  for (std::size_t i = from; i < to;) {
    if (tones[i].frequencyHz == 925 && tones[i].durationMs == 125) {
      out.push_back(0);
      ++i;
      continue;
    }
    int sign = 0;
    if (i + SWEEP <= to) {
      for (int s : {+1, -1}) {
        bool fits = true;
        for (std::size_t k = 0; k < SWEEP && fits; ++k) {
          // For s = +1, k = 0 gives 500 Hz and k = 50 gives 1000 Hz, a rising sweep. s = -1 runs
          // the same steps downward.
          const int expected = 750 + 10 * s * (static_cast<int>(k) - 25);
          fits = tones[i + k].frequencyHz == expected && tones[i + k].durationMs == 5;
        }
        if (fits) sign = s;
      }
    }
    if (sign != 0) {
      out.push_back(sign);
      i += SWEEP;
    } else {
      out.push_back(99);
      ++i;
    }
  }
  return out;
}

namespace {

Snapshot takeSnapshot(const HeadlessBackend& b) {
  Snapshot snap;
  if (b.screen() != nullptr) snap.screen = *b.screen();
  if (b.console() != nullptr) snap.console = *b.console();
  snap.graphicsShown = b.graphicsShown();
  snap.toneCount = b.tones.size();
  snap.signalCount = b.signals.size();
  return snap;
}

}  // namespace

void RecordingBackend::delayMs(int ms) {
  constexpr int LONG_PAUSE_MS = 1000;
  // A pause of a second or more stores a snapshot in pauses before the delay itself runs.
  if (ms >= LONG_PAUSE_MS) pauses.push_back(takeSnapshot(*this));
  HeadlessBackend::delayMs(ms);
}

ScriptedRun::ScriptedRun() : prog(std::make_unique<Program>()) {
  char tmpl[] = "/tmp/umbrax-mainloop-XXXXXX";
  const char* made = mkdtemp(tmpl);
  EXPECT_NE(made, nullptr);
  dir_ = made != nullptr ? made : "/tmp";
  previousDir_ = std::filesystem::current_path().string();
  // A fixed backend date keeps date-dependent output the same from run to run.
  backend.date = CalendarDate{2024, 6, 15, 6};
}

ScriptedRun::~ScriptedRun() {
  std::error_code ec;
  // The error_code overloads keep the destructor from throwing when the path or directory is gone.
  std::filesystem::current_path(previousDir_, ec);
  std::filesystem::remove_all(dir_, ec);
}

void ScriptedRun::writeFile(const std::string& name, const std::string& bytes) const {
  std::ofstream out(dir_ + "/" + name, std::ios::binary);
  out << bytes;
}

bool ScriptedRun::fileExists(const std::string& name) const {
  return std::filesystem::exists(dir_ + "/" + name);
}

std::string ScriptedRun::readFile(const std::string& name) const {
  std::ifstream in(dir_ + "/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

int ScriptedRun::run(const std::string& script) {
  KeyScriptError error;
  EXPECT_TRUE(backend.addScript(script, &error))
      << "key script fault at byte " << error.byte << " " << error.item;
  int waits = 0;
  backend.setHook([this, &waits](HeadlessBackend& b, const std::string& name) {
    // Unnamed shots become wait-1, wait-2 and so on. The counter restarts with each run, so a
    // second run overwrites them.
    shots[name.empty() ? "wait-" + std::to_string(++waits) : name] = takeSnapshot(b);
  });
  // Files the program writes, such as the list file, land in the directory that readFile and
  // fileExists look at.
  std::filesystem::current_path(dir_);
  std::FILE* stream = std::tmpfile();
  initPlatform(platform, &backend);
  platform.console.mirrorStream = stream;
  platform.console.mirrorAnsi = 0;
  const int code = RUN_PROGRAM(platform, *prog);
  releasePlatform(platform);
  std::filesystem::current_path(previousDir_);
  if (stream != nullptr) {
    std::fflush(stream);
    std::rewind(stream);
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, stream)) > 0) consoleStream.append(buffer, n);
    std::fclose(stream);
  }
  return code;
}

const Snapshot& ScriptedRun::shot(const std::string& name) const {
  // A missing shot fails the test but returns an empty snapshot, so the caller can go on.
  static const Snapshot none;
  const auto it = shots.find(name);
  EXPECT_NE(it, shots.end()) << "no snapshot " << name;
  return it == shots.end() ? none : it->second;
}

std::vector<int> ScriptedRun::beepsBetween(const std::string& fromShot,
                                           const std::string& toShot) const {
  // An empty name stands for the start, or for the end of all recorded tones.
  const std::size_t from = fromShot.empty() ? 0 : shot(fromShot).toneCount;
  const std::size_t to = toShot.empty() ? backend.tones.size() : shot(toShot).toneCount;
  return beepSignals(backend.tones, from, to);
}

std::vector<int> ScriptedRun::bellsBetween(const std::string& fromShot,
                                           const std::string& toShot) const {
  const std::size_t from = fromShot.empty() ? 0 : shot(fromShot).signalCount;
  const std::size_t to = toShot.empty() ? backend.signals.size() : shot(toShot).signalCount;
  std::vector<int> kinds;
  for (std::size_t i = from; i < to && i < backend.signals.size(); ++i)
    kinds.push_back(backend.signals[i].sign);
  return kinds;
}

}  // namespace umbrax::testing
