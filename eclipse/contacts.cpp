// Greatest eclipse, contact walk, regional path test and regional selection.
#include "eclipse/contacts.h"

#include <cmath>

#include "eclipse/filter.h"
#include "eclipse/result_line.h"
#include "eclipse/shadow.h"

namespace umbrax {

namespace {

constexpr int MAX_MAXIMUM_STAGES = 64;
constexpr int MAX_MAXIMUM_STEPS_PER_STAGE = 100;
constexpr int MAX_BISECTION_EVALUATIONS = 400;
constexpr int MAX_CONTACTS = 32;
constexpr int MAX_PATH_BISECTIONS = 200;

// Takes the type code at greatest eclipse (or the best visible one) and the
// kind; returns whether the phase rows of the filter (central Any, the whole
// Earth) pass it.
bool phaseRowPasses(PhaseClass phase, bool solar, EclipseType c) {
  SearchFilter rows;
  rows.phase = phase;
  return PHASE_FILTER_PASSES(rows, solar ? EclipseKind::Solar : EclipseKind::Lunar, c, false);
}

void recordGreatest(Engine& prog, double t) {
  EclipseCircumstances& c = prog.circ;
  GreatestEclipse& g = c.greatest;
  g.valid = true;
  g.time = t;
  g.type = c.typeCode;
  g.pointLongitude = c.pointLongitude;
  g.pointLatitude = c.pointLatitude;
  g.magnitude = MAGNITUDE_PERCENT(c, c.typeCode);
  if (prog.search.syzygyKind != EclipseKind::Solar && prog.filter.penumbral) {
    g.penumbralMagnitude = PENUMBRAL_MAGNITUDE_PERCENT(prog.shadow);
  }
  g.pathWidth = c.pathWidth;
  g.centralDuration = c.centralDuration;
  g.centralSunAltitude = c.centralSunAltitude;
}

// The last instant the bisection found on the new side. Stepping forward
// from the old side, the walk often lands on exactly that instant again;
// evaluating it anew would give the same type and set hybrid the same way
// (a total central instant with the central filter at Hybrid), so both are
// taken over. Only for the whole Earth, where the type is the geometry's.
struct KnownInstant {
  bool valid = false;
  double t = 0;
  EclipseType type = EclipseType::None;
  bool hybrid = false;

  void remember(const Engine& prog, double instant) {
    valid = true;
    t = instant;
    type = prog.circ.typeCode;
    hybrid = prog.circ.hybrid;
  }

