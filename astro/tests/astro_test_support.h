// Helpers shared by the astronomy tests: a tolerance check that reports what
// was wanted and what came out, and a scratch directory to run in.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace umbrax::astro_testing {

// |got - want| <= tolerance, reported with both values to 17 digits.
inline ::testing::AssertionResult near(const std::string& what, double got, double want,
                                       double tolerance) {
  const double off = std::fabs(got - want);
  if (std::isfinite(got) && off <= tolerance) return ::testing::AssertionSuccess();
  char text[256];
  std::snprintf(text, sizeof text, "%s: wanted %.17g, got %.17g (off by %.3g, tolerance %.3g)",
                what.c_str(), want, got, off, tolerance);
  return ::testing::AssertionFailure() << text;
}

// The same for angles in degrees: the difference is taken modulo 360.
inline ::testing::AssertionResult nearAngle(const std::string& what, double got, double want,
                                            double tolerance) {
  double d = std::fmod(got - want, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return near(what, want + d, want, tolerance);
}

// A fresh temporary directory that the test runs in; the previous working
// directory is restored and the directory removed at the end.
class ScratchWorkingDir {
 public:
  ScratchWorkingDir() : previous_(std::filesystem::current_path()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "umbrax-astro-XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
    std::filesystem::current_path(path_);
  }
  ~ScratchWorkingDir() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
  }
  ScratchWorkingDir(const ScratchWorkingDir&) = delete;
  ScratchWorkingDir& operator=(const ScratchWorkingDir&) = delete;

  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out << bytes;
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

}  // namespace umbrax::astro_testing
