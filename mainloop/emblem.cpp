#include "mainloop/emblem.h"

#include <memory>

namespace umbrax {

namespace {

void disc(Surface& s, int x, int y, int r, uint8_t colour) {
  gfxSetColour(s, colour);
  gfxSetFill(s, FillStyle::Solid, colour);
  gfxFilledSector(s, x, y, 0, 360, r);
}

}  // namespace

void drawSunMoonEmblem(Surface& s) {
  gfxSetColour(s, DARKGRAY);
  gfxLine(s, 420, 355, 580, 355);
  gfxLine(s, 440, 340, 592, 388);
  disc(s, 500, 355, 25, YELLOW);
  disc(s, 515, 365, 25, BROWN);
}

// Each icon pixel averages the screen area it covers (fractions of pixels
// at its edges count by their share), in premultiplied colour, so that a
// pixel half on the emblem is half transparent. Integer weights in
// 1/(size) screen-pixel units keep the result the same on every machine.
std::vector<uint8_t> emblemIconRgba(int size) {
  std::vector<uint8_t> out;
  if (size < 1 || size > 4096) return out;
  auto screen = std::make_unique<Surface>();
  screen->pixels.fill(BLACK);
  drawSunMoonEmblem(*screen);
  out.resize(static_cast<std::size_t>(size) * size * 4);
  // Output pixel i covers source [i·N/size, (i+1)·N/size); in units of
  // 1/size source pixels that is [i·N, (i+1)·N).
  const int64_t n = EMBLEM_SIZE;
  auto overlap = [&](int out, int src) -> int64_t {  // along one axis, in 1/size units
    const int64_t a = out * n, b = (out + 1) * n;
    const int64_t c = static_cast<int64_t>(src) * size, d = static_cast<int64_t>(src + 1) * size;
    const int64_t lo = a > c ? a : c, hi = b < d ? b : d;
    return hi > lo ? hi - lo : 0;
  };
  for (int y = 0; y < size; ++y) {
    const int y0 = static_cast<int>(y * n / size), y1 = static_cast<int>(((y + 1) * n - 1) / size);
    for (int x = 0; x < size; ++x) {
      const int x0 = static_cast<int>(x * n / size),
                x1 = static_cast<int>(((x + 1) * n - 1) / size);
      int64_t r = 0, g = 0, b = 0, a = 0;
      for (int sy = y0; sy <= y1; ++sy)
        for (int sx = x0; sx <= x1; ++sx) {
          const int64_t w = overlap(y, sy) * overlap(x, sx);
          const uint8_t colour = screen->pixels[static_cast<std::size_t>(
              (EMBLEM_TOP + sy) * SCREEN_WIDTH + EMBLEM_LEFT + sx)];
          if (colour == BLACK || w == 0) continue;
          const uint32_t rgb = PALETTE_RGB[colour & 0x0F];
          r += w * ((rgb >> 16) & 0xFF);
          g += w * ((rgb >> 8) & 0xFF);
          b += w * (rgb & 0xFF);
          a += w * 255;
        }
      const int64_t total = n * n;  // the whole area of one icon pixel
      uint8_t* px = &out[(static_cast<std::size_t>(y) * size + x) * 4];
      const int64_t alpha = (a + total / 2) / total;
      px[3] = static_cast<uint8_t>(alpha);
      // Back from premultiplied colour to straight colour.
      px[0] = static_cast<uint8_t>(a > 0 ? (r * 255 + a / 2) / a : 0);
      px[1] = static_cast<uint8_t>(a > 0 ? (g * 255 + a / 2) / a : 0);
      px[2] = static_cast<uint8_t>(a > 0 ? (b * 255 + a / 2) / a : 0);
    }
  }
  return out;
}

}  // namespace umbrax
