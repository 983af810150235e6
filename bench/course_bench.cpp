// The time of whole eclipse courses on the headless front end, where the
// animation's pacing costs nothing: what the drawing itself takes. The
// default solar course (10 s steps, an outline every 10th step) of
// 11 August 1999 on the map is the figure to watch; the globe and the
// lunar course of 21 January 2000 for comparison.
#include <benchmark/benchmark.h>

#include <memory>

#include "eclipse/search.h"
#include "graphics/course.h"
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
};

// The eclipse of that day, reached by stepping from the start of its year.
bool setUp(Bench& b, int day, int month, int year, ProjectionMode mode) {
  initPlatform(*b.platform, &b.backend);
  if (!openGraphics(*b.platform)) return false;
  Program& prog = *b.prog;
  initProgram(prog);
  prog.platform = b.platform.get();
  LAYOUT_MAP_VIEW(prog);
  prog.map.mode = mode;
  prog.map.centreLatitude = 30;
  DRAW_WORLD_MAP(prog, WORLD_MAP_GRID_STEP, WHITE, BLUE, DARKGRAY, LIGHTGRAY, BLACK, YELLOW);
  REFRESH_MAP(prog, false);
  SETUP_YEAR_SEARCH(prog.engine, year);
  for (int i = 0; i < 40; ++i) {
    if (RUN_SEARCH(prog.engine, {}) == SearchOutcome::Stop) return false;
    const CalendarInstant c = MJD_TO_DATE(centuriesToMjd(prog.engine.search.syzygyTime));
    if (c.year == year && c.month == month && c.day == day) return prog.engine.search.accepted;
  }
  return false;
}

void runCourses(benchmark::State& state, int day, int month, int year, ProjectionMode mode) {
  Bench b;
  if (!setUp(b, day, month, year, mode)) {
    state.SkipWithError("eclipse not reached");
    return;
  }
  Program& prog = *b.prog;
  for (auto _ : state) {
    REFRESH_MAP(prog, true);
    prog.engine.search.stopCode = StopCode::None;
    prog.engine.timeStep = 10;
    prog.drawStep = 10;
    DRAW_ECLIPSE_COURSE(prog);
    benchmark::DoNotOptimize(b.platform->surface.pixels.data());
  }
  state.counters["steps"] = static_cast<double>(prog.outlineStepCounter);
  releasePlatform(*b.platform);
}

void BM_SolarCourse1999Map(benchmark::State& state) {
  runCourses(state, 11, 8, 1999, Map);
}
void BM_SolarCourse1999Globe(benchmark::State& state) {
  runCourses(state, 11, 8, 1999, Globe);
}
void BM_LunarCourse2000Map(benchmark::State& state) {
  runCourses(state, 21, 1, 2000, Map);
}
void BM_LunarCourse2000Globe(benchmark::State& state) {
  runCourses(state, 21, 1, 2000, Globe);
}

BENCHMARK(BM_SolarCourse1999Map)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolarCourse1999Globe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LunarCourse2000Map)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LunarCourse2000Globe)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace umbrax

BENCHMARK_MAIN();
