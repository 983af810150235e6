// The place and region files "ORT.DAT" and "LAND.DAT" on arbitrary bytes,
// searched in memory for a name as the F3 dialog searches the file. The
// first byte chooses place or region and the name looked for.
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/textfile.h"
#include "settings/place_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool region = (data[0] & 1) != 0;
  const char* names[] = {"Wien", "Seeburg", "Nirgendwo", "A"};
  const std::string key = umbrax::nameField(umbrax::UPCASE_GERMAN(names[(data[0] >> 1) & 3]));
  umbrax::TextFile f;
  umbrax::fileOpenMemory(f, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  if (umbrax::fileError(f) != 0) std::abort();
  std::string name;
  std::array<double, 5> values{};
  int malformed = 0;
  const bool found = umbrax::FIND_FILE_ENTRY(f, region, key, name, values, malformed);
  umbrax::fileClose(f);
  umbrax::fileError(f);
  if (found &&
      (name.size() > umbrax::NAME_LENGTH || umbrax::nameField(umbrax::UPCASE_GERMAN(name)) != key))
    std::abort();
  if (malformed < 0 || static_cast<std::size_t>(malformed) > size) std::abort();
  return 0;
}
