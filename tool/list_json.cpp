// umbrax-list --format json: one JSON object per line and eclipse (JSON
// Lines): the CSV row's fields as numbers (null where the CSV cell is
// empty), the type as a word, and the contacts in time order.
#include "platform/cp437.h"
#include "tool/formats.h"
#include "tool/tool_text.h"

namespace umbrax::tool {

namespace {

class JsonWriter : public ListWriter {
 public:
  void eclipse(const CatalogueEclipse& e, TextOut& out) const override {
    const EclipseCircumstances& c = e.circumstances();
    const GreatestEclipse& g = e.greatest();
    const bool solar = e.kind() == EclipseKind::Solar;
    const bool local = e.filter().visibility == Visibility::Place;
    std::string date, time;
    dateAndTime(c.maxTime, date, time);
    Json j;
    j["kind"] = solar ? "solar" : "lunar";
    j["type"] = outputTypeCode(c.maxType);
    j["type_word"] = typeWord(c.maxType);
    j["date"] = date;
    j["time_ut"] = time;
    j["jd_ut"] = rounded(julianDay(c.maxTime), 6);
    j["delta_t_s"] = rounded(c.deltaT, 3);
    if (local) {
      j["azimuth_deg"] = rounded(g.pointLongitude, 3);
      j["altitude_deg"] = rounded(g.pointLatitude, 3);
    } else {
      j["longitude_east_deg"] = rounded(-g.pointLongitude, 3);
      j["latitude_deg"] = rounded(g.pointLatitude, 3);
    }
    j["magnitude_pct"] = rounded(g.magnitude, 1);
    if (!solar && e.filter().penumbral) {
      j["penumbral_magnitude_pct"] = rounded(g.penumbralMagnitude, 1);
    }
    if (solar && isCentral(c.maxType)) {
      j["path_width_km"] = rounded(g.pathWidth, 3);
      j["duration_s"] = rounded(g.centralDuration, 3);
    } else {
      j["path_width_km"] = nullptr;
      j["duration_s"] = nullptr;
    }
    j["phase_code"] = c.phaseCode;
    if (local) j["place"] = cp437ToUtf8(e.place().name);
    if (e.filter().visibility == Visibility::Region) j["region"] = cp437ToUtf8(e.region().name);
    Json contacts = Json::array();
    for (const ContactRecord& r : e.contacts()) contacts.push_back(contactJson(r));
    j["contacts"] = std::move(contacts);
    out.utf8Line(j.dump(-1, ' ', false, Json::error_handler_t::replace));
  }
};

}  // namespace

const ListFormat& LIST_FORMAT_JSON() {
  static const JsonWriter writer;
  static const ListFormat format{
      "json", "one object per line and eclipse, the CSV's fields, type_word and its contacts", true,
      writer};
  return format;
}

}  // namespace umbrax::tool
