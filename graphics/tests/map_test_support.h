// A program on the headless front end with the map laid out, for the map
// and globe tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "graphics/map_view.h"
#include "graphics/program.h"
#include "graphics/world_map.h"
#include "platform/headless_backend.h"
#include "platform/platform.h"
#include "testsupport/golden.h"

namespace umbrax::testing {

class MapFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = std::make_unique<HeadlessBackend>();
    platform = std::make_unique<Platform>();
    prog = std::make_unique<Program>();
    initPlatform(*platform, backend.get());
    ASSERT_TRUE(openGraphics(*platform));
    initProgram(*prog);
    prog->platform = platform.get();
    LAYOUT_MAP_VIEW(*prog);
  }
  void TearDown() override { releasePlatform(*platform); }

 public:
  Program& P() { return *prog; }
  Surface& S() { return platform->surface; }

  void setView(ProjectionMode mode, int centreLongitude = 0, int centreLatitude = 0) {
    P().map.mode = mode;
    P().map.centreLongitude = static_cast<int16_t>(centreLongitude);
    P().map.centreLatitude = static_cast<int16_t>(centreLatitude);
  }

  // The picture as the program draws it everywhere.
  void drawStandard(ProjectionMode mode, int centreLongitude = 0, int centreLatitude = 0) {
    setView(mode, centreLongitude, centreLatitude);
    DRAW_WORLD_MAP(P(), WORLD_MAP_GRID_STEP, WHITE, BLUE, DARKGRAY, LIGHTGRAY, BLACK, YELLOW);
  }

  // Colour of a viewport-relative map pixel (read on the screen).
  uint8_t mapPixel(int x, int y) {
    return S().pixels[(P().map.top + y) * SCREEN_WIDTH + P().map.left + x];
  }
  int mapWidth() { return P().map.right - P().map.left + 1; }
  int mapHeight() { return P().map.bottom - P().map.top + 1; }

  // The colour under a geographic point in the current mode.
  uint8_t colourAt(double longitude, double latitude) {
    const MapPoint p = PROJECT(P(), longitude, latitude);
    return mapPixel(p.x, p.y);
  }

  // Angular distance of a point from the globe's limb, degrees (positive on
  // the front hemisphere).
  double limbDistance(double longitude, double latitude) {
    const double d = M_PI / 180;
    const double lc = P().map.centreLongitude * d, pc = P().map.centreLatitude * d;
    const double l = longitude * d, p = latitude * d;
    const double c = std::sin(p) * std::sin(pc) + std::cos(p) * std::cos(pc) * std::cos(l - lc);
    return std::asin(std::clamp(c, -1.0, 1.0)) / d;
  }

  // Compares the screen with graphics/tests/golden/<name>.png.
  void expectGolden(const std::string& name) {
    const GoldenCheck check = checkGolden(
        S(), std::string(UMBRAX_SOURCE_DIR) + "/graphics/tests/golden/" + name + ".png");
    EXPECT_TRUE(check.matches) << name << ": " << check.message;
  }

  std::unique_ptr<HeadlessBackend> backend;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Program> prog;
};

}  // namespace umbrax::testing
