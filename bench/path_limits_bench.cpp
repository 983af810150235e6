// The lines of an eclipse's map at umbrax-path's default interval (60 s):
// limits of umbra and penumbra, the band's ring, the curves on the horizon
// and the exact ends (ECLIPSE_MAP_LINES), then the ground width at every
// central row, for 8 April 2024 and for the low Sun of 4 December 2021.
// The central line's rows themselves (CENTRAL_LINE) for comparison, and
// the whole GeoJSON of umbrax-path after the search.
#include <benchmark/benchmark.h>

#include "eclipse/path_limits.h"
#include "eclipse/paths.h"
#include "eclipse/search.h"
#include "tool/formats.h"
#include "tool/path_data.h"

namespace umbrax {
namespace {

// The eclipse of that day, reached by stepping from the start of its year.
bool reach(Engine& prog, int day, int month, int year) {
  initEngine(prog);
  SETUP_YEAR_SEARCH(prog, year);
  for (int i = 0; i < 40; ++i) {
    if (RUN_SEARCH(prog, {}) == SearchOutcome::Stop) return false;
    const CalendarInstant c = MJD_TO_DATE(centuriesToMjd(prog.search.syzygyTime));
    if (c.year == year && c.month == month && c.day == day) return prog.search.accepted;
  }
  return false;
}

void mapLines(benchmark::State& state, int day, int month, int year) {
  Engine prog;
  if (!reach(prog, day, month, year)) {
    state.SkipWithError("eclipse not reached");
    return;
  }
  for (auto _ : state) {
    EclipseMapLines m = ECLIPSE_MAP_LINES(prog, 60);
    benchmark::DoNotOptimize(m);
  }
}

void groundWidths(benchmark::State& state, int day, int month, int year) {
  Engine prog;
  if (!reach(prog, day, month, year)) {
    state.SkipWithError("eclipse not reached");
    return;
  }
  const EclipseMapLines m = ECLIPSE_MAP_LINES(prog, 60);
  const std::vector<CentralLineRow> rows = CENTRAL_LINE(prog, 60);
  for (auto _ : state) {
    double sum = 0;
    for (const CentralLineRow& r : rows) sum += GROUND_WIDTH_AT(prog, m.umbra, r.time);
    benchmark::DoNotOptimize(sum);
  }
}

void centralLine(benchmark::State& state, int day, int month, int year) {
  Engine prog;
  if (!reach(prog, day, month, year)) {
    state.SkipWithError("eclipse not reached");
    return;
  }
  for (auto _ : state) {
    std::vector<CentralLineRow> rows = CENTRAL_LINE(prog, 60);
    benchmark::DoNotOptimize(rows);
  }
}

// What umbrax-path does after the search for the default GeoJSON: the
// path collected (central line, outlines every 10 minutes, the map's lines,
// limits and ground widths at the rows) and written.
void wholeGeoJson(benchmark::State& state, int day, int month, int year) {
  Engine prog;
  if (!reach(prog, day, month, year)) {
    state.SkipWithError("eclipse not reached");
    return;
  }
  const tool::PathFormat* geojson = tool::findPathFormat("geojson");
  for (auto _ : state) {
    const tool::PathData d = tool::collectPath(prog, 60, 10);
    std::string text = geojson->writer.document(d);
    benchmark::DoNotOptimize(text);
  }
}

BENCHMARK_CAPTURE(wholeGeoJson, total_2024_04_08, 8, 4, 2024)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wholeGeoJson, total_2021_12_04, 4, 12, 2021)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(mapLines, total_2024_04_08, 8, 4, 2024)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(mapLines, total_2021_12_04, 4, 12, 2021)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(groundWidths, total_2024_04_08, 8, 4, 2024)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(groundWidths, total_2021_12_04, 4, 12, 2021)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(centralLine, total_2024_04_08, 8, 4, 2024)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace umbrax

BENCHMARK_MAIN();
