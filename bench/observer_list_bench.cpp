// Timing of umbrax-list for one observer, on the tool library as the tool
// runs it: the next five eclipses seen at a place as JSON (what
// `--next 5 --visibility local --format json` does after reading its
// options), and the whole range at a place as JSON on one thread, side by
// side: without the fields for one observer (argument 0), with obscuration
// and the visible maximum (1), and with the Saros fields too (2).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "astro/year_range.h"
#include "eclipse/observer.h"
#include "eclipse/saros.h"
#include "eclipse/search.h"
#include "eclipse/walk.h"
#include "reports/list_text.h"
#include "tool/formats.h"
#include "tool/observer_walks.h"

namespace umbrax {
namespace {

// An engine set up as umbrax-list sets it up for a local list at Vienna.
Engine localListEngine(int fromYear, int toYear) {
  Engine e;
  initEngine(e);
  e.filter.visibility = Visibility::Place;
  e.place.name = "Wien";
  e.place.longitude = -16.37;
  e.place.latitude = 48.21;
  e.place.zone = 1;
  NORMALISE_FILTER(e.filter);
  NORMALISE_PLACE_AND_REGION(e);
  SET_OBSERVER_POINT(e);
  e.listFromYear = static_cast<int16_t>(fromYear);
  e.listToYear = static_cast<int16_t>(toYear);
  e.search.listMode = true;
  return e;
}

void BM_NextFiveSeenAtAPlace(benchmark::State& state) {
  const Engine setUp = localListEngine(2026, 2026);
  const tool::ListWriter& json = tool::findListFormat("json")->writer;
  std::string error;
  for (auto _ : state) {
    SarosCatalogue saros(setUp);
    tool::ListContext context;
    context.zone = tool::CivilZone::find("Europe/Vienna", error);
    context.saros = &saros;
    std::string text;
    int lastYear = 0;
    tool::NEXT_ECLIPSES(setUp, tool::nowCenturies(), 5, LAST_YEAR, json, context, false, text,
                        lastYear);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_NextFiveSeenAtAPlace)->Unit(benchmark::kMillisecond);

void BM_WholeRangeLocalJson(benchmark::State& state) {
  Engine setUp = localListEngine(-4713, 10000);
  SET_LIST_RANGE(setUp);
  const tool::ListWriter& json = tool::findListFormat("json")->writer;
  std::size_t bytes = 0;
  for (auto _ : state) {
    SarosCatalogue saros(setUp);
    tool::ListContext context;
    context.saros = state.range(0) >= 2 ? &saros : nullptr;
    context.observerFields = state.range(0) != 0;
    SpanWork work;
    bytes = 0;
    work.format = [&](const CatalogueEclipse& e, std::string& text) {
      tool::TextOut out(text, false);
      json.eclipse(e, context, out);
    };
    work.emit = [&bytes](const std::string& text) {
      bytes += text.size();
      return true;
    };
    WALK_SPAN(setUp, 1, work);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WholeRangeLocalJson)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1);

// The JSON writer alone, per eclipse, on the eclipses seen at Vienna from
// 1900 to 2100 (kept as the walk left them): the list's own fields (0), with
// obscuration and the visible maximum (1), and with the Saros fields from a
// catalogue that knows the series already (2). The walks of the series come
// on top once per series: BM_SarosMemberWalked in bench_observer_bench.
void BM_JsonWriterPerEclipse(benchmark::State& state) {
  static const std::vector<Engine> eclipses = [] {
    std::vector<Engine> out;
    Engine setUp = localListEngine(1900, 2100);
    SET_LIST_RANGE(setUp);
    CatalogueWalk walk(setUp);
    while (walk.next()) out.push_back(walk.current().engine());
    return out;
  }();
  const tool::ListWriter& json = tool::findListFormat("json")->writer;
  SarosCatalogue saros(eclipses.front());
  tool::ListContext context;
  context.saros = state.range(0) >= 2 ? &saros : nullptr;
  context.observerFields = state.range(0) != 0;
  std::string text;
  for (const Engine& e : eclipses) {  // the series walked before the timing
    tool::TextOut out(text, false);
    json.eclipse(CatalogueEclipse(e), context, out);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    text.clear();
    tool::TextOut out(text, false);
    json.eclipse(CatalogueEclipse(eclipses[i]), context, out);
    i = (i + 1) % eclipses.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["eclipses"] = static_cast<double>(eclipses.size());
}
BENCHMARK(BM_JsonWriterPerEclipse)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
}  // namespace umbrax

BENCHMARK_MAIN();
