// The search as the user waits for it: from the key that resumes the
// search to the next stop's screen (syzygies shown as they pass, the
// header and result lines), without the course drawing, over the eclipses
// of 1999 to 2001 on the headless front end.
//
// Reported per pass over the three years: the number of stops and the
// median and largest time of one stop (goal: median below 20 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "eclipse/search.h"
#include "graphics/worldmap.h"
#include "mainloop/mainloop.h"
#include "platform/headless_backend.h"

namespace {

using namespace umbrax;

struct Bench {
  HeadlessBackend backend;
  std::unique_ptr<Platform> platform = std::make_unique<Platform>();
  std::unique_ptr<Program> prog = std::make_unique<Program>();

  Bench() {
    initPlatform(*platform, &backend);
    platform->console.mirrorToStdout = false;
    prog->platform = platform.get();
    openGraphics(*platform);
    initProgram(*prog);
    LAYOUT_MAP_VIEW(*prog);
    DRAW_WORLD_MAP(*prog, WORLD_MAP_GRID_STEP, WHITE, BLUE, DARKGRAY, LIGHTGRAY, BLACK, YELLOW);
  }
  ~Bench() { releasePlatform(*platform); }
};

struct StopTime {
  double wallMs = 0, cpuMs = 0;
};

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One stop after another from the start of 1999 until the first stop after
// 2001; returns the wall-clock and processor time of each stop.
std::vector<StopTime> stopsOf1999To2001(Bench& b) {
  constexpr double END_OF_2001 = mjdToCenturies(52275.0);  // 1 January 2002
  Program& prog = *b.prog;
  SETUP_YEAR_SEARCH(prog.engine, 1999);
  std::vector<StopTime> times;
  // Bounded by the three years' eclipses (about 15) with a wide margin.
  for (int stop = 0; stop < 100 && prog.engine.search.syzygyTime < END_OF_2001; ++stop) {
    prog.engine.search.direction = 1;
    const double cpuStart = threadCpuMs();
    const auto start = std::chrono::steady_clock::now();
    const bool found = SEARCH_TO_CANDIDATE(prog);
    const auto end = std::chrono::steady_clock::now();
    const double cpu = threadCpuMs() - cpuStart;
    if (!found) break;
    APPLY_STOP_STATE(prog.engine);
    prog.headerDrawn = false;
    if (prog.engine.search.syzygyTime < END_OF_2001)
      times.push_back({std::chrono::duration<double, std::milli>(end - start).count(), cpu});
  }
  return times;
}

void BM_SearchToNextStop_1999To2001(benchmark::State& state) {
  Bench b;
  std::vector<double> wall, cpu;
  for (auto _ : state) {
    const std::vector<StopTime> times = stopsOf1999To2001(b);
    for (const StopTime& t : times) {
      wall.push_back(t.wallMs);
      cpu.push_back(t.cpuMs);
    }
    benchmark::DoNotOptimize(times.data());
  }
  std::sort(wall.begin(), wall.end());
  std::sort(cpu.begin(), cpu.end());
  if (wall.empty()) return;
  state.counters["stops"] = static_cast<double>(wall.size() / state.iterations());
  state.counters["median_ms"] = wall[wall.size() / 2];
  state.counters["max_ms"] = wall.back();
  state.counters["cpu_median_ms"] = cpu[cpu.size() / 2];
  state.counters["cpu_max_ms"] = cpu.back();
}
BENCHMARK(BM_SearchToNextStop_1999To2001)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
