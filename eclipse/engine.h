// The engine's records, each held once in `Engine`: what the search, the
// contact walk, the paths and the list texts read and write, and nothing of
// the screen (no keys, text rows or paging). The routines that step through
// a search take the `Engine` by reference, so a test starts from a fresh
// one; routines that read only a few records take those. The program's state
// (graphics/program.h) holds an `Engine` as its member `engine` beside what
// the screen keeps. The astronomy routines stay pure functions of their
// arguments.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "astro/astro.h"
#include "eclipse/codes.h"
#include "eclipse/filter.h"

namespace umbrax {

// Times in Julian centuries UT from J2000.0 unless stated.
constexpr double SYNODIC_MONTH = 0.00080850346;
constexpr double SOLAR_LATITUDE_LIMIT = 1.6;
constexpr double LUNAR_LATITUDE_LIMIT = 1.1;
// A full moon farther from the ecliptic than this misses even the Earth's
// penumbra (its radius, enlarged like the umbra, plus the Moon's, at the
// nearest Moon and Sun, is about 1.61 degrees).
constexpr double LUNAR_PENUMBRAL_LATITUDE_LIMIT = 1.7;
constexpr double ECLIPSE_HALF_WINDOW = 0.25 / DAYS_PER_CENTURY;
constexpr double FIT_MARGIN = 0.00000114;

// Where the search stands. The first fields are the new or full moon it has
// stepped to, as stepping and fitting its series leave them for judging:
// whatever stepping or fitting sets and judging reads belongs there.
struct SearchState {
  double syzygyTime = 0;                        // current new or full moon
  EclipseKind syzygyKind = EclipseKind::Lunar;  // Solar at a new moon, Lunar at a full moon
  double moonLatitude = 0;                      // degrees
  double eclipseWindowStart = 0, eclipseWindowEnd = 0;
  int16_t year = 0;       // historical, never 0
  int16_t direction = 1;  // +1 next, -1 previous, 0 same again
  StopCode stopCode = StopCode::None;
  bool accepted = false;
  // Not accepted only because the place or the region does not see it: the
  // kind and type are selected (at a place: no phase above its horizon).
  bool notSeenHere = false;
  double rangeStart = 0, rangeEnd = 0;
  double windowStart = 0, windowEnd = 0;
  double skipBefore = 0, skipAfter = 0;
  bool listMode = false;
  // Whether syzygyTime is a new or full moon the search stepped to, or only
  // the time a set-up starts from: the first step from there may find a
  // syzygy a little before it (the one nearest half a lunation on).
  bool atSyzygy = false;
};

struct ShadowGeometry {
  Mjd instantMjd = 0;  // UT
  Vec3 moon, sun;      // km, geocentric equatorial (or topocentric, see ECLIPSE_AT)
  Vec3 axis, towardAxis, acrossAxis;
  double axisDistance = 0;
  double umbraRadius = 0;
  double penumbraRadius = 0;
};

// The circumstances at greatest eclipse as the last contact walk found them
// (numbers behind the maximum's result line or list line).
struct GreatestEclipse {
  bool valid = false;
  double time = 0;  // UT centuries
  EclipseType type = EclipseType::None;
  double pointLongitude = 0, pointLatitude = 0;  // west-positive / geodetic, or azimuth / altitude
  double magnitude = 0;                          // percent, as the result line computes it
  double penumbralMagnitude = 0;                 // percent, lunar with penumbral eclipses asked for
  double pathWidth = 0;                          // km
  double centralDuration = 0;                    // s
  double centralSunAltitude = 0;                 // degrees
};

// Where a result line stands in the contact walk: a phase begins (the line
// names the new type), greatest eclipse, or a phase ends (the line names the
// type that ends).
enum class ContactPhase : uint8_t { Begin, Greatest, End };

// What one result line says, kept as numbers: the contact walk keeps one
// record per line (in list mode too, where only greatest eclipse gets text),
// and the line's text is formatted from it.
struct ContactRecord {
  double time = 0;       // UT centuries
  // Date and time in numbers, "dd.mm.yyyyy  hh:mm:ss" (21 characters; DATE_TIME_TEXT);
  // the reports write it in the language (SHOWN_DATE_TIME).
  std::string timeText;
  ContactPhase phase = ContactPhase::Begin;
  EclipseType type = EclipseType::None;  // of the instant
  bool solar = true;
  bool atPlace = false;  // point is azimuth (from south, positive west) and altitude
  double pointLongitude = 0, pointLatitude = 0;  // west-positive / geodetic, or azimuth / altitude
  double coverRadius = 0, coveredRadius = 0, centreDistance = 0;  // magnitude inputs
  double magnitude = 0;                                           // percent
  bool central = false;        // path width and central duration are written (solar, central type)
  double pathWidth = 0;        // km
  double centralDuration = 0;  // s
  double centralSunAltitude = 0;  // degrees; written at greatest eclipse of a central line
  double bodySemiDiameter = 0;    // degrees; at the place, for the horizon rule
  bool visible = false;           // at the place: the body's lower limb above the horizon
};

struct EclipseCircumstances {
  double deltaT = 0;  // seconds, in use for the current syzygy
  double maxTime = 0;
  EclipseType maxType = EclipseType::None;
  double maxLongitude = 0, maxLatitude = 0;
  bool hybrid = false;
  EclipseType typeCode = EclipseType::None;
  EclipseType previousTypeCode = EclipseType::None;
  WalkStage contactPhase = WalkStage::BeforeGreatest;
  double pointLongitude = 0, pointLatitude = 0;
  double pathWidth = 0;
  double centralDuration = 0;
  double centralSunAltitude = 0;
  double coverRadius = 0, coveredRadius = 0, centreDistance = 0;
  double bodySemiDiameter = 0;
  double observerLongitude = 0, observerLatitude = 0, observerZone = 0;
  // The result lines of the current eclipse as records, 1..resultLineCount
  // (index 0 stays empty: the reports put the rule line there).
  static constexpr int MAX_RESULT_LINES = 11;
  std::array<ContactRecord, MAX_RESULT_LINES + 1> resultRecords;
  int16_t resultLineCount = 0;
  // In list mode: the record of greatest eclipse, the list line's record.
  ContactRecord listRecord;
  std::string phaseCode = "------";
  // Set by the contact walk: greatest eclipse, and whether the walk was cut
  // short because a phase did not end inside the eclipse window.
  GreatestEclipse greatest;
  bool contactWalkCut = false;
  // One record per line of the last contact walk, in time order.
  std::vector<ContactRecord> contacts;
};

struct Place {
  std::string name;      // code page 437, at most 20 characters
  double longitude = 0;  // degrees, west-positive
  double latitude = 0;
  double zone = 0;  // hours, zone time minus UT
};

struct Region {
  std::string name;
  double longitudeFrom = 0, longitudeTo = 0;  // west-positive
  double latitudeFrom = 0, latitudeTo = 0;
  double zone = 0;
};

Place defaultPlace();    // "Seeburg", 13.8° E, 47.92° N, +1 h
Region defaultRegion();  // "Österreich", 9.5..17.2° E, 49.1..46.3° N, +1 h

struct Engine {
  DeltaTModel deltaT = makeDeltaTModel();
  FittedSeries series;
  SearchState search;
  SearchFilter filter;
  int16_t timeStep = 10;  // ⌂T, seconds; the step of the regional path test
  ShadowGeometry shadow;
  EclipseCircumstances circ;
  Place place = defaultPlace();
  Region region = defaultRegion();
  int16_t listFromYear = 0, listToYear = 0;  // an eclipse list's years, historical
};

// The single rule line that heads the result lines: a blank and 78 "-".
std::string singleRuleLine();

// A fresh engine: the time range and the rule line of the result lines.
void initEngine(Engine& prog);

}  // namespace umbrax
