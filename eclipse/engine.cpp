/*
 * Builds the default place and region and the rule line, and gives a fresh engine its search
 * times: the whole year range, with the window and skip bounds set to the range's two ends.
 */
#include "eclipse/engine.h"

#include "astro/year_range.h"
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
  // West-positive, so -9.5 and -17.2 are 9.5° E and 17.2° E; From is the larger value, the order
  // the region limits keep.
  r.longitudeTo = -17.2;
  r.latitudeFrom = 49.1;
  r.latitudeTo = 46.3;
  r.zone = 1.0;
  return r;
}

std::string singleRuleLine() {
  return " " + std::string(78, '-');
}

void initEngine(Engine& prog) {
  prog.search.rangeStart =
      dateToCenturies(RANGE_START_DAY, RANGE_START_MONTH, FIRST_YEAR, RANGE_START_HOUR);
  prog.search.rangeEnd = dateToCenturies(RANGE_END_DAY, RANGE_END_MONTH, LAST_YEAR, RANGE_END_HOUR);
  prog.search.windowStart = prog.search.rangeStart;
  prog.search.windowEnd = prog.search.rangeEnd;
  prog.search.skipBefore = prog.search.rangeStart;
  prog.search.skipAfter = prog.search.rangeEnd;
}

}  // namespace umbrax
