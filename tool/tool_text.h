// Text shared by the command-line tools for other programs: instants as
// dates and times UT, numbers rounded as the CSV shows them, the type words
// and a contact record as JSON. Dates are those of the program: historical
// years (no year 0, -1 is 1 BC) and the Julian calendar before 1582-10-15.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "astro/astro.h"
#include "eclipse/engine.h"
#include "lang/lang.h"

namespace umbrax::tool {

using Json = nlohmann::ordered_json;

// An instant's calendar day and its clock in whole units since midnight.
struct RoundedClock {
  CalendarInstant day;
  long units;
};

// Takes an instant as a Modified Julian Day and the units of an hour (3600
// for seconds, 3600000 for milliseconds); returns its day and its clock in
// those units, rounded halves to even and carried into the next day when
// they reach midnight.
RoundedClock roundedClock(double mjd, long unitsPerHour);

// Takes a day; returns it as ISO-8601 text "YYYY-MM-DD", the year padded to
// four digits after its sign ("-0500-03-01").
std::string isoDate(const CalendarInstant& d);

// Takes an instant (UT centuries); gives its date "Y-MM-DD" and time
// "hh:mm:ss.sss", the milliseconds rounded (halves to even) and carried into
// the next day when they reach midnight.
void dateAndTime(double t, std::string& date, std::string& time);

// The instant as ISO-8601 text with milliseconds, "YYYY-MM-DDThh:mm:ss.sssZ",
// the year padded to four digits (in the program's calendar, see above).
std::string isoInstant(double t);

// The Julian day UT of an instant.
double julianDay(double t);

// v as fixed-point text with the decimals given; "-0.000" reads "0.000".
std::string fixed(double v, int decimals);

// v rounded to the decimals given as a number (the value of fixed()).
double rounded(double v, int decimals);

// The type code's word for other programs: "partial", "annular", "total",
// "annular-central", "total-central", "penumbral"; "none" for anything else.
std::string_view typeWord(EclipseType type);

// The type's word for people (messages, the picture of a path), in the
// language chosen: the catalogue's id.
Msg typeName(EclipseType type);

// The code a penumbral eclipse or instant has in CSV and JSON: it has no
// umbral phase, so none of the umbra's codes.
constexpr int OUTPUT_TYPE_PENUMBRAL = 0;

// Takes a type of the engine; returns the code CSV and JSON give it (the
// one place where the tools turn a type into its number): the enum's value,
// OUTPUT_TYPE_PENUMBRAL for EclipseType::Penumbral.
int outputTypeCode(EclipseType type);

// Takes a record of the contact walk; returns it as a JSON object: phase,
// type, type_word, time_ut, jd_ut, the point (longitude_east_deg and
// latitude_deg, or azimuth_deg and altitude_deg with visible at the place),
// magnitude_pct, and path_width_km, duration_s where the line shows them and
// sun_altitude_deg at greatest eclipse of a central line.
Json contactJson(const ContactRecord& r);

// A lunar eclipse's magnitudes as the eclipse catalogues give them, in Moon
// diameters: umbral 1.178 for the total eclipse of 2025-03-14.
struct LunarMagnitudes {
  double umbral = 0, penumbral = 0;
};

// Takes an engine standing on an accepted lunar eclipse; returns its umbral
// and penumbral magnitudes at greatest eclipse (greatest().time), from the
// engine's shadow geometry for the whole Earth (the shadow radii enlarged as
// the engine enlarges them): (radius + Moon radius - axis distance) / Moon
// diameter. Negative where the Moon's disc stays outside that shadow.
LunarMagnitudes LUNAR_MAGNITUDES(const Engine& prog);

// Takes a Delta-T text as typed on the command line ("65", "65#", ...);
// true when it holds a number whose magnitude is beyond DELTA_T_LIMIT_S, also
// one too large for a double. The prompt takes either as no number; the tools
// refuse it as a usage error.
bool deltaTBeyondLimit(std::string_view text);

}  // namespace umbrax::tool
