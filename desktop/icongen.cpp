// umbrax-icongen: writes the program's icons for the desktop's hicolor
// theme, made from the Sun/Moon emblem exactly as the program draws it:
//
//   umbrax-icongen OUTDIR
//
// gives OUTDIR/48x48/apps/umbrax.png, 128x128 and 256x256 likewise (RGBA,
// black made transparent) and OUTDIR/scalable/apps/umbrax.svg (the
// emblem's pixels as squares). The same input always gives the same bytes.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "mainloop/emblem.h"

namespace {

namespace fs = std::filesystem;

bool writePng(const fs::path& file, int size) {
  const std::vector<uint8_t> rgba = umbrax::emblemIconRgba(size);
  if (rgba.empty()) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  const bool ok = png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

// One <rect> for each run of equal colour along a row of the emblem.
bool writeSvg(const fs::path& file) {
  auto screen = std::make_unique<umbrax::Surface>();
  screen->pixels.fill(umbrax::BLACK);
  umbrax::drawSunMoonEmblem(*screen);
  std::ofstream out(file, std::ios::binary);
  char line[160];
  std::snprintf(line, sizeof line,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                "viewBox=\"0 0 %d %d\" shape-rendering=\"crispEdges\">\n",
                umbrax::EMBLEM_SIZE, umbrax::EMBLEM_SIZE, umbrax::EMBLEM_SIZE, umbrax::EMBLEM_SIZE);
  out << line;
  for (int y = 0; y < umbrax::EMBLEM_SIZE; ++y) {
    const uint8_t* row = &screen->pixels[static_cast<std::size_t>(
        (umbrax::EMBLEM_TOP + y) * umbrax::SCREEN_WIDTH + umbrax::EMBLEM_LEFT)];
    for (int x = 0; x < umbrax::EMBLEM_SIZE;) {
      int end = x + 1;
      while (end < umbrax::EMBLEM_SIZE && row[end] == row[x]) ++end;
      if (row[x] != umbrax::BLACK) {
        std::snprintf(line, sizeof line,
                      "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%06X\"/>\n", x, y,
                      end - x, static_cast<unsigned>(umbrax::PALETTE_RGB[row[x] & 0x0F]));
        out << line;
      }
      x = end;
    }
  }
  out << "</svg>\n";
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: umbrax-icongen OUTDIR\n");
    return 2;
  }
  const fs::path root = argv[1];
  std::error_code ec;
  for (int size : {48, 128, 256}) {
    const fs::path dir = root / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    fs::create_directories(dir, ec);
    if (!writePng(dir / "umbrax.png", size)) {
      std::fprintf(stderr, "umbrax-icongen: cannot write %s\n", (dir / "umbrax.png").c_str());
      return 1;
    }
  }
  const fs::path svgDir = root / "scalable" / "apps";
  fs::create_directories(svgDir, ec);
  if (!writeSvg(svgDir / "umbrax.svg")) {
    std::fprintf(stderr, "umbrax-icongen: cannot write %s\n", (svgDir / "umbrax.svg").c_str());
    return 1;
  }
  return 0;
}