  // Takes the instant about to be evaluated; true when its type is known.
  bool recall(Engine& prog, bool global, double instant) const {
    if (!valid || !global || instant != t) return false;
    prog.circ.typeCode = type;
    if (type == EclipseType::TotalCentral && prog.filter.central == CentralCondition::Hybrid)
      prog.circ.hybrid = hybrid;
    return true;
  }
};

}  // namespace

void FIND_MAXIMUM(Engine& prog, bool global) {
  EclipseCircumstances& c = prog.circ;
  prog.shadow.axisDistance = 0;  // the first probe always counts as a rise
  double t = prog.search.syzygyTime;
  double h = ONE_HOUR_CENTURIES;
  int stages = 0;
  do {
    h = -h / 2;
    int steps = 0;
    double old;
    do {
      old = prog.shadow.axisDistance;
      t = t + h;
      ECLIPSE_TYPE_AT(prog, global, t);
      ++steps;
    } while (prog.shadow.axisDistance < old && steps < MAX_MAXIMUM_STEPS_PER_STAGE);
    ++stages;
  } while (std::fabs(h) > ONE_MILLISECOND_CENTURIES && stages < MAX_MAXIMUM_STAGES);
  // The probes decided only by the distance; the instant settled on is
  // evaluated in full.
  ECLIPSE_AT(prog, global, false, t);
  c.maxTime = t;
  c.maxType = c.typeCode;
  if (global) {
    c.maxLongitude = c.pointLongitude;
    c.maxLatitude = c.pointLatitude;
  }
}

namespace detail {

void FIND_CONTACTS_WALK(Engine& prog, bool global, bool atLastOldSide) {
  EclipseCircumstances& c = prog.circ;
  const SearchState& s = prog.search;
  c.resultLineCount = 0;
  c.phaseCode = "------";
  c.contactPhase = WalkStage::BeforeGreatest;
  c.greatest = GreatestEclipse{};
  c.contacts.clear();
  c.contactWalkCut = false;
  double t = s.eclipseWindowStart;
  c.previousTypeCode = EclipseType::None;
  EclipseType best = EclipseType::None;
  int contacts = 0;

  do {
    double h = t < c.maxTime ? c.maxTime - t : s.eclipseWindowEnd - t;
    c.typeCode = c.previousTypeCode;
    if (c.contactPhase == WalkStage::AtGreatest) c.contactPhase = WalkStage::AfterGreatest;

    if (c.contactPhase == WalkStage::BeforeGreatest && c.typeCode == c.maxType) {
      // Greatest eclipse.
      t = c.maxTime;
      ECLIPSE_AT(prog, global, true, t);
      c.previousTypeCode = c.typeCode;
      c.contactPhase = WalkStage::AtGreatest;
      recordGreatest(prog, t);
    } else {
      // The next contact, by bisection. The walk stands on the old side.
      double lastOldSide = t;
      int evaluations = 0;
      bool cut = false;
      KnownInstant newSide;
      do {
        const bool changed = c.typeCode != c.previousTypeCode;
        if (changed) h = h / 2;
        t = changed ? t - h : t + h;
        if (!newSide.recall(prog, global, t)) ECLIPSE_TYPE_AT(prog, global, t);
        if (c.typeCode != c.previousTypeCode) newSide.remember(prog, t);
        ++evaluations;
        if (c.typeCode == c.previousTypeCode) {
          lastOldSide = t;
          // A phase that does not end inside the eclipse window.
          if (t >= s.eclipseWindowEnd - ONE_MILLISECOND_CENTURIES) cut = true;
        }
        if (evaluations >= MAX_BISECTION_EVALUATIONS) cut = true;
      } while (!cut && !(h <= ONE_MILLISECOND_CENTURIES && c.typeCode != c.previousTypeCode));
      if (cut) {
        c.contactWalkCut = true;
        break;
      }
      c.previousTypeCode = c.typeCode;
      if (c.contactPhase == WalkStage::AfterGreatest) {
        // Described on the old side: the type that ends.
        if (atLastOldSide) {
          ECLIPSE_AT(prog, global, true, lastOldSide);
        } else {
          t = t - h;
          ECLIPSE_AT(prog, global, true, t);
          t = t + h;
        }
      } else {
        ECLIPSE_AT(prog, global, true, t);
      }
    }

    if (c.typeCode != EclipseType::None) {
      RESULT_LINE(prog, t, c.pointLongitude, c.pointLatitude, c.pathWidth, c.centralDuration,
                  c.typeCode);
      if (!global && c.pointLatitude >= c.bodySemiDiameter - REFRACTION_DEG &&
          TYPE_DEPTH(c.typeCode) > TYPE_DEPTH(best)) {
        best = c.typeCode;
      }
    }
    ++contacts;
    if (contacts >= MAX_CONTACTS && c.previousTypeCode != EclipseType::None) {
      c.contactWalkCut = true;
      break;
    }
  } while (c.previousTypeCode != EclipseType::None);

  if (global) {
    prog.search.accepted = true;
  } else {
    const bool solar = s.syzygyKind == EclipseKind::Solar;
    prog.search.accepted =
        best != EclipseType::None && phaseRowPasses(prog.filter.phase, solar, best);
  }
}

}  // namespace detail

void FIND_CONTACTS(Engine& prog, bool global) {
  detail::FIND_CONTACTS_WALK(prog, global, true);
}

bool REGION_PATH_TEST(Engine& prog) {
  EclipseCircumstances& c = prog.circ;
  const SearchState& s = prog.search;
  if (c.maxType <= EclipseType::Partial) return false;

  // The first instant of a type above 1.
  c.typeCode = EclipseType::None;
  double t = s.eclipseWindowStart;
  double h = c.maxTime - t;
  int bisections = 0;
  do {
    h = h / 2;
    t = c.typeCode <= EclipseType::Partial ? t + h : t - h;
    ECLIPSE_TYPE_AT(prog, true, t);
    ++bisections;
  } while (!(h <= ONE_SECOND_CENTURIES && c.typeCode > EclipseType::Partial) &&
           bisections < MAX_PATH_BISECTIONS);
  if (c.typeCode <= EclipseType::Partial) return false;

  const double step =
      prog.timeStep > 30 ? prog.timeStep / SECONDS_PER_CENTURY : PATH_SCAN_STEP_CENTURIES;
  const double lonA = prog.region.longitudeFrom, lonB = prog.region.longitudeTo;
  const double latA = prog.region.latitudeFrom, latB = prog.region.latitudeTo;
  const PhaseClass phase = prog.filter.phase;
  bool found = false;
  do {
    ECLIPSE_AT(prog, true, false, t);
    if (c.typeCode > EclipseType::Partial && lonB <= c.pointLongitude && c.pointLongitude <= lonA &&
        latB <= c.pointLatitude && c.pointLatitude <= latA) {
      if (phase == PhaseClass::Partial || phase == PhaseClass::AnnularOrTotal) {
        found = true;
      } else if (phase == PhaseClass::Annular) {
        found = c.typeCode == EclipseType::Annular || c.typeCode == EclipseType::AnnularCentral;
      } else if (phase == PhaseClass::Total) {
        found = c.typeCode == EclipseType::Total || c.typeCode == EclipseType::TotalCentral;
      }
    }
    t = t + step;
  } while (!found && c.typeCode > EclipseType::Partial && t <= s.eclipseWindowEnd);
  return found;
}

void REGION_TEST(Engine& prog) {
  EclipseCircumstances& c = prog.circ;
  SearchState& s = prog.search;
  const bool solar = s.syzygyKind == EclipseKind::Solar;
  if (solar && prog.filter.phase > PhaseClass::Partial) {
    s.accepted = REGION_PATH_TEST(prog);
  } else {
    // The observer: the point of the box nearest to greatest eclipse.
    const double lonA = prog.region.longitudeFrom, lonB = prog.region.longitudeTo;
    const double latA = prog.region.latitudeFrom, latB = prog.region.latitudeTo;
    const double lonC = (lonA + lonB) / 2;
    const double latC = (latA + latB) / 2;
    if (lonB < c.maxLongitude && c.maxLongitude < lonA) {
      c.observerLongitude = lonC;
    } else {
      const double g = std::fabs(c.maxLongitude - lonC + 90);
      c.observerLongitude = (g < 90 || g > 270) ? lonB : lonA;
    }
    if (solar || std::fabs(c.maxLatitude) <= 1) {
      if (c.maxLatitude >= latA) {
        c.observerLatitude = latA;
      } else if (c.maxLatitude <= latB) {
        c.observerLatitude = latB;
      } else {
        c.observerLatitude = latC;
      }
    } else {
      c.observerLatitude = c.maxLatitude > 0 ? latA : latB;
    }

    const double keptTime = c.maxTime;
    const EclipseType keptType = c.maxType;
    FIND_MAXIMUM(prog, false);
    s.accepted = c.maxType != EclipseType::None;
    if (s.accepted) FIND_CONTACTS(prog, false);
    c.maxTime = keptTime;
    c.maxType = keptType;
    if (s.accepted && solar && prog.filter.phase == PhaseClass::Partial)
      s.accepted = !REGION_PATH_TEST(prog);
  }
  if (s.accepted) FIND_CONTACTS(prog, true);
}

}  // namespace umbrax
