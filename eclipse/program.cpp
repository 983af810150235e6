/*
 * Sets the starting state: default place and region (west-positive longitudes, zone 1),
 * 79-character rule lines, and range, window and skip bounds spanning the whole date range.
 */
#include "eclipse/program.h"

#include "platform/cp437.h"

namespace umbrax {

Place defaultPlace() {
  Place p;
  p.name = std::string("Seeburg"_cp);
  p.longitude = -13.8;
  p.latitude = 47.92;
  p.zone = 1.0;
  return p;
}

Region defaultRegion() {
  Region r;
  r.name = std::string("Österreich"_cp);
  r.longitudeFrom = -9.5;
  r.longitudeTo = -17.2;
  r.latitudeFrom = 49.1;
  r.latitudeTo = 46.3;
  r.zone = 1.0;
  return r;
}

void initProgram(Program& prog) {
  prog.singleRule = " " + std::string(78, '-');
  prog.doubleRule = " " + std::string(78, '=');
  prog.circ.resultLines[0] = prog.singleRule;
  // Times are centuries from MJD 51544.5, J2000; the range runs 1 January -4713 to 31 December
  // 10000.
  prog.search.rangeStart = (DATE_TO_MJD(1, 1, -4713, 18.0) - 51544.5) / 36525;
  prog.search.rangeEnd = (DATE_TO_MJD(31, 12, 10000, 6.0) - 51544.5) / 36525;
  prog.search.windowStart = prog.search.rangeStart;
  prog.search.windowEnd = prog.search.rangeEnd;
  prog.search.skipBefore = prog.search.rangeStart;
  prog.search.skipAfter = prog.search.rangeEnd;
}

}  // namespace umbrax
