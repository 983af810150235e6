// umbrax-path --format csv: the rows of the central line table (F7) at the
// interval asked for, or the track of the sub-lunar point.
#include "platform/numtext.h"
#include "tool/formats.h"
#include "tool/path_data.h"
#include "tool/tool_text.h"

namespace umbrax::tool {

namespace {

// Writes one header row and one row per table row of the track; a solar document adds five columns
// for the umbra's limits and the ground width.
class PathCsvWriter : public PathWriter {
 public:
  std::string document(const PathData& d) const override {
    std::string out =
        "time_ut,longitude_east_deg,latitude_deg,type,area_pct,path_width_km,duration_s";
    out += d.solar ? ",north_limit_lat,north_limit_lon,south_limit_lat,south_limit_lon,"
                     "ground_width_km\n"
                   : "\n";
    for (const TrackPoint& p : d.track) {
      if (p.exactEnd) continue;  // the table's rows only
      out += isoInstant(p.time) + ",";
      if (p.hasPoint) {
        // Longitudes are stored west-positive, so each is negated for the east-positive columns; a
        // row without a point leaves both cells empty.
        out += fixed(-p.point.longitude, 4) + "," + fixed(p.point.latitude, 4);
      } else {
        out += ",";
      }
      out += "," + intToText(outputTypeCode(p.type)) + ",";
      // Area, path width and duration appear only for central solar rows. Otherwise two commas
      // keep the three cells, so every row has the header's column count.
      if (d.solar && isCentral(p.type)) {
        out += fixed(p.areaPercent, 2) + "," + fixed(p.pathWidth, 3) + "," + fixed(p.duration, 3);
      } else {
        out += ",,";
      }
      if (d.solar) {
        out += p.hasNorth ? "," + fixed(p.north.latitude, 4) + "," + fixed(-p.north.longitude, 4)
                          : ",,";
        out += p.hasSouth ? "," + fixed(p.south.latitude, 4) + "," + fixed(-p.south.longitude, 4)
                          : ",,";
        // A negative ground width is written as an empty cell.
        out += "," + (p.groundWidth >= 0 ? fixed(p.groundWidth, 3) : std::string());
      }
      out += "\n";
    }
    return out;
  }
};

}  // namespace

const PathFormat& PATH_FORMAT_CSV() {
  static const PathCsvWriter writer;
  static const PathFormat format{"csv", Msg::FormatHelpPathCsv, writer};
  return format;
}

}  // namespace umbrax::tool
