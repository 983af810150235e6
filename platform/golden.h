// Golden pictures for tests: a screen compared with a committed PNG.
//
// On a mismatch the actual screen is written beside the golden file as
// NAME.actual.png for a look; with UMBRAX_UPDATE_GOLDEN=1 in the environment
// the golden file is rewritten from the actual screen on purpose.
#pragma once

#include <string>

#include "platform/surface.h"

namespace umbrax {

// Reads a 640×480 PNG of palette colours into s.pixels; false on failure.
bool readScreenPng(const std::string& path, Surface& s);

struct GoldenCheck {
  bool matches = false;
  std::string message;  // what differed, for the test's failure output
};

// Takes a screen and the golden PNG's path; returns whether they match.
GoldenCheck checkGolden(const Surface& actual, const std::string& goldenPath);

}  // namespace umbrax
