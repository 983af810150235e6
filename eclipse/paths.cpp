// Central line rows, penumbra outlines and lunar contact curves.
#include "eclipse/paths.h"

#include <cmath>

#include "eclipse/contacts.h"
#include "platform/numtext.h"

namespace umbrax {

namespace {

// The rows' instants never leave the eclipse window of the fitted series by
// much; no table needs more steps than two days at its interval.
long stepLimit(int interval) {
  // For a 60-second interval this allows 2 × 86400 / 60 + 2 = 2882 steps; CENTRAL_LINE_ROWS
  // returns early for intervals below 1, so the division there never sees zero.
  return 2L * 86400 / interval + 2;
}

}  // namespace

CentralLineRow CENTRAL_LINE_ROW_OF(const Engine& prog, double t) {
  const EclipseCircumstances& c = prog.circ;
  CentralLineRow r;
  r.time = t;
  r.type = c.typeCode;
  r.pointLongitude = c.pointLongitude;
  r.pointLatitude = c.pointLatitude;
  // The row's areaPercent is the square of the covering-to-covered radius ratio times 100, e.g. a
  // ratio of 0.95 gives 90.25.
  const double ratio = c.coverRadius / c.coveredRadius;
  r.areaPercent = ratio * ratio * 100;
  r.pathWidth = c.pathWidth;
  r.centralDuration = c.centralDuration;
  return r;
}

void CENTRAL_LINE_ROWS(Engine& prog, int intervalSeconds,
                       const std::function<bool(const CentralLineRow&)>& onRow) {
  if (intervalSeconds < 1) return;
  // The grid: the minute nearest greatest eclipse, stepped back until the
  // shadow's core is off the Earth.
  const double step = intervalSeconds / SECONDS_PER_CENTURY;
  const long limit = stepLimit(intervalSeconds);
  // Rounding half-even to a whole minute keeps every row on whole steps from that minute, whatever
  // the exact maxTime.
  double t = static_cast<double>(roundHalfEven(prog.circ.maxTime * MINUTES_PER_CENTURY)) /
             MINUTES_PER_CENTURY;
  for (long i = 0; i < limit; ++i) {
    t -= step;
    ECLIPSE_AT(prog, true, true, t);
    // The walk back stops at the first non-central instant, so the forward loop, which steps
    // before it evaluates, begins at the first central instant of the grid.
    if (prog.circ.typeCode <= EclipseType::Partial) break;
  }
  for (long i = 0; i < limit; ++i) {
    t += step;
    ECLIPSE_AT(prog, true, true, t);
    const EclipseType type = prog.circ.typeCode;
    // The range test relies on the enum order: only types from Annular through TotalCentral give
    // rows, and the first instant outside them ends the table.
    if (type < EclipseType::Annular || type > EclipseType::TotalCentral) break;
    if (!onRow(CENTRAL_LINE_ROW_OF(prog, t))) break;
  }
}

std::vector<CentralLineRow> CENTRAL_LINE(Engine& prog, int intervalSeconds) {
  std::vector<CentralLineRow> rows;
  // The callback always returns true, so only a non-central type or the step limit ends the
  // collection.
  CENTRAL_LINE_ROWS(prog, intervalSeconds, [&rows](const CentralLineRow& r) {
    rows.push_back(r);
    return true;
  });
  return rows;
}

GeoPoint OUTLINE_POINT(Vec3 P, double siderealDegrees) {
  // Squeezing z back by the polar ratio undoes the stretch, then the geocentric angle is shifted
  // by LATITUDE_CORRECTION_DEG·sin 2θ toward geodetic latitude.
  P.z = P.z * EARTH_POLAR_RATIO;
  const Polar polar = RECT_TO_POLAR(P.x, P.y, P.z);
  GeoPoint g;
  g.latitude = polar.theta + LATITUDE_CORRECTION_DEG * SIN_DEG(2 * polar.theta);
  double longitude = siderealDegrees - polar.phi;
  if (longitude > 180) longitude -= 360;
  // Longitude is wrapped into (−180, 180], e.g. sidereal 350° minus 10° gives 340°, stored as
  // −20°.
  if (longitude <= -180) longitude += 360;
  g.longitude = longitude;
  return g;
}

namespace detail {

double penumbraThetaMax(const ShadowGeometry& g) {
  const double D = g.axisDistance;
  const double R = g.penumbraRadius;
  // With the penumbra reaching past the Earth's rim, the law of cosines gives the angle on its
  // circle where it meets the rim, e.g. D=6000, R=3000 gives a cosine near 0.12, about 83°;
  // otherwise the whole half circle counts.
  if (D + R > EARTH_RADIUS_KM)
    return ACOS_DEG((D * D + R * R - EARTH_RADIUS_SQUARED_KM2) / (2 * D * R));
  return 180;
}

double siderealDegrees(const ShadowGeometry& g) {
  return 15 * SIDEREAL_TIME(g.instantMjd, 0);
}

}  // namespace detail

std::vector<GeoPoint> PENUMBRA_OUTLINE_RING(const ShadowGeometry& g, double step) {
  std::vector<GeoPoint> edgePlus, edgeMinus, limbPlus, limbMinus;
  PENUMBRA_OUTLINE_WALK(g, step, [&](OutlinePiece piece, int side, const GeoPoint& p) {
    if (piece == OutlinePiece::Edge) {
      (side > 0 ? edgePlus : edgeMinus).push_back(p);
    } else {
      (side > 0 ? limbPlus : limbMinus).push_back(p);
    }
  });
  std::vector<GeoPoint> ring;
  ring.reserve(edgePlus.size() + edgeMinus.size() + limbPlus.size() + limbMinus.size() + 1);
  // The edge and limb pieces of each side are joined so the ring runs plus side out, across the
  // limb, then minus side back.
  ring.insert(ring.end(), edgePlus.begin(), edgePlus.end());
  ring.insert(ring.end(), limbPlus.rbegin(), limbPlus.rend());
  ring.insert(ring.end(), limbMinus.begin(), limbMinus.end());
  ring.insert(ring.end(), edgeMinus.rbegin(), edgeMinus.rend());
  if (!ring.empty()) {
    const GeoPoint& a = ring.front();
    const GeoPoint& b = ring.back();
    // The ring is closed by repeating its first point unless the last point already equals it.
    if (a.longitude != b.longitude || a.latitude != b.latitude) ring.push_back(a);
  }
  return ring;
}

double LUNAR_CURVE_THETA_MAX(const LunarCurve& c) {
  // A sub-lunar declination within 1° makes the curve run pole to pole over the full 180°.
  if (std::fabs(c.delta) <= 1) return 180;
  return std::fabs(180 - std::fabs(c.subLunarLongitude - c.maxLongitude));
}

GeoPoint LUNAR_CURVE_POINT(const LunarCurve& c, double theta) {
  const double lambdaS = c.subLunarLongitude;
  const double delta = c.delta;
  const int W = c.W;
  const bool poleToPole = std::fabs(delta) <= 1;
  double lambda = lambdaS + W * theta;
  // Past 90° a pole-to-pole curve turns back in longitude, e.g. θ = 120° gives λS + 60·W.
  if (poleToPole && theta > 90) lambda = lambdaS + W * (180 - theta);
  double phi;
  if (!poleToPole) {
    phi = -ATAN_DEG(COS_DEG(theta) / TAN_DEG(delta) - COS_DEG(89) / SIN_DEG(delta));
  } else if (std::fabs(90 - theta) > 1) {
    const double t89 = TAN_DEG(89), tt = TAN_DEG(theta);
    phi = -ATAN_DEG(COS_DEG(theta) * std::sqrt(t89 * t89 - tt * tt));
  } else {
    lambda = lambdaS + 89 * W;
    phi = 0;
  }
  // A longitude that passed ±180 in the walk's direction is brought back by one turn.
  if ((W < 0 && lambda < -180) || (W > 0 && lambda > 180)) lambda -= W * 360;
  return {lambda, phi};
}

std::vector<GeoPoint> LUNAR_CONTACT_CURVE(const LunarCurve& c, double step) {
  std::vector<GeoPoint> points;
  // The negated test also turns away a NaN step.
  if (c.W == 0 || !(step > 0)) return points;
  const double thetaMax = LUNAR_CURVE_THETA_MAX(c);
  // The walk runs up from 0 for positive W and down from thetaMax for negative W; the far end is
  // included only when a step lands on it exactly.
  double theta = c.W > 0 ? 0 : thetaMax;
  // At most 180 degrees at the step, and a few more for rounding.
  const long limit = static_cast<long>(180 / step) + 4;
  for (long i = 0; i < limit; ++i) {
    points.push_back(LUNAR_CURVE_POINT(c, theta));
    theta += c.W * step;
    if (c.W > 0 ? theta > thetaMax : theta < 0) break;
  }
  return points;
}

}  // namespace umbrax
