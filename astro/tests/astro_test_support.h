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
#include <vector>

#include "astro/notices.h"
#include "testsupport/scratch_dir.h"

namespace umbrax::astro_testing {

// The astronomy's notices, heard while an object of this lives (the hook
// before it is put back afterwards).
class HeardNotices {
 public:
  HeardNotices() : before_(SET_ASTRO_NOTICE_HOOK(&HeardNotices::hear)) { heard().clear(); }
  ~HeardNotices() { SET_ASTRO_NOTICE_HOOK(before_); }
  HeardNotices(const HeardNotices&) = delete;
  HeardNotices& operator=(const HeardNotices&) = delete;
  // The notices since the last call, oldest first.
  std::vector<AstroNotice> take() {
    std::vector<AstroNotice> n;
    n.swap(heard());
    return n;
  }

 private:
  static std::vector<AstroNotice>& heard() {
    static std::vector<AstroNotice> notices;
    return notices;
  }
  static void hear(AstroNotice n) { heard().push_back(n); }
  AstroNoticeHook before_;
};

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

// The test runs in a fresh temporary directory.
using ScratchWorkingDir = ScratchWorkDir;

}  // namespace umbrax::astro_testing
