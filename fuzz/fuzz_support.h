// Shared by the fuzz targets: each run works in a scratch directory of its
// own, where the input becomes the file the reader under test opens.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace umbrax::fuzzing {

// Moves into a fresh temporary directory (once per process).
inline void enterScratchDirectory() {
  char pattern[] = "/tmp/umbrax-fuzz-XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (dir == nullptr || chdir(dir) != 0) {
    std::perror("umbrax fuzz: scratch directory");
    std::abort();
  }
}

// Writes the bytes as the named file in the current directory.
inline void writeInput(const char* name, const uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(name, "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  if (std::fclose(f) != 0) std::abort();
}

}  // namespace umbrax::fuzzing
