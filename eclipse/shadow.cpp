// The shadow geometry at one instant: positions from the fitted series, the
// shadow axis with its umbra and penumbra cones, the type of the instant and
// the point of interest on the Earth or in the observer's sky.
#include "eclipse/shadow.h"

#include <cmath>

#include "eclipse/vec3_ops.h"

namespace umbrax {

namespace {

constexpr int MAX_DURATION_PROBE_HALVINGS = 200;

// Takes the vector of the axis; returns some unit vector perpendicular to it
// (used only when the axis passes exactly through the Earth's centre).
Vec3 anyPerpendicular(const Vec3& e) {
  Vec3 helper = std::fabs(e.x) < 0.9 ? vec::make(1, 0, 0) : vec::make(0, 1, 0);
  Vec3 c = vec::cross(e, helper);
  return vec::divide(c, vec::length(c));
}

// Solar branch of SHADOW_GEOMETRY; M and S already stretched.
ShadowPoint solarShadow(Engine& prog, const Vec3& M, const Vec3& S) {
  ShadowGeometry& g = prog.shadow;
  const double rM = vec::length(M);
  const Vec3 diff = vec::sub(M, S);
  const double d = vec::length(diff);
  const Vec3 e = vec::divide(diff, d);

  const double psi = ACOS_DEG(vec::clampCosine(std::fabs(vec::dot(M, e)) / rM));
  const double s0 = rM * COS_DEG(psi);  // Moon to the plane through the Earth's centre
  const double delta = rM * SIN_DEG(psi);
  g.axisDistance = delta;

  const double fu = ASIN_DEG(SUN_MINUS_MOON_RADIUS_KM / d);
  const double vu = MOON_RADIUS_KM / SIN_DEG(fu);  // Moon to the umbra's vertex
  const double L2 = (s0 - vu) * TAN_DEG(fu);
  g.umbraRadius = L2;
  const double Du = (delta - std::fabs(L2)) * COS_DEG(fu);

  const double fp = ASIN_DEG(SUN_PLUS_MOON_RADIUS_KM / d);
  const double vp = MOON_RADIUS_KM / SIN_DEG(fp);
  const double L1 = (s0 + vp) * TAN_DEG(fp);
  g.penumbraRadius = L1;

  ShadowPoint out;
  g.axis = e;
  if (delta - L1 > EARTH_RADIUS_KM) {
    out.type = EclipseType::None;
    return out;
  }

  const Vec3 P = vec::add(M, vec::scale(e, s0));  // foot of the perpendicular
  const double lenP = vec::length(P);
  g.towardAxis = lenP > 0 ? vec::divide(P, lenP) : anyPerpendicular(e);
  const Vec3 q = vec::cross(e, g.towardAxis);
  g.acrossAxis = vec::divide(q, vec::length(q));

  if (delta > EARTH_RADIUS_KM) {
    // The axis misses the Earth: only a direction to the nearest point.
    out.x = g.towardAxis.x;
    out.y = g.towardAxis.y;
    out.z = EARTH_POLAR_RATIO * g.towardAxis.z;
    if (EARTH_RADIUS_KM >= Du) {
      out.type = L2 > 0 ? EclipseType::Annular : EclipseType::Total;
    } else {
      out.type = EclipseType::Partial;
    }
    return out;
  }

  // The axis meets the Earth: the central point.
  const double s1 = s0 - std::sqrt(EARTH_RADIUS_SQUARED_KM2 - delta * delta);
  out.x = M.x + s1 * e.x;
  out.y = M.y + s1 * e.y;
  out.z = (M.z + s1 * e.z) * EARTH_POLAR_RATIO;
  out.w = (s1 - vu) * TAN_DEG(fu);
  if (out.w > 0) {
    out.type = EclipseType::AnnularCentral;
  } else {
    out.type = EclipseType::TotalCentral;
    if (prog.filter.central == CentralCondition::Hybrid)
      prog.circ.hybrid = (HYBRID_MARGIN * s0 > vu);
  }
  return out;
}

// Lunar branch of SHADOW_GEOMETRY; M and S already stretched.
ShadowPoint lunarShadow(Engine& prog, const Vec3& M, const Vec3& S) {
  ShadowGeometry& g = prog.shadow;
  const double rS = vec::length(S);
  const double rM = vec::length(M);
  const Vec3 e = vec::make(-S.x / rS, -S.y / rS, -S.z / rS);

  const double psi = ACOS_DEG(vec::clampCosine(std::fabs(vec::dot(M, e)) / rM));
  const double s0 = rM * COS_DEG(psi);
  const double delta = rM * SIN_DEG(psi);
  g.axisDistance = delta;

  const double f = ASIN_DEG(SUN_MINUS_EARTH_RADIUS_KM / rS);
  const double v = EARTH_RADIUS_KM / SIN_DEG(f);  // Earth's centre to its umbra's vertex
  const double L2 = EARTH_SHADOW_ENLARGEMENT * (v - s0) * TAN_DEG(f);
  g.umbraRadius = L2;
  const double D = (delta - L2) * COS_DEG(f);
  g.axis = e;

  ShadowPoint out;
  out.x = M.x;
  out.y = M.y;
  out.z = M.z * EARTH_POLAR_RATIO;
  out.w = 0;
  if (prog.filter.penumbral) {
    // The penumbra: its cone opens from a vertex on the Sun's side of the
    // Earth, enlarged like the umbra. Only when asked for: it would cost
    // the umbra-only search a sixth of its lunar judging time.
    const double fp = ASIN_DEG(SUN_PLUS_EARTH_RADIUS_KM / rS);
    const double vp = EARTH_RADIUS_KM / SIN_DEG(fp);  // Earth's centre to its penumbra's vertex
    const double L1 = EARTH_SHADOW_ENLARGEMENT * (vp + s0) * TAN_DEG(fp);
    g.penumbraRadius = L1;
    if (D > MOON_RADIUS_KM) {
      out.type =
          (delta - L1) * COS_DEG(fp) <= MOON_RADIUS_KM ? EclipseType::Penumbral : EclipseType::None;
      return out;
    }
  }
  if (D > MOON_RADIUS_KM) {
    out.type = EclipseType::None;
  } else if (D > -MOON_RADIUS_KM) {
    out.type = EclipseType::Partial;
  } else {
    out.type = EclipseType::Total;
  }
  return out;
}

}  // namespace

BodyPositions EVAL_POSITIONS(const FittedSeries& series, double tTT) {
  BodyPositions p;
  p.moonRa = T_EVAL(series.moonRa, tTT);
  p.sunRa = T_EVAL(series.sunRa, tTT);
  p.moonDec = T_EVAL(series.moonDec, tTT);
  p.sunDec = T_EVAL(series.sunDec, tTT);
  p.moonDistanceKm = T_EVAL(series.moonDist, tTT) * EARTH_RADIUS_KM;
  p.sunDistanceKm = T_EVAL(series.sunDist, tTT) * AU_KM;
  return p;
}

ShadowPoint SHADOW_GEOMETRY(Engine& prog, const BodyPositions& pos) {
  Vec3 M = POLAR_TO_RECT(pos.moonDistanceKm, pos.moonDec, pos.moonRa);
  Vec3 S = POLAR_TO_RECT(pos.sunDistanceKm, pos.sunDec, pos.sunRa);
  M.z = M.z / EARTH_POLAR_RATIO;
  S.z = S.z / EARTH_POLAR_RATIO;

  const ShadowPoint out = prog.search.syzygyKind == EclipseKind::Solar ? solarShadow(prog, M, S)
                                                                       : lunarShadow(prog, M, S);

  M.z = M.z * EARTH_POLAR_RATIO;
  S.z = S.z * EARTH_POLAR_RATIO;
  prog.shadow.moon = M;
  prog.shadow.sun = S;
  return out;
}

namespace {

// Global solar evaluation at a central instant: the central duration by a
// probe at a nearby central instant, and the Sun's altitude there.
void centralDuration(Engine& prog, double tTT, const ShadowPoint& here) {
  EclipseCircumstances& c = prog.circ;
  const Vec3 e = prog.shadow.axis;
  double delta = c.contactPhase != WalkStage::AfterGreatest ? DURATION_PROBE_S : -DURATION_PROBE_S;
  ShadowPoint probe;
  int halvings = 0;
  do {
    probe = SHADOW_GEOMETRY(prog, EVAL_POSITIONS(prog.series, tTT + delta / SECONDS_PER_CENTURY));
    delta = delta / 2;
    ++halvings;
  } while (!isCentral(probe.type) && halvings < MAX_DURATION_PROBE_HALVINGS);
  delta = 2 * delta;
  prog.shadow.axis = e;  // the axis stays that of the instant itself

  c.centralSunAltitude =
      90 - ACOS_DEG(vec::clampCosine(std::fabs(here.x * e.x + here.y * e.y + here.z * e.z) /
                                     EARTH_RADIUS_KM));
  if (!isCentral(probe.type)) {
    c.centralDuration = 0;
    return;
  }
  const double omega = EARTH_ROTATION_RAD_PER_S * delta;
  const Vec3 v = vec::make(probe.x - here.x + omega * here.y, probe.y - here.y - omega * here.x,
                           probe.z - here.z);
  const double ve = vec::dot(v, e);
  const double across2 = vec::dot(v, v) - ve * ve;
  const double s = across2 > 0 ? std::sqrt(across2) : 0.0;
  c.centralDuration = s > 0 ? std::fabs(delta * c.pathWidth / s) : 0.0;
}

// Lunar: the shadow whose edge the Moon's depth is measured from (the
// penumbra at a penumbral instant, the umbra otherwise), the Moon's radius
// and its distance from the axis, in km.
void lunarMagnitudeInputs(EclipseCircumstances& c, const ShadowGeometry& g, EclipseType type) {
  c.coverRadius = type == EclipseType::Penumbral ? g.penumbraRadius : g.umbraRadius;
  c.coveredRadius = MOON_RADIUS_KM;
  c.centreDistance = g.axisDistance;
}

void globalBranch(Engine& prog, bool withDuration, double tTT, const ShadowPoint& pt) {
  EclipseCircumstances& c = prog.circ;
  ShadowGeometry& g = prog.shadow;
  const Polar polar = RECT_TO_POLAR(pt.x, pt.y, pt.z);
  c.pointLatitude = polar.theta + LATITUDE_CORRECTION_DEG * SIN_DEG(2 * polar.theta);
  double lon = 15 * SIDEREAL_TIME(g.instantMjd, 0) - polar.phi;
  if (lon > 180) lon -= 360;
  if (!(lon > -180)) lon += 360;
  c.pointLongitude = lon;
  if (pt.type == EclipseType::None) return;

  if (prog.search.syzygyKind == EclipseKind::Solar) {
    const Vec3 X = vec::make(pt.x, pt.y, pt.z);
    // Topocentric for the point on the sphere of radius R_E in that direction.
    const double toSurface = EARTH_RADIUS_KM / vec::length(X);
    g.moon = vec::sub(g.moon, vec::scale(X, toSurface));
    g.sun = vec::sub(g.sun, vec::scale(X, toSurface));
    const double moonDist = vec::length(g.moon);
    const double sunDist = vec::length(g.sun);
    c.coverRadius = ASIN_DEG(MOON_RADIUS_KM / moonDist);
    c.coveredRadius = ASIN_DEG(SUN_RADIUS_KM / sunDist);
    const double gamma = vec::dot(g.moon, g.sun) / (moonDist * sunDist);
    if (std::fabs(gamma) >= 1 || isCentral(pt.type)) {
      c.centreDistance = 0;
    } else {
      c.centreDistance = ACOS_DEG(gamma);
    }
    if (withDuration && isCentral(pt.type)) centralDuration(prog, tTT, pt);
  } else {
    lunarMagnitudeInputs(c, g, pt.type);
  }
}

// The observer's geocentric position (km, equatorial, unstretched).
Vec3 observerPosition(const Engine& prog) {
  const EclipseCircumstances& c = prog.circ;
  const double phi = c.observerLatitude;
  const double lambda = c.observerLongitude;
  const double tanPhi = TAN_DEG(phi);
  const double ro =
      EARTH_RADIUS_KM *
      std::sqrt(EARTH_ONE_MINUS_E2 + EARTH_E2 / (1 + EARTH_ONE_MINUS_E2 * (tanPhi * tanPhi)));
  const double phiGeocentric = ATAN_DEG(EARTH_ONE_MINUS_E2 * tanPhi);
  const double theta = 15 * SIDEREAL_TIME(prog.shadow.instantMjd, 0) - lambda;
  return POLAR_TO_RECT(ro, phiGeocentric, theta);
}

// Local solar: the topocentric Moon and Sun, their apparent radii and
// separation, and the type of eclipse seen by the observer.
void localSolarType(Engine& prog, const Vec3& O) {
  EclipseCircumstances& c = prog.circ;
  ShadowGeometry& g = prog.shadow;
  const Vec3 m = vec::sub(g.moon, O);
  const Vec3 s = vec::sub(g.sun, O);
  g.towardAxis = m;
  g.acrossAxis = s;
  const double mLen = vec::length(m);
  const double sLen = vec::length(s);
  const double a = ASIN_DEG(MOON_RADIUS_KM / mLen);
  const double b = ASIN_DEG(SUN_RADIUS_KM / sLen);
  const double d = ACOS_DEG(vec::clampCosine(vec::dot(m, s) / (mLen * sLen)));
  c.coverRadius = a;
  c.coveredRadius = b;
  g.axisDistance = d;
  c.centreDistance = d;
  if (a + b < d) {
    c.typeCode = EclipseType::None;
  } else if (std::fabs(a - b) < d) {
    c.typeCode = EclipseType::Partial;
  } else if (a < b) {
    c.typeCode = EclipseType::Annular;
  } else {
    c.typeCode = EclipseType::Total;
  }
}

void localBranch(Engine& prog) {
  EclipseCircumstances& c = prog.circ;
  ShadowGeometry& g = prog.shadow;
  const double phi = c.observerLatitude;
  const double lambda = c.observerLongitude;
  const Vec3 O = observerPosition(prog);

  Polar body;
  if (prog.search.syzygyKind == EclipseKind::Solar) {
    localSolarType(prog, O);
    body = RECT_TO_POLAR(g.sun.x, g.sun.y, g.sun.z);
    c.bodySemiDiameter = ASIN_DEG(SUN_RADIUS_KM / body.r);
  } else {
    lunarMagnitudeInputs(c, g, c.typeCode);
    body = RECT_TO_POLAR(g.moon.x, g.moon.y, g.moon.z);
    c.bodySemiDiameter = ASIN_DEG(MOON_RADIUS_KM / body.r);
  }

  const double H = 15 * SIDEREAL_TIME(g.instantMjd, lambda) - body.phi;
  const double dec = body.theta;
  c.pointLongitude = ATAN2_DEG(COS_DEG(dec) * SIN_DEG(H), SIN_DEG(phi) * COS_DEG(dec) * COS_DEG(H) -
                                                              COS_DEG(phi) * SIN_DEG(dec));
  const double h = ASIN_DEG(COS_DEG(phi) * COS_DEG(dec) * COS_DEG(H) + SIN_DEG(phi) * SIN_DEG(dec));
  c.pointLatitude = ATAN_DEG(TAN_DEG(h) - EARTH_RADIUS_KM / (body.r * COS_DEG(h)));
}

}  // namespace

void ECLIPSE_TYPE_AT(Engine& prog, bool global, double T) {
  prog.shadow.instantMjd = centuriesToMjd(T);
  const double tTT = T + prog.circ.deltaT / SECONDS_PER_CENTURY;
  const ShadowPoint pt = SHADOW_GEOMETRY(prog, EVAL_POSITIONS(prog.series, tTT));
  prog.circ.typeCode = pt.type;
  prog.circ.pathWidth = std::fabs(2 * pt.w);
  if (!global && prog.search.syzygyKind == EclipseKind::Solar)
    localSolarType(prog, observerPosition(prog));
}

void ECLIPSE_AT(Engine& prog, bool global, bool withDuration, double T) {
  prog.shadow.instantMjd = centuriesToMjd(T);
  const double tTT = T + prog.circ.deltaT / SECONDS_PER_CENTURY;
  const ShadowPoint pt = SHADOW_GEOMETRY(prog, EVAL_POSITIONS(prog.series, tTT));
  prog.circ.typeCode = pt.type;
  prog.circ.pathWidth = std::fabs(2 * pt.w);
  if (global) {
    globalBranch(prog, withDuration, tTT, pt);
  } else {
    localBranch(prog);
  }
}

}  // namespace umbrax
