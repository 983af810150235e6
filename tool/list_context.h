// What a list run gives its writers besides the engine's records: the civil
// zone its times are told in and the Saros series of its eclipses. Both
// are read (the catalogue also filled) from the walk's threads.
#pragma once

#include <optional>
#include <string>

#include "eclipse/engine.h"
#include "eclipse/saros.h"
#include "eclipse/visible_phase.h"
#include "tool/zone_time.h"

namespace umbrax::tool {

struct ListContext {
  // A named zone (--tz, or the place's zone given as a name): the list text
  // shows its civil time, JSON adds time_local and zone. None: the
  // engine's zone hours as before.
  std::optional<CivilZone> zone;
  // The place's zone hours as a fixed zone, for a local list whose place
  // gives its zone as a number and no zone name is given: JSON's time_local
  // and zone tell it; the list text keeps its zone time as before.
  std::optional<CivilZone> placeHours;
  // The zone JSON's civil times are told in: the named zone, else the
  // place's hours; none when neither is set.
  const CivilZone* jsonZone() const { return zone ? &*zone : placeHours ? &*placeHours : nullptr; }
  // The series of the eclipses (JSON's saros fields); none: no such fields.
  SarosCatalogue* saros = nullptr;
  // False: the JSON writer leaves out every field for one observer
  // (obscuration, visible maximum, Saros, civil time): the list as it was
  // before them, which the benchmarks time against.
  bool observerFields = true;
};

// Takes the instant (UT centuries) and the zone; returns the date and time
// as the list and result lines show them ("12. 8. 2026  20:13:47", 21
// characters: day, month, year of five places, the seconds rounded halves
// to even) in the zone's civil time.
std::string civilTimeText(double t, const CivilZone& zone);

// The list line of the eclipse with its date and time in the zone's civil
// time (the line's first 21 characters after its blank), written as the
// language writes dates (" 12 Aug 2026" in English).
std::string civilListLine(const std::string& listLine, double t, const CivilZone& zone);

// The word of where the deepest visible phase stands: "greatest", "rise",
// "set".
const char* visibleMomentWord(VisibleMoment moment);

}  // namespace umbrax::tool
