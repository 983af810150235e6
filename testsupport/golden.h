// Golden files for tests: a screen compared with a committed PNG, text or
// bytes compared with a committed file.
//
// On a mismatch the actual screen is written beside the golden file as
// NAME.actual.png (bytes as NAME.actual) for a look; with
// UMBRAX_UPDATE_GOLDEN=1 in the environment the golden file is rewritten
// from the actual output on purpose.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/surface.h"
#include "testsupport/scratch_dir.h"

namespace umbrax {

// Reads a 640×480 PNG of palette colours into s.pixels; false on failure.
bool readScreenPng(const std::string& path, Surface& s);

struct GoldenCheck {
  bool matches = false;
  std::string message;  // what differed, for the test's failure output
};

// Takes a screen and the golden PNG's path; returns whether they match.
GoldenCheck checkGolden(const Surface& actual, const std::string& goldenPath);

// Takes the bytes a test made and the golden file's path; succeeds when they
// are the file's bytes (or, with UMBRAX_UPDATE_GOLDEN=1, after rewriting it).
::testing::AssertionResult matchesGoldenBytes(const std::string& actual,
                                              const std::filesystem::path& golden);

}  // namespace umbrax
