// Obscuration and the deepest visible phase at the place.
#include "eclipse/visible_phase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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
  EclipseType type = EclipseType::None;
  double depth = 0;  // larger is deeper
};

Sample sampleAt(Engine& prog, double t) {
  ECLIPSE_AT(prog, false, false, t);
  const EclipseCircumstances& c = prog.circ;
  Sample s;
  s.t = t;
  s.type = c.typeCode;
  s.up = c.pointLatitude >= c.bodySemiDiameter - REFRACTION_DEG;
  if (prog.search.syzygyKind == EclipseKind::Solar) {
    s.depth = OBSCURATION_PERCENT(c.coverRadius, c.coveredRadius, c.centreDistance);
  } else {
    s.depth = -prog.shadow.axisDistance;
  }
  return s;
}

// Takes two samples on either side of the horizon; returns the sample on the
// visible side nearest to the crossing (to about 1 ms).
Sample horizonCrossing(Engine& prog, Sample a, Sample b) {
  for (int i = 0; i < HORIZON_BISECTION_MAX_STEPS && b.t - a.t > ONE_MILLISECOND_CENTURIES; ++i) {
    const Sample m = sampleAt(prog, a.t + (b.t - a.t) / 2);
    (m.up == a.up ? a : b) = m;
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
  Sample previous = sampleAt(prog, start);
  for (int i = 1; i < VISIBLE_SCAN_MAX_SAMPLES && previous.t < end; ++i) {
    const double t = std::min(start + i * VISIBLE_SCAN_STEP_CENTURIES, end);
    const Sample next = sampleAt(prog, t);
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
