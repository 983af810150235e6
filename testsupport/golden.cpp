// Golden files for the tests of every module: screens against committed
// PNG pictures, text and bytes against committed files.
#include "testsupport/golden.h"

#include <png.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string_view>

#include "platform/platform.h"

namespace umbrax {

namespace {

// NAME.png -> NAME.actual.png beside it.
std::string actualPathFor(const std::string& goldenPath) {
  // Only a name longer than ".png" that ends in it loses the suffix: "golden/menu.png" gives
  // "golden/menu.actual.png", while "menu" and a bare ".png" get ".actual.png" appended to the
  // whole name.
  const std::string suffix = ".png";
  if (goldenPath.size() > suffix.size() &&
      goldenPath.compare(goldenPath.size() - suffix.size(), suffix.size(), suffix) == 0) {
    return goldenPath.substr(0, goldenPath.size() - suffix.size()) + ".actual.png";
  }
  return goldenPath + ".actual.png";
}

}  // namespace

// Reads a 640×480 PNG into the framebuffer's pixels, each pixel as the
// palette colour of exactly its RGB value; false when the file is missing,
// has another size, or shows a colour outside the palette.
bool readScreenPng(const std::string& path, Surface& s) {
  // The simplified libpng API needs a zeroed png_image with its version set before
  // png_image_begin_read_from_file fills in the header.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  if (image.width != SCREEN_WIDTH || image.height != SCREEN_HEIGHT) {
    png_image_free(&image);
    return false;
  }
  // Asking for PNG_FORMAT_RGB after the header is read makes libpng convert any stored format to
  // three bytes per pixel, so PNG_IMAGE_SIZE gives width × height × 3 bytes.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  // A row stride of 0 tells libpng the rows are tightly packed, which the 3 * i indexing below
  // relies on.
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
  for (std::size_t i = 0; i < s.pixels.size(); ++i) {
    // Packs the pixel as 0xRRGGBB, e.g. bytes 0xFF, 0x55, 0x55 give 0xFF5555, the form PALETTE_RGB
    // entries are compared in.
    const uint32_t c =
        (uint32_t{rgb[3 * i]} << 16) | (uint32_t{rgb[3 * i + 1]} << 8) | uint32_t{rgb[3 * i + 2]};
    int index = -1;
    // The first of the 16 palette entries with exactly this value wins; a near colour counts as no
    // match.
    for (int k = 0; k < 16 && index < 0; ++k)
      if (PALETTE_RGB[static_cast<std::size_t>(k)] == c) index = k;
    if (index < 0) return false;
    s.pixels[i] = static_cast<uint8_t>(index);
  }
  return true;
}

GoldenCheck checkGolden(const Surface& actual, const std::string& goldenPath) {
  GoldenCheck result;
  const char* update = std::getenv("UMBRAX_UPDATE_GOLDEN");
  // Update mode writes the golden file and reports a match whenever the write succeeds, without
  // comparing anything.
  if (update != nullptr && std::string_view(update) == "1") {
    result.matches = writeScreenPng(actual, goldenPath);
    result.message =
        result.matches ? "golden rewritten: " + goldenPath : "cannot write golden " + goldenPath;
    return result;
  }
  auto golden = std::make_unique<Surface>();
  const std::string actualPath = actualPathFor(goldenPath);
  // When the golden cannot be read, the actual screen is still written so it can be looked at or
  // promoted; matches stays false.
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
    // Every differing pixel is counted, but only the first in row order is located: with a width
    // of 640, index 1300 gives (20, 2).
    if (differing++ == 0) {
      firstX = static_cast<int>(i % SCREEN_WIDTH);
      firstY = static_cast<int>(i / SCREEN_WIDTH);
      wanted = golden->pixels[i];
      got = actual.pixels[i];
    }
  }
  if (differing == 0) {
    // A match removes any .actual.png left by an earlier failing run.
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

::testing::AssertionResult matchesGoldenBytes(const std::string& actual,
                                              const std::filesystem::path& golden) {
  const char* update = std::getenv("UMBRAX_UPDATE_GOLDEN");
  if (update != nullptr && std::string_view(update) == "1") {
    // Update mode makes missing parent directories, so a new golden name works on its first run.
    std::filesystem::create_directories(golden.parent_path());
    writeBytes(golden, actual);
    return ::testing::AssertionSuccess();
  }
  if (!std::filesystem::exists(golden))
    return ::testing::AssertionFailure()
           << "no golden file " << golden << " (UMBRAX_UPDATE_GOLDEN=1 makes it)";
  const std::string expected = readBytes(golden);
  if (expected == actual) return ::testing::AssertionSuccess();
  // Unlike screens, the whole name gets ".actual" appended: "out.txt" gives "out.txt.actual".
  std::filesystem::path actualPath = golden;
  actualPath += ".actual";
  writeBytes(actualPath, actual);
  // at ends as the length of the common prefix: "abc" against "abd" gives 2, and when one is a
  // prefix of the other it is the shorter length.
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  return ::testing::AssertionFailure()
         << golden << " differs from byte " << at << " on (" << expected.size()
         << " bytes expected, " << actual.size() << " actual); actual bytes in " << actualPath;
}

}  // namespace umbrax
