// umbrax-path: the path of one eclipse for maps and scripts. It runs the
// program's own search from a date, takes the eclipse whose greatest
// eclipse falls on that date and writes its central line (solar) or the
// track of the sub-lunar point (lunar) as CSV, or the whole path with the
// point of greatest eclipse, the penumbra's outlines (solar) or the contact
// curves (lunar) as GeoJSON or KML. No window is opened.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/tool_text.h"
#include "astro/year_range.h"
#include "eclipse/contacts.h"
#include "eclipse/engine.h"
#include "eclipse/paths.h"
#include "eclipse/search.h"
#include "eclipse/shadow.h"
#include "platform/cp437.h"
#include "platform/numtext.h"
#include "platform/textfile.h"
#include "reports/list_text.h"

namespace umbrax {
namespace {

constexpr int EXIT_FAILED = 1;  // no eclipse on the date, or the output failed
constexpr int EXIT_USAGE = 2;
constexpr int MIN_INTERVAL = 1;
constexpr int MAX_INTERVAL = 3600;  // as the central line dialog takes it
constexpr int DEFAULT_INTERVAL = 60;
constexpr int MAX_OUTLINE_MINUTES = 600;
constexpr int DEFAULT_OUTLINE_MINUTES = 10;
constexpr std::size_t MAX_DELTA_T_INPUT = 255;
constexpr double DAY_CENTURIES = 1.0 / DAYS_PER_CENTURY;
// A candidate's greatest eclipse lies within its eclipse window, a quarter
// day from the syzygy; half a day of margin catches every one of the date.
constexpr double DATE_MARGIN_CENTURIES = 0.5 * DAY_CENTURIES;
// Searches for the nearest eclipse before and after: no gap between two
// eclipses comes near a year.
constexpr int MAX_CANDIDATES = 200;

constexpr const char* USAGE =
    "usage: umbrax-path DATE [options]\n"
    "  DATE                  YYYY-MM-DD UT, years -4713..10000 as umbrax-list's CSV\n"
    "                        dates (historical, no year 0; Julian calendar before\n"
    "                        1582-10-15); the eclipse whose greatest eclipse falls on it\n"
    "  --kind solar|lunar    only this kind (default: either)\n"
    "  --interval SECONDS    step of the central line or sub-lunar track, 1..3600\n"
    "                        (default 60)\n"
    "  --outline-every MINUTES  step of the penumbra outlines, 0..600 (0: none;\n"
    "                        default 10)\n"
    "  --format csv|geojson|kml  (default geojson)\n"
    "  --delta-t TEXT        as typed at the Delta-T prompt: \"\" automatic, \"65\",\n"
    "                        \"65#\" or \"#\" (corrections off)\n"
    "  --output FILE         write to FILE (replaced whole, or left untouched on\n"
    "                        failure) instead of standard output\n"
    "Exit status: 0 written, 1 no eclipse on the date or the output failed,\n"
    "2 usage error. DELTA-T.DAT in the current directory extends the Delta-T table.\n";

enum class PathFormat : uint8_t { Csv, GeoJson, Kml };

struct Date {
  int year = 0, month = 0, day = 0;
};

struct Options {
  Date date;
  std::string dateText;
  EclipseKind kind = EclipseKind::Both;
  int interval = DEFAULT_INTERVAL;
  int outlineMinutes = DEFAULT_OUTLINE_MINUTES;
  PathFormat format = PathFormat::GeoJson;
  std::string deltaT;
  std::optional<std::string> output;
};

// Takes "digits" (an optional leading "-" when allowSign); returns false
// unless the whole text is such a number of at most maxDigits digits.
bool parseInteger(std::string_view text, bool allowSign, std::size_t maxDigits, long& value) {
  bool negative = false;
  if (allowSign && !text.empty() && text[0] == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  if (text.empty() || text.size() > maxDigits) return false;
  long v = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    v = v * 10 + (ch - '0');
  }
  value = negative ? -v : v;
  return true;
}

// Takes the DATE argument; returns an empty text when it is a day of the
// program's calendar inside its range, else why not.
std::string parseDate(const std::string& text, Date& d) {
  const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  const std::size_t m = text.find('-', start);
  const std::size_t dd = m == std::string::npos ? m : text.find('-', m + 1);
  long year = 0, month = 0, day = 0;
  if (m == std::string::npos || dd == std::string::npos ||
      !parseInteger(std::string_view(text).substr(0, m), true, 6, year) ||
      !parseInteger(std::string_view(text).substr(m + 1, dd - m - 1), false, 2, month) ||
      !parseInteger(std::string_view(text).substr(dd + 1), false, 2, day)) {
    return "not a date: \"" + text + "\" (YYYY-MM-DD expected)";
  }
  if (year == 0) return "there is no year 0 (1 BC is -1): \"" + text + "\"";
  if (year < FIRST_YEAR || year > LAST_YEAR) {
    return "the year of \"" + text + "\" is outside -4713..10000";
  }
  if (month < 1 || month > 12 || day < 1 || day > 31) return "no such day: \"" + text + "\"";
  // A day of the calendar converts back to itself; 30 February or the days
  // dropped in October 1582 do not.
  const CalendarInstant back = MJD_TO_DATE(
      DATE_TO_MJD(static_cast<int>(day), static_cast<int>(month), static_cast<int>(year), 12.0));
  if (back.year != year || back.month != month || back.day != day) {
    return "no such day in the calendar: \"" + text + "\"";
  }
  d.year = static_cast<int>(year);
  d.month = static_cast<int>(month);
  d.day = static_cast<int>(day);
  return {};
}

// Takes the arguments; returns the options or leaves an error message.
class ArgumentParser {
 public:
  bool parse(int argc, char** argv, Options& o) {
    static const tool::OptionNames names = {
        {"--kind", "--interval", "--outline-every", "--format", "--delta-t", "--output"}, {}};
    std::vector<std::string> positional;
    if (!tool::readCommandLine(argc, argv, names, *this, o, positional)) return false;
    if (help) return true;
    if (positional.size() != 1) return fail("one DATE is needed");
    o.dateText = positional[0];
    const std::string why = parseDate(o.dateText, o.date);
    if (!why.empty()) return fail(why);
    return true;
  }

