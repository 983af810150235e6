#include "tool/path_data.h"

#include <cmath>

#include "astro/astro.h"
#include "eclipse/contacts.h"
#include "eclipse/paths.h"
#include "eclipse/shadow.h"
#include "platform/numtext.h"
#include "tool/tool_text.h"

namespace umbrax::tool {

// where a step crosses the date line (a step of more than 180° in longitude),
// the crossing placed on both ±180° by linear interpolation.
std::vector<Piece> splitAtDateLine(const std::vector<GeoPoint>& points) {
  std::vector<Piece> pieces;
  Piece current;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double lon = -points[i].longitude;
    const double lat = points[i].latitude;
    if (!current.empty()) {
      const double lon0 = current.back().first, lat0 = current.back().second;
      if (std::fabs(lon - lon0) > 180) {
        // Cross at +180 when going east from near +180, else at -180.
        const double edge = lon0 > 0 ? 180 : -180;
        const double unwrapped = lon + (lon0 > 0 ? 360 : -360);
        const double f = (edge - lon0) / (unwrapped - lon0);
        const double latCross = lat0 + f * (lat - lat0);
        current.emplace_back(edge, latCross);
        pieces.push_back(std::move(current));
        current.clear();
        current.emplace_back(-edge, latCross);
      }
    }
    current.emplace_back(lon, lat);
  }
  if (current.size() >= 2) pieces.push_back(std::move(current));
  // A piece of one point (a line starting or ending right at the seam) is dropped.
  std::vector<Piece> kept;
  for (Piece& p : pieces)
    if (p.size() >= 2) kept.push_back(std::move(p));
  return kept;
}

// The sub-lunar point on the grid through the minute nearest greatest
// eclipse (as the central line's), while the Moon is in the shadow.
std::vector<TrackPoint> subLunarTrack(Engine& prog, int interval) {
  std::vector<TrackPoint> track;
  const double step = interval / SECONDS_PER_CENTURY;
  const long limit = 2L * 86400 / interval + 2;
  double t = static_cast<double>(roundHalfEven(prog.circ.maxTime * MINUTES_PER_CENTURY)) /
             MINUTES_PER_CENTURY;
  for (long i = 0; i < limit; ++i) {
    t -= step;
    ECLIPSE_AT(prog, true, false, t);
    if (prog.circ.typeCode == EclipseType::None) break;
  }
  for (long i = 0; i < limit; ++i) {
    t += step;
    ECLIPSE_AT(prog, true, false, t);
    if (prog.circ.typeCode == EclipseType::None) break;
    TrackPoint p;
    p.time = t;
    p.point = {prog.circ.pointLongitude, prog.circ.pointLatitude};
    p.hasPoint = true;
    p.type = prog.circ.typeCode;
    track.push_back(p);
  }
  return track;
}

PathData collectPath(Engine& prog, int interval, int outlineMinutes) {
  PathData d;
  EclipseCircumstances& c = prog.circ;
  d.solar = prog.search.syzygyKind == EclipseKind::Solar;
  d.maxType = c.maxType;
  d.maxTime = c.maxTime;
  d.deltaT = c.deltaT;
  d.contacts = c.contacts;
  for (const ContactRecord& r : c.contacts)
    if (r.phase == ContactPhase::Greatest) d.greatest = r;
  d.interval = interval;
  d.outlineMinutes = d.solar ? outlineMinutes : 0;

  if (d.solar) {
    if (isCentral(c.maxType)) {
      for (const CentralLineRow& r : CENTRAL_LINE(prog, interval)) {
        TrackPoint p;
        p.time = r.time;
        p.type = r.type;
        p.hasPoint = isCentral(r.type);
        p.point = {r.pointLongitude, r.pointLatitude};
        p.areaPercent = r.areaPercent;
        p.pathWidth = r.pathWidth;
        p.duration = r.centralDuration;
        d.track.push_back(p);
      }
    }
    // Outlines on the grid of whole steps from midnight UT, from the first
    // to the last contact.
    if (outlineMinutes > 0 && !d.contacts.empty()) {
      const double step = outlineMinutes / MINUTES_PER_CENTURY;
      const double first = d.contacts.front().time, last = d.contacts.back().time;
      const CalendarInstant day = MJD_TO_DATE(centuriesToMjd(first));
      const double midnight = dateToCenturies(day.day, day.month, day.year, 0);
      long k = static_cast<long>(std::ceil((first - midnight) / step));
      const long lastK = static_cast<long>(std::floor((last - midnight) / step));
      for (; k <= lastK; ++k) {
        const double t = midnight + static_cast<double>(k) * step;
        ECLIPSE_AT(prog, true, false, t);
        if (c.typeCode == EclipseType::None) continue;
        d.outlines.push_back({t, PENUMBRA_OUTLINE_RING(prog.shadow, OUTLINE_STEP_MAP)});
      }
    }
  } else {
    d.track = subLunarTrack(prog, interval);
    // A curve at every contact, from the sub-lunar point at that instant.
    for (const ContactRecord& r : d.contacts) {
      if (r.phase == ContactPhase::Greatest) continue;
      LunarCurve curve;
      curve.subLunarLongitude = r.pointLongitude;
      curve.delta = c.maxLatitude;
      curve.maxLongitude = c.maxLongitude;
      curve.W = r.phase == ContactPhase::Begin ? -1 : 1;
      d.curves.push_back({r.time, r.phase, r.type, LUNAR_CONTACT_CURVE(curve, OUTLINE_STEP_MAP)});
    }
  }
  return d;
}

