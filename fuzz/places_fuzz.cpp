// The place and region files "ORT.DAT" and "LAND.DAT" on arbitrary bytes,
// searched by the F3 dialog as the program does on the headless front end.
// The first byte chooses place or region and the name typed.
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/program_harness.h"
#include "settings/place_files.h"
#include "settings/places.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  umbrax::fuzzing::enterScratchDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool region = (data[0] & 1) != 0;
  const char* names[] = {"Wien", "Seeburg", "Nirgendwo", "A"};
  const std::string name = names[(data[0] >> 1) & 3];
  const uint8_t* file = data + 1;
  const std::size_t fileSize = size - 1;
  const std::string fileName(region ? umbrax::regionFileName() : umbrax::placeFileName());
  umbrax::fuzzing::writeInput(fileName.c_str(), file, fileSize);
  auto h = std::make_unique<umbrax::fuzzing::ProgramHarness>(
      name + "<Enter><Enter><Enter><Enter><Enter><Enter><Esc>");
  h->prog.filter.visibility = region ? umbrax::Visibility::Region : umbrax::Visibility::Place;
  h->prog.search.lastKey = umbrax::scanOf(umbrax::KEY_F3);
  umbrax::EDIT_PLACE_OR_REGION(h->prog);
  return 0;
}
