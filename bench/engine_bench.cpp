// Timing of the eclipse engine: greatest eclipse with the contact walk for
// one eclipse, one evaluation of the shadow, one search step with its fits,
// and the path geometry of umbrax-path. The whole tools are timed by
// bench/tool_runs.sh.
#include <benchmark/benchmark.h>

#include "eclipse/contacts.h"
#include "eclipse/paths.h"
#include "eclipse/search.h"
#include "eclipse/shadow.h"

namespace umbrax {
namespace {

// The program stopped at the total eclipse of 11 August 1999, as the search
// reaches it from the start of that year.
Engine stoppedAt11August1999() {
  Engine p;
  initEngine(p);
  SETUP_YEAR_SEARCH(p, 1999);
  for (int i = 0; i < 10; ++i) {
    if (RUN_SEARCH(p, {}) == SearchOutcome::Stop) break;
    const CalendarInstant d = MJD_TO_DATE(centuriesToMjd(p.search.syzygyTime));
    if (d.month == 8 && d.day == 11) break;
  }
  return p;
}

void BM_MaximumAndContacts(benchmark::State& state) {
  Engine p = stoppedAt11August1999();
  for (auto _ : state) {
    FIND_MAXIMUM(p, true);
    FIND_CONTACTS(p, true);
    benchmark::DoNotOptimize(p.circ.resultLineCount);
  }
  state.counters["lines"] = p.circ.resultLineCount;
}
BENCHMARK(BM_MaximumAndContacts);

// Greatest eclipse and contacts of the total lunar eclipse of 21 January
// 2000, with the umbra only (argument 0) and with penumbral eclipses asked
// for (1: two more contacts).
void BM_LunarMaximumAndContacts(benchmark::State& state) {
  Engine p;
  initEngine(p);
  p.filter.kind = EclipseKind::Lunar;
  p.filter.penumbral = state.range(0) != 0;
  SETUP_YEAR_SEARCH(p, 2000);
  RUN_SEARCH(p, {});
  for (auto _ : state) {
    FIND_MAXIMUM(p, true);
    FIND_CONTACTS(p, true);
    benchmark::DoNotOptimize(p.circ.resultLineCount);
  }
  state.counters["lines"] = p.circ.resultLineCount;
}
BENCHMARK(BM_LunarMaximumAndContacts)->Arg(0)->Arg(1);

void BM_EclipseAtWithDuration(benchmark::State& state) {
  Engine p = stoppedAt11August1999();
  const double t = p.circ.maxTime;
  for (auto _ : state) {
    ECLIPSE_AT(p, true, true, t);
    benchmark::DoNotOptimize(p.circ.centralDuration);
  }
}
BENCHMARK(BM_EclipseAtWithDuration);

void BM_EclipseTypeAt(benchmark::State& state) {
  Engine p = stoppedAt11August1999();
  const double t = p.circ.maxTime;
  for (auto _ : state) {
    ECLIPSE_TYPE_AT(p, true, t);
    benchmark::DoNotOptimize(p.circ.typeCode);
  }
}
BENCHMARK(BM_EclipseTypeAt);

// One step of the search (FIND_SYZYGY) and the fits of a candidate.
void BM_StepAndFit(benchmark::State& state) {
  Engine p = stoppedAt11August1999();
  const SearchState start = p.search;
  for (auto _ : state) {
    p.search = start;
    p.search.direction = 1;
    benchmark::DoNotOptimize(STEP_TO_SYZYGY(p));
    p.search.moonLatitude = 0;  // always within the limits: the fits run
    benchmark::DoNotOptimize(PREPARE_SYZYGY(p));
  }
}
BENCHMARK(BM_StepAndFit);

// The screen-free path geometry behind umbrax-path: the central line at
// 60 s and one penumbra outline as a ring.
void BM_CentralLine60s(benchmark::State& state) {
  Engine p = stoppedAt11August1999();
  std::size_t rows = 0;
  for (auto _ : state) {
    rows = CENTRAL_LINE(p, 60).size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_CentralLine60s)->Unit(benchmark::kMillisecond);

void BM_PenumbraOutlineRing(benchmark::State& state) {
  Engine p = stoppedAt11August1999();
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
