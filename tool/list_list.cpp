// umbrax-list --format list: the text of the list file "*.LST" without its
// banner: the head, one line per eclipse, the tail.
#include "lang/lang.h"
#include "reports/list_text.h"
#include "tool/formats.h"

namespace umbrax::tool {

namespace {

// The head lines for a named zone: the place's zone in hours ("ZZ=UT+1.0h",
// in English "LT=UT+1.0h") becomes the zone's name; in a global or regional list the time column is
// in zone time and a line after the first header names the zone.
std::vector<std::string> namedZoneHead(std::vector<std::string> lines, const Engine& setUp,
                                       const CivilZone& zone) {
  const std::string zoneIsUt(MSG_TEXT(Msg::HeaderZoneIsUt));  // "ZZ=UT" or "LT=UT"
  const std::string zoneLabel = zoneIsUt.substr(0, zoneIsUt.size() - 2);
  const std::string zz = zoneLabel + zone.name();
  for (std::string& l : lines) {
    const std::size_t at = l.find(" / " + zoneIsUt);
    if (setUp.filter.visibility == Visibility::Place && at != std::string::npos) {
      const std::size_t end = l.find("h )", at);
      if (end != std::string::npos) l.replace(at + 3, end + 1 - (at + 3), zz);
    }
    const std::size_t ut = l.find("[in UT]");
    if (ut != std::string::npos) l.replace(ut, 7, MSG_TEXT(Msg::HeaderInZoneTime));
  }
  if (setUp.filter.visibility != Visibility::Place) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] == " " + std::string(78, '=')) {
        lines.insert(lines.begin() + static_cast<long>(i) + 3, " " + zz);
        break;
      }
    }
  }
  return lines;
}

class ListTextWriter : public ListWriter {
 public:
  void head(const Engine& setUp, const ListContext& context, TextOut& out) const override {
    std::vector<std::string> lines = LIST_HEAD_LINES(setUp);
    if (context.zone) lines = namedZoneHead(std::move(lines), setUp, *context.zone);
    for (const std::string& l : lines) out.line(l);
  }
  void eclipse(const CatalogueEclipse& e, const ListContext& context, TextOut& out) const override {
    if (context.zone) {
      out.line(civilListLine(e.listLine(), e.greatest().time, *context.zone));
    } else {
      out.line(e.listLine());
    }
  }
  void tail(const Engine& setUp, const ListContext&, TextOut& out) const override {
    for (const std::string& l : LIST_TAIL_LINES(setUp)) out.line(l);
  }
};

}  // namespace

const ListFormat& LIST_FORMAT_LIST() {
  static const ListTextWriter writer;
  static const ListFormat format{"list", "the text of the list file", false, writer};
  return format;
}

}  // namespace umbrax::tool
