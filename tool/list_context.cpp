/*
 * Formats an instant as civil time in a zone, puts that time into an engine list line, and names
 * the moment of the deepest visible phase.
 */
#include "tool/list_context.h"

#include "astro/astro.h"
#include "eclipse/datetime.h"
#include "reports/result_text.h"

namespace umbrax::tool {

namespace {
// This is the width of the date-time field that civilListLine overwrites.
constexpr std::size_t TIME_TEXT_LENGTH = 21;
}  // namespace

std::string civilTimeText(double t, const CivilZone& zone) {
  return DATE_TIME_DIGITS(centuriesToMjd(t) + zone.offsetSeconds(t) / SECONDS_PER_DAY);
}

std::string civilListLine(const std::string& listLine, double t, const CivilZone& zone) {
  std::string line = listLine;
  // A line of 21 characters or fewer comes back unchanged; the field starts at index 1, after the
  // leading blank.
  if (line.size() > TIME_TEXT_LENGTH)
    line.replace(1, TIME_TEXT_LENGTH, SHOWN_DATE_TIME(civilTimeText(t, zone)));
  return line;
}

const char* visibleMomentWord(VisibleMoment moment) {
  switch (moment) {
    case VisibleMoment::Rise:
      return "rise";
    case VisibleMoment::Set:
      return "set";
    default:
      return "greatest";
  }
}

}  // namespace umbrax::tool
