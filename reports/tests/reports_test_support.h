// Helpers of the output tests: a program on the headless front end in a
// fresh working directory, the beeps it gave, golden text files and the way
// to the eclipse of 11 August 1999.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "eclipse/search.h"
#include "graphics/program.h"
#include "platform/headless_backend.h"
#include "platform/platform.h"
#include "testsupport/golden.h"
#include "testsupport/scratch_dir.h"

namespace umbrax::reports_testing {

// The test runs in a fresh temporary directory.
using WorkDir = ScratchWorkDir;
using umbrax::readBytes;

// A program with its platform on the headless front end.
struct Rig {
  HeadlessBackend backend;
  Platform platform;
  Program prog;

  Rig() {
    initPlatform(platform, &backend);
    initProgram(prog);
    prog.platform = &platform;
    openGraphics(platform);
  }
  ~Rig() { releasePlatform(platform); }
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;

  // Appends keys the program will read when it waits for them.
  void type(std::string_view script) {
    KeyScriptError error;
    EXPECT_TRUE(backend.addScript(script, &error))
        << "key script fault at byte " << error.byte << " " << error.item;
  }

  // The signals given so far, in order: +1 rising, -1 falling, 0 neutral.
  std::vector<int> beeps() const {
    std::vector<int> signs;
    const auto& t = backend.tones;
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (t[i].frequencyHz == 925) {
        signs.push_back(0);
      } else if (t[i].frequencyHz == 500 || t[i].frequencyHz == 1000) {
        signs.push_back(t[i].frequencyHz == 500 ? 1 : -1);
        i += 50;  // the rest of the sweep
      }
    }
    return signs;
  }
};

inline std::unique_ptr<Rig> makeRig() {
  return std::make_unique<Rig>();
}

using umbrax::writeBytes;

// Compares bytes with a golden file under the source tree.
inline ::testing::AssertionResult matchesGolden(const std::string& actual,
                                                const std::string& relativePath) {
  return matchesGoldenBytes(actual, std::filesystem::path(UMBRAX_SOURCE_DIR) / relativePath);
}

// Splits CR LF text into its lines; false in `clean` if a line end is not
// CR LF.
inline std::vector<std::string> crlfLines(const std::string& text, bool* clean = nullptr) {
  std::vector<std::string> lines;
  bool ok = true;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t lf = text.find('\n', start);
    if (lf == std::string::npos) {
      ok = false;
      lines.push_back(text.substr(start));
      break;
    }
    if (lf == start || text[lf - 1] != '\r') ok = false;
    const std::size_t end = (lf > start && text[lf - 1] == '\r') ? lf - 1 : lf;
    lines.push_back(text.substr(start, end - start));
    start = lf + 1;
  }
  if (clean != nullptr) *clean = ok;
  return lines;
}

// Steps from the start of `year` to the candidate on day.month.year (UT),
// as the main loop does; false when the search passes it.
inline bool searchToSyzygy(Program& p, int day, int month, int year) {
  SETUP_YEAR_SEARCH(p.engine, year);
  for (int i = 0; i < 40; ++i) {
    if (RUN_SEARCH(p.engine, {}) == SearchOutcome::Stop) return false;
    const CalendarInstant d = MJD_TO_DATE(centuriesToMjd(p.engine.search.syzygyTime));
    if (d.year == year && d.month == month && d.day == day) return true;
    if (d.year > year || (d.year == year && (d.month > month || (d.month == month && d.day > day))))
      return false;
  }
  return false;
}

}  // namespace umbrax::reports_testing
