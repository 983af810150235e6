// Speed of the framebuffer's heavy operations, to size the map drawing:
// flood fill of the whole screen and a screen full of text.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/surface.h"

namespace {

using namespace umbrax;

// Flood fill from the middle of an empty screen: 307 200 pixels, solid and
// interleaved.
void BM_FloodFillWholeScreen(benchmark::State& state) {
  auto s = std::make_unique<Surface>();
  const FillStyle style = state.range(0) == 0 ? FillStyle::Solid : FillStyle::Interleave;
  for (auto _ : state) {
    s->pixels.fill(BLACK);
    gfxSetFill(*s, style, static_cast<uint8_t>(BLUE));
    gfxFloodFill(*s, 320, 240, WHITE);
    benchmark::DoNotOptimize(s->pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * SCREEN_WIDTH * SCREEN_HEIGHT);
}
BENCHMARK(BM_FloodFillWholeScreen)->Arg(0)->Arg(1);

// Flood fill of the sea of a map-like picture: a frame with 200 closed
// rectangles ("land") in it, filled around them.
void BM_FloodFillAroundIslands(benchmark::State& state) {
  auto s = std::make_unique<Surface>();
  for (auto _ : state) {
    state.PauseTiming();
    gfxClearDevice(*s);
    gfxSetColour(*s, WHITE);
    gfxRectangle(*s, 0, 0, 360, 180);
    for (int k = 0; k < 200; ++k) {
      const int x = 5 + (k * 37) % 340, y = 5 + (k * 53) % 160;
      gfxRectangle(*s, x, y, x + 8, y + 6);
    }
    state.ResumeTiming();
    gfxSetFill(*s, FillStyle::Solid, BLUE);
    gfxFloodFill(*s, 2, 2, WHITE);
    benchmark::DoNotOptimize(s->pixels.data());
  }
}
BENCHMARK(BM_FloodFillAroundIslands);

// 60 lines of 80 characters at size 1 (the whole screen), or 30 lines of 40
// characters at size 2.
void BM_TextWholeScreen(benchmark::State& state) {
  auto s = std::make_unique<Surface>();
  const int size = static_cast<int>(state.range(0));
  const int columns = 80 / size, rows = 60 / size;
  std::string line;
  for (int i = 0; i < columns; ++i) line += static_cast<char>('A' + i % 26);
  gfxSetColour(*s, YELLOW);
  gfxSetTextSize(*s, size);
  for (auto _ : state) {
    for (int r = 0; r < rows; ++r) gfxText(*s, 0, r * 8 * size, line);
    benchmark::DoNotOptimize(s->pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * columns * rows);
}
BENCHMARK(BM_TextWholeScreen)->Arg(1)->Arg(2);

// Lines across the screen in all directions.
void BM_Lines(benchmark::State& state) {
  auto s = std::make_unique<Surface>();
  gfxSetColour(*s, WHITE);
  for (auto _ : state) {
    for (int k = 0; k < 640; k += 4) gfxLine(*s, k, 0, 639 - k, 479);
    benchmark::DoNotOptimize(s->pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * 160);
}
BENCHMARK(BM_Lines);

}  // namespace

BENCHMARK_MAIN();
