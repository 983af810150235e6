// The records of the result lines and the list line of an eclipse.
#include "eclipse/result_line.h"

#include <cmath>
#include <utility>

#include "eclipse/datetime.h"
#include "eclipse/shadow.h"

namespace umbrax {

namespace {

// The depth of a partial phase in percent of the covered body's diameter:
// how far the cover reaches over the covered body, from the radii and the
// distance of their centres (all in one unit).
double partialDepthPercent(double cover, double covered, double distance) {
  return (cover + covered - distance) / (2 * covered) * 100;
}

void markPhase(std::string& code, EclipseType type) {
  switch (type) {
    case EclipseType::Partial:
      code[2] = 'P';
      break;
    case EclipseType::Annular:
      code[3] = 'R';
      break;
    case EclipseType::Total:
      code[4] = 'T';
      break;
    case EclipseType::AnnularCentral:
      code[3] = 'R';
      code[5] = 'Z';
      break;
    case EclipseType::TotalCentral:
      code[4] = 'T';
      code[5] = 'Z';
      break;
    case EclipseType::Penumbral:
      // Shares the partial phase's place: an eclipse that reaches the umbra
      // shows "P" there, one that stays in the penumbra "H".
      if (code[2] != 'P') code[2] = 'H';
      break;
    default:
      break;
  }
}

}  // namespace

double MAGNITUDE_PERCENT(const EclipseCircumstances& circ, EclipseType type) {
  const double a = circ.coverRadius;
  const double b = circ.coveredRadius;
  const double c = circ.centreDistance;
  switch (type) {
    case EclipseType::Partial:
    case EclipseType::Penumbral:
      return partialDepthPercent(a, b, c);
    case EclipseType::Annular:
    case EclipseType::AnnularCentral:
      return (a + c) / b * 100;
    case EclipseType::Total:
    case EclipseType::TotalCentral:
      return (a - c) / b * 100;
    default:
      return 0;
  }
}

double PENUMBRAL_MAGNITUDE_PERCENT(const ShadowGeometry& g) {
  return partialDepthPercent(g.penumbraRadius, MOON_RADIUS_KM, g.axisDistance);
}

ContactRecord CONTACT_RECORD(const Engine& prog, double t, double p1, double p2, double width,
                             double duration, EclipseType type) {
  const EclipseCircumstances& c = prog.circ;
  ContactRecord r;
  r.time = t;
  r.timeText = DATE_TIME_TEXT(prog, t).substr(0, 21);
  r.phase = c.contactPhase == WalkStage::BeforeGreatest ? ContactPhase::Begin
            : c.contactPhase == WalkStage::AtGreatest   ? ContactPhase::Greatest
                                                        : ContactPhase::End;
  r.type = type;
  r.solar = prog.search.syzygyKind == EclipseKind::Solar;
  r.atPlace = prog.filter.visibility == Visibility::Place;
  r.pointLongitude = p1;
  r.pointLatitude = p2;
  r.coverRadius = c.coverRadius;
  r.coveredRadius = c.coveredRadius;
  r.centreDistance = c.centreDistance;
  r.magnitude = MAGNITUDE_PERCENT(c, type);
  r.central = r.solar && !r.atPlace && isCentral(type);
  r.pathWidth = width;
  r.centralDuration = duration;
  r.centralSunAltitude = c.centralSunAltitude;
  r.bodySemiDiameter = c.bodySemiDiameter;
  r.visible = p2 >= c.bodySemiDiameter - REFRACTION_DEG;
  return r;
}

void RESULT_LINE(Engine& prog, double t, double p1, double p2, double width, double duration,
                 EclipseType type) {
  EclipseCircumstances& c = prog.circ;
  ContactRecord r = CONTACT_RECORD(prog, t, p1, p2, width, duration, type);
  const bool kept = c.contacts.size() < MAX_CONTACT_RECORDS;

  if (prog.search.listMode) {
    // Only greatest eclipse keeps the list record; every line marks its phase.
    if (c.phaseCode.size() != 6) c.phaseCode = "------";
    markPhase(c.phaseCode, type);
    if (r.phase == ContactPhase::Greatest) {
      if (r.solar) {
        c.phaseCode[0] = 'S';
      } else {
        c.phaseCode[1] = 'M';
      }
      c.listRecord = r;
    }
  } else if (c.resultLineCount < EclipseCircumstances::MAX_RESULT_LINES) {
    ++c.resultLineCount;
    c.resultRecords[static_cast<std::size_t>(c.resultLineCount)] = r;
  }
  if (kept) c.contacts.push_back(std::move(r));
}

}  // namespace umbrax
