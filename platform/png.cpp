// The screen as a PNG: a 4-bit palette image of the 16 colours, for
// snapshots and the printed hardcopy.
#include <png.h>

#include <cstring>

#include "platform/platform.h"

namespace umbrax {

namespace {

// Fills a libpng image description of the 640×480 screen with the palette.
void describeScreen(png_image& image, std::array<uint8_t, 16 * 3>& colourMap) {
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = SCREEN_WIDTH;
  image.height = SCREEN_HEIGHT;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 16;
  for (std::size_t i = 0; i < 16; ++i) {
    colourMap[3 * i] = static_cast<uint8_t>(PALETTE_RGB[i] >> 16);
    colourMap[3 * i + 1] = static_cast<uint8_t>(PALETTE_RGB[i] >> 8);
    colourMap[3 * i + 2] = static_cast<uint8_t>(PALETTE_RGB[i]);
  }
}

}  // namespace

// Takes the framebuffer; returns its PNG bytes (empty if encoding failed).
std::vector<uint8_t> encodeScreenPng(const Surface& s) {
  png_image image;
  std::array<uint8_t, 16 * 3> colourMap{};
  describeScreen(image, colourMap);
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, s.pixels.data(), 0, colourMap.data())) {
    png_image_free(&image);
    return {};
  }
  std::vector<uint8_t> out(size);
  describeScreen(image, colourMap);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, s.pixels.data(), 0,
                                 colourMap.data())) {
    png_image_free(&image);
    return {};
  }
  out.resize(size);
  return out;
}

std::vector<uint8_t> encodePalettePng(const std::vector<uint8_t>& pixels, int width, int height) {
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return {};
  png_image image;
  std::array<uint8_t, 16 * 3> colourMap{};
  describeScreen(image, colourMap);
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, colourMap.data())) {
    png_image_free(&image);
    return {};
  }
  std::vector<uint8_t> out(size);
  describeScreen(image, colourMap);
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0,
                                 colourMap.data())) {
    png_image_free(&image);
    return {};
  }
  out.resize(size);
  return out;
}

// Writes the framebuffer as a PNG file; false on failure.
bool writeScreenPng(const Surface& s, const std::string& path) {
  const std::vector<uint8_t> png = encodeScreenPng(s);
  if (png.empty()) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  return std::fclose(f) == 0 && written;
}

}  // namespace umbrax
