// umbrax-list --format list: the text of the list file "*.LST" without its
// banner: the head, one line per eclipse, the tail.
#include "reports/list_text.h"
#include "tool/formats.h"

namespace umbrax::tool {

namespace {

// The list texts take the report state (rule lines and report headers) made
// from the engine set up for the list.
ReportState reportStateOf(const Engine& setUp) {
  ReportState report;
  initReportState(report);
  static_cast<Engine&>(report) = setUp;
  return report;
}

class ListTextWriter : public ListWriter {
 public:
  void head(const Engine& setUp, TextOut& out) const override {
    ReportState report = reportStateOf(setUp);
    for (const std::string& l : LIST_HEAD_LINES(report)) out.line(l);
  }
  void eclipse(const CatalogueEclipse& e, TextOut& out) const override { out.line(e.listLine()); }
  void tail(const Engine& setUp, TextOut& out) const override {
    for (const std::string& l : LIST_TAIL_LINES(reportStateOf(setUp))) out.line(l);
  }
};

}  // namespace

const ListFormat& LIST_FORMAT_LIST() {
  static const ListTextWriter writer;
  static const ListFormat format{"list", "the text of the list file", false, writer};
  return format;
}

}  // namespace umbrax::tool
