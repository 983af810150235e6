// The two header lines above every table of eclipse results: whose
// circumstances they are (the whole Earth, the place or the region; single
// data or a list) with Delta-T or the coordinates, and the column headings
// of the result lines or list lines.
#pragma once

#include <string>

#include "eclipse/engine.h"

namespace umbrax {

// The engine with what the reports keep between tables: the rule lines and
// the two header lines of the table being written. umbrax-list runs on it as
// it is; the program's state (graphics/program.h) builds on it.
struct ReportState : Engine {
  std::string singleRule;  // a blank and 78 "-"
  std::string doubleRule;  // a blank and 78 "="
  std::string reportHeader1, reportHeader2;
};

// A fresh engine (initEngine) and the rule lines.
void initReportState(ReportState& prog);

// Builds prog.reportHeader1 and prog.reportHeader2 (code page 437, at most
// 79 characters each, cut, never wrapped) from the filter's visibility and
// kind, the search's listMode and syzygyKind, the place or region, and the
// Delta-T model (automatic, corrected, shownValue). Longitudes are
// west-positive inside the program and shown with "W"/"O".
void BUILD_REPORT_HEADERS(ReportState& prog);

}  // namespace umbrax
