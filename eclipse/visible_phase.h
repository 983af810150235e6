// What one observer sees of an eclipse: the share of the Sun's disc the Moon
// covers (obscuration), and the deepest phase while the Sun (or the Moon) is
// above the horizon. Pure computation over the contact walk's records; times
// are UT centuries.
#pragma once

#include <cstdint>

#include "eclipse/engine.h"

namespace umbrax {

// Takes the radius of the covering disc, the radius of the covered disc and
// the distance of their centres, all in one unit (the contact record's
// coverRadius, coveredRadius and centreDistance, degrees for the Sun);
// returns the covered share of the covered disc's area in percent, 0..100:
// 0 when the discs do not overlap, 100 when the cover holds the whole disc,
// 100 a²/b² when the covered disc holds the cover, otherwise the area of the
// lens of the two circles over π b². 0 for a covered radius that is not
// positive.
double OBSCURATION_PERCENT(double coverRadius, double coveredRadius, double centreDistance);

// Takes a contact record; returns its obscuration in percent (solar records
// only make sense: the Sun's disc covered by the Moon's).
double OBSCURATION_PERCENT(const ContactRecord& r);

// Where the deepest visible phase stands: at greatest eclipse (the body is up
// then), or where the body rises or sets during the eclipse.
enum class VisibleMoment : uint8_t { Greatest, Rise, Set };

// The deepest phase of an eclipse at the place while the body (the Sun for
// a solar, the Moon for a lunar eclipse) is up by the program's horizon rule
// (altitude at least the semi-diameter less the refraction, as the result
// lines' "sichtbar").
struct VisibleMaximum {
  bool visible = false;  // some phase is visible; the rest is valid only then
  VisibleMoment moment = VisibleMoment::Greatest;
  double time = 0;                       // UT centuries
  EclipseType type = EclipseType::None;  // of the instant
  double azimuth = 0, altitude = 0;      // degrees; from south, positive west; parallax-corrected
  double magnitude = 0;                  // percent, as the result lines compute it
  double obscuration = 0;                // percent; solar only (0 for lunar)
};

// Bounds of the horizon scan: its step and the most samples it takes (the
// eclipse window is 12 hours; the scan never needs more than 73), and the
// steps of the search for the horizon between two samples.
constexpr double VISIBLE_SCAN_STEP_CENTURIES = 1.901285268841737e-7;  // 600 s
constexpr int VISIBLE_SCAN_MAX_SAMPLES = 100;
constexpr int HORIZON_SECANT_STEPS = 6;
constexpr int HORIZON_BISECTION_MAX_STEPS = 60;

// Takes the engine right after a contact walk at the place (FIND_CONTACTS
// with global false: circ.contacts hold at-place records in time order, the
// series and the observer point of that eclipse are in place); returns the
// deepest visible phase. When the record of greatest eclipse is visible that
// is greatest eclipse itself; otherwise the eclipse from its first to its
// last record is scanned every VISIBLE_SCAN_STEP_CENTURIES and at each record
// for the instants the body rises or sets (to about 1 ms; a stretch seen
// for less than a step between two samples is missed), and the deepest of them
// is taken (the phase grows towards greatest eclipse, so inside a visible
// stretch it is deepest at that stretch's end nearest to greatest eclipse).
// Deepest: the largest obscuration for a solar, the smallest distance of the
// Moon from the shadow's axis for a lunar eclipse. Not visible when no
// record and no scanned instant is visible, and for records not at the place.
// Notes: the scan evaluates ECLIPSE_AT at the place on a copy of the
// engine, so the engine given is only read (callers on several threads may
// share nothing but their own engines).
VisibleMaximum VISIBLE_MAXIMUM(const Engine& prog);

}  // namespace umbrax
