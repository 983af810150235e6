// The status of the search as the title bar and the side strips show it, and
// the year prompt of the input box: small services of the main screen that
// the course drawing, the outputs and the list dialog use as well.
#pragma once

#include <cstdint>

#include "eclipse/program.h"
#include "platform/platform.h"

namespace umbrax {

// Normalises the selection and draws it in the title bar cell from x = 176:
// "SM  PRT" and "GL" in grey, the selected letters in white ("-Z"/"+Z" for a
// central condition).
void DRAW_STATUS_INDICATORS(Program& prog);

// Clamps timeStep to 1..600 and drawStep to 0..600 and writes both in the
// side strips; withLabels also draws the arrows, "⌂T" and "⌂N".
void DRAW_STEP_COUNTERS(Program& prog, bool withLabels);

// The standard parameters (Ctrl+Backspace): both kinds, all phases, the
// whole Earth (the central condition follows through the normalisation),
// timeStep and drawStep 10.
void RESTORE_STANDARD_SELECTION(Program& prog);

// The two drawing modes of Insert and Delete: normal (timeStep and
// drawStep 10) and trace (timeStep 30, drawStep 0: no outlines).
void SET_NORMAL_MODE(Program& prog);
void SET_TRACE_MODE(Program& prog);

// A field of the input box (year, Delta-T) in text row `textRow` of the
// 8×16 grid: 8 cells from x = 344, inside the box's right border at x = 410;
// a character that would not fit is refused.
LineField PROMPT_FIELD(int textRow);
// Erases such a field's whole cells, everything its echo may have drawn.
void ERASE_PROMPT_FIELD(Program& prog, int textRow);

// Asks for a year in line `row` (1 or 2) of the input box: −4713..10000, the
// current year for an empty or non-numeric entry, 0 when cancelled with Esc.
// At the main screen (lastKey Esc) Insert, Delete and Ctrl+Backspace act
// before the input starts.
int16_t ASK_YEAR(Program& prog, int row);

}  // namespace umbrax
