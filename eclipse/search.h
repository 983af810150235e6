// The eclipse search engine, screen-free.
//
// HOW TO DRIVE IT (main loop, eclipse list, umbrax-list)
//
// The engine walks over the new and full moons half a mean lunation at a
// time, from prog.search.syzygyTime in prog.search.direction, and stops at
// the first eclipse that passes prog.filter, or at the end of the search
// window. It reads and writes only the records of `Engine` (search, filter,
// circ, shadow, series, deltaT model, place/region, timeStep) and never
// draws, reads keys or sounds. Everything the screen does around it goes
// through two optional callbacks:
//
//   SearchHooks::pollKeys(prog)    called at the top of every pass (before
//       each candidate, and first thing after RUN_SEARCH starts). It may read
//       one waiting key and act on it: Esc with direction != 0 sets
//       prog.search.stopCode = EscInSearch (the engine then returns Stop at once; with
//       direction 0 Esc is to be ignored); Insert / Delete / Ctrl+Backspace
//       may change timeStep and the filter (and what the screen keeps with
//       them). Any stopCode other than None left by the hook ends the search.
//   SearchHooks::showSyzygy(prog)  called after each FIND_SYZYGY whose
//       syzygy lies inside the skip bounds and has a selected kind, and once
//       at direction 0: the place to draw "NEUMOND"/"VOLLMOND" with the date
//       and time of prog.search.syzygyTime, or to show progress.
//
// One search:
//
//   SearchOutcome r = RUN_SEARCH(prog, hooks);
//
//   r == SearchOutcome::Candidate: a syzygy was tested and the caller shows
//       it (step 6). prog.search.accepted tells whether it is an eclipse that
//       passed the filter; with direction != 0 it is always true, with
//       direction 0 it can be false ("Finsternis ungültig!"). When accepted:
//       outside list mode circ.resultLines[1..resultLineCount] hold the
//       result lines; in list mode circ.listLine and circ.phaseCode hold the
//       list line (LIST_LINE in reports/list_text.h joins them). circ.maxTime,
//       maxType, greatest etc. hold the numbers. In list mode the caller
//       writes the line and, if stopCode is still None, simply calls RUN_SEARCH
//       again for the next eclipse (a failed write sets stopCode = Aborted and the
//       caller goes to its Stop instead).
//   r == SearchOutcome::Stop: prog.search.stopCode is EscInSearch (Esc from pollKeys)
//       or WindowEnd (the window end: the state stands at the last syzygy inside
//       the window, so a further step in the same direction stops again).
//
// At the Stop (whatever led there) the caller draws, writes and closes the
// list tail if in list mode, and then calls APPLY_STOP_STATE(prog), which
// clears the result lines when nothing valid stopped the search, ends list
// mode (window back to the full range, the direction rule at a list's end)
// and resets the skip bounds to the window.
//
// Setting a search up: SETUP_YEAR_SEARCH(prog, year) for the main screen's
// year (from 31 December of the year before, 6:00 UT); SET_LIST_RANGE in
// reports/list_text.h for an eclipse list. Then direction +1 / -1 / 0 and
// RUN_SEARCH. Direction 0 repeats the current syzygy's test exactly.
//
// The filter: eclipse/filter.h.
#pragma once

#include <cstdint>
#include <functional>

#include "eclipse/engine.h"
#include "eclipse/filter.h"

namespace umbrax {

struct SearchHooks {
  std::function<void(Engine&)> pollKeys;    // step 2: key polling at the loop top
  std::function<void(Engine&)> showSyzygy;  // step 4: the syzygy reached
};

enum class SearchOutcome { Candidate, Stop };

// Takes the engine with its search state set up; runs the search until a
// candidate is to be shown or the search stops (see above).
// Notes: at direction 0 a syzygy beyond
// the latitude limit (never one the search stopped at) is shown as not
// accepted instead of being tested again and again.
SearchOutcome RUN_SEARCH(Engine& prog, const SearchHooks& hooks);

// The pieces of one pass, for callers that run them apart (the tools' walk
// over a span in blocks, eclipse/walk.h):
//
// STEP_TO_SYZYGY: with direction +1 or -1, steps half a lunation at a time
// (FIND_SYZYGY, which also sets circ.deltaT) to the next syzygy inside the
// skip bounds with a selected kind; sets accepted and returns true. At the
// window end it undoes the last step, sets stopCode WindowEnd and returns false
// (also after 1,000,000 steps, more than the whole range holds, and when a
// step gives no finite time or does not move on in the direction: then the
// state stays at the syzygy before that step).
bool STEP_TO_SYZYGY(Engine& prog);
// PREPARE_SYZYGY: the latitude limits (false, accepted cleared, when the
// Moon is too far from the ecliptic; the wider lunar one when the filter
// asks for penumbral eclipses), the eclipse window and the fits.
// Reads syzygyTime, syzygyKind, moonLatitude, circ.deltaT and the filter.
bool PREPARE_SYZYGY(Engine& prog);
// JUDGE_SYZYGY: greatest eclipse, the phase and central filter, and the
// contacts or the region test; returns (and sets) accepted (never for a
// greatest eclipse whose time is not finite). Reads the
// syzygy, its eclipse window and series, circ.deltaT and the filter.
bool JUDGE_SYZYGY(Engine& prog);
// TEST_SYZYGY: PREPARE_SYZYGY and JUDGE_SYZYGY; returns accepted.
bool TEST_SYZYGY(Engine& prog);

// The main screen's search set-up for a year (historical, never 0): the
// window is the whole range; syzygies before 31 December of the year before,
// 6:00 UT (not before the range start) are passed over; the search starts
// one mean lunation before that, forwards, at a full moon.
void SETUP_YEAR_SEARCH(Engine& prog, int year);

// The state changes of the Stop: result lines cleared when stopCode is not None or
// nothing was accepted; in list mode the window back to the range, the
// direction set to 0 when a list ended at the window end before the range
// end in its direction (so that a further step is not refused), list mode
// off; the skip bounds back to the window. Reads listToYear.
void APPLY_STOP_STATE(Engine& prog);

}  // namespace umbrax
