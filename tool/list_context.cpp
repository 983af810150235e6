#include "tool/list_context.h"

#include <cmath>

#include "astro/astro.h"
#include "platform/numtext.h"
#include "reports/result_text.h"

namespace umbrax::tool {

namespace {
constexpr std::size_t TIME_TEXT_LENGTH = 21;
}  // namespace

std::string civilTimeText(double t, const CivilZone& zone) {
  const double mjd = centuriesToMjd(t) + zone.offsetSeconds(t) / SECONDS_PER_DAY;
  const CalendarInstant d = MJD_TO_DATE(mjd);
  const long s = roundHalfEven(3600 * d.hour);
  return intToText(d.day, 2) + "." + intToText(d.month, 2) + "." + intToText(d.year, 5) + "  " +
         intToText(s / 3600, 2) + ":" + zeroPadded((s % 3600) / 60, 2) + ":" +
         zeroPadded(s % 60, 2);
}

std::string civilListLine(const std::string& listLine, double t, const CivilZone& zone) {
  std::string line = listLine;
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
