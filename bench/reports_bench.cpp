// The eclipse list of 1900 to 2100, three ways:
//  - through the interactive program on the headless front end: title
//    screen, year 1900, first stop, F9 1900 2100 with the whole list at once
//    (Enter), every list line on the screen with its course drawn, the file
//    written; the front end's clock never waits, so the course's pacing
//    costs nothing;
//  - the same search and list text without a screen, on one thread (what
//    umbrax-list does per thread);
//  - the umbrax-list tool itself, as a process, when it is built beside the
//    benchmarks (its default threads, and one thread).
// Counters: the list lines written; for the tool, its own processor time
// (user and system) per run, which the benchmark's CPU column cannot see.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "eclipse/search.h"
#include "mainloop/mainloop.h"
#include "platform/headless_backend.h"
#include "platform/platform.h"
#include "reports/list_text.h"
#include "testsupport/scratch_dir.h"

extern char** environ;

namespace {

using namespace umbrax;

constexpr int FROM_YEAR = 1900;
constexpr int TO_YEAR = 2100;

// Each run works in a fresh temporary directory.
using WorkDir = ScratchWorkDir;

std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// List lines in a list text: the lines that start with a date (" dd.mm.").
int countListLines(const std::string& text) {
  int n = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    // " 11. 8. 1999" in German, " 11 Aug 1999" in English.
    const bool german = line.size() > 7 && line[3] == '.' && line[6] == '.';
    const bool english = line.size() > 7 && line[3] == ' ' && line[4] >= 'A' && line[4] <= 'Z' &&
                         line[5] >= 'a' && line[5] <= 'z';
    if (german || english) ++n;
    start = end + 1;
  }
  return n;
}

void BM_ProgramList_1900To2100(benchmark::State& state) {
  int lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    WorkDir dir;
    HeadlessBackend backend;
    backend.date = CalendarDate{2024, 6, 15, 6};
    auto platform = std::make_unique<Platform>();
    auto prog = std::make_unique<Program>();
    const std::string from = std::to_string(FROM_YEAR), to = std::to_string(TO_YEAR);
    backend.addScript("<Enter>" + from + "<Enter><Enter><F9>" + from + "<Enter>" + to +
                      "<Enter><Enter><Enter>");
    initPlatform(*platform, &backend);
    platform->console.mirrorToStdout = false;
    state.ResumeTiming();

    RUN_PROGRAM(*platform, *prog);

    state.PauseTiming();
    releasePlatform(*platform);
    lines = countListLines(readAll(dir.path() / "UMBRAX.LST"));
    state.ResumeTiming();
  }
  state.counters["list_lines"] = lines;
}
BENCHMARK(BM_ProgramList_1900To2100)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EngineList_1900To2100(benchmark::State& state) {
  int lines = 0;
  for (auto _ : state) {
    auto prog = std::make_unique<Program>();
    initProgram(*prog);
    prog->engine.listFromYear = FROM_YEAR;
    prog->engine.listToYear = TO_YEAR;
    prog->engine.search.listMode = true;
    std::vector<std::string> text = LIST_HEAD_LINES(prog->engine);
    SET_LIST_RANGE(prog->engine);
    // Bounded by the window: the engine itself gives up after a million syzygies.
    for (int i = 0; i < 100000; ++i) {
      prog->engine.search.stopCode = StopCode::None;
      if (RUN_SEARCH(prog->engine, {}) == SearchOutcome::Stop) break;
      if (prog->engine.search.accepted) text.push_back(LIST_LINE(prog->engine));
    }
    for (const std::string& l : LIST_TAIL_LINES(prog->engine)) text.push_back(l);
    APPLY_STOP_STATE(prog->engine);
    lines = static_cast<int>(text.size()) - 10;
    benchmark::DoNotOptimize(text);
  }
  state.counters["list_lines"] = lines;
}
BENCHMARK(BM_EngineList_1900To2100)->Unit(benchmark::kMillisecond)->Iterations(3);

// Runs the tool with the arguments, its output into `out`; false when it is
// not built or fails.
bool runTool(const std::vector<std::string>& args, const std::filesystem::path& out,
             double& cpuMs) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return false;
  const std::filesystem::path tool = self.parent_path().parent_path() / "app" / "umbrax-list";
  if (!std::filesystem::exists(tool)) return false;
  std::vector<std::string> argv = {tool.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, cargv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
          (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs umbrax-list with ARGS, its list into a scratch file; counts the
// list's lines and the tool's CPU time.
void toolRunWith(benchmark::State& state, const std::vector<std::string>& args) {
  WorkDir dir;
  const std::filesystem::path out = dir.path() / "list.txt";
  int lines = 0;
  double cpuMs = 0, cpuTotalMs = 0;
  for (auto _ : state) {
    if (!runTool(args, out, cpuMs)) {
      state.SkipWithError("umbrax-list is not built beside the benchmarks");
      return;
    }
    state.PauseTiming();
    lines = countListLines(readAll(out));
    cpuTotalMs += cpuMs;
    state.ResumeTiming();
  }
  state.counters["list_lines"] = lines;
  state.counters["tool_cpu_ms"] = cpuTotalMs / static_cast<double>(state.iterations());
}

void toolRun(benchmark::State& state, const std::vector<std::string>& extra) {
  std::vector<std::string> args = {std::to_string(FROM_YEAR), std::to_string(TO_YEAR)};
  args.insert(args.end(), extra.begin(), extra.end());
  toolRunWith(state, args);
}

void BM_UmbraxListTool_1900To2100(benchmark::State& state) {
  toolRun(state, {});
}
BENCHMARK(BM_UmbraxListTool_1900To2100)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

void BM_UmbraxListTool_1900To2100_OneThread(benchmark::State& state) {
  toolRun(state, {"--jobs", "1"});
}
BENCHMARK(BM_UmbraxListTool_1900To2100_OneThread)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// The whole range of the program (-4713..10000) on one thread, in German
// and in English (--lang): the list texts are looked up in the catalogue
// once per piece of a line, so both take the time of the search.
void BM_UmbraxListTool_WholeRange_OneThread(benchmark::State& state, const char* lang) {
  toolRunWith(state, {"-4713", "10000", "--jobs", "1", "--lang", lang});
}
BENCHMARK_CAPTURE(BM_UmbraxListTool_WholeRange_OneThread, German, "de")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_UmbraxListTool_WholeRange_OneThread, English, "en")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
