// The output formats of the tools: one writer per format, each in its own
// file behind one small interface, all named in one table (formats.def).
//
// HOW TO ADD A FORMAT
//   umbrax-list (one text per eclipse of the span):
//     1. a new file tool/list_NAME.cpp that defines
//          const ListFormat& LIST_FORMAT_NAME() {
//            static const NameWriter writer;  // a ListWriter
//            static const ListFormat format{"name", Msg::FormatHelpName, utf8Only,
//                                           writer};
//            return format;
//          }
//        The writer's head() and tail() write what comes before the first
//        and after the last eclipse; eclipse() writes one eclipse from its
//        records (eclipse/walk.h) and the run's context (named zone,
//        Saros series: tool/list_context.h). eclipse() runs on the walk's
//        threads: it must not change anything but the text it is given.
//     2. one line LIST_FORMAT(LIST_FORMAT_NAME) in tool/formats.def;
//     3. the help text, FormatHelpName, German and English, in
//        lang/messages.def.
//   umbrax-path (one document for the path of one eclipse):
//     1. a new file tool/path_NAME.cpp that defines PATH_FORMAT_NAME()
//        likewise, with a PathWriter that turns PathData (tool/path_data.h)
//        into the document;
//     2. one line PATH_FORMAT(PATH_FORMAT_NAME) in tool/formats.def and its
//        help text in lang/messages.def.
//   The word goes into --format and the help text of the tool by itself.
//   (tool/ is globbed by its CMakeLists: no build file changes.)
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "eclipse/engine.h"
#include "eclipse/walk.h"
#include "lang/lang.h"
#include "tool/list_context.h"

namespace umbrax::tool {

// Lines of output as bytes: the program's text (code page 437) written as
// UTF-8 with LF, or as code page 437 with CR LF; UTF-8 text (JSON) as it is,
// with LF.
class TextOut {
 public:
  TextOut(std::string& bytes, bool cp437) : bytes_(bytes), cp437_(cp437) {}
  // Takes one line of code page 437 text without its line end.
  void line(std::string_view cp437Text);
  // Takes one line of UTF-8 text without its line end.
  void utf8Line(std::string_view utf8Text);

 private:
  std::string& bytes_;
  bool cp437_;
};

// A format of umbrax-list.
class ListWriter {
 public:
  virtual ~ListWriter() = default;
  // Before the first eclipse; `setUp` is the engine set up for the list
  // (filter, place, region, Delta-T, years, list mode) before the walk.
  virtual void head(const Engine& setUp, const ListContext& context, TextOut& out) const {
    (void)setUp;
    (void)context;
    (void)out;
  }
  // One accepted eclipse.
  virtual void eclipse(const CatalogueEclipse& e, const ListContext& context,
                       TextOut& out) const = 0;
  // After the last eclipse.
  virtual void tail(const Engine& setUp, const ListContext& context, TextOut& out) const {
    (void)setUp;
    (void)context;
    (void)out;
  }
};

// The years an iCalendar file holds (four-digit Gregorian years).
constexpr int ICS_FIRST_YEAR = 1;
constexpr int ICS_LAST_YEAR = 9999;

struct ListFormat {
  const char* name;  // the word of --format
  Msg help;          // for the usage text: what the format writes
  bool utf8Only;     // refuses --encoding cp437
  const ListWriter& writer;
};

struct PathData;

// A format of umbrax-path.
class PathWriter {
 public:
  virtual ~PathWriter() = default;
  // The whole document (UTF-8, LF) for the path of one eclipse.
  virtual std::string document(const PathData& path) const = 0;
};

struct PathFormat {
  const char* name;
  Msg help;
  const PathWriter& writer;
};

// The formats in the order of formats.def.
const std::vector<const ListFormat*>& LIST_FORMATS();
const std::vector<const PathFormat*>& PATH_FORMATS();

// Takes a --format word; returns its format, or nullptr.
const ListFormat* findListFormat(std::string_view name);
const PathFormat* findPathFormat(std::string_view name);

// The words of the formats for a usage line: "list|csv|json".
std::string listFormatWords();
std::string pathFormatWords();

// The formats' lines in the help of --format: "list: the text of the list
// file", one a line.
std::string listFormatLines();
std::string pathFormatLines();

}  // namespace umbrax::tool
