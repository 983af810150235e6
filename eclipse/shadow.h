// The shadow of the Moon on the Earth (or of the Earth on the Moon) at one
// instant near the current syzygy: where it falls, of which type the eclipse
// is there, how wide the central path is, how long the central phase lasts
// and how deep the eclipse is. Everything else in the eclipse engine only
// calls ECLIPSE_AT at chosen instants.
//
// The fitted series of the current syzygy (Engine::series) must have been
// made before the first call; `circ.deltaT` is the Delta-T of that syzygy.
#pragma once

#include <cstdint>

#include "eclipse/engine.h"

namespace umbrax {

// Earth, Moon and Sun as the geometry takes them.
constexpr double EARTH_RADIUS_KM = 6378.137;                  // equatorial
constexpr double EARTH_RADIUS_SQUARED_KM2 = 40680631.590769;  // km²
constexpr double EARTH_POLAR_RATIO = 0.996647189;             // polar / equatorial radius
constexpr double EARTH_ONE_MINUS_E2 = 0.9933056193416018;     // 1 - e² of the ellipsoid
constexpr double EARTH_E2 = 0.006694380658398279;             // e²
constexpr double MOON_RADIUS_KM = 1738;
constexpr double SUN_RADIUS_KM = 696000;
constexpr double SUN_MINUS_MOON_RADIUS_KM = 694262;
constexpr double SUN_PLUS_MOON_RADIUS_KM = 697738;
constexpr double SUN_MINUS_EARTH_RADIUS_KM = 689621.863;
constexpr double SUN_PLUS_EARTH_RADIUS_KM = 702378.137;
constexpr double AU_KM = 149597870;
constexpr double EARTH_SHADOW_ENLARGEMENT =
    1.02;  // on the Earth's umbra and penumbra radii (lunar)
constexpr double HYBRID_MARGIN = 1.00025;
constexpr double EARTH_ROTATION_RAD_PER_S = 7.2921158e-5;
constexpr double LATITUDE_CORRECTION_DEG = 0.1924;     // geocentric to geodetic amplitude
constexpr double DURATION_PROBE_S = 60;                // first offset of the duration probe
constexpr double REFRACTION_DEG = 0.5666666666666667;  // 34' at the horizon

// Takes a type; returns its depth for comparing how deep two instants are:
// none 0, penumbral 1, then partial, annular, total, annular central and
// total central in the order of their codes.
constexpr int TYPE_DEPTH(EclipseType type) {
  return type == EclipseType::Penumbral ? 1 : 2 * static_cast<int>(type);
}

// Apparent places of Moon and Sun from the fitted series: degrees and km.
struct BodyPositions {
  double moonRa = 0, moonDec = 0, moonDistanceKm = 0;
  double sunRa = 0, sunDec = 0, sunDistanceKm = 0;
};

// What SHADOW_GEOMETRY hands back besides the record it fills.
struct ShadowPoint {
  double x = 0, y = 0, z = 0;  // km (central point, Moon), or a unit direction (axis misses)
  double w = 0;                // signed umbra radius at the central point, km
  EclipseType type = EclipseType::None;
};

// Takes t in TT centuries; returns the six series evaluated in the order
// Moon RA, Sun RA, Moon Dec, Sun Dec, Moon distance, Sun distance (the order
// of any T_EVAL messages); distances turned from Earth radii and AU into km.
BodyPositions EVAL_POSITIONS(const FittedSeries& series, double tTT);

// Takes the positions of one instant; fills prog.shadow (except instantMjd)
// and, at a total central instant with the central filter at Hybrid,
// prog.circ.hybrid. Reads prog.search.syzygyKind,
// prog.filter.central and prog.filter.penumbral. A lunar instant gets its
// penumbraRadius when penumbral eclipses are asked for (otherwise the field
// keeps what the last evaluation that set it left).
// Notes: the construction works in a space stretched by 1/k along z, in
// which the Earth is a sphere of radius R_E; `moon` and `sun` are stored
// unstretched. Cosines are clamped to [-1, 1] before ACOS_DEG. When the axis
// passes exactly through the Earth's centre, towardAxis is taken as any unit
// vector perpendicular to the axis.
ShadowPoint SHADOW_GEOMETRY(Engine& prog, const BodyPositions& pos);

// Takes T in UT centuries; global true for the whole Earth, false for the
// observer point of prog.circ; withDuration for the central duration probe.
// Writes typeCode, pointLongitude/pointLatitude (global: west-positive
// longitude and geodetic latitude of the point; local: azimuth from south,
// positive west, and parallax-corrected altitude), pathWidth, the magnitude
// inputs and, as far as they apply, centralDuration, centralSunAltitude,
// bodySemiDiameter and prog.shadow.
// Notes: the duration probe halves its offset until the probe instant is
// central again; it gives up after 200 halvings (leaving the duration 0),
// and a probe that did not move the central point leaves the duration 0.
void ECLIPSE_AT(Engine& prog, bool global, bool withDuration, double T);

// The part of ECLIPSE_AT that decides the type of the instant: typeCode,
// pathWidth and prog.shadow (for a local solar eclipse also the topocentric
// vectors, the separation in axisDistance and the magnitude inputs), without
// the point, the body's place in the sky or the duration. The searches use
// it for the probes whose other outputs they never read and finish with a
// full ECLIPSE_AT at the instant they settle on, so the records end as the
// full evaluation leaves them.
void ECLIPSE_TYPE_AT(Engine& prog, bool global, double T);

}  // namespace umbrax
