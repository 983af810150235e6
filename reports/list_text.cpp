// Eclipse list text and range.
#include "reports/list_text.h"

#include <algorithm>

#include "lang/lang.h"
#include "platform/cp437.h"
#include "platform/numtext.h"
#include "reports/headers.h"
#include "reports/result_text.h"

namespace umbrax {

namespace {

constexpr std::size_t MAX_LINE_LENGTH = 79;
// The phase code goes in at index 53, i.e. before the 54th character.
constexpr std::size_t PHASE_CODE_POSITION = 53;  // inserted before the 54th character

// For lunar eclipses the annular class reads as total. For annular-or-total, the central condition
// is checked before the kind. An unknown class gives a single blank.
std::string phaseWords(const SearchFilter& f, Language language) {
  switch (f.phase) {
    case PhaseClass::All:
      return std::string(MSG_TEXT(Msg::ListAll, language));
    case PhaseClass::Partial:
      return std::string(MSG_TEXT(Msg::ListPartial, language));
    case PhaseClass::Annular:
      return std::string(
          MSG_TEXT(f.kind != EclipseKind::Lunar ? Msg::ListAnnular : Msg::ListTotal, language));
    case PhaseClass::Total:
      return std::string(MSG_TEXT(Msg::ListTotal, language));
    case PhaseClass::AnnularOrTotal:
      if (f.central == CentralCondition::NonCentral)
        return std::string(MSG_TEXT(Msg::ListAnnularTotalNonCentral, language));
      if (f.central == CentralCondition::Hybrid)
        return std::string(MSG_TEXT(Msg::ListHybrid, language));
      return std::string(MSG_TEXT(
          f.kind == EclipseKind::Lunar ? Msg::ListTotal : Msg::ListAnnularTotal, language));
    case PhaseClass::Penumbral:
      return std::string(MSG_TEXT(Msg::ListPenumbral, language));
    default:
      return " ";
  }
}

}  // namespace

std::string LIST_TITLE(const SearchFilter& f, int fromYear, int toYear, Language language) {
  std::string title = phaseWords(f, language);
  std::string kinds;
  if (f.kind != EclipseKind::Lunar) kinds += MSG_TEXT(Msg::ListSolarKind, language);
  if (f.kind != EclipseKind::Solar) kinds += MSG_TEXT(Msg::ListLunarKind, language);
  // The last character of the joined kind words is replaced with the first character of
  // ListKindEnd.
  if (!kinds.empty()) kinds.back() = MSG_TEXT(Msg::ListKindEnd, language)[0];
  title += kinds;
  title += std::string(MSG_TEXT(Msg::ListEclipsesFrom, language)) + intToText(fromYear) +
           std::string(MSG_TEXT(Msg::ListYearsTo, language)) + intToText(toYear);
  if (title.size() > MAX_LINE_LENGTH) title.resize(MAX_LINE_LENGTH);
  return title;
}

std::vector<std::string> LIST_HEAD_LINES(const Engine& prog, std::string_view zoneName,
                                         Language language) {
  const ReportHeaders headers = REPORT_HEADERS(prog, zoneName, language);
  // The order is fixed, and the zone-name insertion below depends on header 1 sitting at index 4.
  std::vector<std::string> lines = {
      "",
      LIST_TITLE(prog.filter, prog.listFromYear, prog.listToYear, language),
      doubleRuleLine(),
      "",
      headers.line1,
      "",
      headers.line2,
      singleRuleLine()};
  if (!zoneName.empty() && prog.filter.visibility != Visibility::Place) {
    // Inserted at index 5: directly after header 1, before the blank line that precedes header 2.
    lines.insert(lines.begin() + 5, " " + ZONE_NAME_LINE_TEXT(zoneName, language));
  }
  return lines;
}

std::string LIST_LINE(const Engine& prog, Language language) {
  std::string line = LIST_LINE_TEXT(prog.circ.listRecord, language);
  // The position is clamped to the line's length, so a short line gets the code at its end.
  line.insert(std::min(PHASE_CODE_POSITION, line.size()),
              SHOWN_PHASE_CODE(prog.circ.phaseCode, language));
  if (line.size() > MAX_LINE_LENGTH) line.resize(MAX_LINE_LENGTH);
  return line;
}

std::vector<std::string> LIST_TAIL_LINES(const Engine& prog, Language language) {
  std::vector<std::string> lines;
  // The abort line comes before the closing rule.
  if (isAbort(prog.search.stopCode)) lines.emplace_back(MSG_TEXT(Msg::ListAbort, language));
  lines.push_back(singleRuleLine());
  lines.emplace_back();
  return lines;
}

void APPLY_LIST_DELTA_T(Engine& prog, std::string_view typed) {
  APPLY_DELTA_T_INPUT(prog.deltaT, typed);
  // An automatic Delta-T forces the shown value to 0 before circ.deltaT copies it.
  if (prog.deltaT.automatic) prog.deltaT.shownValue = 0;
  prog.circ.deltaT = prog.deltaT.shownValue;
}

}  // namespace umbrax
