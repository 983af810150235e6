// The fixed-width date and time text of result lines, titles and the
// syzygy display.
#pragma once

#include <string>

#include "eclipse/engine.h"

namespace umbrax {

// Takes t in Julian centuries UT from J2000.0; returns exactly 24
// characters: day (2), ".", month (2), ".", historical year (5), two blanks,
// hh:mm:ss and " UT", or " ZZ" in zone time when the visibility of the
// filter is not global (then prog.circ.observerZone hours are added).
// Notes: seconds are rounded to the nearest, halves to even, and the date
// is never carried over, so 0.4 s before midnight reads 24:00:00.
// Characters 1..11 are the date, 14..24 the time with its mark.
std::string DATE_TIME_TEXT(const Engine& prog, double t);

// Takes an instant as a Modified Julian Day in the time it is told in (UT,
// or a zone's time with its offset added); returns the 21 characters of
// DATE_TIME_TEXT before its mark, rounded the same way.
std::string DATE_TIME_DIGITS(double mjd);

}  // namespace umbrax
