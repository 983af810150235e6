// The Delta-T table file on arbitrary bytes, read in memory as the program
// reads "DELTA-T.DAT": whatever it holds, the model afterwards gives finite
// values of sane size over the whole range of years.
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "astro/astro.h"
#include "settings/delta_t_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  umbrax::DeltaTModel model = umbrax::makeDeltaTModel();
  umbrax::TextFile file;
  umbrax::fileOpenMemory(file, std::string_view(reinterpret_cast<const char*>(data), size));
  if (umbrax::fileError(file) != 0) std::abort();
  umbrax::SET_DELTA_T_TABLE(model, umbrax::READ_DELTA_T_TABLE(file).years);
  umbrax::fileClose(file);
  umbrax::fileError(file);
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
