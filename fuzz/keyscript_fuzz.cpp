// The key script parser on arbitrary bytes: it parses or refuses, and what it
// parses holds only keys, locks and snapshot names a file can carry.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyscript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::vector<umbrax::ScriptItem> items;
  umbrax::KeyScriptError error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bool ok = umbrax::parseKeyScript(text, items, error);
  if (!ok &&
      (error.fault == umbrax::KeyScriptFault::None || error.byte == 0 || error.byte > size + 1))
    std::abort();
  if (ok && text.find('\0') != std::string_view::npos) std::abort();
  for (const umbrax::ScriptItem& item : items) {
    if (item.kind == umbrax::ScriptItem::Kind::Shot &&
        (item.shotName.empty() || item.shotName.find('/') != std::string::npos))
      std::abort();
  }
  return 0;
}
