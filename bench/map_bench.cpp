// The time to draw the whole world map or globe (background, coasts, every
// land fill, grid and labels, and saving the two picture halves), as the
// program does after each change of projection or globe centre. Goal: under
// 20 ms each. Also the refresh that puts the saved picture back and marks
// the place.
#include <benchmark/benchmark.h>

#include <memory>

#include "graphics/map_view.h"
#include "graphics/program.h"
#include "graphics/world_map.h"
#include "platform/headless_backend.h"
#include "platform/platform.h"

namespace umbrax {
namespace {

struct Bench {
  HeadlessBackend backend;
  std::unique_ptr<Platform> platform = std::make_unique<Platform>();
  std::unique_ptr<Program> prog = std::make_unique<Program>();

  Bench(ProjectionMode mode, int centreLongitude, int centreLatitude) {
    initPlatform(*platform, &backend);
    openGraphics(*platform);
    initProgram(*prog);
    prog->platform = platform.get();
    LAYOUT_MAP_VIEW(*prog);
    prog->map.mode = mode;
    prog->map.centreLongitude = static_cast<int16_t>(centreLongitude);
    prog->map.centreLatitude = static_cast<int16_t>(centreLatitude);
  }
  ~Bench() { releasePlatform(*platform); }
};

void drawMap(benchmark::State& state, ProjectionMode mode, int centreLongitude,
             int centreLatitude) {
  Bench b(mode, centreLongitude, centreLatitude);
  for (auto _ : state) {
    DRAW_WORLD_MAP(*b.prog, WORLD_MAP_GRID_STEP, WHITE, BLUE, DARKGRAY, LIGHTGRAY, BLACK, YELLOW);
    benchmark::DoNotOptimize(b.platform->surface.pixels.data());
  }
}

void BM_DrawWorldMap(benchmark::State& state) {
  drawMap(state, Map, 0, 0);
}
void BM_DrawGlobe_0_0(benchmark::State& state) {
  drawMap(state, Globe, 0, 0);
}
void BM_DrawGlobe_m30_30(benchmark::State& state) {
  drawMap(state, Globe, -30, 30);
}
void BM_DrawGlobe_0_120(benchmark::State& state) {
  drawMap(state, Globe, 0, 120);
}

// Every globe centre the keys can reach, one after the other.
void BM_DrawGlobeAllCentres(benchmark::State& state) {
  Bench b(Globe, 0, 0);
  for (auto _ : state) {
    for (int lat = -150; lat <= 180; lat += 30)
      for (int lon = -150; lon <= 180; lon += 30) {
        b.prog->map.centreLongitude = static_cast<int16_t>(lon);
        b.prog->map.centreLatitude = static_cast<int16_t>(lat);
        DRAW_WORLD_MAP(*b.prog, WORLD_MAP_GRID_STEP, WHITE, BLUE, DARKGRAY, LIGHTGRAY, BLACK,
                       YELLOW);
      }
    benchmark::DoNotOptimize(b.platform->surface.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * 144);
}

void BM_RefreshMapWithPlace(benchmark::State& state) {
  Bench b(Map, 0, 0);
  DRAW_WORLD_MAP(*b.prog, WORLD_MAP_GRID_STEP, WHITE, BLUE, DARKGRAY, LIGHTGRAY, BLACK, YELLOW);
  b.prog->engine.filter.visibility = Visibility::Place;
  for (auto _ : state) {
    REFRESH_MAP(*b.prog, true);
    benchmark::DoNotOptimize(b.platform->surface.pixels.data());
  }
}

BENCHMARK(BM_DrawWorldMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawGlobe_0_0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawGlobe_m30_30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawGlobe_0_120)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawGlobeAllCentres)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshMapWithPlace)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace umbrax

BENCHMARK_MAIN();