std::string phaseWord(ContactPhase p) {
  switch (p) {
    case ContactPhase::Begin:
      return "begin";
    case ContactPhase::Greatest:
      return "greatest";
    case ContactPhase::End:
      return "end";
  }
  return {};
}

// The eclipse's summary, shared by the features that carry it.
Json summary(const PathData& d) {
  Json j;
  j["kind"] = d.solar ? "solar" : "lunar";
  j["type"] = outputTypeCode(d.maxType);
  j["type_word"] = typeWord(d.maxType);
  j["greatest_ut"] = isoInstant(d.maxTime);
  j["jd_ut"] = rounded(julianDay(d.maxTime), 8);
  j["delta_t_s"] = rounded(d.deltaT, 3);
  j["magnitude_pct"] = rounded(d.greatest.magnitude, 2);
  if (d.greatest.central) {
    j["path_width_km"] = rounded(d.greatest.pathWidth, 3);
    j["duration_s"] = rounded(d.greatest.centralDuration, 3);
    j["sun_altitude_deg"] = rounded(d.greatest.centralSunAltitude, 2);
  }
  return j;
}

// The points of the track that have one (central rows), and their rows.
std::vector<GeoPoint> trackPoints(const PathData& d, std::vector<const TrackPoint*>* rows) {
  std::vector<GeoPoint> points;
  for (const TrackPoint& p : d.track) {
    if (!p.hasPoint) continue;
    points.push_back(p.point);
    if (rows) rows->push_back(&p);
  }
  return points;
}

// One feature of the collection, in both formats' terms.

std::string styleOfType(bool solar, EclipseType type) {
  if (solar) {
    if (isTotal(type)) return "total";
    if (isAnnular(type)) return "annular";
    return "partial";
  }
  return type == EclipseType::Total ? "lunarTotal" : "partial";
}

std::vector<Feature> features(const PathData& d) {
  std::vector<Feature> out;
  std::vector<const TrackPoint*> rows;
  const std::vector<GeoPoint> points = trackPoints(d, &rows);
  const std::vector<Piece> pieces = splitAtDateLine(points);
  if (!pieces.empty()) {
    Feature f;
    f.name = d.solar ? "central_line" : "sub_lunar_track";
    f.style = styleOfType(d.solar, d.maxType);
    f.lines = pieces;
    f.time = rows.front()->time;
    f.endTime = rows.back()->time;
    f.properties = summary(d);
    f.properties["interval_s"] = d.interval;
    Json times = Json::array(), types = Json::array();
    Json widths = Json::array(), durations = Json::array();
    for (const TrackPoint* p : rows) {
      times.push_back(isoInstant(p->time));
      types.push_back(p->type);
      if (d.solar) {
        widths.push_back(rounded(p->pathWidth, 3));
        durations.push_back(rounded(p->duration, 3));
      }
    }
    f.properties["times_ut"] = std::move(times);
    f.properties["types"] = std::move(types);
    if (d.solar) {
      f.properties["path_widths_km"] = std::move(widths);
      f.properties["durations_s"] = std::move(durations);
    }
    out.push_back(std::move(f));
  }

  {
    Feature f;
    f.name = "greatest_eclipse";
    f.style = "greatest";
    f.isPoint = true;
    f.pointLon = -d.greatest.pointLongitude;
    f.pointLat = d.greatest.pointLatitude;
    f.time = d.maxTime;
    f.properties = summary(d);
    out.push_back(std::move(f));
  }

  for (const Outline& o : d.outlines) {
    Feature f;
    f.name = "penumbra_outline";
    f.style = "outline";
    f.lines = splitAtDateLine(o.ring);
    f.time = o.time;
    f.properties["time_ut"] = isoInstant(o.time);
    if (!f.lines.empty()) out.push_back(std::move(f));
  }

  for (const ContactCurve& c : d.curves) {
    Feature f;
    f.name = "contact_curve";
    f.style = c.type == EclipseType::Total ? "lunarTotal" : "partial";
    f.lines = splitAtDateLine(c.points);
    f.time = c.time;
    f.properties["time_ut"] = isoInstant(c.time);
    f.properties["phase"] = phaseWord(c.phase);
    f.properties["type"] = outputTypeCode(c.type);
    f.properties["type_word"] = typeWord(c.type);
    if (!f.lines.empty()) out.push_back(std::move(f));
  }
  return out;
}

}  // namespace umbrax::tool
