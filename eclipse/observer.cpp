// Place and region limits and the observer point.
#include "eclipse/observer.h"

#include <cmath>
#include <utility>

namespace umbrax {

namespace {

constexpr double MAX_LONGITUDE_DEG = 180;
constexpr double POLE_LATITUDE_DEG = 90;
constexpr double NEAR_POLE_LATITUDE_DEG = 89.9999;
constexpr double MAX_ZONE_HOURS = 12;

// Zero maps to zero.
double signOf(double v) {
  return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0);
}

// Clamps to ±180, e.g. 190 becomes 180.
void limitLongitude(double& v) {
  if (std::fabs(v) > MAX_LONGITUDE_DEG) v = signOf(v) * MAX_LONGITUDE_DEG;
}
// A latitude at or beyond a pole becomes ±89.9999, e.g. 90 or 95 gives 89.9999, so no point lies
// exactly on a pole.
void limitLatitude(double& v) {
  if (std::fabs(v) >= POLE_LATITUDE_DEG) v = signOf(v) * NEAR_POLE_LATITUDE_DEG;
}
// Clamps the zone to ±12 hours.
void limitZone(double& v) {
  if (std::fabs(v) > MAX_ZONE_HOURS) v = signOf(v) * MAX_ZONE_HOURS;
}

}  // namespace

void NORMALISE_PLACE_AND_REGION(Engine& prog) {
  Place& p = prog.place;
  limitLongitude(p.longitude);
  limitLatitude(p.latitude);
  limitZone(p.zone);

  Region& r = prog.region;
  limitLongitude(r.longitudeFrom);
  limitLongitude(r.longitudeTo);
  limitLatitude(r.latitudeFrom);
  limitLatitude(r.latitudeTo);
  limitZone(r.zone);
  // Orders each pair so From is at least To, e.g. -17.2 and -9.5 become -9.5 and -17.2.
  if (r.longitudeFrom < r.longitudeTo) std::swap(r.longitudeFrom, r.longitudeTo);
  if (r.latitudeFrom < r.latitudeTo) std::swap(r.latitudeFrom, r.latitudeTo);
}

void SET_OBSERVER_POINT(Engine& prog) {
  EclipseCircumstances& c = prog.circ;
  switch (prog.filter.visibility) {
    case Visibility::Place:
      c.observerLongitude = prog.place.longitude;
      c.observerLatitude = prog.place.latitude;
      c.observerZone = prog.place.zone;
      break;
    case Visibility::Region:
      // The region's midpoint; the default region gives -13.35 and 47.7.
      c.observerLongitude = (prog.region.longitudeFrom + prog.region.longitudeTo) / 2;
      c.observerLatitude = (prog.region.latitudeFrom + prog.region.latitudeTo) / 2;
      c.observerZone = prog.region.zone;
      break;
    // Global and any other visibility use a zero point and zero zone, so the time text adds no
    // offset.
    default:
      c.observerLongitude = 0;
      c.observerLatitude = 0;
      c.observerZone = 0;
      break;
  }
}

}  // namespace umbrax
