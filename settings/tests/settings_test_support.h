// Helpers shared by the settings tests: a fresh working directory for every
// test that touches files, file bytes, and golden files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/program.h"
#include "graphics/worldmap.h"
#include "platform/headless_backend.h"
#include "platform/platform.h"
#include "testsupport/golden.h"
#include "testsupport/scratch_dir.h"

namespace umbrax::settings_testing {

// The test runs in a fresh temporary directory.
using TempWorkDir = ScratchWorkDir;
using umbrax::readBytes;

using umbrax::writeBytes;

inline bool fileExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

inline std::filesystem::path goldenPath(const std::string& name) {
  return std::filesystem::path(UMBRAX_SOURCE_DIR) / "settings" / "tests" / "golden" / name;
}

// Compares bytes with the golden file `name` of the settings tests.
inline ::testing::AssertionResult matchesGolden(const std::string& actual,
                                                const std::string& name) {
  return matchesGoldenBytes(actual, goldenPath(name));
}

// The program on the headless front end with a key script, graphics open,
// the map laid out and start-up over (titleWaits false). Heap-allocate it:
// the framebuffer is large.
struct Harness {
  HeadlessBackend backend;
  Platform platform;
  Program prog;

  explicit Harness(std::string_view script = "") {
    KeyScriptError error;
    EXPECT_TRUE(backend.addScript(script, &error))
        << "key script fault at byte " << error.byte << " " << error.item;
    initPlatform(platform, &backend);
    EXPECT_TRUE(openGraphics(platform));
    initProgram(prog);
    prog.platform = &platform;
    LAYOUT_MAP_VIEW(prog);
    prog.titleWaits = false;
  }
  ~Harness() { releasePlatform(platform); }

  void drawMap() {
    DRAW_WORLD_MAP(prog, WORLD_MAP_GRID_STEP, WHITE, BLUE, DARKGRAY, LIGHTGRAY, BLACK, YELLOW);
    REFRESH_MAP(prog, false);
  }
  const Surface& screen() const { return platform.surface; }
  // Key words still waiting: in the buffer, then in the script.
  bool keyWaiting() { return keyAvailable(platform); }
};

inline std::unique_ptr<Harness> makeHarness(std::string_view script = "") {
  return std::make_unique<Harness>(script);
}

// The program's signals read back from the recorded tones: +1 the rising
// sweep, -1 the falling sweep, 0 the neutral tone; 9 for anything else.
inline std::vector<int> signals(const HeadlessBackend& b) {
  std::vector<int> out;
  const auto& t = b.tones;
  for (std::size_t i = 0; i < t.size();) {
    if (t[i].frequencyHz == 925 && t[i].durationMs == 125) {
      out.push_back(0);
      ++i;
      continue;
    }
    int sign = t[i].frequencyHz == 500 ? +1 : t[i].frequencyHz == 1000 ? -1 : 0;
    bool sweep = sign != 0 && i + 51 <= t.size();
    for (int k = 0; sweep && k < 51; ++k)
      sweep = t[i + k].frequencyHz == 750 + 10 * sign * (k - 25) && t[i + k].durationMs == 5;
    if (sweep) {
      out.push_back(sign);
      i += 51;
    } else {
      out.push_back(9);
      ++i;
    }
  }
  return out;
}

// `count` characters drawn at (x, y) in `colour` with the 8×8 font: a cell
// reads as the glyph whose set pixels are exactly the cell's pixels of that
// colour; '\x01' when none fits.
inline std::string screenText(const Surface& s, int x, int y, int count, uint8_t colour) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    char found = '\x01';
    for (int k = 0; k < 256; ++k) {
      const int g = (k + ' ') % 256;  // blank first
      bool fits = true;
      for (int row = 0; row < 8 && fits; ++row)
        for (int col = 0; col < 8 && fits; ++col) {
          const bool set = (FONT_8X8[g][row] & (0x80 >> col)) != 0;
          fits = set == (gfxGetPixel(s, x + 8 * i + col, y + row) == colour);
        }
      if (fits) {
        found = static_cast<char>(g);
        break;
      }
    }
    out += found;
  }
  return out;
}

// Whether any pixel of the rectangle has a colour other than black.
inline bool anythingDrawn(const Surface& s, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (gfxGetPixel(s, x, y) != BLACK) return true;
  return false;
}

// Compares the lower panel, rows 300 to 479, with a golden PNG; the map
// above it, which is the map module's to check, is blanked in the copy.
inline ::testing::AssertionResult matchesGoldenPanel(const Surface& s, const std::string& name) {
  auto panel = std::make_unique<Surface>(s);
  std::fill(panel->pixels.begin(), panel->pixels.begin() + 300 * SCREEN_WIDTH, BLACK);
  const GoldenCheck check = checkGolden(*panel, goldenPath(name).string());
  if (check.matches) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << check.message;
}

}  // namespace umbrax::settings_testing
