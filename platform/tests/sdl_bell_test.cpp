// The visible bell in the real window front end, drawn by SDL's software
// renderer into a window of the dummy video driver (no display needed):
// the bars or the thin frame light in the signal's colour for a moment,
// the picture itself stays as the framebuffer has it.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "dummy_sdl_window.h"

// Under the leak checker: SDL's video drivers keep some memory of their own
// until the process ends; that is the library's, not the front end's.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libSDL2\n";
}

namespace umbrax {
namespace {

// The colour (0xRRGGBB) the window shows at (x, y), from its surface.
uint32_t windowPixel(SDL_Window* window, int x, int y) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr || x >= surface->w || y >= surface->h) return 0xDEADBE;
  SDL_LockSurface(surface);
  const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
  uint32_t value = 0;
  std::memcpy(&value, row + x * surface->format->BytesPerPixel,
              static_cast<std::size_t>(surface->format->BytesPerPixel));
  SDL_UnlockSurface(surface);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(value, surface->format, &r, &g, &b);
  return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
}

class SdlBell : public DummySdlWindow {
 protected:
  void prepareScreen(Surface& s) override { s.pixels.fill(BLUE); }
  // Lets the bell's time run out; the front end then shows the picture alone.
  void waitPastTheBell() {
    SDL_Delay(260);
    std::vector<uint16_t> keys;
    backend->pollKeys(keys, false);
  }
  void resize(int w, int h) {
    SDL_SetWindowSize(window, w, h);
    std::vector<uint16_t> keys;
    backend->pollKeys(keys, false);  // the size change: drawn again
    backend->present(*screen, *console, true);
  }
};

struct BellCase {
  int sign;
  uint32_t rgb;
};

TEST_F(SdlBell, LightsTheBarsInTheSignalsColour) {
  resize(800, 600);  // 80 and 60 pixels of bars around the 640×480 picture
  ASSERT_EQ(windowPixel(window, 5, 5), 0x000000u);
  for (const BellCase& c :
       {BellCase{+1, 0x55FF55}, BellCase{-1, 0xFF5555}, BellCase{0, 0xAAAAAA}}) {
    backend->signalShown(c.sign);
    EXPECT_EQ(windowPixel(window, 5, 5), c.rgb) << "sign " << c.sign;
    EXPECT_EQ(windowPixel(window, 795, 595), c.rgb) << "sign " << c.sign;
    EXPECT_EQ(windowPixel(window, 80, 60), 0x0000AAu) << "the picture's corner";
    EXPECT_EQ(windowPixel(window, 400, 300), 0x0000AAu) << "the picture's middle";
    waitPastTheBell();
    EXPECT_EQ(windowPixel(window, 5, 5), 0x000000u) << "sign " << c.sign;
  }
  EXPECT_TRUE(std::all_of(screen->pixels.begin(), screen->pixels.end(),
                          [](uint8_t p) { return p == BLUE; }));
}

// Window sizes with no bars, or bars of a pixel or two: the frame lies on
// the picture's edge, the window's left edge plus `left`, top plus `top`.
struct FrameCase {
  int width, height, left, top;
};

TEST_F(SdlBell, DrawsAThinFrameWhenThereAreNoBars) {
  for (const FrameCase& c : {FrameCase{640, 480, 0, 0}, FrameCase{642, 482, 1, 1}}) {
    resize(c.width, c.height);
    backend->signalShown(-1);
    EXPECT_EQ(windowPixel(window, c.left, c.top), 0xFF5555u) << c.width;
    EXPECT_EQ(windowPixel(window, c.left + 639, c.top + 479), 0xFF5555u) << c.width;
    EXPECT_EQ(windowPixel(window, c.left + 1, c.top + 240), 0xFF5555u) << c.width;
    EXPECT_EQ(windowPixel(window, c.left + 2, c.top + 240), 0x0000AAu)
        << "the frame is two pixels wide";
    EXPECT_EQ(windowPixel(window, c.left + 320, c.top + 240), 0x0000AAu) << c.width;
    waitPastTheBell();
    EXPECT_EQ(windowPixel(window, c.left, c.top), 0x0000AAu) << c.width;
  }
}

TEST_F(SdlBell, CanBeTurnedOff) {
  resize(800, 600);
  backend->visibleBell = false;
  backend->signalShown(+1);
  EXPECT_EQ(windowPixel(window, 5, 5), 0x000000u);
}

}  // namespace
}  // namespace umbrax
