// Timing of what one observer is told about an eclipse: the obscuration of
// a contact, the deepest visible phase (a horizon scan where greatest
// eclipse is below the horizon), and the Saros member of an eclipse with
// its series walked afresh and from the catalogue's memory.
#include <benchmark/benchmark.h>

#include "eclipse/observer.h"
#include "eclipse/saros.h"
#include "eclipse/search.h"
#include "eclipse/visible_phase.h"

namespace umbrax {
namespace {

// Judged at Vienna at the solar eclipse of 12 August 2026 (greatest eclipse
// after sunset: the scan runs).
Engine viennaAt12August2026() {
  Engine p;
  initEngine(p);
  p.filter.kind = EclipseKind::Solar;
  p.filter.visibility = Visibility::Place;
  p.place.longitude = -16.37;
  p.place.latitude = 48.21;
  SET_OBSERVER_POINT(p);
  SETUP_YEAR_SEARCH(p, 2026);
  for (int i = 0; i < 10; ++i) {
    if (RUN_SEARCH(p, {}) == SearchOutcome::Stop) break;
    const CalendarInstant d = MJD_TO_DATE(centuriesToMjd(p.search.syzygyTime));
    if (d.month == 8 && d.day == 12) break;
  }
  return p;
}

void BM_Obscuration(benchmark::State& state) {
  double c = 0;
  for (auto _ : state) {
    c = c < 0.5 ? c + 0.001 : 0;
    benchmark::DoNotOptimize(OBSCURATION_PERCENT(0.25, 0.26, c));
  }
}
BENCHMARK(BM_Obscuration);

void BM_VisibleMaximumScan(benchmark::State& state) {
  Engine p = viennaAt12August2026();
  for (auto _ : state) {
    const VisibleMaximum v = VISIBLE_MAXIMUM(p);
    benchmark::DoNotOptimize(v.time);
  }
}
BENCHMARK(BM_VisibleMaximumScan);

// The local contact walk the scan comes on top of, for comparison.
void BM_LocalMaximumAndContacts(benchmark::State& state) {
  Engine p = viennaAt12August2026();
  for (auto _ : state) {
    JUDGE_SYZYGY(p);
    benchmark::DoNotOptimize(p.circ.contacts.size());
  }
}
BENCHMARK(BM_LocalMaximumAndContacts);

void BM_SarosMemberWalked(benchmark::State& state) {
  Engine p = viennaAt12August2026();
  int series = 0, member = 0, members = 0;
  for (auto _ : state) {
    SarosCatalogue catalogue(p);
    catalogue.member(p.search.syzygyTime, EclipseKind::Solar, series, member, members);
    benchmark::DoNotOptimize(member);
  }
  state.counters["members"] = members;
}
BENCHMARK(BM_SarosMemberWalked)->Unit(benchmark::kMillisecond);

void BM_SarosMemberKnownSeries(benchmark::State& state) {
  Engine p = viennaAt12August2026();
  SarosCatalogue catalogue(p);
  int series = 0, member = 0, members = 0;
  for (auto _ : state) {
    catalogue.member(p.search.syzygyTime, EclipseKind::Solar, series, member, members);
    benchmark::DoNotOptimize(member);
  }
}
BENCHMARK(BM_SarosMemberKnownSeries);

}  // namespace
}  // namespace umbrax

BENCHMARK_MAIN();
