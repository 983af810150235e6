// Timings of the astronomy core: the two series, their cheap variants for the
// syzygy search, one pair of fits, one syzygy search, and the walk through
// every syzygy of the program's range.
#include <benchmark/benchmark.h>

#include "astro/astro.h"
#include "eclipse/syzygy.h"

namespace umbrax {
namespace {

constexpr double kSynodicMonth = 0.00080850346;  // centuries
constexpr double kStep = 3.7e-6;                 // centuries between calls (about 3 hours)

// Times spread over about 13 centuries, so that no argument repeats.
double instant(int64_t i) {
  return -3.0 + kStep * static_cast<double>(i % 1000000);
}

void BM_SunEcliptic(benchmark::State& state) {
  int64_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(SUN_ECLIPTIC(instant(i++)));
}
BENCHMARK(BM_SunEcliptic);

void BM_MoonEcliptic(benchmark::State& state) {
  int64_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(MOON_ECLIPTIC(instant(i++)));
}
BENCHMARK(BM_MoonEcliptic);

void BM_SunLongitude(benchmark::State& state) {
  int64_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(SUN_LONGITUDE(instant(i++)));
}
BENCHMARK(BM_SunLongitude);

// One pass of the syzygy search on the Moon: arguments and longitude.
void BM_MoonLongitude(benchmark::State& state) {
  int64_t i = 0;
  MoonArguments a;
  for (auto _ : state) {
    MOON_ARGUMENTS(instant(i++), a);
    benchmark::DoNotOptimize(MOON_LONGITUDE(a));
  }
}
BENCHMARK(BM_MoonLongitude);

void BM_SunEquatorial(benchmark::State& state) {
  int64_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(SUN_EQUATORIAL(instant(i++)));
}
BENCHMARK(BM_SunEquatorial);

void BM_MoonEquatorial(benchmark::State& state) {
  int64_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(MOON_EQUATORIAL(instant(i++)));
}
BENCHMARK(BM_MoonEquatorial);

// The fits of one eclipse candidate: the Moon with degree 8, the Sun with 3,
// over the syzygy +- 6 hours widened by the fit margin.
void BM_FitPair(benchmark::State& state) {
  FittedSeries s;
  int64_t i = 0;
  for (auto _ : state) {
    const double T = instant(i++);
    const double a = T - 0.25 / DAYS_PER_CENTURY - 0.00000114;
    const double b = T + 0.25 / DAYS_PER_CENTURY + 0.00000114;
    T_FIT_MOON(a, b, 8, s.moonRa, s.moonDec, s.moonDist);
    T_FIT_SUN(a, b, 3, s.sunRa, s.sunDec, s.sunDist);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_FitPair);

// One syzygy search from half a lunation after the previous syzygy, as the
// main loop calls it.
void BM_FindSyzygy(benchmark::State& state) {
  DeltaTModel model = makeDeltaTModel();
  double T = dateToCenturies(1, 1, 1000, 0);
  EclipseKind kind = EclipseKind::Solar;
  double deltaT = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FIND_SYZYGY(T, kind, model, deltaT));
    T += kSynodicMonth / 2;
    kind = otherSyzygy(kind);
    if (T > 20) T = -20;
  }
}
BENCHMARK(BM_FindSyzygy);

// Every syzygy from 1 January 4713 BC 18h to 31 December 10000 6h.
void BM_WholeRangeWalk(benchmark::State& state) {
  const double first = dateToCenturies(1, 1, -4713, 18.0);
  const double last = dateToCenturies(31, 12, 10000, 6.0);
  int64_t syzygies = 0;
  for (auto _ : state) {
    DeltaTModel model = makeDeltaTModel();
    double T = first;
    EclipseKind kind = EclipseKind::Solar;
    double deltaT = 0;
    syzygies = 0;
    while (T <= last) {
      benchmark::DoNotOptimize(FIND_SYZYGY(T, kind, model, deltaT));
      ++syzygies;
      T += kSynodicMonth / 2;
      kind = otherSyzygy(kind);
    }
  }
  state.counters["syzygies"] = static_cast<double>(syzygies);
}
BENCHMARK(BM_WholeRangeWalk)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace umbrax

BENCHMARK_MAIN();
