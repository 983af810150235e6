// The two header lines above every table of eclipse results: whose
// circumstances they are (the whole Earth, the place or the region; single
// data or a list) with Delta-T or the coordinates, and the column headings
// of the result lines or list lines.
#pragma once

#include <string>
#include <string_view>

#include "eclipse/engine.h"
#include "lang/lang.h"

namespace umbrax {

// The two header lines of a table, made by REPORT_HEADERS and handed to
// whatever writes or draws them.
struct ReportHeaders {
  std::string line1, line2;
};

// The double rule line under a list's title: a blank and 78 "=". (The
// single rule, a blank and 78 "-", is singleRuleLine() in eclipse/engine.h.)
std::string doubleRuleLine();

// Takes the filter (visibility and kind), whether a list is written
// (listMode) and the kind of the current syzygy, the place or region, and the
// Delta-T model (automatic, corrected, shownValue); returns the two header
// lines (code page 437, at most 79 characters each, cut, never wrapped).
// Longitudes are west-positive inside the program and shown with "W"/"O".
// With a zone's name (a time-zone database name such as "Europe/Vienna",
// for times in the zone's civil time) the place names that zone in place of
// its hours, and a global table's time column is in zone time.
ReportHeaders REPORT_HEADERS(const SearchFilter& filter, bool listMode, EclipseKind syzygyKind,
                             const Place& place, const Region& region, const DeltaTModel& deltaT,
                             std::string_view zoneName = {},
                             Language language = CURRENT_LANGUAGE());

// The same from an engine's records (filter, search.listMode and
// search.syzygyKind, place, region, deltaT).
ReportHeaders REPORT_HEADERS(const Engine& engine, std::string_view zoneName = {},
                             Language language = CURRENT_LANGUAGE());

// A zone's name as the headers show it: "ZZ=Europe/Vienna" ("LT=" in English).
std::string ZONE_NAME_LINE_TEXT(std::string_view zoneName, Language language = CURRENT_LANGUAGE());

}  // namespace umbrax
