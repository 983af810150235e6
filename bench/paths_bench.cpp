// Timing of the screen-free path geometry behind umbrax-path: the central
// line of 11 August 1999 at 60 s, and one penumbra outline as a ring. The
// whole tool is timed by bench/tool_runs.sh.
#include <benchmark/benchmark.h>

#include "eclipse/paths.h"
#include "eclipse/search.h"
#include "eclipse/shadow.h"
#include "graphics/shadow_outline.h"

namespace umbrax {
namespace {

// The program stopped at the total eclipse of 11 August 1999.
Program stoppedAt11August1999() {
  Program p;
  initProgram(p);
  SETUP_YEAR_SEARCH(p, 1999);
  for (int i = 0; i < 10; ++i) {
    if (RUN_SEARCH(p, {}) == SearchOutcome::Stop) break;
    const CalendarInstant d = MJD_TO_DATE(centuriesToMjd(p.search.syzygyTime));
    if (d.month == 8 && d.day == 11) break;
  }
  return p;
}

void BM_CentralLine60s(benchmark::State& state) {
  Program p = stoppedAt11August1999();
  std::size_t rows = 0;
  for (auto _ : state) {
    rows = CENTRAL_LINE(p, 60).size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_CentralLine60s)->Unit(benchmark::kMillisecond);

void BM_PenumbraOutlineRing(benchmark::State& state) {
  Program p = stoppedAt11August1999();
  ECLIPSE_AT(p, true, false, p.circ.maxTime);
  std::size_t points = 0;
  for (auto _ : state) {
    points = PENUMBRA_OUTLINE_RING(p.shadow, OUTLINE_STEP_MAP).size();
    benchmark::DoNotOptimize(points);
  }
  state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_PenumbraOutlineRing)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace umbrax

BENCHMARK_MAIN();
