// The public face (include/umbrax/eclipses.h) over the engine: a search set
// up as umbrax-list sets it up, each accepted eclipse made into values.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "astro/astro.h"
#include "astro/year_range.h"
#include "eclipse/engine.h"
#include "eclipse/observer.h"
#include "eclipse/saros.h"
#include "eclipse/visible_phase.h"
#include "eclipse/walk.h"
#include "umbrax/eclipses.h"

namespace umbrax {

namespace {

// The largest count nextEclipses takes; a larger count is a bad argument.
constexpr int MAX_COUNT = 10000;

// Julian Day from centuries: through the Modified Julian Day plus its fixed offset.
double jdOf(double t) {
  return centuriesToMjd(t) + JD_MINUS_MJD;
}

// None, Partial and Penumbral keep their kind; every other type becomes Annular if isAnnular
// holds, else Total, so central and non-central forms merge.
lib::EclipseType typeOf(EclipseType t) {
  switch (t) {
    case EclipseType::None:
      return lib::EclipseType::None;
    case EclipseType::Partial:
      return lib::EclipseType::Partial;
    case EclipseType::Penumbral:
      return lib::EclipseType::Penumbral;
    default:
      break;
  }
  return isAnnular(t) ? lib::EclipseType::Annular : lib::EclipseType::Total;
}

// The engine's azimuth (from south, positive west) from north through east.
double azimuthFromNorth(double a) {
  // Adds 180 and wraps into [0, 360); fmod keeps the dividend's sign, hence the correction. E.g. 0
  // (south) gives 180, -90 (east) gives 90, 90 (west) gives 270.
  const double n = std::fmod(a + 180.0, 360.0);
  return n < 0 ? n + 360.0 : n;
}

// Takes the engine standing on an accepted eclipse; returns it as values.
lib::Eclipse eclipseOf(const CatalogueEclipse& e) {
  const EclipseCircumstances& c = e.circumstances();
  const GreatestEclipse& g = e.greatest();
  lib::Eclipse out;
  out.kind = e.kind() == EclipseKind::Solar ? lib::EclipseKind::Solar : lib::EclipseKind::Lunar;
  out.type = typeOf(c.maxType);
  out.central = out.kind == lib::EclipseKind::Solar && isCentral(c.maxType);
  out.hybrid = c.hybrid;
  out.greatestJdUt = jdOf(c.maxTime);
  out.deltaT = c.deltaT;
  // Terrestrial Time is UT plus deltaT, with seconds turned into days.
  out.greatestJdTt = out.greatestJdUt + c.deltaT / SECONDS_PER_DAY;
  out.atPlace = e.filter().visibility == Visibility::Place;
  if (out.atPlace) {
    // At a place the greatest point is azimuth and altitude, and the place's west-positive
    // longitude is negated to east.
    out.azimuth = azimuthFromNorth(g.pointLongitude);
    out.altitude = g.pointLatitude;
    out.latitude = e.place().latitude;
    out.longitude = -e.place().longitude;
    // Obscuration is filled only for a solar eclipse seen at a place.
    if (out.kind == lib::EclipseKind::Solar) out.obscuration = OBSCURATION_PERCENT(c.listRecord);
  } else {
    // Globally the greatest point is on the Earth; its west-positive longitude is negated to east.
    out.latitude = g.pointLatitude;
    out.longitude = -g.pointLongitude;
  }
  out.magnitude = g.magnitude;
  // Path width and duration are set only for central solar eclipses.
  if (out.central) {
    out.pathWidth = g.pathWidth;
    out.duration = g.centralDuration;
  }
  // The Saros place comes from the lunation number of the syzygy the search stands on.
  const SarosPlace saros =
      SAROS_OF_LUNATION(LUNATION_NUMBER(e.engine().search.syzygyTime, e.kind()), e.kind());
  out.sarosSeries = saros.series;
  out.sarosIndex = saros.index;
  out.visible = true;
  for (const ContactRecord& r : c.contacts) {
    lib::Contact k;
    k.phase = r.phase == ContactPhase::Begin      ? lib::ContactPhase::Begin
              : r.phase == ContactPhase::Greatest ? lib::ContactPhase::Greatest
                                                  : lib::ContactPhase::End;
    k.type = typeOf(r.type);
    k.jdUt = jdOf(r.time);
    k.latitudeOrAltitude = r.pointLatitude;
    // Place contacts take the record's horizon flag and azimuth from north; global contacts are
    // always visible and negate the longitude.
    k.longitudeOrAzimuth = r.atPlace ? azimuthFromNorth(r.pointLongitude) : -r.pointLongitude;
    k.magnitude = r.magnitude;
    k.visible = !r.atPlace || r.visible;
    out.contacts.push_back(k);
  }
  return out;
}

// An engine set up as umbrax-list sets it up for the selection (and place).
bool setUp(Engine& engine, const lib::Selection& selection,
           const std::optional<lib::Place>& place) {
  initEngine(engine);
  // A selection with neither kind is a bad argument.
  if (!selection.solar && !selection.lunar) return false;
  engine.filter.kind = selection.solar && selection.lunar ? EclipseKind::Both
                       : selection.solar                  ? EclipseKind::Solar
                                                          : EclipseKind::Lunar;
  engine.filter.penumbral = selection.penumbral;
  if (place) {
    // Non-finite values or values beyond ±90 latitude or ±180 longitude are refused before they
    // reach the engine.
    if (!std::isfinite(place->latitude) || !std::isfinite(place->longitude) ||
        std::fabs(place->latitude) > 90 || std::fabs(place->longitude) > 180) {
      return false;
    }
    engine.filter.visibility = Visibility::Place;
    engine.place.name = "";
    engine.place.latitude = place->latitude;
    // The engine keeps longitudes west-positive.
    engine.place.longitude = -place->longitude;
    engine.place.zone = 0;
  }
  // The observer point reads the place, so it is set only after the filter and the place limits.
  NORMALISE_FILTER(engine.filter);
  NORMALISE_PLACE_AND_REGION(engine);
  SET_OBSERVER_POINT(engine);
  engine.search.listMode = true;
  return true;
}

}  // namespace

namespace lib {

Eclipses nextEclipses(double fromJdUt, int count, const Selection& selection,
                      const std::optional<Place>& place) {
  Eclipses result;
  Engine engine;
  if (count < 1 || count > MAX_COUNT || !std::isfinite(fromJdUt) ||
      !setUp(engine, selection, place)) {
    result.status = Status::BadArgument;
    return result;
  }
  SET_WALK_FROM(engine, mjdToCenturies(fromJdUt - JD_MINUS_MJD), 1);
  CatalogueWalk walk(engine);
  while (static_cast<int>(result.eclipses.size()) < count && walk.next()) {
    // Stops at the first eclipse whose greatest phase falls after LAST_YEAR, even with fewer than
    // count found.
    if (MJD_TO_DATE(centuriesToMjd(walk.current().greatest().time)).year > LAST_YEAR) break;
    result.eclipses.push_back(eclipseOf(walk.current()));
  }
  // Fewer eclipses than asked means the range ran out.
  if (static_cast<int>(result.eclipses.size()) < count) result.status = Status::EndOfRange;
  return result;
}

Eclipses eclipsesBetween(int yearFrom, int yearTo, const Selection& selection, int jobs,
                         const std::atomic<bool>* cancel) {
  Eclipses result;
  Engine engine;
  // Year 0 is refused: historical years skip it.
  if (yearFrom < FIRST_YEAR || yearFrom > LAST_YEAR || yearTo < FIRST_YEAR || yearTo > LAST_YEAR ||
      yearFrom == 0 || yearTo == 0 || jobs < 1 || jobs > MAX_JOBS ||
      !setUp(engine, selection, std::nullopt)) {
    result.status = Status::BadArgument;
    return result;
  }
  engine.listFromYear = static_cast<int16_t>(yearFrom);
  engine.listToYear = static_cast<int16_t>(yearTo);
  SET_LIST_RANGE(engine);
  // The blocks run on their threads; each eclipse is kept by a number, and
  // the text of a block (the numbers of its eclipses) is handed on in order.
  std::mutex mutex;
  // Values wait here under their number until the block that made them is emitted.
  std::map<std::uint64_t, Eclipse> kept;
  std::uint64_t nextNumber = 0;
  SpanWork work;
  // Each eclipse takes the next number under the lock and stores its values; only the number's raw
  // bytes go into the block's text.
  work.format = [&](const CatalogueEclipse& e, std::string& text) {
    Eclipse values = eclipseOf(e);
    std::uint64_t number = 0;
    {
      std::lock_guard<std::mutex> lock(mutex);
      number = nextNumber++;
      kept.emplace(number, std::move(values));
    }
    char bytes[sizeof number];
    std::memcpy(bytes, &number, sizeof number);
    text.append(bytes, sizeof number);
  };
  work.emit = [&](const std::string& text) {
    // Returns false once cancel is set; if the span walk then reports it did not complete, the
    // status is Cancelled.
    if (cancel && cancel->load()) return false;
    std::lock_guard<std::mutex> lock(mutex);
    // Reads the text back eight bytes at a time, in the same native order it was written. Trailing
    // bytes shorter than a number are ignored, and unknown numbers are skipped. Each value found
    // is moved out and erased.
    for (std::size_t i = 0; i + sizeof(std::uint64_t) <= text.size(); i += sizeof(std::uint64_t)) {
      std::uint64_t number = 0;
      std::memcpy(&number, text.data() + i, sizeof number);
      const auto at = kept.find(number);
      if (at == kept.end()) continue;
      result.eclipses.push_back(std::move(at->second));
      kept.erase(at);
    }
    return true;
  };
  const SpanWalkResult walked = WALK_SPAN(engine, jobs, work);
  if (!walked.completed) result.status = Status::Cancelled;
  return result;
}

}  // namespace lib
}  // namespace umbrax
