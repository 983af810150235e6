// A window of the real front end on SDL's dummy video and audio drivers (no
// display needed), opened with a first picture presented, for the tests of
// what the window does.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "platform/console.h"
#include "platform/sdl_backend.h"
#include "platform/surface.h"

namespace umbrax {

class DummySdlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backend = std::make_unique<SdlBackend>();
    screen = std::make_unique<Surface>();
    prepareScreen(*screen);
    console = std::make_unique<TextConsole>();
    ASSERT_TRUE(backend->openGraphics());
    backend->present(*screen, *console, true);
    for (Uint32 id = 1; id < 16 && window == nullptr; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    backend.reset();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
  }
  // The first picture, before the window opens with it.
  virtual void prepareScreen(Surface&) {}

  std::unique_ptr<SdlBackend> backend;
  std::unique_ptr<Surface> screen;
  std::unique_ptr<TextConsole> console;
  SDL_Window* window = nullptr;
};

}  // namespace umbrax
