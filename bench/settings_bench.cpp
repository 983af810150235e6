// The settings file's three ways in, side by side: the text parsed in memory
// (what the settings fuzz target runs), the file read and parsed, and the
// whole load as Alt+F1 does it (read, apply, draw the world map anew).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "graphics/map_view.h"
#include "graphics/program.h"
#include "platform/headless_backend.h"
#include "platform/platform.h"
#include "settings/settings_file.h"

namespace umbrax {
namespace {

// A changed settings text: every line differs from the defaults.
std::string changedText() {
  Settings s;
  s.place = {"Wien", -16.372, 48.208, 1.0};
  s.mode = 1;
  s.centreLongitude = -30;
  s.kind = 1;
  s.phase = 4;
  s.visibility = 2;
  s.timeStep = 30;
  s.outputBaseName = "AUSGABE/LAUF";
  return SETTINGS_TEXT(s);
}

// Moves into a fresh temporary directory holding UMBRAX.INI; back out and
// away at the end.
struct WorkDir {
  std::string before, path;
  WorkDir() {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd) == nullptr) std::abort();
    before = cwd;
    char pattern[] = "/tmp/umbrax-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) std::abort();
    path = pattern;
    std::ofstream(std::string(settingsFileName()), std::ios::binary) << changedText();
  }
  ~WorkDir() {
    if (chdir(before.c_str()) != 0) std::abort();
    std::remove((path + "/" + std::string(settingsFileName())).c_str());
    rmdir(path.c_str());
  }
};

void BM_SettingsParseInMemory(benchmark::State& state) {
  const std::string text = changedText();
  for (auto _ : state) benchmark::DoNotOptimize(PARSE_SETTINGS(text));
}
BENCHMARK(BM_SettingsParseInMemory);

void BM_SettingsReadFile(benchmark::State& state) {
  WorkDir dir;
  TextFile f;
  for (auto _ : state) benchmark::DoNotOptimize(READ_SETTINGS_FILE(f));
}
BENCHMARK(BM_SettingsReadFile);

void BM_SettingsLoadWithMapDrawn(benchmark::State& state) {
  WorkDir dir;
  HeadlessBackend backend;
  auto platform = std::make_unique<Platform>();
  auto prog = std::make_unique<Program>();
  initPlatform(*platform, &backend);
  openGraphics(*platform);
  initProgram(*prog);
  prog->platform = platform.get();
  LAYOUT_MAP_VIEW(*prog);
  prog->titleWaits = false;
  for (auto _ : state) LOAD_SETTINGS(*prog);
  releasePlatform(*platform);
}
BENCHMARK(BM_SettingsLoadWithMapDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace umbrax

BENCHMARK_MAIN();
