// The eclipse list's start (F9, Shift+F9, Alt+F9, Ctrl+F9): the dialog for
// the years, Delta-T and the paging, the list output's opening with its
// head, and the hand-over to the search, which in list mode writes one line
// per accepted eclipse and finishes the list.
#pragma once

#include <cstdint>

#include "graphics/program.h"

namespace umbrax {

// Argument 1, -1, 2 or -2 as for every output. On success the list output
// is open with its head written, `listMode` is true and `lastKey` is Enter,
// which ends the key loop so that the search resumes in list mode; the
// search window is narrowed to the list's years. Otherwise `listMode` stays
// false and `lastKey` is 0. `resultLineCount` is 0 once the dialog has
// opened.
void START_ECLIPSE_LIST(Program& prog, int16_t argument);

}  // namespace umbrax
