// The settings file "UMBRAX.INI" on arbitrary bytes, read as the program
// reads it after start-up (on the headless front end, the map drawn anew).
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/program_harness.h"
#include "settings/settings_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  umbrax::fuzzing::enterScratchDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  umbrax::fuzzing::writeInput(std::string(umbrax::settingsFileName()).c_str(), data, size);
  auto h = std::make_unique<umbrax::fuzzing::ProgramHarness>();
  umbrax::LOAD_SETTINGS(h->prog);
  const umbrax::Program& p = h->prog;
  if (!std::isfinite(p.place.longitude) || !std::isfinite(p.place.latitude) ||
      !std::isfinite(p.place.zone) || !std::isfinite(p.region.zone))
    std::abort();
  if (p.place.name.size() > 20 || p.region.name.size() > 20) std::abort();
  return 0;
}
