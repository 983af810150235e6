// Eclipse list text and range.
#include "reports/list_text.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/numtext.h"
#include "reports/headers.h"

namespace umbrax {

namespace {

constexpr std::size_t MAX_LINE_LENGTH = 79;
constexpr std::size_t PHASE_CODE_POSITION = 53;  // inserted before the 54th character

std::string phaseWords(const SearchFilter& f) {
  switch (f.phase) {
    case PhaseClass::All:
      return " Alle ";
    case PhaseClass::Partial:
      return " Partielle ";
    case PhaseClass::Annular:
      return f.kind != EclipseKind::Lunar ? std::string(" Ringförmige "_cp)
                                          : std::string(" Totale ");
    case PhaseClass::Total:
      return " Totale ";
    case PhaseClass::AnnularOrTotal:
      if (f.central == CentralCondition::NonCentral)
        return std::string(" Ringförmige/Totale Nicht-Zentrale "_cp);
      if (f.central == CentralCondition::Hybrid)
        return std::string(" Ringförmig-Total-Zentrale "_cp);
      return f.kind == EclipseKind::Lunar ? std::string(" Totale ")
                                          : std::string(" Ringförmige/Totale "_cp);
    case PhaseClass::Penumbral:
      return " Halbschatten-";
    default:
      return " ";
  }
}

}  // namespace

std::string LIST_TITLE(const SearchFilter& f, int fromYear, int toYear) {
  std::string title = phaseWords(f);
  std::string kinds;
  if (f.kind != EclipseKind::Lunar) kinds += "SONNEN/";
  if (f.kind != EclipseKind::Solar) kinds += "MOND/";
  if (!kinds.empty()) kinds.back() = '-';
  title += kinds;
  title += "FINSTERNISSE von " + intToText(fromYear) + " bis " + intToText(toYear);
  if (title.size() > MAX_LINE_LENGTH) title.resize(MAX_LINE_LENGTH);
  return title;
}

std::vector<std::string> LIST_HEAD_LINES(const Engine& prog) {
  const ReportHeaders headers = REPORT_HEADERS(prog);
  return {"",
          LIST_TITLE(prog.filter, prog.listFromYear, prog.listToYear),
          doubleRuleLine(),
          "",
          headers.line1,
          "",
          headers.line2,
          singleRuleLine()};
}

void SET_LIST_RANGE(Engine& prog) {
  SearchState& s = prog.search;
  s.windowStart = s.rangeStart;
  s.windowEnd = s.rangeEnd;
  const int lo = std::min(prog.listFromYear, prog.listToYear);
  const int hi = std::max(prog.listFromYear, prog.listToYear);

  // For lo = 1 the year 0 is passed, which the calendar takes as the year -1.
  s.skipBefore = dateToCenturies(31, 12, lo - 1, 6.0);
  if (s.skipBefore >= s.windowStart) {
    s.windowStart = s.skipBefore;
  } else {
    s.skipBefore = s.windowStart;
  }
  s.skipAfter = dateToCenturies(1, 1, hi == -1 ? 1 : hi + 1, 18.0);
  if (s.skipAfter > s.windowEnd) {
    s.skipAfter = s.windowEnd;
  } else {
    s.windowEnd = s.skipAfter;
  }

  if (prog.listFromYear <= prog.listToYear) {
    s.syzygyTime = s.skipBefore - SYNODIC_MONTH;
    s.direction = 1;
  } else {
    s.syzygyTime = s.skipAfter + SYNODIC_MONTH;
    s.direction = -1;
  }
  s.syzygyKind = EclipseKind::Lunar;
}

std::string LIST_LINE(const Engine& prog) {
  std::string line = prog.circ.listLine;
  line.insert(std::min(PHASE_CODE_POSITION, line.size()), prog.circ.phaseCode);
  if (line.size() > MAX_LINE_LENGTH) line.resize(MAX_LINE_LENGTH);
  return line;
}

std::vector<std::string> LIST_TAIL_LINES(const Engine& prog) {
  std::vector<std::string> lines;
  if (isAbort(prog.search.stopCode)) lines.emplace_back(LIST_ABORT_LINE);
  lines.push_back(singleRuleLine());
  lines.emplace_back();
  return lines;
}

void APPLY_LIST_DELTA_T(Engine& prog, std::string_view typed) {
  APPLY_DELTA_T_INPUT(prog.deltaT, typed);
  if (prog.deltaT.automatic) prog.deltaT.shownValue = 0;
  prog.circ.deltaT = prog.deltaT.shownValue;
}

}  // namespace umbrax
