// The walks of umbrax-list that start from a moment rather than a span:
// the next eclipses from an instant, and the members of one Saros series.
// Each hands every eclipse to a list writer, in time order, on the calling
// thread.
#pragma once

#include <string>

#include "eclipse/engine.h"
#include "eclipse/saros.h"
#include "tool/formats.h"

namespace umbrax::tool {

// The present moment in UT centuries from J2000.0, from the system clock.
double nowCenturies();

// Takes an engine set up for a list (filter, place, Delta-T, list mode), an
// instant (UT centuries) and the last year the format holds (LAST_YEAR, or
// ICS_LAST_YEAR for the calendar file); writes the first n eclipses after it
// that pass the selection (with local visibility: those seen at the place)
// into `text` by the writer, and sets lastYear to the year of the last (left
// alone when none). An eclipse the writer writes nothing for (outside the
// years its format holds) does not count. Ends at the end of the range, or
// at the first eclipse past lastYearHeld, when fewer follow; returns how
// many were written.
long NEXT_ECLIPSES(const Engine& setUp, double from, long n, int lastYearHeld,
                   const ListWriter& writer, const ListContext& context, bool cp437,
                   std::string& text, int& lastYear);

// Takes an engine set up for a list and a series; writes the members of the
// series of the kinds the filter selects that pass the selection, in time
// order (each member's syzygy judged on its own, within the range), and
// sets firstYear and lastYear to their years (left alone when none).
void SAROS_MEMBERS(const Engine& setUp, int series, SarosCatalogue& catalogue,
                   const ListWriter& writer, const ListContext& context, bool cp437,
                   std::string& text, int& firstYear, int& lastYear);

}  // namespace umbrax::tool
