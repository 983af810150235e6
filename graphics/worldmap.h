// The world map and globe as one include: projection and viewport
// (map_view.h), the map picture and the place or region markers
// (world_map.h).
#pragma once

#include "graphics/map_view.h"
#include "graphics/world_map.h"
