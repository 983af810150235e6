// Result lines and list lines of an eclipse.
#include "eclipse/result_line.h"

#include <cmath>
#include <utility>

#include "eclipse/datetime.h"
#include "eclipse/shadow.h"
#include "platform/cp437.h"
#include "platform/numtext.h"

namespace umbrax {

namespace {

// The depth of a partial phase in percent of the covered body's diameter:
// how far the cover reaches over the covered body, from the radii and the
// distance of their centres (all in one unit).
double partialDepthPercent(double cover, double covered, double distance) {
  return (cover + covered - distance) / (2 * covered) * 100;
}

constexpr std::size_t PHASE_TEXT_END = 62;  // the phase text is filled to this column
constexpr std::size_t LIST_TAIL_LENGTH = 12;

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

std::string_view TYPE_WORD(EclipseType type) {
  switch (type) {
    case EclipseType::Partial:
      return "partiell"_cp;
    case EclipseType::Annular:
      return "ringförmig"_cp;
    case EclipseType::Total:
      return "total"_cp;
    case EclipseType::AnnularCentral:
      return "ringf-zentral"_cp;
    case EclipseType::TotalCentral:
      return "total-zentral"_cp;
    case EclipseType::Penumbral:
      return "Halbschatten"_cp;
    default:
      return {};
  }
}

std::string TYPE_ABBREVIATION(EclipseType type) {
  if (type == EclipseType::Penumbral) return "Hs";
  const std::string_view word = TYPE_WORD(type);
  if (word.size() < 2) return {};
  return {static_cast<char>(word[0] - 'a' + 'A'), word[1]};
}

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

namespace {

// The date, time and position columns shared by result and list lines.
std::string lineStart(const ContactRecord& r) {
  std::string line = " " + r.timeText + "   ";
  const double p1 = r.pointLongitude, p2 = r.pointLatitude;
  if (r.atPlace) {
    line += realToText(p1, 7, 2) + std::string("°  "_cp) + realToText(p2, 6, 2) +
            std::string("°   "_cp);
  } else {
    line += realToText(std::fabs(p1), 6, 2) + std::string("°"_cp) + (p1 < 0 ? "O" : "W") + "  ";
    line += realToText(std::fabs(p2), 5, 2) + std::string("°"_cp) + (p2 < 0 ? "S" : "N") + "   ";
  }
  return line;
}

// Visibility at the place, or width, duration and the Sun's altitude of a
// central line, or dashes.
std::string lineTail(const ContactRecord& r) {
  if (r.atPlace) return r.visible ? "sichtbar    " : "unsichtbar  ";
  if (!r.central) return "-----  -----  ---";
  const long d = roundHalfEven(r.centralDuration);
  std::string tail = realToText(r.pathWidth, 3, 0) + "km " + intToText(d / 60, 2) + "m" +
                     zeroPadded(d % 60, 2) + "s  ";
  if (r.phase == ContactPhase::Greatest) {
    tail += realToText(r.centralSunAltitude, 2, 0) + std::string("°"_cp);
  } else {
    tail += "---";
  }
  return tail;
}

}  // namespace

std::string RESULT_LINE_TEXT(const ContactRecord& r) {
  std::string line = lineStart(r);
  switch (r.phase) {
    case ContactPhase::Begin:
      line += "A ";
      line += TYPE_WORD(r.type);
      break;
    case ContactPhase::Greatest:
      line += "  MITTE (";
      line +=
          r.magnitude < 100 ? realToText(r.magnitude, 0, 1) : intToText(roundHalfEven(r.magnitude));
      line += "%)";
      break;
    case ContactPhase::End:
      line += "E ";
      line += TYPE_WORD(r.type);
      break;
  }
  line += std::string(10, ' ');
  if (line.size() > PHASE_TEXT_END) line.resize(PHASE_TEXT_END);
  return line + lineTail(r);
}

std::string LIST_LINE_TEXT(const ContactRecord& r) {
  std::string line = lineStart(r);
  line += r.solar ? "So " : "Mo ";
  line += TYPE_ABBREVIATION(r.type);
  line += intToText(roundHalfEven(r.magnitude), 8) + "%  ";
  return line + lineTail(r).substr(0, LIST_TAIL_LENGTH);
}

void RESULT_LINE(Engine& prog, double t, double p1, double p2, double width, double duration,
                 EclipseType type) {
  EclipseCircumstances& c = prog.circ;
  ContactRecord r = CONTACT_RECORD(prog, t, p1, p2, width, duration, type);
  const bool kept = c.contacts.size() < MAX_CONTACT_RECORDS;

  if (prog.search.listMode) {
    // Only greatest eclipse builds the list line; every line marks its phase.
    if (c.phaseCode.size() != 6) c.phaseCode = "------";
    markPhase(c.phaseCode, type);
    if (r.phase == ContactPhase::Greatest) {
      if (r.solar) {
        c.phaseCode[0] = 'S';
      } else {
        c.phaseCode[1] = 'M';
      }
      c.listLine = LIST_LINE_TEXT(r);
    }
  } else if (c.resultLineCount < EclipseCircumstances::MAX_RESULT_LINES) {
    ++c.resultLineCount;
    c.resultLines[static_cast<std::size_t>(c.resultLineCount)] = RESULT_LINE_TEXT(r);
  }
  if (kept) c.contacts.push_back(std::move(r));
}

}  // namespace umbrax
