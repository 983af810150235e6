#include "mainloop/shot.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "mainloop/mainloop.h"
#include "platform/headless_backend.h"
#include "platform/platform.h"

namespace umbrax {

namespace {

constexpr int CONSOLE_TOP = (SCREEN_HEIGHT - 16 * CONSOLE_ROWS) / 2;  // 40

std::string waitName(int n) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "wait-%03d", n);
  return buffer;
}

}  // namespace

void renderConsoleSurface(const TextConsole& console, Surface& out) {
  out.pixels.fill(BLACK);
  for (int row = 0; row < CONSOLE_ROWS; ++row)
    for (int col = 0; col < CONSOLE_COLUMNS; ++col) {
      const ConsoleCell& cell =
          console.cells[static_cast<std::size_t>(row * CONSOLE_COLUMNS + col)];
      const uint8_t colour = cell.attr & 0x0F;
      for (int y = 0; y < 16; ++y) {
        const uint8_t bits = FONT_8X16[cell.ch][y];
        for (int x = 0; x < 8; ++x)
          if (bits & (0x80 >> x))
            out.pixels[static_cast<std::size_t>((CONSOLE_TOP + 16 * row + y) * SCREEN_WIDTH +
                                                8 * col + x)] = colour;
      }
    }
}

ShotResult RUN_SHOT_SESSION(const ShotOptions& options) {
  namespace fs = std::filesystem;
  ShotResult result;
  std::error_code ec;
  const fs::path outDir = fs::absolute(options.outDir.empty() ? "." : options.outDir, ec);
  fs::create_directories(outDir, ec);
  if (ec || !fs::is_directory(outDir)) {
    result.error = "cannot create the output directory " + outDir.string();
    return result;
  }
  auto backend = std::make_unique<HeadlessBackend>();
  if (!backend->addScript(options.script, &result.error)) return result;

  int waits = 0;
  bool writeFailed = false;
  backend->setHook([&](HeadlessBackend& b, const std::string& name) {
    const std::string file =
        (outDir / ((name.empty() ? waitName(++waits) : name) + ".png")).string();
    auto picture = std::make_unique<Surface>();
    if (b.graphicsShown() && b.screen() != nullptr)
      *picture = *b.screen();
    else if (b.console() != nullptr)
      renderConsoleSurface(*b.console(), *picture);
    if (writeScreenPng(*picture, file))
      result.files.push_back(file);
    else
      writeFailed = true;
  });

  const fs::path previous = fs::current_path(ec);
  if (!options.workDir.empty()) {
    fs::create_directories(options.workDir, ec);
    fs::current_path(options.workDir, ec);
    if (ec) {
      result.error = "cannot change to the working directory " + options.workDir;
      return result;
    }
  }
  // The console's copy on standard output is left out: the tool's output is
  // the list of pictures.
  auto platform = std::make_unique<Platform>();
  auto prog = std::make_unique<Program>();
  initPlatform(*platform, backend.get());
  platform->console.mirrorToStdout = false;
  result.exitCode = RUN_PROGRAM(*platform, *prog);
  releasePlatform(*platform);
  if (!options.workDir.empty()) fs::current_path(previous, ec);
  if (writeFailed) {
    result.error = "a picture could not be written to " + outDir.string();
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace umbrax
