// The text of an eclipse list, as it goes to "*.LST", the printer or
// umbrax-list: the head (title, rules, header lines), one line per eclipse
// and the tail. All texts are code page 437 lines without line ends; the
// writer adds CR LF (or LF in UTF-8). The range set-up of a list is here
// too, so every producer of a list searches the same syzygies.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "eclipse/walk.h"
#include "reports/headers.h"

namespace umbrax {

// The list title from the filter (kind, phase, central) and the list's
// years (historical), e.g. " Alle SONNEN/MOND-FINSTERNISSE von 1990 bis
// 2010"; cut at 79 characters.
std::string LIST_TITLE(const SearchFilter& filter, int fromYear, int toYear,
                       Language language = CURRENT_LANGUAGE());

// The head of the list after the banner: an empty line, the title, the
// double rule, an empty line, header 1, an empty line, header 2, the single
// rule. The header lines as REPORT_HEADERS makes them (call with listMode set).
// With a zone's name (times in its civil time) the headers name the zone, and
// a global or regional list names it in a line of its own after header 1.
std::vector<std::string> LIST_HEAD_LINES(const Engine& prog, std::string_view zoneName = {},
                                         Language language = CURRENT_LANGUAGE());

// SET_LIST_RANGE, the search range of a list: eclipse/walk.h.

// The list line of the accepted eclipse: made from circ.listRecord, with
// circ.phaseCode (in the language's letters) inserted before its 54th
// character, cut at 79 characters.
std::string LIST_LINE(const Engine& prog, Language language = CURRENT_LANGUAGE());

// The tail: the abort line when the list was stopped (stopCode EscInSearch or Aborted), then
// the single rule and an empty line.
std::vector<std::string> LIST_TAIL_LINES(const Engine& prog,
                                         Language language = CURRENT_LANGUAGE());

// The list dialog's Delta-T input: a trailing "#" switches the corrections
// off; a number is the user's value; empty or not a number is automatic
// (shown value 0). circ.deltaT takes the shown value.
void APPLY_LIST_DELTA_T(Engine& prog, std::string_view typed);

}  // namespace umbrax
