// Named zones in the page: the zone database is not part of the page's
// engine (the browser's own Intl tells a zone's civil time). A zone kept as
// fixed hours works as in the tools; a name is unknown.
#include "lang/lang.h"
#include "tool/zone_time.h"

namespace umbrax::tool {

struct CivilZone::Rules {};

std::optional<CivilZone> CivilZone::find(std::string_view name, std::string& error) {
  error = MSG_UTF8(zoneNameWellFormed(name) ? Msg::ZoneUnknown : Msg::ZoneNameMalformed, {name});
  return std::nullopt;
}

int CivilZone::offsetSeconds(double) const {
  return fixedOffset_;
}

std::string CivilZone::abbreviation(double) const {
  return name_;
}

}  // namespace umbrax::tool
