// The two header lines above every table of eclipse results: whose
// circumstances they are (the whole Earth, the place or the region; single
// data or a list) with Delta-T or the coordinates, and the column headings
// of the result lines or list lines.
#pragma once

#include "eclipse/program.h"

namespace umbrax {

// Builds prog.reportHeader1 and prog.reportHeader2 (code page 437, at most
// 79 characters each, cut, never wrapped) from the filter's visibility and
// kind, the search's listMode and syzygyKind, the place or region, and the
// Delta-T model (automatic, corrected, shownValue). Longitudes are
// west-positive inside the program and shown with "W"/"O".
void BUILD_REPORT_HEADERS(Program& prog);

}  // namespace umbrax
