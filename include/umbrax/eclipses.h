// The eclipse engine's public face: eclipses as values, in the namespace
// umbrax::lib (types in CamelCase, functions in camelCase). Nothing here
// names the engine's inside; every result carries a status.
//
// Instants are Julian days (UT, and TT where named). Angles are degrees:
// longitudes east-positive, latitudes north-positive, azimuth from north
// through east, altitude above the horizon. Years run from -4713 to 10000
// as umbrax-list counts them.
#pragma once

#include <atomic>
#include <optional>
#include <vector>

namespace umbrax::lib {

// How a call ended.
enum class Status {
  Ok,           // the result is complete
  EndOfRange,   // fewer results than asked: the years -4713..10000 ended
  Cancelled,    // the cancel flag was set; the result holds what came before
  BadArgument,  // an argument out of its range; the result is empty
};

enum class EclipseKind { Solar, Lunar };

// The type at greatest eclipse (on the Earth, or at the place).
enum class EclipseType { None, Partial, Annular, Total, Penumbral };

// Which eclipses a search takes.
struct Selection {
  bool solar = true;
  bool lunar = true;
  bool penumbral = false;  // lunar eclipses in the penumbra only count too
};

// A place on the Earth.
struct Place {
  double latitude = 0;   // degrees north
  double longitude = 0;  // degrees east
};

// Where a contact stands in the eclipse.
enum class ContactPhase { Begin, Greatest, End };

// One contact (a phase begins or ends, or greatest eclipse).
struct Contact {
  ContactPhase phase = ContactPhase::Begin;
  EclipseType type = EclipseType::None;  // the type that begins, ends or is greatest
  double jdUt = 0;
  // On the Earth: the point's latitude and longitude; at a place: the
  // body's azimuth and altitude.
  double latitudeOrAltitude = 0, longitudeOrAzimuth = 0;
  double magnitude = 0;  // percent
  bool visible = true;   // at a place: the body above the horizon
};

// One eclipse.
struct Eclipse {
  EclipseKind kind = EclipseKind::Solar;
  EclipseType type = EclipseType::None;
  bool central = false;  // solar: the shadow's axis meets the Earth
  bool hybrid = false;   // solar: annular and total along its path
  double greatestJdUt = 0, greatestJdTt = 0;
  double deltaT = 0;  // seconds, TT - UT
  bool atPlace = false;
  // On the Earth: the point of greatest eclipse; at a place: the body's
  // azimuth and altitude at greatest eclipse there.
  double latitude = 0, longitude = 0;
  double azimuth = 0, altitude = 0;
  double magnitude = 0;    // percent
  double pathWidth = 0;    // km, central solar eclipses on the Earth
  double duration = 0;     // s, of the central phase on the central line
  double obscuration = 0;  // percent of the Sun's disc covered (solar at a place)
  int sarosSeries = 0;
  int sarosIndex = 0;             // the lunation count within the series' scheme
  bool visible = true;            // at a place: some phase above the horizon
  std::vector<Contact> contacts;  // in time order
};

struct Eclipses {
  Status status = Status::Ok;
  std::vector<Eclipse> eclipses;  // in time order
};

// nextEclipses
// Takes: an instant (JD UT), how many eclipses (1..10000), the selection
//   and, optionally, a place.
// Returns: the first `count` eclipses after the instant that the selection
//   takes; with a place, only those seen there (some phase above the
//   horizon), each with its circumstances at the place.
// Notes: the same eclipses as umbrax-list --next with --visibility local;
//   status EndOfRange when the years end first.
Eclipses nextEclipses(double fromJdUt, int count, const Selection& selection,
                      const std::optional<Place>& place = std::nullopt);

// eclipsesBetween
// Takes: the first and last year (-4713..10000), the selection, the number
//   of threads (1..64) and an optional flag that cancels the walk when set.
// Returns: every eclipse of those years the selection takes, on the Earth.
// Notes: the same for every number of threads (the list of umbrax-list);
//   status Cancelled with the eclipses found before when the flag is set.
Eclipses eclipsesBetween(int yearFrom, int yearTo, const Selection& selection, int jobs = 1,
                         const std::atomic<bool>* cancel = nullptr);

}  // namespace umbrax::lib
