// The whole range of years as umbrax-list walks it: the program's own search
// loop on one thread (RUN_SEARCH, as the list ran on one thread before the
// walk in blocks), and the catalogue walk in blocks (WALK_SPAN) on 1, 2, 3
// and 4 jobs, each writing the list text. Wall-clock time: compare the jobs
// with each other and with the search loop in one run of this executable.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "eclipse/search.h"
#include "eclipse/walk.h"
#include "reports/list_text.h"
#include "tool/formats.h"

namespace umbrax {
namespace {

// The CPU time of the whole process, all threads, in seconds.
double processCpuSeconds() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

Engine wholeRangeList() {
  Engine e;
  initEngine(e);
  e.listFromYear = -4713;
  e.listToYear = 10000;
  e.search.listMode = true;
  SET_LIST_RANGE(e);
  return e;
}

void BM_WholeRangeSearchLoop(benchmark::State& state) {
  const Engine setUp = wholeRangeList();
  std::size_t bytes = 0;
  const double cpuBefore = processCpuSeconds();
  for (auto _ : state) {
    Engine e = setUp;
    bytes = 0;
    while (RUN_SEARCH(e, {}) == SearchOutcome::Candidate) {
      if (e.search.accepted) bytes += LIST_LINE(e).size() + 1;
    }
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["all_threads_cpu_s"] = processCpuSeconds() - cpuBefore;
}
BENCHMARK(BM_WholeRangeSearchLoop)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void BM_WholeRangeJobs(benchmark::State& state) {
  const Engine setUp = wholeRangeList();
  const tool::ListWriter& writer = tool::findListFormat("list")->writer;
  std::size_t bytes = 0;
  SpanWalkResult result;
  const double cpuBefore = processCpuSeconds();
  for (auto _ : state) {
    bytes = 0;
    SpanWork work;
    const tool::ListContext context;  // times in the engine's zone hours, no Saros
    work.format = [&writer, &context](const CatalogueEclipse& e, std::string& text) {
      tool::TextOut out(text, true);
      writer.eclipse(e, context, out);
    };
    work.emit = [&bytes](const std::string& text) {
      bytes += text.size();
      return true;
    };
    result = WALK_SPAN(setUp, static_cast<int>(state.range(0)), work);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["blocks"] = result.blocks;
  state.counters["redone"] = result.blocksRedone;
  state.counters["all_threads_cpu_s"] = processCpuSeconds() - cpuBefore;
}
BENCHMARK(BM_WholeRangeJobs)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
}  // namespace umbrax

BENCHMARK_MAIN();
