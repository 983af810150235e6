// Helpers shared by the settings tests: a fresh working directory for every
// test that touches files, file bytes, and golden files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace umbrax::settings_testing {

// Makes a fresh directory under the system's temporary directory the
// working directory; the old one is restored and the directory removed at
// the end.
class TempWorkDir {
 public:
  TempWorkDir() {
    old_ = std::filesystem::current_path();
    std::string tmpl = (std::filesystem::temp_directory_path() / "umbrax-settings-XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
    std::filesystem::current_path(path_);
  }
  ~TempWorkDir() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path old_, path_;
};

inline std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

inline bool fileExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

inline std::filesystem::path goldenPath(const std::string& name) {
  return std::filesystem::path(UMBRAX_SOURCE_DIR) / "settings" / "tests" / "golden" / name;
}

// Compares bytes with the golden file `name`. On a mismatch the actual bytes
// are written beside it as `name`.actual; UMBRAX_UPDATE_GOLDEN=1 rewrites
// the golden file instead.
inline ::testing::AssertionResult matchesGolden(const std::string& actual,
                                                const std::string& name) {
  const std::filesystem::path golden = goldenPath(name);
  const char* update = std::getenv("UMBRAX_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    writeBytes(golden, actual);
    return ::testing::AssertionSuccess();
  }
  if (!fileExists(golden))
    return ::testing::AssertionFailure()
           << "no golden file " << golden << " (UMBRAX_UPDATE_GOLDEN=1 makes it)";
  const std::string expected = readBytes(golden);
  if (expected == actual) return ::testing::AssertionSuccess();
  std::filesystem::path actualPath = golden;
  actualPath += ".actual";
  writeBytes(actualPath, actual);
  return ::testing::AssertionFailure()
         << name << " differs from its golden file; actual bytes in " << actualPath;
}

}  // namespace umbrax::settings_testing
