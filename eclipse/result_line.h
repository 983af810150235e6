// The records of an eclipse: one per contact and one at greatest eclipse
// (the reports make the result lines from them), or in list mode the record
// of greatest eclipse with the phase code of the list line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "eclipse/engine.h"

namespace umbrax {

// Takes the circumstances of the instant last evaluated and its type;
// returns the magnitude in percent from coverRadius (a), coveredRadius (b)
// and centreDistance (c): Partial (a+b-c)/(2b), Annular and AnnularCentral
// (a+c)/b, Total and TotalCentral (a-c)/b, times 100; Penumbral as Partial
// (the shadow geometry gives a penumbral instant the penumbra's radius as a).
// 0 for None.
double MAGNITUDE_PERCENT(const EclipseCircumstances& circ, EclipseType type);

// Takes the shadow geometry of a lunar instant; returns the penumbral
// magnitude in percent: how far the Moon reaches into the penumbra, in
// parts of its diameter, (penumbraRadius + R_M - axisDistance) / (2 R_M).
double PENUMBRAL_MAGNITUDE_PERCENT(const ShadowGeometry& g);

// Records kept per contact walk; a real walk gives at most nine.
constexpr std::size_t MAX_CONTACT_RECORDS = 64;

// Takes the same arguments as RESULT_LINE; returns the record of the line
// from them and the circumstances of the instant (contactPhase, the
// magnitude inputs, bodySemiDiameter, centralSunAltitude), the kind of the
// syzygy and the visibility of the filter. The time text is in zone time
// when the visibility is not global, as the line shows it.
ContactRecord CONTACT_RECORD(const Engine& prog, double t, double p1, double p2, double width,
                             double duration, EclipseType type);

// Takes the instant t (UT centuries), its point (p1, p2: longitude and
// latitude, west-positive, or azimuth and altitude for the place), the path
// width (km), the central duration (s) and the type code (1..5). Appends
// the record of the line to circ.contacts (in list mode too; at most
// MAX_CONTACT_RECORDS). Outside
// list mode appends the record to circ.resultRecords (at most 11: lines beyond
// the eleventh are dropped; no real eclipse gives more than nine). In list
// mode marks the phase in circ.phaseCode and, at greatest eclipse only,
// keeps the record in circ.listRecord.
// Reads contactPhase, the magnitude inputs, bodySemiDiameter and
// centralSunAltitude of circ, syzygyKind and listMode of the search and the
// visibility of the filter.
void RESULT_LINE(Engine& prog, double t, double p1, double p2, double width, double duration,
                 EclipseType type);

}  // namespace umbrax
