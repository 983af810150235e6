// The program on the headless front end as the file-reading fuzz targets
// start it: graphics open, the map laid out, no title wait, and an optional
// key script queued for the dialog under test.
#pragma once

#include <cstdlib>
#include <string>

#include "graphics/program.h"
#include "graphics/worldmap.h"
#include "platform/headless_backend.h"
#include "platform/platform.h"

namespace umbrax::fuzzing {

struct ProgramHarness {
  HeadlessBackend backend;
  Platform platform;
  Program prog;
  explicit ProgramHarness(const std::string& script = {}) {
    if (!script.empty() && !backend.addScript(script)) std::abort();
    initPlatform(platform, &backend);
    if (!openGraphics(platform)) std::abort();
    initProgram(prog);
    prog.platform = &platform;
    LAYOUT_MAP_VIEW(prog);
    prog.titleWaits = false;
  }
  ~ProgramHarness() { releasePlatform(platform); }
  ProgramHarness(const ProgramHarness&) = delete;
  ProgramHarness& operator=(const ProgramHarness&) = delete;
};

}  // namespace umbrax::fuzzing
