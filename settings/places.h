// The observing place and the region: the visibility panels below the map
// and the F3 dialog that chooses or types a place or region, looking names
// up in "ORT.DAT" and "LAND.DAT" and offering new ones for saving there.
#pragma once

#include "graphics/program.h"
#include "settings/place_files.h"

namespace umbrax {

// The visibility panel below the map, with or without the current values
// (with values the map is restored and the place or region marked first).
// resultLineCount and lastKey become 0.
void SHOW_PLACE_PANEL(Program& prog, bool withValues);
void SHOW_REGION_PANEL(Program& prog, bool withValues);

// The F3 dialog for the current visibility (the falling beep when it is
// global): a name is typed and looked up among the built-in default, the
// place or region of the settings ("ORT" / "LAND") and the file; the values
// are asked when the name is new or empty; a new name is offered for saving
// with Shift+F3, any other key staying in the keyboard buffer.
void EDIT_PLACE_OR_REGION(Program& prog);

}  // namespace umbrax
