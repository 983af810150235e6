// The window of the real front end, on SDL's dummy video driver (no display
// needed): it never gets smaller than one whole scale, and a request to
// close it ends a wait, a pause or a printer client at once.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <memory>

#include "dummy_sdl_window.h"
#include "test_support.h"

namespace umbrax {
namespace {

using testing_support::ScratchDir;
using testing_support::writeBytes;

int64_t millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start)
      .count();
}

class SdlWindow : public DummySdlWindow {
 protected:
  // What the window manager sends when the user closes the window.
  void closeTheWindow() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = SDL_GetWindowID(window);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  bool stillOpen() {
    std::vector<uint16_t> keys;
    return backend->pollKeys(keys, false);
  }
};

TEST_F(SdlWindow, IsNeverSmallerThanOneWholeScale) {
  int w = 0, h = 0;
  SDL_GetWindowMinimumSize(window, &w, &h);
  EXPECT_EQ(w, SCREEN_WIDTH);
  EXPECT_EQ(h, SCREEN_HEIGHT);
  SDL_SetWindowSize(window, 320, 200);
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_GE(w, SCREEN_WIDTH);
  EXPECT_GE(h, SCREEN_HEIGHT);
}

// A pause of the program (the Delta-T pause, an outline's pause) does not
// hold a closed window open: the pause ends, and the next poll reports it.
TEST_F(SdlWindow, ACloseRequestEndsAPauseAtOnce) {
  ASSERT_TRUE(stillOpen());
  closeTheWindow();
  const auto start = std::chrono::steady_clock::now();
  backend->delayMs(5000);
  EXPECT_LT(millisecondsSince(start), 1000);
  EXPECT_FALSE(stillOpen());
}

// A printer client that hangs keeps the window answering: closing it gives
// the client up at once, and the program then learns of the close.
TEST_F(SdlWindow, ACloseRequestGivesUpAHangingPrinterClient) {
  ScratchDir dir;
  const std::string lpstat = dir.file("lpstat");
  writeBytes(lpstat, "#!/bin/sh\nexec sleep 30\n");
  chmod(lpstat.c_str(), 0755);
  backend->spooler.lpstat = lpstat;
  closeTheWindow();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(backend->printerReady());
  EXPECT_LT(millisecondsSince(start), 1000);
  EXPECT_FALSE(stillOpen());
}

}  // namespace
}  // namespace umbrax
