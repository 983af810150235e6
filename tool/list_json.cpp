// umbrax-list --format json: one JSON object per line and eclipse (JSON
// Lines): the CSV row's fields as numbers (null where the CSV cell is
// empty), the type as a word, and the contacts in time order; then what one
// observer is told: the obscuration of the Sun (solar), whether and where
// the eclipse is seen at the place (local), the Saros series, and the civil
// time of a named zone. Those fields come after the others, in each object.
#include "eclipse/visible_phase.h"
#include "platform/cp437.h"
#include "tool/formats.h"
#include "tool/tool_text.h"

namespace umbrax::tool {

namespace {

// The civil time of the instant in the zone as RFC 3339 text (time_local,
// its offset rounded to the minute) and the exact offset in seconds
// (utc_offset_s: local mean time's +01:05:21 is 3921).
void addCivilTime(Json& j, double t, const CivilZone& zone) {
  const int offset = zone.offsetSeconds(t);
  j["time_local"] = localIsoInstant(t, offsetToMinute(offset));
  j["utc_offset_s"] = offset;
}

// The contact's fields with its obscuration (solar) and civil time added.
Json observerContactJson(const ContactRecord& r, const ListContext& context) {
  Json j = contactJson(r);
  if (!context.observerFields) return j;
  if (r.solar) j["obscuration_pct"] = rounded(OBSCURATION_PERCENT(r), 2);
  if (const CivilZone* zone = context.jsonZone()) addCivilTime(j, r.time, *zone);
  return j;
}

// The deepest phase seen above the horizon, or null when none is.
Json visibleMaximumJson(const VisibleMaximum& v, bool solar, const ListContext& context) {
  if (!v.visible) return nullptr;
  Json j;
  j["moment"] = visibleMomentWord(v.moment);
  j["type"] = outputTypeCode(v.type);
  j["type_word"] = typeWord(v.type);
  j["time_ut"] = isoInstant(v.time);
  j["jd_ut"] = rounded(julianDay(v.time), 8);
  if (const CivilZone* zone = context.jsonZone()) addCivilTime(j, v.time, *zone);
  j["azimuth_deg"] = rounded(v.azimuth, 4);
  j["altitude_deg"] = rounded(v.altitude, 4);
  j["magnitude_pct"] = rounded(v.magnitude, 2);
  if (solar) j["obscuration_pct"] = rounded(v.obscuration, 2);
  return j;
}

// The fields added for one observer, after the list's own.
void addObserverFields(Json& j, const CatalogueEclipse& e, const ListContext& context) {
  if (!context.observerFields) return;
  const bool solar = e.kind() == EclipseKind::Solar;
  const bool local = e.filter().visibility == Visibility::Place;
  const GreatestEclipse& g = e.greatest();
  const ContactRecord* greatest = nullptr;
  for (const ContactRecord& r : e.contacts())
    if (r.phase == ContactPhase::Greatest) greatest = &r;
  if (solar) {
    j["obscuration_pct"] = greatest ? Json(rounded(OBSCURATION_PERCENT(*greatest), 1)) : Json();
  }
  if (local) {
    const VisibleMaximum v = VISIBLE_MAXIMUM(e.engine());
    j["visible"] = v.visible;
    j["visible_maximum"] = visibleMaximumJson(v, solar, context);
  }
  if (context.saros) {
    int series = 0, member = 0, members = 0;
    if (context.saros->member(e.engine().search.syzygyTime, e.kind(), series, member, members)) {
      j["saros"] = series;
      j["saros_member"] = member;
      j["saros_members"] = members;
    } else {
      j["saros"] = series;
      j["saros_member"] = nullptr;
      j["saros_members"] = nullptr;
    }
  }
  if (const CivilZone* zone = context.jsonZone()) {
    addCivilTime(j, g.time, *zone);
    j["zone"] = zone->name();
  }
}

// A lunar eclipse's umbral and penumbral magnitudes as the eclipse
// catalogues give them: how far the Moon's disc reaches into the shadow, in
// Moon diameters, (shadow radius + Moon radius - axis distance) / Moon
// diameter, from the engine's shadow geometry at greatest eclipse.
void addLunarMagnitudes(Json& j, const CatalogueEclipse& e) {
  const LunarMagnitudes m = LUNAR_MAGNITUDES(e.engine());
  j["umbral_magnitude"] = rounded(m.umbral, 4);
  j["penumbral_magnitude"] = rounded(m.penumbral, 4);
}

class JsonWriter : public ListWriter {
 public:
  void eclipse(const CatalogueEclipse& e, const ListContext& context, TextOut& out) const override {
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
    for (const ContactRecord& r : e.contacts()) contacts.push_back(observerContactJson(r, context));
    j["contacts"] = std::move(contacts);
    addObserverFields(j, e, context);
    if (!solar) addLunarMagnitudes(j, e);
    out.utf8Line(j.dump(-1, ' ', false, Json::error_handler_t::replace));
  }
};

}  // namespace

const ListFormat& LIST_FORMAT_JSON() {
  static const JsonWriter writer;
  static const ListFormat format{"json", Msg::FormatHelpJson, true, writer};
  return format;
}

}  // namespace umbrax::tool
