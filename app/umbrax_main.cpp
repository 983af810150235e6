// The program: the main loop on the window front end. No arguments, no
// environment; the exit code is always 0.
#include <memory>

#include "mainloop/mainloop.h"
#include "platform/sdl_backend.h"

int main() {
  auto backend = std::make_unique<umbrax::SdlBackend>();
  return umbrax::RUN_PROGRAM(*backend);
}