  std::string error;
  bool help = false;

 private:
  bool fail(const std::string& message) {
    error = message;
    return false;
  }

  bool wholeNumber(const std::string& name, const std::string& value, int lo, int hi, int& out) {
    long v = 0;
    if (!parseInteger(value, false, 9, v) || v < lo || v > hi) {
      return fail(name + " needs a whole number " + std::to_string(lo) + ".." + std::to_string(hi) +
                  ", not \"" + value + "\"");
    }
    out = static_cast<int>(v);
    return true;
  }

 public:
  // One option with its value (empty for a flag), as the command line gives it.
  bool applyOption(const std::string& name, const std::string& value, Options& o) {
    if (name == "--kind") {
      if (value == "solar") {
        o.kind = EclipseKind::Solar;
      } else if (value == "lunar") {
        o.kind = EclipseKind::Lunar;
      } else {
        return fail("unknown value \"" + value + "\" for --kind (solar or lunar)");
      }
    } else if (name == "--interval") {
      return wholeNumber(name, value, MIN_INTERVAL, MAX_INTERVAL, o.interval);
    } else if (name == "--outline-every") {
      return wholeNumber(name, value, 0, MAX_OUTLINE_MINUTES, o.outlineMinutes);
    } else if (name == "--format") {
      if (value == "csv") {
        o.format = PathFormat::Csv;
      } else if (value == "geojson") {
        o.format = PathFormat::GeoJson;
      } else if (value == "kml") {
        o.format = PathFormat::Kml;
      } else {
        return fail("unknown value \"" + value + "\" for --format (csv, geojson or kml)");
      }
    } else if (name == "--delta-t") {
      if (tool::deltaTBeyondLimit(value)) {
        return fail("Delta-T \"" + value + "\" is beyond +-1000000 s");
      }
      o.deltaT = value;
    } else if (name == "--output") {
      if (value.empty()) return fail("--output needs a file name");
      o.output = value;
    }
    return true;
  }
};

// --- Finding the eclipse --------------------------------------------------------

// Whether greatest eclipse at t has the date d as umbrax-list's CSV shows it
// (its milliseconds rounded, which can carry into the next day).
bool sameDate(double t, const Date& d) {
  std::string date, time;
  tool::dateAndTime(t, date, time);
  const std::string wanted = intToText(d.year) + (d.month < 10 ? "-0" : "-") + intToText(d.month) +
                             (d.day < 10 ? "-0" : "-") + intToText(d.day);
  return date == wanted;
}

// A short description of the eclipse the search stands on: "1999-08-11
// 11:03 UT, solar, total-central".
std::string eclipseName(const Engine& prog) {
  std::string date, time;
  tool::dateAndTime(prog.circ.maxTime, date, time);
  return date + " " + time.substr(0, 5) + " UT, " +
         (prog.search.syzygyKind == EclipseKind::Solar ? "solar" : "lunar") + ", " +
         std::string(tool::typeWord(prog.circ.maxType));
}

// Runs the search from `from` in the direction given over the whole range
// and stops at the first accepted eclipse whose greatest eclipse passes
// `wanted`; false when the range ends first.
template <class Wanted>
bool searchFrom(Engine& prog, double from, int direction, Wanted&& wanted) {
  SearchState& s = prog.search;
  s.windowStart = s.rangeStart;
  s.windowEnd = s.rangeEnd;
  s.skipBefore = direction > 0 ? std::max(from, s.rangeStart) : s.rangeStart;
  s.skipAfter = direction > 0 ? s.rangeEnd : std::min(from, s.rangeEnd);
  s.syzygyTime = from - direction * SYNODIC_MONTH;
  s.direction = static_cast<int16_t>(direction);
  s.syzygyKind = EclipseKind::Lunar;
  s.stopCode = StopCode::None;
  for (int i = 0; i < MAX_CANDIDATES; ++i) {
    if (RUN_SEARCH(prog, {}) == SearchOutcome::Stop) return false;
    if (prog.search.accepted && wanted(prog)) return true;
  }
  return false;
}

// --- Geometry for the output --------------------------------------------------------

struct TrackPoint {
  double time = 0;
  GeoPoint point;  // west-positive
  bool hasPoint = false;
  EclipseType type = EclipseType::None;
  double areaPercent = 0, pathWidth = 0, duration = 0;
};

// A line cut where it crosses ±180°: pieces of [east longitude, latitude].
using Piece = std::vector<std::pair<double, double>>;

// Takes points (west-positive); returns pieces in east longitudes, split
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

struct Outline {
  double time = 0;
  std::vector<GeoPoint> ring;
};

struct ContactCurve {
  double time = 0;
  ContactPhase phase = ContactPhase::Begin;
  EclipseType type = EclipseType::None;
  std::vector<GeoPoint> points;
};

// Everything written about the eclipse.
struct PathData {
  bool solar = true;
  EclipseType maxType = EclipseType::None;
  double maxTime = 0;
  double deltaT = 0;
  ContactRecord greatest;
  std::vector<ContactRecord> contacts;
  std::vector<TrackPoint> track;  // central line rows, or the sub-lunar track
  std::vector<Outline> outlines;
  std::vector<ContactCurve> curves;
  int interval = 0;
  int outlineMinutes = 0;
};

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

PathData collectPath(Engine& prog, const Options& o) {
  PathData d;
  EclipseCircumstances& c = prog.circ;
  d.solar = prog.search.syzygyKind == EclipseKind::Solar;
  d.maxType = c.maxType;
  d.maxTime = c.maxTime;
  d.deltaT = c.deltaT;
  d.contacts = c.contacts;
  for (const ContactRecord& r : c.contacts)
    if (r.phase == ContactPhase::Greatest) d.greatest = r;
  d.interval = o.interval;
  d.outlineMinutes = d.solar ? o.outlineMinutes : 0;

  if (d.solar) {
    if (isCentral(c.maxType)) {
      for (const CentralLineRow& r : CENTRAL_LINE(prog, o.interval)) {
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
    if (o.outlineMinutes > 0 && !d.contacts.empty()) {
      const double step = o.outlineMinutes / MINUTES_PER_CENTURY;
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
    d.track = subLunarTrack(prog, o.interval);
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

// --- Writers ------------------------------------------------------------------------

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

std::string writeCsv(const PathData& d) {
  std::string out =
      "time_ut,longitude_east_deg,latitude_deg,type,area_pct,path_width_km,duration_s\n";
  for (const TrackPoint& p : d.track) {
    out += tool::isoInstant(p.time) + ",";
    if (p.hasPoint) {
      out += tool::fixed(-p.point.longitude, 4) + "," + tool::fixed(p.point.latitude, 4);
    } else {
      out += ",";
    }
    out += "," + intToText(tool::outputTypeCode(p.type)) + ",";
    if (d.solar && isCentral(p.type)) {
      out += tool::fixed(p.areaPercent, 2) + "," + tool::fixed(p.pathWidth, 3) + "," +
             tool::fixed(p.duration, 3);
    } else {
      out += ",,";
    }
    out += "\n";
  }
  return out;
}

// The eclipse's summary, shared by the features that carry it.
tool::Json summary(const PathData& d) {
  tool::Json j;
  j["kind"] = d.solar ? "solar" : "lunar";
  j["type"] = tool::outputTypeCode(d.maxType);
  j["type_word"] = tool::typeWord(d.maxType);
  j["greatest_ut"] = tool::isoInstant(d.maxTime);
  j["jd_ut"] = tool::rounded(tool::julianDay(d.maxTime), 8);
  j["delta_t_s"] = tool::rounded(d.deltaT, 3);
  j["magnitude_pct"] = tool::rounded(d.greatest.magnitude, 2);
  if (d.greatest.central) {
    j["path_width_km"] = tool::rounded(d.greatest.pathWidth, 3);
    j["duration_s"] = tool::rounded(d.greatest.centralDuration, 3);
    j["sun_altitude_deg"] = tool::rounded(d.greatest.centralSunAltitude, 2);
  }
  return j;
}

tool::Json lineGeometry(const std::vector<Piece>& pieces) {
  auto coordinates = [](const Piece& p) {
    tool::Json a = tool::Json::array();
    for (const auto& [lon, lat] : p) a.push_back({tool::rounded(lon, 5), tool::rounded(lat, 5)});
    return a;
  };
  tool::Json g;
  if (pieces.size() == 1) {
    g["type"] = "LineString";
    g["coordinates"] = coordinates(pieces[0]);
  } else {
    g["type"] = "MultiLineString";
    tool::Json lines = tool::Json::array();
    for (const Piece& p : pieces) lines.push_back(coordinates(p));
    g["coordinates"] = std::move(lines);
  }
  return g;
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
struct Feature {
  std::string name;   // "central_line", "greatest_eclipse", ...
  std::string style;  // KML style
  std::vector<Piece> lines;
  bool isPoint = false;
  double pointLon = 0, pointLat = 0;  // east
  double time = 0;                    // TimeStamp (or the start of TimeSpan)
  double endTime = 0;                 // > time: a TimeSpan
  tool::Json properties;
};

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
    tool::Json times = tool::Json::array(), types = tool::Json::array();
    tool::Json widths = tool::Json::array(), durations = tool::Json::array();
    for (const TrackPoint* p : rows) {
      times.push_back(tool::isoInstant(p->time));
      types.push_back(p->type);
      if (d.solar) {
        widths.push_back(tool::rounded(p->pathWidth, 3));
        durations.push_back(tool::rounded(p->duration, 3));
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
    f.properties["time_ut"] = tool::isoInstant(o.time);
    if (!f.lines.empty()) out.push_back(std::move(f));
  }

  for (const ContactCurve& c : d.curves) {
    Feature f;
    f.name = "contact_curve";
    f.style = c.type == EclipseType::Total ? "lunarTotal" : "partial";
    f.lines = splitAtDateLine(c.points);
    f.time = c.time;
    f.properties["time_ut"] = tool::isoInstant(c.time);
    f.properties["phase"] = phaseWord(c.phase);
    f.properties["type"] = tool::outputTypeCode(c.type);
    f.properties["type_word"] = tool::typeWord(c.type);
    if (!f.lines.empty()) out.push_back(std::move(f));
  }
  return out;
}

std::string writeGeoJson(const PathData& d) {
  tool::Json collection;
  collection["type"] = "FeatureCollection";
  tool::Json list = tool::Json::array();
  for (const Feature& f : features(d)) {
    tool::Json feature;
    feature["type"] = "Feature";
    tool::Json properties;
    properties["feature"] = f.name;
    for (auto it = f.properties.begin(); it != f.properties.end(); ++it)
      properties[it.key()] = it.value();
    feature["properties"] = std::move(properties);
    if (f.isPoint) {
      feature["geometry"] = {
          {"type", "Point"},
          {"coordinates", {tool::rounded(f.pointLon, 5), tool::rounded(f.pointLat, 5)}}};
    } else {
      feature["geometry"] = lineGeometry(f.lines);
    }
    list.push_back(std::move(feature));
  }
  collection["features"] = std::move(list);
  return collection.dump(-1, ' ', false, tool::Json::error_handler_t::replace) + "\n";
}

std::string xmlEscaped(std::string_view text) {
  std::string out;
  for (char ch : text) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

std::string kmlCoordinates(const Piece& p) {
  std::string out;
  for (const auto& [lon, lat] : p) {
    if (!out.empty()) out += ' ';
    out += tool::fixed(lon, 5) + "," + tool::fixed(lat, 5);
  }
  return out;
}

// The map's colours as KML's aabbggrr: black total line, red annular line
// and lunar totality, yellow partial outlines and curves, light magenta
// greatest eclipse.
std::string writeKml(const PathData& d) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n";
  std::string date, time;
  tool::dateAndTime(d.maxTime, date, time);
  const std::string title = std::string(d.solar ? "Solar" : "Lunar") + " eclipse " + date + " (" +
                            std::string(tool::typeWord(d.maxType)) + ")";
  out += "<name>" + xmlEscaped(title) + "</name>\n";
  struct Style {
    const char* id;
    const char* colour;
    int width;
  };
  for (const Style& s : {Style{"total", "ff000000", 3}, Style{"annular", "ff0000aa", 3},
                         Style{"partial", "ff55ffff", 1}, Style{"lunarTotal", "ff0000aa", 1},
                         Style{"outline", "ff55ffff", 1}}) {
    out += std::string("<Style id=\"") + s.id + "\"><LineStyle><color>" + s.colour +
           "</color><width>" + std::to_string(s.width) + "</width></LineStyle></Style>\n";
  }
  out += "<Style id=\"greatest\"><IconStyle><color>ffff55ff</color></IconStyle></Style>\n";

  for (const Feature& f : features(d)) {
    out += "<Placemark>\n<name>" + xmlEscaped(f.name) + "</name>\n";
    if (f.endTime > f.time) {
      out += "<TimeSpan><begin>" + tool::isoInstant(f.time) + "</begin><end>" +
             tool::isoInstant(f.endTime) + "</end></TimeSpan>\n";
    } else {
      out += "<TimeStamp><when>" + tool::isoInstant(f.time) + "</when></TimeStamp>\n";
    }
    out += "<styleUrl>#" + f.style + "</styleUrl>\n<ExtendedData>\n";
    for (auto it = f.properties.begin(); it != f.properties.end(); ++it) {
      const std::string value =
          it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
      out += "<Data name=\"" + xmlEscaped(it.key()) + "\"><value>" + xmlEscaped(value) +
             "</value></Data>\n";
    }
    out += "</ExtendedData>\n";
    if (f.isPoint) {
      out += "<Point><coordinates>" + tool::fixed(f.pointLon, 5) + "," +
             tool::fixed(f.pointLat, 5) + "</coordinates></Point>\n";
    } else if (f.lines.size() == 1) {
      out += "<LineString><tessellate>1</tessellate><coordinates>" + kmlCoordinates(f.lines[0]) +
             "</coordinates></LineString>\n";
    } else {
      out += "<MultiGeometry>\n";
      for (const Piece& p : f.lines) {
        out += "<LineString><tessellate>1</tessellate><coordinates>" + kmlCoordinates(p) +
               "</coordinates></LineString>\n";
      }
      out += "</MultiGeometry>\n";
    }
    out += "</Placemark>\n";
  }
  out += "</Document>\n</kml>\n";
  return out;
}

// --- Output -------------------------------------------------------------------------

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes the text to the file through a temporary file beside it that
// replaces it only when complete; on failure nothing is left behind.
bool writeFile(const std::string& path, const std::string& text, std::string& why) {
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  bool ok = writeAll(fd, text);
  int saved = errno;
  if (ok && fsync(fd) != 0) {
    ok = false;
    saved = errno;
  }
  if (close(fd) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  // mkstemp makes the file private; give it the usual permissions.
  const mode_t mask = umask(0);
  umask(mask);
  if (ok && chmod(temp.c_str(), 0666 & ~mask) != 0) {
    ok = false;
    saved = errno;
  }
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    saved = errno;
  }
  if (!ok) {
    unlink(temp.c_str());
    why = std::strerror(saved);
  }
  return ok;
}

int run(const Options& o) {
  Engine prog;
  initEngine(prog);
  TextFile file;
  LOAD_DELTA_T_FILE(prog.deltaT, file);
  std::string typed = utf8ToCp437(o.deltaT);
  if (typed.size() > MAX_DELTA_T_INPUT) typed.resize(MAX_DELTA_T_INPUT);
  APPLY_LIST_DELTA_T(prog, typed);
  prog.filter.kind = o.kind;
  NORMALISE_FILTER(prog.filter);

  const double dayStart = dateToCenturies(o.date.day, o.date.month, o.date.year, 0);
  bool found = false;
  bool after = false;
  std::string afterName;
  searchFrom(prog, dayStart - DATE_MARGIN_CENTURIES, 1, [&](const Engine& p) {
    if (sameDate(p.circ.maxTime, o.date)) {
      found = true;
      return true;
    }
    if (p.circ.maxTime >= dayStart) {
      after = true;
      afterName = eclipseName(p);
      return true;
    }
    return false;
  });
  const char* kindWord = o.kind == EclipseKind::Solar   ? "solar eclipse"
                         : o.kind == EclipseKind::Lunar ? "lunar eclipse"
                                                        : "eclipse";
  if (!found) {
    Engine back = prog;
    std::string beforeName;
    if (searchFrom(back, dayStart + DATE_MARGIN_CENTURIES, -1,
                   [&](const Engine& p) { return p.circ.maxTime < dayStart; })) {
      beforeName = eclipseName(back);
    }
    std::fprintf(stderr, "umbrax-path: no %s on %s; nearest before: %s; nearest after: %s\n",
                 kindWord, o.dateText.c_str(),
                 beforeName.empty() ? "none in the range" : beforeName.c_str(),
                 after ? afterName.c_str() : "none in the range");
    return EXIT_FAILED;
  }

  const PathData data = collectPath(prog, o);
  std::string text;
  switch (o.format) {
    case PathFormat::Csv:
      text = writeCsv(data);
      break;
    case PathFormat::GeoJson:
      text = writeGeoJson(data);
      break;
    case PathFormat::Kml:
      text = writeKml(data);
      break;
  }

  if (o.output) {
    std::string why;
    if (!writeFile(*o.output, text, why)) {
      std::fprintf(stderr, "umbrax-path: cannot write %s: %s\n", o.output->c_str(), why.c_str());
      return EXIT_FAILED;
    }
    return 0;
  }
  if (!writeAll(STDOUT_FILENO, text)) {
    std::fprintf(stderr, "umbrax-path: cannot write the output: %s\n", std::strerror(errno));
    return EXIT_FAILED;
  }
  return 0;
}

}  // namespace
}  // namespace umbrax

int main(int argc, char** argv) {
  using namespace umbrax;
  return tool::toolMain<Options, ArgumentParser>("umbrax-path", USAGE, EXIT_USAGE, EXIT_FAILED,
                                                 argc, argv,
                                                 [](const Options& o) { return run(o); });
}
