// Comparison of a screen with a golden PNG, for the tests of every module.
#include "platform/golden.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/platform.h"

namespace umbrax {

namespace {

// NAME.png -> NAME.actual.png beside it.
std::string actualPathFor(const std::string& goldenPath) {
  // A name ending in .png loses that suffix before .actual.png is added, so "a/b.png" becomes
  // "a/b.actual.png"; any other name, ".png" itself included, gets ".actual.png" appended.
  const std::string suffix = ".png";
  if (goldenPath.size() > suffix.size() &&
      goldenPath.compare(goldenPath.size() - suffix.size(), suffix.size(), suffix) == 0) {
    return goldenPath.substr(0, goldenPath.size() - suffix.size()) + ".actual.png";
  }
  return goldenPath + ".actual.png";
}

}  // namespace

// Returns matches false with a message unless the update mode writes successfully or every pixel
// equals the golden's.
GoldenCheck checkGolden(const Surface& actual, const std::string& goldenPath) {
  GoldenCheck result;
  const char* update = std::getenv("UMBRAX_UPDATE_GOLDEN");
  // Only the exact value "1" rewrites; no comparison is made and matches reports whether the write
  // succeeded.
  if (update != nullptr && std::string_view(update) == "1") {
    result.matches = writeScreenPng(actual, goldenPath);
    result.message =
        result.matches ? "golden rewritten: " + goldenPath : "cannot write golden " + goldenPath;
    return result;
  }
  auto golden = std::make_unique<Surface>();
  const std::string actualPath = actualPathFor(goldenPath);
  // A missing or unreadable golden fails the check but still leaves the actual picture for
  // inspection.
  if (!readScreenPng(goldenPath, *golden)) {
    writeScreenPng(actual, actualPath);
    result.message = "cannot read golden " + goldenPath + "; actual written to " + actualPath +
                     " (UMBRAX_UPDATE_GOLDEN=1 creates the golden)";
    return result;
  }
  long differing = 0;
  int firstX = -1, firstY = -1;
  uint8_t wanted = 0, got = 0;
  for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
    if (actual.pixels[i] == golden->pixels[i]) continue;
    // The post-increment lets only the first differing pixel record its position and both colour
    // indices, while every difference is still counted.
    if (differing++ == 0) {
      firstX = static_cast<int>(i % SCREEN_WIDTH);
      firstY = static_cast<int>(i / SCREEN_WIDTH);
      wanted = golden->pixels[i];
      got = actual.pixels[i];
    }
  }
  if (differing == 0) {
    // A match removes any actual file left by an earlier failing run.
    std::remove(actualPath.c_str());
    result.matches = true;
    return result;
  }
  writeScreenPng(actual, actualPath);
  result.message = std::to_string(differing) + " pixels differ from " + goldenPath +
                   "; first at (" + std::to_string(firstX) + ", " + std::to_string(firstY) +
                   "): wanted colour " + std::to_string(wanted) + ", got " + std::to_string(got) +
                   "; actual written to " + actualPath;
  return result;
}

}  // namespace umbrax
