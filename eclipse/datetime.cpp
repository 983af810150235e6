// The date and time text.
#include "eclipse/datetime.h"

#include "platform/numtext.h"

namespace umbrax {

// Returns UT text for global visibility; for any other visibility, observerZone hours become days,
// e.g. zone 1.0 adds 1/24 day, and the mark is ZZ.
std::string DATE_TIME_TEXT(const Engine& prog, double t) {
  double mjd = centuriesToMjd(t);
  const bool zoneTime = prog.filter.visibility != Visibility::Global;
  if (zoneTime) mjd += prog.circ.observerZone / 24;
  return DATE_TIME_DIGITS(mjd) + (zoneTime ? " ZZ" : " UT");
}

std::string DATE_TIME_DIGITS(double mjd) {
  const CalendarInstant d = MJD_TO_DATE(mjd);
  // Rounds the hour to whole seconds; e.g. hour 23.9999 gives 86399.64 s, so 86400, which reads
  // 24:00:00 on the same date.
  const long s = roundHalfEven(3600 * d.hour);
  const long hh = s / 3600;
  const long mm = (s % 3600) / 60;
  const long ss = s % 60;
  return intToText(d.day, 2) + "." + intToText(d.month, 2) + "." + intToText(d.year, 5) + "  " +
         intToText(hh, 2) + ":" + zeroPadded(mm, 2) + ":" + zeroPadded(ss, 2);
}

}  // namespace umbrax
