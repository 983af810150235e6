// Helpers shared by the engine tests: a fresh program and the way to reach
// an eclipse as the program does, by stepping from the start of its year.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "eclipse/engine.h"
#include "eclipse/search.h"
#include "platform/cp437.h"
#include "reports/result_text.h"

namespace umbrax::testing {

inline Engine freshEngine() {
  Engine p;
  initEngine(p);
  return p;
}

inline CalendarInstant utDate(double t) {
  return MJD_TO_DATE(centuriesToMjd(t));
}

// Steps from the start of `year` (direction +1) to the first candidate whose
// syzygy falls on day.month.year UT. False when the search passes it.
inline bool searchToSyzygy(Engine& p, int day, int month, int year) {
  SETUP_YEAR_SEARCH(p, year);
  for (int i = 0; i < 40; ++i) {
    if (RUN_SEARCH(p, {}) == SearchOutcome::Stop) return false;
    const CalendarInstant d = utDate(p.search.syzygyTime);
    if (d.year == year && d.month == month && d.day == day) return true;
    if (d.year > year || (d.year == year && (d.month > month || (d.month == month && d.day > day))))
      return false;
  }
  return false;
}

// The result lines 1..resultLineCount as UTF-8.
inline std::vector<std::string> resultLinesUtf8(const Engine& p) {
  std::vector<std::string> out;
  for (int i = 1; i <= p.circ.resultLineCount; ++i)
    out.push_back(cp437ToUtf8(RESULT_LINE_TEXT(p, i)));
  return out;
}

// The result lines as the reports write them from the engine's records:
// index 1..resultLineCount (index 0 empty), code page 437.
inline std::vector<std::string> resultLines(const Engine& p) {
  std::vector<std::string> out(1);
  for (int i = 1; i <= p.circ.resultLineCount; ++i) out.push_back(RESULT_LINE_TEXT(p, i));
  return out;
}

// The list line (before the phase code) from the record of greatest eclipse.
inline std::string listLineText(const Engine& p) {
  return LIST_LINE_TEXT(p.circ.listRecord);
}

// Seconds of the day of a "hh:mm:ss" text (blanks allowed in front).
inline int secondsOfDay(const std::string& hms) {
  return std::atoi(hms.substr(0, 2).c_str()) * 3600 + std::atoi(hms.substr(3, 2).c_str()) * 60 +
         std::atoi(hms.substr(6, 2).c_str());
}

}  // namespace umbrax::testing
