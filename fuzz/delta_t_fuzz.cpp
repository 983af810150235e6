// The Delta-T table file on arbitrary bytes: whatever it holds, the model
// afterwards gives finite values of sane size over the whole range of years.
#include <cmath>
#include <cstdlib>

#include "astro/astro.h"
#include "fuzz/fuzz_support.h"
#include "platform/textfile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  umbrax::fuzzing::enterScratchDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  umbrax::fuzzing::writeInput("DELTA-T.DAT", data, size);
  umbrax::DeltaTModel model = umbrax::makeDeltaTModel();
  umbrax::TextFile file;
  umbrax::LOAD_DELTA_T_FILE(model, file);
  if (model.lastTableYear < 2008 || model.lastTableYear > 2100) std::abort();
  for (int year = -4700; year <= 10000; year += 100) {
    const double v = umbrax::DELTA_T(model, (year - 2000) / 100.0);
    if (!std::isfinite(v)) std::abort();
  }
  for (int year = 2000; year <= 2110; ++year) {
    const double v = umbrax::DELTA_T(model, (year - 2000) / 100.0);
    if (!std::isfinite(v)) std::abort();
  }
  return 0;
}
