// umbrax-path --format kml (KML 2.2): the path's features as Placemarks in
// the map's colours, each with its time.
#include <vector>

#include "tool/formats.h"
#include "tool/path_data.h"
#include "tool/tool_text.h"

namespace umbrax::tool {

namespace {

// Works byte by byte, so UTF-8 sequences pass through unchanged. The apostrophe is left alone
// because every attribute written here is in double quotes.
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

// Gives KML tuples of "lon,lat" with no altitude, separated by single spaces, e.g. {(24.3396,
// 45.0724)} becomes "24.33960,45.07240".
std::string kmlCoordinates(const Piece& p) {
  std::string out;
  for (const auto& [lon, lat] : p) {
    if (!out.empty()) out += ' ';
    out += fixed(lon, 5) + "," + fixed(lat, 5);
  }
  return out;
}

// The map's colours as KML's aabbggrr: black total line, limits and band
// (the band half-transparent), red annular ones and lunar totality, yellow
// partial outlines, penumbra limits and curves, light magenta greatest
// eclipse.
class KmlWriter : public PathWriter {
 public:
  std::string document(const PathData& d) const override {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n";
    std::string date, time;
    dateAndTime(d.maxTime, date, time);
    // Only the date is placed in the title, with the type of greatest eclipse. The title is
    // escaped below because it comes from the message texts.
    const std::string title = MSG_UTF8(d.solar ? Msg::KmlTitleSolar : Msg::KmlTitleLunar,
                                       {date, MSG_UTF8(typeName(d.maxType))});
    out += "<name>" + xmlEscaped(title) + "</name>\n";
    struct Style {
      const char* id;
      const char* colour;
      int width;
    };
    // A lunar eclipse's outlines are its contact curves: lines.
    for (const Style& s : {Style{"total", "ff000000", 3}, Style{"annular", "ff0000aa", 3},
                           Style{"partial", "ff55ffff", 1}, Style{"lunarTotal", "ff0000aa", 1},
                           Style{d.solar ? "riseSet" : "outline", "ff55ffff", 1}}) {
      // Each Placemark points at one of these ids through styleUrl. The last id is "riseSet" for a
      // solar eclipse and "outline" for a lunar one, so a lunar eclipse's "outline" is a line
      // style.
      out += std::string("<Style id=\"") + s.id + "\"><LineStyle><color>" + s.colour +
             "</color><width>" + std::to_string(s.width) + "</width></LineStyle></Style>\n";
    }
    // Polygons: the band filled half-transparent in the line's colour, the
    // penumbra's outlines drawn only.
    struct Fill {
      const char* id;
      const char* line;
      const char* fill;
      int filled;
    };
    // Polygon styles are written only for a solar eclipse; a lunar eclipse gets an empty list.
    // This keeps the id "outline" defined once in either case. The outline's fill flag of 0, with
    // alpha 00, draws the ring without filling it.
    for (const Fill& s : d.solar ? std::vector<Fill>{Fill{"totalBand", "ff000000", "80000000", 1},
                                                     Fill{"annularBand", "ff0000aa", "800000aa", 1},
                                                     Fill{"partialBand", "ff55ffff", "8055ffff", 1},
                                                     Fill{"outline", "ff55ffff", "0055ffff", 0}}
                                 : std::vector<Fill>{}) {
      out += std::string("<Style id=\"") + s.id + "\"><LineStyle><color>" + s.line +
             "</color><width>1</width></LineStyle><PolyStyle><color>" + s.fill + "</color><fill>" +
             std::to_string(s.filled) + "</fill></PolyStyle></Style>\n";
    }
    // The point of greatest eclipse is the only icon style.
    out += "<Style id=\"greatest\"><IconStyle><color>ffff55ff</color></IconStyle></Style>\n";

    for (const Feature& f : features(d)) {
      out += "<Placemark>\n<name>" + xmlEscaped(f.name) + "</name>\n";
      // A TimeSpan is written only when endTime lies after time. In every other case one TimeStamp
      // at time is written, which also covers an endTime left at 0.
      if (f.endTime > f.time) {
        out += "<TimeSpan><begin>" + isoInstant(f.time) + "</begin><end>" + isoInstant(f.endTime) +
               "</end></TimeSpan>\n";
      } else {
        out += "<TimeStamp><when>" + isoInstant(f.time) + "</when></TimeStamp>\n";
      }
      out += "<styleUrl>#" + f.style + "</styleUrl>\n<ExtendedData>\n";
      for (auto it = f.properties.begin(); it != f.properties.end(); ++it) {
        // Strings are written as their text, and other JSON values as their JSON text, e.g. 99.58
        // becomes "99.58" and true becomes "true"; both are then escaped.
        const std::string value =
            it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
        out += "<Data name=\"" + xmlEscaped(it.key()) + "\"><value>" + xmlEscaped(value) +
               "</value></Data>\n";
      }
      out += "</ExtendedData>\n";
      // The geometry is chosen in the same order as the GeoJSON writer uses: point, then polygons,
      // then lines.
      if (f.isPoint) {
        out += "<Point><coordinates>" + fixed(f.pointLon, 5) + "," + fixed(f.pointLat, 5) +
               "</coordinates></Point>\n";
      } else if (!f.polygons.empty()) {
        // A Placemark holds one geometry, so two or more rings are wrapped in a MultiGeometry.
        if (f.polygons.size() > 1) out += "<MultiGeometry>\n";
        for (const Ring& r : f.polygons) {
          out += "<Polygon><tessellate>1</tessellate><outerBoundaryIs><LinearRing><coordinates>" +
                 kmlCoordinates(r) + "</coordinates></LinearRing></outerBoundaryIs></Polygon>\n";
        }
        if (f.polygons.size() > 1) out += "</MultiGeometry>\n";
      } else if (f.lines.size() == 1) {
        out += "<LineString><tessellate>1</tessellate><coordinates>" + kmlCoordinates(f.lines[0]) +
               "</coordinates></LineString>\n";
      } else {
        // Any count of pieces other than one ends up here, so a feature with no lines gets an
        // empty MultiGeometry.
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
};

}  // namespace

// The writer and its format are built once, on the first call.
const PathFormat& PATH_FORMAT_KML() {
  static const KmlWriter writer;
  static const PathFormat format{"kml", Msg::FormatHelpKml, writer};
  return format;
}

}  // namespace umbrax::tool
