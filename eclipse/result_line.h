// The text of an eclipse: one result line per contact and one at greatest
// eclipse (at most 79 characters, 74 for a place), or in list mode the one
// list line of the eclipse with its phase code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "eclipse/engine.h"

namespace umbrax {

// Takes a type; returns its word ("partiell", "ringförmig", "total",
// "ringf-zentral", "total-zentral", "Halbschatten"), code page 437; empty for
// None.
std::string_view TYPE_WORD(EclipseType type);

// Takes a type; returns its two letters in the list line: the word's first
// two with the first upper-cased ("Pa", "Ri", "To"), "Hs" for Penumbral;
// empty for None.
std::string TYPE_ABBREVIATION(EclipseType type);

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

// Takes a record; returns its result line (79 characters, 74 at the place).
std::string RESULT_LINE_TEXT(const ContactRecord& r);

// Takes the record of greatest eclipse; returns the list line before the
// phase code goes in (73 characters).
std::string LIST_LINE_TEXT(const ContactRecord& r);

// Takes the instant t (UT centuries), its point (p1, p2: longitude and
// latitude, west-positive, or azimuth and altitude for the place), the path
// width (km), the central duration (s) and the type code (1..5). Appends
// the record of the line to circ.contacts (in list mode too; at most
// MAX_CONTACT_RECORDS) and formats the text from it. Outside
// list mode appends one line to circ.resultLines (at most 11: lines beyond
// the eleventh are dropped; no real eclipse gives more than nine). In list
// mode marks the phase in circ.phaseCode and, at greatest eclipse only,
// builds circ.listLine (73 characters, before the phase code goes in).
// Reads contactPhase, the magnitude inputs, bodySemiDiameter and
// centralSunAltitude of circ, syzygyKind and listMode of the search and the
// visibility of the filter.
void RESULT_LINE(Engine& prog, double t, double p1, double p2, double width, double duration,
                 EclipseType type);

}  // namespace umbrax
