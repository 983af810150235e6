// The status of the search as the title bar and the side strips show it,
// the counter keys that change the step counters, the frame of a dialog in
// the lower panel and the year prompt of the input box: small services of
// the main screen that the key loop, the course drawing, the outputs and
// the dialogs share.
#pragma once

#include <cstdint>
#include <string_view>

#include "graphics/program.h"
#include "platform/platform.h"

namespace umbrax {

// Normalises the selection and draws it in the title bar cell from x = 176:
// "SM  PRT" and "GL" in grey, the selected letters in white ("-Z"/"+Z" for a
// central condition).
void DRAW_STATUS_INDICATORS(Program& prog);

// Clamps timeStep to 1..600 and drawStep to 0..600 and writes both in the
// side strips; withLabels also draws the arrows, "⌂T" and "⌂N".
void DRAW_STEP_COUNTERS(Program& prog, bool withLabels);

// The counter keys, by their key word: Left and Right step timeStep by one,
// End and Ctrl+Left take ten off it, Home and Ctrl+Right add ten (from 1
// straight to 10); Down, Up, PgDn and PgUp do the same to drawStep; Insert
// and Delete set the normal and the trace mode. Returns whether the key was
// one of them. The counters are clamped where they are shown.
bool APPLY_COUNTER_KEY(Program& prog, uint16_t keyWord);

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

// Opens a dialog in the lower panel: rows 310 to 479 erased, the title in
// yellow at (titleX, 318). White is the colour afterwards, solid black the
// fill.
void OPEN_PANEL_DIALOG(Program& prog, int titleX, std::string_view title);

// Asks for a year in line `row` (1 or 2) of the input box: −4713..10000, the
// current year for an empty or non-numeric entry, 0 when cancelled with Esc.
// At the main screen (lastKey Esc) Insert, Delete and Ctrl+Backspace act
// before the input starts.
int16_t ASK_YEAR(Program& prog, int row);

}  // namespace umbrax
