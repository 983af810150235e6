// umbrax-list --format list: the text of the list file "*.LST" without its
// banner: the head, one line per eclipse, the tail.
#include "reports/list_text.h"
#include "tool/formats.h"

namespace umbrax::tool {

namespace {

class ListTextWriter : public ListWriter {
 public:
  void head(const Engine& setUp, const ListContext& context, TextOut& out) const override {
    const std::string zoneName = context.zone ? context.zone->name() : std::string();
    for (const std::string& l : LIST_HEAD_LINES(setUp, zoneName)) out.line(l);
  }
  void eclipse(const CatalogueEclipse& e, const ListContext& context, TextOut& out) const override {
    if (context.zone) {
      out.line(civilListLine(LIST_LINE(e.engine()), e.greatest().time, *context.zone));
    } else {
      out.line(LIST_LINE(e.engine()));
    }
  }
  void tail(const Engine& setUp, const ListContext&, TextOut& out) const override {
    for (const std::string& l : LIST_TAIL_LINES(setUp)) out.line(l);
  }
};

}  // namespace

const ListFormat& LIST_FORMAT_LIST() {
  static const ListTextWriter writer;
  static const ListFormat format{"list", Msg::FormatHelpList, false, writer};
  return format;
}

}  // namespace umbrax::tool
