// Obscuration and the deepest visible phase at the place.
#include "eclipse/visible_phase.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "eclipse/contacts.h"
#include "eclipse/result_line.h"
#include "eclipse/shadow.h"

namespace umbrax {

double OBSCURATION_PERCENT(double a, double b, double c) {
  if (!(b > 0)) return 0;
  if (!(a > 0) || c >= a + b) return 0;
  if (c <= a - b) return 100;
  if (c <= b - a) return 100 * (a * a) / (b * b);
  // The lens: two circular segments, one of each disc.
  const double cosA = std::clamp((c * c + a * a - b * b) / (2 * c * a), -1.0, 1.0);
  const double cosB = std::clamp((c * c + b * b - a * a) / (2 * c * b), -1.0, 1.0);
  const double k = (-c + a + b) * (c + a - b) * (c - a + b) * (c + a + b);
  const double lens =
      a * a * std::acos(cosA) + b * b * std::acos(cosB) - 0.5 * std::sqrt(std::max(k, 0.0));
  return std::clamp(100 * lens / (std::numbers::pi * b * b), 0.0, 100.0);
}

double OBSCURATION_PERCENT(const ContactRecord& r) {
  return OBSCURATION_PERCENT(r.coverRadius, r.coveredRadius, r.centreDistance);
}

namespace {

// One evaluation at the place: whether the body is up and how deep the phase is.
struct Sample {
  double t = 0;
  bool up = false;
  double height = 0;  // degrees above the horizon line (negative below)
  EclipseType type = EclipseType::None;
  double depth = 0;  // larger is deeper
};

Sample sampleAt(Engine& prog, double t) {
  ECLIPSE_AT(prog, false, false, t);
  const EclipseCircumstances& c = prog.circ;
  Sample s;
  s.t = t;
  s.type = c.typeCode;
  s.height = c.pointLatitude - (c.bodySemiDiameter - REFRACTION_DEG);
  s.up = s.height >= 0;
  if (prog.search.syzygyKind == EclipseKind::Solar) {
    s.depth = OBSCURATION_PERCENT(c.coverRadius, c.coveredRadius, c.centreDistance);
  } else {
    s.depth = -prog.shadow.axisDistance;
  }
  return s;
}

// Takes two samples on either side of the horizon; returns the sample on the
// visible side nearest to the crossing (to about 1 ms). The height above the
// horizon line is nearly straight over minutes: each step takes the secant's
// root and a probe half a millisecond past it on the other side, which
// closes the bracket in two or three steps; halving takes over after
// HORIZON_SECANT_STEPS.
Sample horizonCrossing(Engine& prog, Sample a, Sample b) {
  constexpr double PROBE = ONE_MILLISECOND_CENTURIES / 2;
  for (int i = 0; i < HORIZON_BISECTION_MAX_STEPS && b.t - a.t > ONE_MILLISECOND_CENTURIES; ++i) {
    const bool secant = i < HORIZON_SECANT_STEPS && a.height != b.height;
    double t = secant ? a.t + (b.t - a.t) * a.height / (a.height - b.height) : (a.t + b.t) / 2;
    t = std::clamp(t, a.t + PROBE / 2, b.t - PROBE / 2);
    const Sample m = sampleAt(prog, t);
    const bool onA = m.up == a.up;
    (onA ? a : b) = m;
    if (!secant || b.t - a.t <= ONE_MILLISECOND_CENTURIES) continue;
    const Sample probe =
        sampleAt(prog, onA ? std::min(m.t + PROBE, b.t) : std::max(m.t - PROBE, a.t));
    (probe.up == a.up ? a : b) = probe;
  }
  return a.up ? a : b;
}

VisibleMaximum fromSample(Engine& prog, const Sample& s, VisibleMoment moment) {
  // Evaluated once more: the circumstances of exactly this instant.
  ECLIPSE_AT(prog, false, false, s.t);
  const EclipseCircumstances& c = prog.circ;
  VisibleMaximum v;
  v.visible = true;
  v.moment = moment;
  v.time = s.t;
  v.type = c.typeCode;
  v.azimuth = c.pointLongitude;
  v.altitude = c.pointLatitude;
  v.magnitude = MAGNITUDE_PERCENT(c, c.typeCode);
  if (prog.search.syzygyKind == EclipseKind::Solar) {
    v.obscuration = OBSCURATION_PERCENT(c.coverRadius, c.coveredRadius, c.centreDistance);
  }
  return v;
}

}  // namespace

VisibleMaximum VISIBLE_MAXIMUM(const Engine& engine) {
  const std::vector<ContactRecord>& records = engine.circ.contacts;
  VisibleMaximum none;
  if (records.empty() || !records.front().atPlace) return none;
  for (const ContactRecord& r : records) {
    if (r.phase != ContactPhase::Greatest || !r.visible) continue;
    VisibleMaximum v;
    v.visible = true;
    v.moment = VisibleMoment::Greatest;
    v.time = r.time;
    v.type = r.type;
    v.azimuth = r.pointLongitude;
    v.altitude = r.pointLatitude;
    v.magnitude = r.magnitude;
    if (r.solar) v.obscuration = OBSCURATION_PERCENT(r);
    return v;
  }

  const double start = records.front().time;
  const double end = records.back().time;
  if (!(end > start)) return none;
  Engine prog = engine;

  bool found = false;
  Sample best;
  VisibleMoment bestMoment = VisibleMoment::Rise;
  // The scan's instants: every step, and each record's (so that a record
  // seen and greatest eclipse unseen always have a crossing between them).
  std::vector<double> instants;
  for (int i = 0; i < VISIBLE_SCAN_MAX_SAMPLES && start + i * VISIBLE_SCAN_STEP_CENTURIES < end;
       ++i) {
    instants.push_back(start + i * VISIBLE_SCAN_STEP_CENTURIES);
  }
  for (const ContactRecord& r : records) instants.push_back(r.time);
  std::sort(instants.begin(), instants.end());
  Sample previous = sampleAt(prog, instants.front());
  for (std::size_t i = 1; i < instants.size(); ++i) {
    if (!(instants[i] > previous.t)) continue;
    const Sample next = sampleAt(prog, instants[i]);
    if (next.up != previous.up) {
      const Sample edge = horizonCrossing(prog, previous, next);
      if (edge.type != EclipseType::None && (!found || edge.depth > best.depth)) {
        found = true;
        best = edge;
        bestMoment = next.up ? VisibleMoment::Rise : VisibleMoment::Set;
      }
    }
    previous = next;
  }

  return found ? fromSample(prog, best, bestMoment) : none;
}

}  // namespace umbrax
