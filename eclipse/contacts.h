// Greatest eclipse, contacts and the local and regional selection of the
// current syzygy. These routines only call ECLIPSE_AT at chosen instants;
// the series must be fitted and the eclipse window set (search state).
// Times are UT centuries.
#pragma once

#include "eclipse/engine.h"

namespace umbrax {

constexpr double ONE_HOUR_CENTURIES = 1.1407711613050422e-6;         // first search step
constexpr double ONE_MILLISECOND_CENTURIES = 3.168808781402895e-13;  // time tolerance
constexpr double ONE_SECOND_CENTURIES = 3.168808781402895e-10;       // path tolerance
constexpr double PATH_SCAN_STEP_CENTURIES = 9.506426344208685e-9;    // 30 s

// Takes global (false only for the observing place); sets circ.maxTime and
// circ.maxType, and when global circ.maxLongitude/maxLatitude, by a
// step-halving walk from syzygyTime to the minimum of shadow.axisDistance,
// to about 1 ms.
// Notes: each stage walks at most 100 steps and the walk at most 64 stages,
// far more than the 12 hours of the window need.
void FIND_MAXIMUM(Engine& prog, bool global);

// Takes global; needs maxTime and maxType from FIND_MAXIMUM with the same
// global. Walks from eclipseWindowStart through every change of the type
// code (bisection to 1 ms) and greatest eclipse, handing each to
// RESULT_LINE, which keeps their records in circ.contacts; fills circ.greatest; sets
// search.accepted (global: true; place: by the visibility of the lines and the phase filter).
// Notes: after greatest eclipse a contact is described on its old side at
// the instant of the last old-side evaluation of the bisection (not at
// t - h, which rounding can push onto the new side). The walk ends early,
// with circ.contactWalkCut set, when a phase does not end inside the eclipse
// window, when one bisection needs more than 400 evaluations or the walk
// more than 32 contacts.
void FIND_CONTACTS(Engine& prog, bool global);

// Whether, while the eclipse's type is above Partial, its point passes through the
// region box (with the phase condition of the filter). Uses maxTime,
// maxType and the sorted region corners (longitudeFrom >= longitudeTo,
// latitudeFrom >= latitudeTo).
// Notes: the scan runs in steps of timeStep seconds (at least 30 s) and stops
// at the end of the eclipse window at the latest.
bool REGION_PATH_TEST(Engine& prog);

// The regional selection: sets search.accepted and, when accepted, fills
// the result lines for the whole Earth. May move the observer point inside
// the region.
void REGION_TEST(Engine& prog);

namespace detail {
// FIND_CONTACTS with a choice of where a post-maximum contact is described:
// at the last old-side instant (true, the program's way) or at (t + h) - h
// (false; kept to show the rounding fault in tests).
void FIND_CONTACTS_WALK(Engine& prog, bool global, bool atLastOldSide);
}  // namespace detail

}  // namespace umbrax
