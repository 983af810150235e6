// The search over the syzygies.
#include "eclipse/search.h"

#include <cmath>

#include "astro/year_range.h"
#include "eclipse/contacts.h"
#include "eclipse/filter.h"
#include "eclipse/shadow.h"
#include "eclipse/syzygy.h"

namespace umbrax {

namespace {

// Bounds the steps of one STEP_TO_SYZYGY call, skipped syzygies included.
constexpr long MAX_SYZYGY_STEPS = 1000000;
constexpr int MOON_FIT_DEGREE = 8;
constexpr int SUN_FIT_DEGREE = 3;

}  // namespace

// Rejects a syzygy whose Moon latitude passes its kind's limit (the penumbral one when the filter
// admits penumbral eclipses); otherwise fits the Moon and Sun series over the eclipse window, so
// it must precede JUDGE_SYZYGY.
bool PREPARE_SYZYGY(Engine& prog) {
  SearchState& s = prog.search;
  const double limit = s.syzygyKind == EclipseKind::Solar ? SOLAR_LATITUDE_LIMIT
                       : prog.filter.penumbral            ? LUNAR_PENUMBRAL_LATITUDE_LIMIT
                                                          : LUNAR_LATITUDE_LIMIT;
  if (std::fabs(s.moonLatitude) > limit) {
    s.accepted = false;
    return false;
  }
  s.eclipseWindowStart = s.syzygyTime - ECLIPSE_HALF_WINDOW;
  s.eclipseWindowEnd = s.syzygyTime + ECLIPSE_HALF_WINDOW;
  // The window is in UT; the fits cover it widened by FIT_MARGIN and shifted by Delta-T, converted
  // from seconds to centuries.
  const double d = prog.circ.deltaT / SECONDS_PER_CENTURY;
  const double a = s.eclipseWindowStart - FIT_MARGIN + d;
  const double b = s.eclipseWindowEnd + FIT_MARGIN + d;
  T_FIT_MOON(a, b, MOON_FIT_DEGREE, prog.series.moonRa, prog.series.moonDec, prog.series.moonDist);
  T_FIT_SUN(a, b, SUN_FIT_DEGREE, prog.series.sunRa, prog.series.sunDec, prog.series.sunDist);
  return true;
}

// Finds greatest eclipse (whole Earth unless the filter asks for the place), filters its phase,
// then runs the contacts or region test that the visibility asks for; returns accepted.
bool JUDGE_SYZYGY(Engine& prog) {
  SearchState& s = prog.search;
  EclipseCircumstances& c = prog.circ;
  const bool atPlace = prog.filter.visibility == Visibility::Place;
  FIND_MAXIMUM(prog, !atPlace);
  s.accepted = c.maxType != EclipseType::None && std::isfinite(c.maxTime);
  // At a place the type is the place's own: none means none is seen there.
  s.notSeenHere = atPlace && !s.accepted;
  if (s.accepted) s.accepted = PHASE_FILTER_PASSES(prog.filter, s.syzygyKind, c.maxType, c.hybrid);
  if (s.accepted) {
    switch (prog.filter.visibility) {
      case Visibility::Global:
        FIND_CONTACTS(prog, true);
        break;
      case Visibility::Place:
        FIND_CONTACTS(prog, false);
        break;
      default:
        REGION_TEST(prog);
        break;
    }
    // Those tests may reject the eclipse; that also counts as not seen.
    s.notSeenHere = !s.accepted;
  }
  return s.accepted;
}

bool TEST_SYZYGY(Engine& prog) {
  return PREPARE_SYZYGY(prog) && JUDGE_SYZYGY(prog);
}

// Steps half a synodic month at a time, alternating new and full moon, each refined to its true
// syzygy; true at the first inside the skip bounds of a selected kind, false at the window's end
// or a failed step.
bool STEP_TO_SYZYGY(Engine& prog) {
  SearchState& s = prog.search;
  const double halfStep = s.direction * SYNODIC_MONTH / 2;
  for (long steps = 1;; ++steps) {
    const double before = s.syzygyTime;
    const EclipseKind kindBefore = s.syzygyKind;
    s.syzygyTime += halfStep;
    s.syzygyKind = otherSyzygy(s.syzygyKind);
    s.moonLatitude = FIND_SYZYGY(s.syzygyTime, s.syzygyKind, prog.deltaT, prog.circ.deltaT);
    // A Delta-T far beyond any real value leaves the syzygy search without
    // a usable time: the step comes back not finite, standing still or
    // going the wrong way. The search ends there, at the last good syzygy.
    // From a set-up's start time, which is no syzygy, the nearest syzygy of
    // the kind may lie a little behind the start; the step is good when it
    // stays within a lunation of where it aimed.
    const bool wrongWay = s.atSyzygy
                              ? !((s.syzygyTime - before) * s.direction > 0)
                              : !(std::fabs(s.syzygyTime - (before + halfStep)) < SYNODIC_MONTH);
    if (!std::isfinite(s.syzygyTime) || wrongWay) {
      s.syzygyTime = before;
      s.syzygyKind = kindBefore;
      s.stopCode = StopCode::WindowEnd;
      return false;
    }
    s.atSyzygy = true;
    // Past the window or the step bound: back half a step and the kind before stopping.
    if ((s.direction < 0 && s.syzygyTime < s.windowStart) ||
        (s.direction > 0 && s.syzygyTime > s.windowEnd) || steps > MAX_SYZYGY_STEPS) {
      s.syzygyTime -= halfStep;
      s.syzygyKind = otherSyzygy(s.syzygyKind);
      s.stopCode = StopCode::WindowEnd;
      return false;
    }
    if (s.syzygyTime < s.skipBefore || s.syzygyTime > s.skipAfter ||
        !KIND_SELECTED(prog.filter, s.syzygyKind)) {
      continue;
    }
    s.accepted = true;
    return true;
  }
}

// With direction 0 the current syzygy is tested once and returned whatever the verdict; otherwise
// rejected syzygies are passed over.
SearchOutcome RUN_SEARCH(Engine& prog, const SearchHooks& hooks) {
  SearchState& s = prog.search;
  s.stopCode = StopCode::None;
  for (;;) {
    if (hooks.pollKeys) hooks.pollKeys(prog);
    if (s.stopCode != StopCode::None) return SearchOutcome::Stop;
    s.notSeenHere = false;

    if (s.direction != 0) {
      if (!STEP_TO_SYZYGY(prog)) return SearchOutcome::Stop;
    } else {
      s.accepted = KIND_SELECTED(prog.filter, s.syzygyKind);
    }

    if (hooks.showSyzygy) hooks.showSyzygy(prog);

    if (s.accepted && !TEST_SYZYGY(prog) && s.direction != 0) continue;
    return SearchOutcome::Candidate;
  }
}

// Starts a month before 31 December of the previous year, atSyzygy false and kind Lunar, so the
// first step lands on a new moon and syzygies before skipBefore are stepped over unjudged.
void SETUP_YEAR_SEARCH(Engine& prog, int year) {
  SearchState& s = prog.search;
  s.year = static_cast<int16_t>(year);
  s.windowStart = s.rangeStart;
  s.windowEnd = s.rangeEnd;
  s.skipBefore = dateToCenturies(31, 12, year - 1, 6.0);
  if (s.skipBefore < s.windowStart) s.skipBefore = s.windowStart;
  s.skipAfter = s.windowEnd;
  s.syzygyTime = s.skipBefore - SYNODIC_MONTH;
  s.atSyzygy = false;
  s.direction = 1;
  s.syzygyKind = EclipseKind::Lunar;
}

// Drops the result lines on a stop or rejection; a list leaves list mode with the full range,
// direction 0 when it hit the window's end short of the year bound; the skip bounds reopen to the
// window.
void APPLY_STOP_STATE(Engine& prog) {
  SearchState& s = prog.search;
  if (s.stopCode != StopCode::None || !s.accepted) prog.circ.resultLineCount = 0;
  if (s.listMode) {
    s.windowStart = s.rangeStart;
    s.windowEnd = s.rangeEnd;
    if (s.stopCode == StopCode::WindowEnd && ((s.direction > 0 && prog.listToYear < LAST_YEAR) ||
                                              (s.direction < 0 && prog.listToYear > FIRST_YEAR))) {
      s.direction = 0;
    }
    s.listMode = false;
  }
  s.skipBefore = s.windowStart;
  s.skipAfter = s.windowEnd;
}

}  // namespace umbrax
