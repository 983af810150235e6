// What each step of the course adds to show the shadow's extent: for a
// solar eclipse the outline of the penumbra on the Earth every N-th step,
// painted by brightening sea and land under it (and painted back after a
// pause when Scroll Lock is on); for a lunar eclipse the contact curves at
// each change of phase and the side of the Earth from which the Moon is
// visible, brightened meridian by meridian.
#pragma once

#include <cstdint>

#include "eclipse/paths.h"
#include "graphics/program.h"

namespace umbrax {

// The brightening offset while an outline is painted.
constexpr int16_t OUTLINE_BRIGHTEN = 8;

// The pause after a solar outline, from the shift-state byte: none without
// Shift or Caps Lock, 125 ms with right Shift, 500 ms with left Shift (each
// with or without Caps Lock), 250 ms with both Shifts or Caps Lock alone.
int OUTLINE_PAUSE_MS(uint8_t shiftState);

// Called by the course once per step right after the step's circle (not in
// list mode). Reads the instant just evaluated (typeCode, previousTypeCode,
// the point and the shadow geometry). Increases outlineStepCounter at the
// end, except when Esc stopped a lunar contact curve (stopCode Aborted, the Esc
// key left waiting).
void DRAW_SHADOW_OUTLINE(Program& prog);

}  // namespace umbrax
