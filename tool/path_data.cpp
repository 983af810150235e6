/*
 * Collects what the path tools write for one eclipse, read from prog.circ, into a PathData, and
 * turns that into map features. collectPath copies the greatest eclipse and the contacts first,
 * then calls ECLIPSE_AT many times on the same engine, so prog must hold the eclipse on entry. For
 * a solar eclipse the track is the central line on the interval grid; addMapLines adds its exact
 * ends, extra points where it runs fast, the umbra's limits and ground widths, and penumbra
 * outlines follow on whole steps from midnight UT. For a lunar eclipse the track is the sub-lunar
 * point, with a curve for each begin and end contact. features cuts every line and ring at ±180°
 * and attaches the summary and per-point properties.
 */
#include "tool/path_data.h"

#include <algorithm>
#include <cmath>

#include "astro/astro.h"
#include "eclipse/contacts.h"
#include "eclipse/dateline.h"
#include "eclipse/path_limits.h"
#include "eclipse/paths.h"
#include "eclipse/shadow.h"
#include "platform/numtext.h"
#include "tool/tool_text.h"

namespace umbrax::tool {

// The sub-lunar point on the grid through the minute nearest greatest
// eclipse (as the central line's), while the Moon is in the shadow.
std::vector<TrackPoint> subLunarTrack(Engine& prog, int interval) {
  // Both walks are bounded by two days of steps plus two: an interval of 60 s allows 2882 steps
  // each way.
  std::vector<TrackPoint> track;
  const double step = interval / SECONDS_PER_CENTURY;
  const long limit = 2L * 86400 / interval + 2;
  // Greatest eclipse at 12:34:40 starts the walks at 12:35:00.
  double t = static_cast<double>(roundHalfEven(prog.circ.maxTime * MINUTES_PER_CENTURY)) /
             MINUTES_PER_CENTURY;
  for (long i = 0; i < limit; ++i) {
    // Steps back until the Moon leaves the shadow; t stays on that first grid point outside.
    t -= step;
    ECLIPSE_AT(prog, true, false, t);
    if (prog.circ.typeCode == EclipseType::None) break;
  }
  for (long i = 0; i < limit; ++i) {
    // From there forward, the first point pushed is one step inside, and the walk ends at the next
    // grid point outside the shadow.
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

namespace {

// A point of the track from a row of the central line table.
TrackPoint trackPointOf(const CentralLineRow& r) {
  TrackPoint p;
  p.time = r.time;
  p.type = r.type;
  // Only central rows carry a point; the others keep their type and time.
  p.hasPoint = isCentral(r.type);
  p.point = {r.pointLongitude, r.pointLatitude};
  p.areaPercent = r.areaPercent;
  p.pathWidth = r.pathWidth;
  p.duration = r.centralDuration;
  return p;
}

// The central line's row at an exact end, its duration probed toward the
// line's inside.
TrackPoint exactEndPoint(Engine& prog, double t, WalkStage probe) {
  EclipseCircumstances& c = prog.circ;
  // The stage is set for this one call and then restored, so later ECLIPSE_AT calls see the
  // caller's stage.
  const WalkStage saved = c.contactPhase;
  c.contactPhase = probe;
  ECLIPSE_AT(prog, true, true, t);
  c.contactPhase = saved;
  TrackPoint p = trackPointOf(CENTRAL_LINE_ROW_OF(prog, t));
  // The row's time is replaced by t, and exactEnd marks the point so that the CSV skips it and
  // addMapLines computes no limits for it.
  p.time = t;
  p.exactEnd = true;
  return p;
}

// The band's width on the ground across the central line: between the
// limits, or where one of them is off the Earth between the band's edges.
double bandWidth(Engine& prog, const EclipseMapLines& map, double t) {
  const double w = GROUND_WIDTH_AT(prog, map.umbra, t);
  // A negative width from the limits falls back to the width across the path ring and its lobes.
  if (w >= 0) return w;
  std::vector<std::vector<GeoPoint>> rings{map.pathRing};
  rings.insert(rings.end(), map.pathLobes.begin(), map.pathLobes.end());
  return RING_WIDTH_AT(prog, rings, t);
}

// Solar: the lines of the eclipse's map; the central line's exact ends put
// before its first and after its last central row; the umbra's limits and
// the ground width at every row.
void addMapLines(Engine& prog, PathData& d) {
  d.map = ECLIPSE_MAP_LINES(prog, d.interval);
  std::vector<TrackPoint>& track = d.track;
  if (d.map.central.valid && !track.empty()) {
    // first starts at track.size() as a none-found mark; if no row is central, no ends are added.
    std::size_t first = track.size(), last = 0;
    for (std::size_t i = 0; i < track.size(); ++i) {
      if (!track[i].hasPoint) continue;
      first = std::min(first, i);
      last = i;
    }
    if (first < track.size()) {
      // Each end with the points that close in on it from the grid.
      const double begin = d.map.central.begin.time, end = d.map.central.end.time;
      // The tail goes in before the head: inserting after last leaves index first valid, while
      // inserting at first would shift last.
      if (end > track[last].time) {
        std::vector<TrackPoint> tail;
        std::vector<double> times = END_APPROACH_TIMES(end, track[last].time);
        // The same call serves both ends: its times follow begin as given, and are reversed before
        // end.
        std::reverse(times.begin(), times.end());
        for (double t : times) tail.push_back(exactEndPoint(prog, t, WalkStage::AfterGreatest));
        tail.push_back(exactEndPoint(prog, end, WalkStage::AfterGreatest));
        track.insert(track.begin() + static_cast<long>(last) + 1, tail.begin(), tail.end());
      }
      if (begin < track[first].time) {
        std::vector<TrackPoint> head{exactEndPoint(prog, begin, WalkStage::BeforeGreatest)};
        for (double t : END_APPROACH_TIMES(begin, track[first].time))
          head.push_back(exactEndPoint(prog, t, WalkStage::BeforeGreatest));
        track.insert(track.begin() + static_cast<long>(first), head.begin(), head.end());
      }
    }
  }
  if (d.map.central.valid) {
    // Between two points of the line where it runs fast (near the Earth's
    // rim) more points, so that its steps stay with the band.
    const LinePointAt pointAt = [&](double t, TimedPoint& p) {
      // Each extra point is probed toward the line's inside: from the begin side before greatest
      // eclipse, from the end side after it.
      const TrackPoint q = exactEndPoint(
          prog, t, t < d.maxTime ? WalkStage::BeforeGreatest : WalkStage::AfterGreatest);
      p.time = t;
      p.point = q.point;
      return q.hasPoint;
    };
    std::vector<TrackPoint> dense;
    for (std::size_t i = 0; i < track.size(); ++i) {
      // Extra points go only between two neighbours that both have a point, and they are placed
      // before the later neighbour.
      if (i > 0 && track[i - 1].hasPoint && track[i].hasPoint) {
        TimedPoint a, b;
        a.time = track[i - 1].time;
        a.point = track[i - 1].point;
        b.time = track[i].time;
        b.point = track[i].point;
        for (double t : LINE_STEP_TIMES(a, b, pointAt))
          dense.push_back(exactEndPoint(
              prog, t, t < d.maxTime ? WalkStage::BeforeGreatest : WalkStage::AfterGreatest));
      }
      dense.push_back(track[i]);
    }
    // The densified track replaces the old one, exact ends included.
    track = std::move(dense);
  }
  for (TrackPoint& p : track) {
    TimedPoint limit;
    // Limits are found only for the grid rows, because the ends and the extra points from
    // exactEndPoint are all marked exactEnd. Every point that has a point gets a ground width.
    if (!p.exactEnd) {
      p.hasNorth = LIMIT_POINT_AT(prog, ShadowCone::Umbra, LimitSide::North, p.time, limit);
      if (p.hasNorth) p.north = limit.point;
      p.hasSouth = LIMIT_POINT_AT(prog, ShadowCone::Umbra, LimitSide::South, p.time, limit);
      if (p.hasSouth) p.south = limit.point;
    }
    if (p.hasPoint) p.groundWidth = bandWidth(prog, d.map, p.time);
  }
  // Only a central greatest eclipse gets a ground width here; otherwise the field is left as it
  // was.
  if (d.greatest.central) d.groundWidthAtGreatest = bandWidth(prog, d.map, d.maxTime);
}

}  // namespace

PathData collectPath(Engine& prog, int interval, int outlineMinutes) {
  PathData d;
  EclipseCircumstances& c = prog.circ;
  // The kind, type, time, Delta-T and contacts are copied before the ECLIPSE_AT calls below
  // rewrite prog.circ.
  d.solar = prog.search.syzygyKind == EclipseKind::Solar;
  d.maxType = c.maxType;
  d.maxTime = c.maxTime;
  d.deltaT = c.deltaT;
  d.contacts = c.contacts;
  // If several records are of the greatest phase, the last one is kept.
  for (const ContactRecord& r : c.contacts)
    if (r.phase == ContactPhase::Greatest) d.greatest = r;
  d.interval = interval;
  // Outlines are for solar eclipses only.
  d.outlineMinutes = d.solar ? outlineMinutes : 0;

  if (d.solar) {
    // A non-central solar eclipse has an empty track here; addMapLines still adds its map lines.
    if (isCentral(c.maxType)) {
      for (const CentralLineRow& r : CENTRAL_LINE(prog, interval))
        d.track.push_back(trackPointOf(r));
    }
    addMapLines(prog, d);
    // Outlines on the grid of whole steps from midnight UT, from the first
    // to the last contact.
    if (outlineMinutes > 0 && !d.contacts.empty()) {
      const double step = outlineMinutes / MINUTES_PER_CENTURY;
      const double first = d.contacts.front().time, last = d.contacts.back().time;
      const CalendarInstant day = MJD_TO_DATE(centuriesToMjd(first));
      const double midnight = dateToCenturies(day.day, day.month, day.year, 0);
      // With steps of 10 minutes, a first contact at 03:17 and a last at 06:02, k = ceil(19.7) =
      // 20 and lastK = floor(36.2) = 36, giving outlines from 03:20 to 06:00.
      long k = static_cast<long>(std::ceil((first - midnight) / step));
      const long lastK = static_cast<long>(std::floor((last - midnight) / step));
      for (; k <= lastK; ++k) {
        const double t = midnight + static_cast<double>(k) * step;
        ECLIPSE_AT(prog, true, false, t);
        // A grid instant with no eclipse gives no outline.
        if (c.typeCode == EclipseType::None) continue;
        d.outlines.push_back({t, PENUMBRA_OUTLINE_RING(prog.shadow, OUTLINE_STEP_MAP)});
      }
    }
  } else {
    d.track = subLunarTrack(prog, interval);
    // A curve at every contact, from the sub-lunar point at that instant.
    for (const ContactRecord& r : d.contacts) {
      // Greatest has no curve; W is -1 for a begin contact and +1 for an end contact.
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
  // Returns empty text for a value outside the three phases.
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
  // Path width, duration and Sun altitude are given only for a central greatest eclipse.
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
  // For a lunar eclipse only a total one has its own style; every other type is "partial".
  return type == EclipseType::Total ? "lunarTotal" : "partial";
}

namespace {

// Pieces of [east longitude, latitude] from the cut line.
std::vector<Piece> piecesOf(const std::vector<LinePiece>& cut) {
  std::vector<Piece> out;
  for (const LinePiece& lp : cut) {
    Piece p;
    for (const LonLat& q : lp.points) p.emplace_back(q.lon, q.lat);
    out.push_back(std::move(p));
  }
  return out;
}

// A line in pieces, each piece cut at ±180°.
std::vector<Piece> linePieces(const std::vector<TimedLine>& lines) {
  std::vector<Piece> out;
  for (const TimedLine& line : lines) {
    std::vector<GeoPoint> points;
    for (const TimedPoint& p : line) points.push_back(p.point);
    for (Piece& p : piecesOf(SPLIT_LINE_AT_DATE_LINE(points))) out.push_back(std::move(p));
  }
  return out;
}

std::vector<Ring> polygonsOf(const std::vector<GeoPoint>& ring) {
  std::vector<Ring> out;
  for (const LonLatRing& r : SPLIT_RING_AT_DATE_LINE(ring)) {
    Ring q;
    for (const LonLat& p : r) q.emplace_back(p.lon, p.lat);
    out.push_back(std::move(q));
  }
  return out;
}

// The first and last instant of a line's pieces.
void timeSpan(const std::vector<TimedLine>& lines, double& first, double& last) {
  // Sentinels that any point replaces; limitFeature reads them only when pieces came out.
  first = 1e300;
  last = -1e300;
  for (const TimedLine& l : lines) {
    if (l.empty()) continue;
    first = std::min(first, l.front().time);
    last = std::max(last, l.back().time);
  }
}

Feature limitFeature(const char* name, const char* style, const std::vector<TimedLine>& lines) {
  Feature f;
  f.name = name;
  f.style = style;
  f.lines = linePieces(lines);
  double first = 0, last = 0;
  timeSpan(lines, first, last);
  if (!f.lines.empty()) {
    f.time = first;
    f.endTime = last;
    f.properties["begin_ut"] = isoInstant(first);
    f.properties["end_ut"] = isoInstant(last);
  }
  return f;
}

}  // namespace

std::vector<Feature> features(const PathData& d) {
  std::vector<Feature> out;
  std::vector<const TrackPoint*> rows;
  const std::vector<GeoPoint> points = trackPoints(d, &rows);
  // Each piece's sources say which rows its points came from, so the per-point properties can
  // follow the cut.
  const std::vector<LinePiece> cut = SPLIT_LINE_AT_DATE_LINE(points);
  if (!cut.empty()) {
    Feature f;
    f.name = d.solar ? "central_line" : "sub_lunar_track";
    f.style = styleOfType(d.solar, d.maxType);
    f.lines = piecesOf(cut);
    // rows runs in track order, so its ends give the line's first and last time.
    f.time = rows.front()->time;
    f.endTime = rows.back()->time;
    f.properties = summary(d);
    f.properties["interval_s"] = d.interval;
    Json times = Json::array(), types = Json::array();
    Json widths = Json::array(), durations = Json::array(), ground = Json::array();
    auto mix = [](double a, double b, double w) { return a + w * (b - a); };
    for (const LinePiece& piece : cut) {
      for (const LineSource& s : piece.sources) {
        // A seam point lies between rows index and index + 1.
        const TrackPoint& a = *rows[s.index];
        // A fraction of 0 is a row itself and reads no next row. Otherwise a seam point is mixed
        // between two rows: a fraction of 0.25 between 10:00:00 and 10:01:00 gives 10:00:15, with
        // the type of the nearer row.
        const TrackPoint& b = s.fraction > 0 ? *rows[s.index + 1] : a;
        const double w = s.fraction;
        times.push_back(isoInstant(mix(a.time, b.time, w)));
        types.push_back(w < 0.5 ? a.type : b.type);
        if (d.solar) {
          widths.push_back(rounded(mix(a.pathWidth, b.pathWidth, w), 3));
          durations.push_back(rounded(mix(a.duration, b.duration, w), 3));
          // A ground width is mixed only when both rows have one; otherwise the entry is null,
          // which keeps the arrays as long as the points.
          if (a.groundWidth >= 0 && b.groundWidth >= 0) {
            ground.push_back(rounded(mix(a.groundWidth, b.groundWidth, w), 3));
          } else {
            ground.push_back(nullptr);
          }
        }
      }
    }
    f.properties["times_ut"] = std::move(times);
    f.properties["types"] = std::move(types);
    if (d.solar) {
      f.properties["path_widths_km"] = std::move(widths);
      f.properties["ground_widths_km"] = std::move(ground);
      f.properties["durations_s"] = std::move(durations);
    }
    out.push_back(std::move(f));
  }

  {
    Feature f;
    f.name = "greatest_eclipse";
    f.style = "greatest";
    f.isPoint = true;
    // Stored west-positive, negated here for east-positive output.
    f.pointLon = -d.greatest.pointLongitude;
    f.pointLat = d.greatest.pointLatitude;
    f.time = d.maxTime;
    f.properties = summary(d);
    if (d.groundWidthAtGreatest >= 0)
      f.properties["ground_width_km"] = rounded(d.groundWidthAtGreatest, 3);
    out.push_back(std::move(f));
  }

  if (d.solar) {
    const std::string band = styleOfType(true, d.maxType);
    // Features without pieces are dropped.
    auto addLine = [&out](Feature f) {
      if (!f.lines.empty()) out.push_back(std::move(f));
    };
    addLine(limitFeature("umbra_north_limit", band.c_str(), d.map.umbra.north));
    addLine(limitFeature("umbra_south_limit", band.c_str(), d.map.umbra.south));
    if (!d.map.pathRing.empty()) {
      Feature f;
      f.name = "umbra_path";
      f.style = band + "Band";
      f.polygons = polygonsOf(d.map.pathRing);
      for (const std::vector<GeoPoint>& lobe : d.map.pathLobes)
        for (Ring& r : polygonsOf(lobe)) f.polygons.push_back(std::move(r));
      // The band spans the central line's begin and end.
      f.time = d.map.central.begin.time;
      f.endTime = d.map.central.end.time;
      f.properties = summary(d);
      // The type along the band: where it changes on the central line.
      Json along = Json::array();
      // Starting from None, the first central point opens an entry, and after that each change of
      // type adds one.
      EclipseType last = EclipseType::None;
      for (const TrackPoint& p : d.track) {
        if (!p.hasPoint || p.type == last) continue;
        last = p.type;
        along.push_back({{"from_ut", isoInstant(p.time)},
                         {"type", outputTypeCode(p.type)},
                         {"type_word", typeWord(p.type)}});
      }
      f.properties["types_along"] = std::move(along);
      // The band is kept only if its ring split into at least one polygon.
      if (!f.polygons.empty()) out.push_back(std::move(f));
    }
    addLine(limitFeature("penumbra_north_limit", "riseSet", d.map.penumbra.north));
    addLine(limitFeature("penumbra_south_limit", "riseSet", d.map.penumbra.south));
    for (const RiseSetCurve& c : d.map.riseSet) {
      // Each rise-set curve becomes its own feature, tagged with its phase.
      Feature f = limitFeature("rise_set_curve", "riseSet", c.pieces);
      f.properties["phase"] = phaseWord(c.phase);
      addLine(std::move(f));
    }
  }

  // Outlines and contact curves come last, one feature each, and are dropped when nothing is left
  // after the split.
  for (const Outline& o : d.outlines) {
    Feature f;
    f.name = "penumbra_outline";
    f.style = "outline";
    f.polygons = polygonsOf(o.ring);
    f.time = o.time;
    f.properties["time_ut"] = isoInstant(o.time);
    if (!f.polygons.empty()) out.push_back(std::move(f));
  }

  for (const ContactCurve& c : d.curves) {
    Feature f;
    f.name = "contact_curve";
    // The same lunar styles as styleOfType, chosen by the contact's type.
    f.style = c.type == EclipseType::Total ? "lunarTotal" : "partial";
    f.lines = piecesOf(SPLIT_LINE_AT_DATE_LINE(c.points));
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
