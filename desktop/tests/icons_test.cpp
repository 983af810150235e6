// The installed icons: PNGs of the theme's sizes, made from the emblem the
// main screen draws, with a transparent background.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mainloop/emblem.h"

namespace {

struct Picture {
  bool ok = false;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

Picture readPng(const std::string& file) {
  Picture p;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return p;
  image.format = PNG_FORMAT_RGBA;
  p.width = static_cast<int>(image.width);
  p.height = static_cast<int>(image.height);
  p.rgba.resize(PNG_IMAGE_SIZE(image));
  p.ok = png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return p;
}

// Opaque pixels of exactly this colour (0xRRGGBB).
int countOpaque(const std::vector<uint8_t>& rgba, uint32_t rgb) {
  int n = 0;
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
    n += rgba[i + 3] == 255 && rgba[i] == (rgb >> 16) && rgba[i + 1] == ((rgb >> 8) & 0xFF) &&
         rgba[i + 2] == (rgb & 0xFF);
  return n;
}

class IconSize : public ::testing::TestWithParam<int> {};

TEST_P(IconSize, IsThePngOfTheEmblemAtItsSize) {
  const int size = GetParam();
  const std::string file = std::string(UMBRAX_ICON_DIR) + "/" + std::to_string(size) + "x" +
                           std::to_string(size) + "/apps/umbrax.png";
  const Picture icon = readPng(file);
  ASSERT_TRUE(icon.ok) << file;
  EXPECT_EQ(icon.width, size);
  EXPECT_EQ(icon.height, size);
  EXPECT_EQ(icon.rgba, umbrax::emblemIconRgba(size));
  // The corners are background: transparent. The Sun's yellow and the
  // Moon's brown fill large parts.
  const std::size_t last = icon.rgba.size() - 4, rowEnd = static_cast<std::size_t>(size - 1) * 4;
  for (std::size_t corner : {std::size_t{0}, rowEnd, last - rowEnd, last})
    EXPECT_EQ(icon.rgba[corner + 3], 0) << "corner at byte " << corner;
  EXPECT_GT(countOpaque(icon.rgba, umbrax::PALETTE_RGB[umbrax::YELLOW]), size * size / 20);
  EXPECT_GT(countOpaque(icon.rgba, umbrax::PALETTE_RGB[umbrax::BROWN]), size * size / 8);
}

INSTANTIATE_TEST_SUITE_P(Theme, IconSize, ::testing::Values(48, 128, 256));

TEST(ScalableIcon, HoldsTheEmblemsColours) {
  std::ifstream in(std::string(UMBRAX_ICON_DIR) + "/scalable/apps/umbrax.svg");
  std::stringstream text;
  text << in.rdbuf();
  const std::string svg = text.str();
  EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
  EXPECT_NE(svg.find("fill=\"#FFFF55\""), std::string::npos);
  EXPECT_NE(svg.find("fill=\"#AA5500\""), std::string::npos);
  EXPECT_NE(svg.find("fill=\"#555555\""), std::string::npos);
  EXPECT_NE(svg.find("</svg>\n"), std::string::npos);
}

// The icon's square holds the whole emblem: nothing of it lies on the
// square's border except the two lines running out of it.
TEST(EmblemSquare, HoldsBothDiscs) {
  umbrax::Surface s;
  s.pixels.fill(umbrax::BLACK);
  umbrax::drawSunMoonEmblem(s);
  int inside = 0, outside = 0;
  for (int y = 0; y < umbrax::SCREEN_HEIGHT; ++y)
    for (int x = 0; x < umbrax::SCREEN_WIDTH; ++x) {
      const uint8_t c = s.pixels[static_cast<std::size_t>(y * umbrax::SCREEN_WIDTH + x)];
      if (c != umbrax::YELLOW && c != umbrax::BROWN) continue;
      const bool in = x >= umbrax::EMBLEM_LEFT && x < umbrax::EMBLEM_LEFT + umbrax::EMBLEM_SIZE &&
                      y >= umbrax::EMBLEM_TOP && y < umbrax::EMBLEM_TOP + umbrax::EMBLEM_SIZE;
      (in ? inside : outside) += 1;
    }
  EXPECT_GT(inside, 2500);
  EXPECT_EQ(outside, 0);
}

}  // namespace
