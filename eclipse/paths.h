// The geometry of an eclipse's path without a screen: the rows of the
// central line at an interval, the outline of the penumbra on the Earth at
// one instant and, for a lunar eclipse, the curve on which the Moon stands
// on the horizon at a contact. The map draws from these points and the
// path tool writes them out.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "astro/astro.h"
#include "eclipse/engine.h"
#include "eclipse/shadow.h"

namespace umbrax {

// One row of the central line table: the instant and what ECLIPSE_AT (with
// the central duration) gives there.
struct CentralLineRow {
  double time = 0;                               // UT centuries
  EclipseType type = EclipseType::None;          // Annular to TotalCentral
  double pointLongitude = 0, pointLatitude = 0;  // west-positive / geodetic; read for 4 and 5
  double areaPercent = 0;                        // (cover / covered radius)² · 100
  double pathWidth = 0;                          // km
  double centralDuration = 0;                    // s
};

// Takes the instant t just evaluated by ECLIPSE_AT; returns its row from
// the circumstances of prog.
CentralLineRow CENTRAL_LINE_ROW_OF(const Engine& prog, double t);

// Takes the interval in seconds (1 or more) and needs maxTime and the fitted
// series of the eclipse. Steps back from maxTime rounded to the whole
// minute until the umbra or antumbra is off the Earth, then forward, and
// hands every row of type Annular to TotalCentral to onRow until the type
// falls to Partial or None or onRow returns false. Leaves the circumstances of the last
// instant evaluated.
// Notes: each direction takes at most two days' worth of steps.
void CENTRAL_LINE_ROWS(Engine& prog, int intervalSeconds,
                       const std::function<bool(const CentralLineRow&)>& onRow);

// All rows of CENTRAL_LINE_ROWS.
std::vector<CentralLineRow> CENTRAL_LINE(Engine& prog, int intervalSeconds);

// A point on the Earth: west-positive longitude in (-180, 180] and geodetic
// latitude, degrees.
struct GeoPoint {
  double longitude = 0;
  double latitude = 0;
};

// Which piece of the penumbra's outline a point belongs to: its edge on
// the Earth, or the part of the Earth's limb (as seen from the Sun) inside
// the penumbra.
enum class OutlinePiece : uint8_t { Edge, Limb };

// Takes a point of the stretched frame of the shadow geometry (z still to
// be squeezed onto the ellipsoid) and the sidereal angle of the instant in
// degrees; returns its place on the Earth.
GeoPoint OUTLINE_POINT(Vec3 P, double siderealDegrees);

namespace detail {
inline Vec3 combine(double a, const Vec3& u, double b, const Vec3& v, double c, const Vec3& w) {
  return {a * u.x + b * v.x + c * w.x, a * u.y + b * v.y + c * w.y, a * u.z + b * v.z + c * w.z};
}
double penumbraThetaMax(const ShadowGeometry& g);
double siderealDegrees(const ShadowGeometry& g);
}  // namespace detail

// Takes the shadow geometry of one instant and the angle step in degrees;
// calls visit(piece, side, point) for every point of the penumbra's
// outline, in the order the map plots them: along the edge from the axis
// side outwards, for each angle the side +1 then -1; then, where the
// penumbra reaches past the limb, along the limb from its middle outwards.
// Notes: the step shrinks towards the end of a cut edge, to a hundredth of
// the step there.
template <class Visit>
void PENUMBRA_OUTLINE_WALK(const ShadowGeometry& g, double step, Visit&& visit) {
  const double D = g.axisDistance;
  const double R = g.penumbraRadius;
  const double sidereal = detail::siderealDegrees(g);
  const double thetaMax = detail::penumbraThetaMax(g);
  const bool evenSteps = thetaMax == 0 || thetaMax == 180;

  double theta = 0;
  do {
    const double y = R * SIN_DEG(theta);
    const double x = D - R * COS_DEG(theta);
    // Rounding can push the last point a hair past the limb.
    const double z = std::sqrt(std::max(0.0, EARTH_RADIUS_SQUARED_KM2 - x * x - y * y));
    visit(OutlinePiece::Edge, 1,
          OUTLINE_POINT(detail::combine(-z, g.axis, x, g.towardAxis, y, g.acrossAxis), sidereal));
    visit(OutlinePiece::Edge, -1,
          OUTLINE_POINT(detail::combine(-z, g.axis, x, g.towardAxis, -y, g.acrossAxis), sidereal));
    if (evenSteps) {
      theta += step;
    } else {
      const double q = theta / thetaMax;
      // 1 - q² can only go below 0 by rounding.
      theta += step * (0.99 * std::sqrt(std::max(0.0, 1 - q * q)) + 0.01);
    }
  } while (theta <= thetaMax);

  if (thetaMax < 180) {
    const double betaMax = ASIN_DEG(R * SIN_DEG(thetaMax) / EARTH_RADIUS_KM);
    double beta = 0;
    do {
      const double a = EARTH_RADIUS_KM * COS_DEG(beta);
      const double b = EARTH_RADIUS_KM * SIN_DEG(beta);
      visit(OutlinePiece::Limb, 1,
            OUTLINE_POINT(detail::combine(0, g.axis, a, g.towardAxis, b, g.acrossAxis), sidereal));
      visit(OutlinePiece::Limb, -1,
            OUTLINE_POINT(detail::combine(0, g.axis, a, g.towardAxis, -b, g.acrossAxis), sidereal));
      beta += step;
    } while (beta <= betaMax);
  }
}

// Angle steps of the outlines and curves, degrees: the globe's and the map's
// (umbrax-path draws at the map's).
constexpr double OUTLINE_STEP_GLOBE = 0.424;
constexpr double OUTLINE_STEP_MAP = 0.666;

// Takes the shadow geometry of one instant and the angle step; returns the
// points of PENUMBRA_OUTLINE_WALK as one closed ring (first point repeated
// at the end): edge side +1 outwards, limb side +1 inwards, limb side -1
// outwards, edge side -1 inwards.
std::vector<GeoPoint> PENUMBRA_OUTLINE_RING(const ShadowGeometry& g, double step);

// A lunar contact curve: the points at which the Moon stands about one
// degree above the horizon, on the side of the sub-lunar point that W
// gives (-1 when a phase begins, +1 when one ends).
struct LunarCurve {
  double subLunarLongitude = 0;  // west-positive, at the contact
  double delta = 0;              // sub-lunar latitude at greatest eclipse
  double maxLongitude = 0;       // sub-lunar longitude at greatest eclipse
  int W = 0;
};

// The last angle of the curve: 180 when |delta| <= 1 (pole to pole),
// otherwise |180 - |subLunarLongitude - maxLongitude||.
double LUNAR_CURVE_THETA_MAX(const LunarCurve& c);

// The point of the curve at angle theta from the sub-lunar meridian.
GeoPoint LUNAR_CURVE_POINT(const LunarCurve& c, double theta);

// Takes the curve and the angle step; returns its points in the order the
// map draws them (theta from 0 up for W > 0, from the last angle down for
// W < 0).
std::vector<GeoPoint> LUNAR_CONTACT_CURVE(const LunarCurve& c, double step);

}  // namespace umbrax
