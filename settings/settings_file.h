// The settings file "UMBRAX.INI": seven text lines that carry the place, the
// region, the projection and globe centre, the search filter with the two
// drawing counters, and the output base name from one run to the next.
#pragma once

#include <string_view>

#include "graphics/program.h"

namespace umbrax {

std::string_view settingsFileName();    // "UMBRAX.INI"
std::string_view settingsBackupName();  // "UMBRAX.INI.BAK"

// Writes the file. Outside start-up (titleWaits false) the result is
// signalled with the rising or falling beep and lastKey becomes 0.
void SAVE_SETTINGS(Program& prog);

// Reads the file, or takes the defaults when it is missing or unreadable
// (and at start-up writes them at once, silently, after keeping an
// unreadable file as "UMBRAX.INI.BAK"); then normalises the map
// fields, draws the world map anew, marks the place or region, and copies
// the place and region to homePlace and homeRegion. Makes no sound.
void LOAD_SETTINGS(Program& prog);

}  // namespace umbrax
