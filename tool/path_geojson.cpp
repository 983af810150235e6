// umbrax-path --format geojson (RFC 7946): the path's features as a
// FeatureCollection.
#include "tool/formats.h"
#include "tool/path_data.h"
#include "tool/tool_text.h"

namespace umbrax::tool {

namespace {

// A single piece becomes a LineString and any other count a MultiLineString, so an empty list
// gives a MultiLineString with no coordinates. Pieces already hold [east longitude, latitude],
// GeoJSON's own order, and each value is rounded to 5 decimals.
Json lineGeometry(const std::vector<Piece>& pieces) {
  auto coordinates = [](const Piece& p) {
    Json a = Json::array();
    for (const auto& [lon, lat] : p) a.push_back({rounded(lon, 5), rounded(lat, 5)});
    return a;
  };
  Json g;
  if (pieces.size() == 1) {
    g["type"] = "LineString";
    g["coordinates"] = coordinates(pieces[0]);
  } else {
    g["type"] = "MultiLineString";
    Json lines = Json::array();
    for (const Piece& p : pieces) lines.push_back(coordinates(p));
    g["coordinates"] = std::move(lines);
  }
  return g;
}

// Each ring is wrapped in one more array because a GeoJSON Polygon is a list of rings, exterior
// first; here there is only the exterior. One ring gives a Polygon, any other count a
// MultiPolygon.
Json polygonGeometry(const std::vector<Ring>& rings) {
  auto polygon = [](const Ring& r) {
    Json ring = Json::array();
    for (const auto& [lon, lat] : r) ring.push_back({rounded(lon, 5), rounded(lat, 5)});
    return Json::array({std::move(ring)});
  };
  Json g;
  if (rings.size() == 1) {
    g["type"] = "Polygon";
    g["coordinates"] = polygon(rings[0]);
  } else {
    g["type"] = "MultiPolygon";
    Json polygons = Json::array();
    for (const Ring& r : rings) polygons.push_back(polygon(r));
    g["coordinates"] = std::move(polygons);
  }
  return g;
}

class GeoJsonWriter : public PathWriter {
 public:
  // The feature's name goes in first as "feature", and a property with that same key would then
  // overwrite it. The geometry is chosen as point, then polygons, then lines, so a feature that
  // has polygons writes only those.
  std::string document(const PathData& d) const override {
    Json collection;
    collection["type"] = "FeatureCollection";
    Json list = Json::array();
    for (const Feature& f : features(d)) {
      Json feature;
      feature["type"] = "Feature";
      Json properties;
      properties["feature"] = f.name;
      for (auto it = f.properties.begin(); it != f.properties.end(); ++it)
        properties[it.key()] = it.value();
      feature["properties"] = std::move(properties);
      if (f.isPoint) {
        feature["geometry"] = {{"type", "Point"},
                               {"coordinates", {rounded(f.pointLon, 5), rounded(f.pointLat, 5)}}};
      } else if (!f.polygons.empty()) {
        feature["geometry"] = polygonGeometry(f.polygons);
      } else {
        feature["geometry"] = lineGeometry(f.lines);
      }
      list.push_back(std::move(feature));
    }
    collection["features"] = std::move(list);
    // The indent of -1 writes one compact line. The replace handler puts U+FFFD in place of
    // invalid UTF-8 instead of throwing.
    return collection.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
  }
};

}  // namespace

// The function-local statics are built on the first call, and every later call returns the same
// format.
const PathFormat& PATH_FORMAT_GEOJSON() {
  static const GeoJsonWriter writer;
  static const PathFormat format{"geojson", Msg::FormatHelpGeojson, writer};
  return format;
}

}  // namespace umbrax::tool
