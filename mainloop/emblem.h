// The Sun/Moon emblem of the main screen (the Moon passing over the Sun,
// right of the year prompt) and the program's icon made from it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/surface.h"

namespace umbrax {

// Draws the emblem at its place on the main screen.
void drawSunMoonEmblem(Surface& s);

// The square part of the screen the icon shows, in screen pixels.
constexpr int EMBLEM_LEFT = 471, EMBLEM_TOP = 324, EMBLEM_SIZE = 72;

// The emblem as a size×size RGBA picture (4 bytes a pixel, rows from the
// top): the emblem's square resampled by area, black made transparent.
// Used for the window's icon and the installed icon files.
std::vector<uint8_t> emblemIconRgba(int size);

}  // namespace umbrax
