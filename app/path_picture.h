// umbrax-path --format png: the path drawn on the program's own world map.
#pragma once

#include <string>

#include "tool/path_data.h"

namespace umbrax {

// The smallest and largest enlargement of the picture, and the default.
constexpr int PICTURE_MIN_SCALE = 1;
constexpr int PICTURE_MAX_SCALE = 4;
constexpr int PICTURE_DEFAULT_SCALE = 2;

// Takes the path and the enlargement (1..4, each pixel of the map drawn as
// scale × scale); returns the PNG bytes, empty when encoding failed. The
// picture holds the map with its frame and scale and, below it, a legend
// line: the date and type of the eclipse and the colours of its lines.
std::string PATH_PICTURE_PNG(const tool::PathData& d, int scale);

}  // namespace umbrax
