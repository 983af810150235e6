// Helpers shared by the platform tests: a scratch directory and a backend
// stand-in that records what reaches it.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "testsupport/scratch_dir.h"

namespace umbrax::testing_support {

using umbrax::readBytes;
using umbrax::ScratchDir;

using umbrax::writeBytes;

// Records printer jobs; everything else does nothing.
class RecordingBackend : public Backend {
 public:
  bool printOk = true;
  bool ready = true;
  std::vector<std::string> textJobs;
  std::vector<std::vector<uint8_t>> imageJobs;

  bool openGraphics() override { return true; }
  void closeGraphics() override {}
  void present(const Surface&, const TextConsole&, bool) override {}
  bool pollKeys(std::vector<uint16_t>&, bool) override { return false; }
  uint8_t shiftState() override { return 0; }
  void clearLocks(uint8_t) override {}
  void toneStart(int) override {}
  void toneStop() override {}
  void delayMs(int) override {}
  uint64_t ticksMs() override { return 0; }
  CalendarDate today() override { return {}; }
  bool printerReady() override { return ready; }
  bool printText(const std::string& t) override {
    textJobs.push_back(t);
    return printOk;
  }
  bool printImage(const std::vector<uint8_t>& png) override {
    imageJobs.push_back(png);
    return printOk;
  }
};

}  // namespace umbrax::testing_support
