// Result lines and list lines of an eclipse.
#include "eclipse/result_line.h"

#include <cmath>

#include "eclipse/datetime.h"
#include "eclipse/shadow.h"
#include "platform/cp437.h"
#include "platform/numtext.h"

namespace umbrax {

namespace {

constexpr std::size_t PHASE_TEXT_END = 62;  // the phase text is filled to this column
constexpr std::size_t LIST_TAIL_LENGTH = 12;

// Takes 0..99; returns two digits with a leading zero.
std::string twoDigits(long v) {
  std::string s = intToText(v);
  if (s.size() < 2) s.insert(0, 1, '0');
  return s;
}

void markPhase(std::string& code, int type) {
  switch (type) {
    case TYPE_PARTIAL:
      code[2] = 'P';
      break;
    case TYPE_ANNULAR:
      code[3] = 'R';
      break;
    case TYPE_TOTAL:
      code[4] = 'T';
      break;
    case TYPE_ANNULAR_CENTRAL:
      code[3] = 'R';
      code[5] = 'Z';
      break;
    case TYPE_TOTAL_CENTRAL:
      code[4] = 'T';
      code[5] = 'Z';
      break;
    default:
      break;
  }
}

}  // namespace

std::string_view TYPE_WORD(int type) {
  switch (type) {
    case TYPE_PARTIAL:
      return "partiell"_cp;
    case TYPE_ANNULAR:
      return "ringförmig"_cp;
    case TYPE_TOTAL:
      return "total"_cp;
    case TYPE_ANNULAR_CENTRAL:
      return "ringf-zentral"_cp;
    case TYPE_TOTAL_CENTRAL:
      return "total-zentral"_cp;
    default:
      return {};
  }
}

double MAGNITUDE_PERCENT(const EclipseCircumstances& circ, int type) {
  const double a = circ.coverRadius;
  const double b = circ.coveredRadius;
  const double c = circ.centreDistance;
  switch (type) {
    case TYPE_PARTIAL:
      return (a + b - c) / (2 * b) * 100;
    case TYPE_ANNULAR:
    case TYPE_ANNULAR_CENTRAL:
      return (a + c) / b * 100;
    case TYPE_TOTAL:
    case TYPE_TOTAL_CENTRAL:
      return (a - c) / b * 100;
    default:
      return 0;
  }
}

void RESULT_LINE(Program& prog, double t, double p1, double p2, double width, double duration,
                 uint8_t type) {
  EclipseCircumstances& c = prog.circ;
  const bool listMode = prog.search.listMode;
  const bool solar = prog.search.syzygyKind == 1;
  const bool atPlace = prog.filter.visibility == 1;

  if (listMode) {
    if (c.phaseCode.size() != 6) c.phaseCode = "------";
    markPhase(c.phaseCode, type);
    if (c.contactPhase != 0) return;
    if (solar) {
      c.phaseCode[0] = 'S';
    } else {
      c.phaseCode[1] = 'M';
    }
  }

  std::string line = " " + DATE_TIME_TEXT(prog, t).substr(0, 21) + "   ";
  if (atPlace) {
    line += realToText(p1, 7, 2) + std::string("°  "_cp) + realToText(p2, 6, 2) +
            std::string("°   "_cp);
  } else {
    line += realToText(std::fabs(p1), 6, 2) + std::string("°"_cp) + (p1 < 0 ? "O" : "W") + "  ";
    line += realToText(std::fabs(p2), 5, 2) + std::string("°"_cp) + (p2 < 0 ? "S" : "N") + "   ";
  }

  const double magnitude = MAGNITUDE_PERCENT(c, type);

  if (listMode) {
    const std::string_view word = TYPE_WORD(type);
    line += solar ? "So " : "Mo ";
    line += static_cast<char>(word[0] - 'a' + 'A');
    line += word[1];
    c.listLine = line + intToText(roundHalfEven(magnitude), 8) + "%  ";
  } else {
    if (c.contactPhase < 0) {
      line += "A ";
      line += TYPE_WORD(type);
    } else if (c.contactPhase == 0) {
      line += "  MITTE (";
      line += magnitude < 100 ? realToText(magnitude, 0, 1) : intToText(roundHalfEven(magnitude));
      line += "%)";
    } else {
      line += "E ";
      line += TYPE_WORD(type);
    }
    line += std::string(10, ' ');
    if (line.size() > PHASE_TEXT_END) line.resize(PHASE_TEXT_END);
  }

  std::string tail;
  if (atPlace) {
    tail = p2 >= c.bodySemiDiameter - REFRACTION_DEG ? "sichtbar    " : "unsichtbar  ";
  } else if (solar && type >= TYPE_ANNULAR_CENTRAL) {
    const long d = roundHalfEven(duration);
    tail = realToText(width, 3, 0) + "km " + intToText(d / 60, 2) + "m" + twoDigits(d % 60) + "s  ";
    if (c.contactPhase == 0) {
      tail += realToText(c.centralSunAltitude, 2, 0) + std::string("°"_cp);
    } else {
      tail += "---";
    }
  } else {
    tail = "-----  -----  ---";
  }

  if (listMode) {
    c.listLine += tail.substr(0, LIST_TAIL_LENGTH);
    return;
  }
  line += tail;
  if (c.resultLineCount < EclipseCircumstances::MAX_RESULT_LINES) {
    ++c.resultLineCount;
    c.resultLines[static_cast<std::size_t>(c.resultLineCount)] = line;
  }
}

}  // namespace umbrax
