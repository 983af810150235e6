// umbrax-path: the path of one eclipse for maps and scripts. It runs the
// program's own search from a date, takes the eclipse whose greatest
// eclipse falls on that date and writes its central line (solar) or the
// track of the sub-lunar point (lunar) as CSV, or the whole path with the
// point of greatest eclipse, the penumbra's outlines (solar) or the contact
// curves (lunar) as GeoJSON or KML (the formats: tool/formats.def). No
// window is opened.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/path_picture.h"
#include "astro/astro.h"
#include "eclipse/engine.h"
#include "eclipse/search.h"
#include "eclipse/walk.h"
#include "lang/lang.h"
#include "platform/numtext.h"
#include "tool/command_line.h"
#include "tool/file_output.h"
#include "tool/formats.h"
#include "tool/options.h"
#include "tool/path_data.h"
#include "tool/tool_text.h"

namespace umbrax {
namespace {

constexpr int EXIT_FAILED = 1;  // no eclipse on the date, or the output failed
constexpr int EXIT_USAGE = 2;
constexpr long MIN_INTERVAL = 1;
constexpr long MAX_INTERVAL = 3600;  // as the central line dialog takes it
constexpr int DEFAULT_INTERVAL = 60;
constexpr long MAX_OUTLINE_MINUTES = 600;
constexpr int DEFAULT_OUTLINE_MINUTES = 10;
// The picture's outlines when --outline-every is not given: fewer, so that
// the map and the band stay readable under them.
constexpr int PICTURE_OUTLINE_MINUTES = 30;  // named in --help (PathHelpOutlineEvery)
constexpr double DAY_CENTURIES = 1.0 / DAYS_PER_CENTURY;
// A candidate's greatest eclipse lies within its eclipse window, a quarter
// day from the syzygy; half a day of margin catches every one of the date.
constexpr double DATE_MARGIN_CENTURIES = 0.5 * DAY_CENTURIES;
// Searches for the nearest eclipse before and after: no gap between two
// eclipses comes near a year.
constexpr int MAX_CANDIDATES = 200;
// The files the tool reads, which --output must not replace.
const std::vector<std::string> FILES_READ = {tool::DELTA_T_FILE_NAME};

struct Options {
  tool::Date date;
  std::string dateText;
  EclipseKind kind = EclipseKind::Both;
  bool penumbral = false;
  int interval = DEFAULT_INTERVAL;
  int outlineMinutes = -1;  // not given: DEFAULT_OUTLINE_MINUTES, the picture's own
  const tool::PathFormat* format = tool::PATH_FORMATS().front();
  bool picture = false;  // --format png
  int scale = PICTURE_DEFAULT_SCALE;
  std::string deltaT;
  std::string deltaTWarning;
  std::optional<std::string> output;
};

// Takes the arguments; returns the options or leaves an error message.
class ArgumentParser {
 public:
  bool parse(int argc, char** argv, Options& o) {
    static const tool::OptionNames names = tool::OPTION_NAMES(table());
    std::vector<std::string> positional;
    if (!tool::readCommandLine(argc, argv, names, *this, o, positional)) return false;
    if (help) return true;
    if (positional.size() != 1) return fail(MSG_UTF8(Msg::OneDateNeeded));
    o.dateText = positional[0];
    return tool::readDate(o.dateText, o.date, error);
  }

  std::string error;
  bool help = false;

 private:
  bool fail(const std::string& message) {
    error = message;
    return false;
  }

 public:
  using Row = tool::OptionRow<ArgumentParser, Options>;

  // The options of umbrax-path, in the order of the usage text.
  static const std::vector<Row>& table() {
    using P = ArgumentParser;
    using S = const std::string&;
    static const std::string formatWords = tool::pathFormatWords() + "|png";
    static const std::string interval = std::to_string(DEFAULT_INTERVAL);
    static const std::string outlines = std::to_string(DEFAULT_OUTLINE_MINUTES);
    static const std::string scale = std::to_string(PICTURE_DEFAULT_SCALE);
    static const std::vector<Row> rows = {
        {"DATE", "", "", Msg::PathHelpDate},
        {"--kind", "solar|lunar", "", Msg::PathHelpKind, nullptr,
         [](P& p, S name, S value, Options& o) {
           const std::optional<EclipseKind> k = tool::readChoice<EclipseKind>(
               name, value, {{"solar", EclipseKind::Solar}, {"lunar", EclipseKind::Lunar}},
               p.error);
           if (k) o.kind = *k;
           return k.has_value();
         }},
        {"--penumbral", "", "", Msg::PathHelpPenumbral, nullptr,
         [](P&, S, S, Options& o) {
           o.penumbral = true;
           return true;
         }},
        {"--interval", "SECONDS", interval, Msg::PathHelpInterval, nullptr,
         [](P& p, S name, S value, Options& o) {
           long v = 0;
           if (!tool::readWholeNumber(name, value, MIN_INTERVAL, MAX_INTERVAL, v, p.error))
             return false;
           o.interval = static_cast<int>(v);
           return true;
         }},
        {"--outline-every", "MINUTES", outlines, Msg::PathHelpOutlineEvery, nullptr,
         [](P& p, S name, S value, Options& o) {
           long v = 0;
           if (!tool::readWholeNumber(name, value, 0, MAX_OUTLINE_MINUTES, v, p.error))
             return false;
           o.outlineMinutes = static_cast<int>(v);
           return true;
         }},
        {"--format", formatWords, tool::PATH_FORMATS().front()->name, Msg::PathUsagePicture,
         tool::pathFormatLines,
         [](P& p, S name, S value, Options& o) {
           o.picture = value == "png";
           if (o.picture) return true;
           o.format = tool::findPathFormat(value);
           if (o.format) return true;
           return p.fail(MSG_UTF8(Msg::ValueUnknown, {value, name, formatWords}));
         }},
        {"--scale", "1..4", scale, Msg::PathHelpScale, nullptr,
         [](P& p, S name, S value, Options& o) {
           long v = 0;
           if (!tool::readWholeNumber(name, value, PICTURE_MIN_SCALE, PICTURE_MAX_SCALE, v,
                                      p.error))
             return false;
           o.scale = static_cast<int>(v);
           return true;
         }},
        {"--delta-t", "TEXT", "", Msg::PathHelpDeltaT, nullptr,
         [](P& p, S, S value, Options& o) {
           if (!tool::readDeltaT(value, o.deltaTWarning, p.error)) return false;
           o.deltaT = value;
           return true;
         }},
        {"--output", "FILE", "", Msg::PathHelpOutput, nullptr,
         [](P& p, S, S value, Options& o) {
           if (value.empty()) return p.fail(MSG_UTF8(Msg::OutputNeedsName));
           o.output = value;
           return true;
         }},
    };
    return rows;
  }

  // One option with its value (empty for a flag), as the command line gives it.
  bool applyOption(const std::string& name, const std::string& value, Options& o) {
    return tool::APPLY_OPTION(table(), *this, name, value, o);
  }
};

// The usage text: the lines of the option table.
std::string usage() {
  return MSG_UTF8(Msg::PathUsageSynopsis) + tool::OPTION_USAGE(ArgumentParser::table()) +
         MSG_UTF8(Msg::UsageLang) + MSG_UTF8(Msg::UsageHelp) + MSG_UTF8(Msg::PathUsageNotes);
}

// --- Finding the eclipse --------------------------------------------------------

// Whether greatest eclipse at t has the date d as umbrax-list's CSV shows it
// (its milliseconds rounded, which can carry into the next day).
bool sameDate(double t, const tool::Date& d) {
  std::string date, time;
  tool::dateAndTime(t, date, time);
  const std::string wanted = intToText(d.year) + (d.month < 10 ? "-0" : "-") + intToText(d.month) +
                             (d.day < 10 ? "-0" : "-") + intToText(d.day);
  return date == wanted;
}

// A short description of the eclipse the search stands on: "1999-08-11
// 11:03 UT, solar, central total".
std::string eclipseName(const Engine& prog) {
  std::string date, time;
  tool::dateAndTime(prog.circ.maxTime, date, time);
  return MSG_UTF8(Msg::EclipseName,
                  {date, time.substr(0, 5),
                   MSG_UTF8(prog.search.syzygyKind == EclipseKind::Solar ? Msg::KindNameSolar
                                                                         : Msg::KindNameLunar),
                   MSG_UTF8(tool::typeName(prog.circ.maxType))});
}

// Walks the catalogue from `from` in the direction given over the whole
// range and stops at the first eclipse that passes `wanted`; false when the
// range ends first.
template <class Wanted>
bool searchFrom(Engine& prog, double from, int direction, Wanted&& wanted) {
  SET_WALK_FROM(prog, from, direction);
  CatalogueWalk walk(prog);
  for (int i = 0; i < MAX_CANDIDATES && walk.next(); ++i) {
    if (wanted(prog)) return true;
  }
  return false;
}

// The engine for the search: Delta-T as typed, the kind, penumbral eclipses
// when asked for.
Engine searchEngine(const Options& o, bool penumbral) {
  Engine prog;
  initEngine(prog);
  tool::setUpDeltaT(prog, o.deltaT);
  prog.filter.kind = o.kind;
  prog.filter.penumbral = penumbral;
  NORMALISE_FILTER(prog.filter);
  return prog;
}

// Without --penumbral: the penumbral lunar eclipse on the date, if there is
// one, for the message.
std::string penumbralOnDate(const Options& o, double dayStart) {
  if (o.penumbral || o.kind == EclipseKind::Solar) return {};
  Engine prog = searchEngine(o, true);
  std::string name;
  searchFrom(prog, dayStart - DATE_MARGIN_CENTURIES, 1, [&](const Engine& p) {
    if (sameDate(p.circ.maxTime, o.date) && p.circ.maxType == EclipseType::Penumbral) {
      name = eclipseName(p);
      return true;
    }
    return p.circ.maxTime >= dayStart;
  });
  return name;
}

int writeOutput(const Options& o, const std::string& text) {
  if (o.output) {
    const tool::OutputResult r = tool::WRITE_OUTPUT_FILE(*o.output, text, FILES_READ);
    if (r.status == tool::OutputStatus::Written) return 0;
    std::fprintf(stderr, "umbrax-path: %s\n",
                 MSG_UTF8(Msg::CannotWriteFile, {*o.output, r.why}).c_str());
    return r.status == tool::OutputStatus::Refused ? EXIT_USAGE : EXIT_FAILED;
  }
  if (!tool::writeAllTo(STDOUT_FILENO, text)) {
    tool::END_IF_PIPE_CLOSED(errno);
    std::fprintf(stderr, "umbrax-path: %s\n",
                 MSG_UTF8(Msg::CannotWriteOutput, {std::strerror(errno)}).c_str());
    return EXIT_FAILED;
  }
  return 0;
}

int run(const Options& o) {
  if (!o.deltaTWarning.empty()) std::fprintf(stderr, "umbrax-path: %s\n", o.deltaTWarning.c_str());
  Engine prog = searchEngine(o, o.penumbral);
  const double dayStart = dateToCenturies(o.date.day, o.date.month, o.date.year, 0);
  bool found = false;
  bool after = false;
  std::string afterName;
  searchFrom(prog, dayStart - DATE_MARGIN_CENTURIES, 1, [&](const Engine& p) {
    if (sameDate(p.circ.maxTime, o.date)) {
      found = true;
      return true;
    }
    if (p.circ.maxTime >= dayStart) {
      after = true;
      afterName = eclipseName(p);
      return true;
    }
    return false;
  });
  const Msg noEclipse = o.kind == EclipseKind::Solar   ? Msg::NoSolarEclipseOn
                        : o.kind == EclipseKind::Lunar ? Msg::NoLunarEclipseOn
                                                       : Msg::NoEclipseOn;
  if (!found) {
    Engine back = prog;
    std::string beforeName;
    if (searchFrom(back, dayStart + DATE_MARGIN_CENTURIES, -1,
                   [&](const Engine& p) { return p.circ.maxTime < dayStart; })) {
      beforeName = eclipseName(back);
    }
    const std::string penumbral = penumbralOnDate(o, dayStart);
    const std::string only = penumbral.empty() ? "" : MSG_UTF8(Msg::PenumbralOnDate, {penumbral});
    const std::string none = MSG_UTF8(Msg::NoneInRange);
    std::fprintf(stderr, "umbrax-path: %s\n",
                 MSG_UTF8(noEclipse, {o.dateText, only, beforeName.empty() ? none : beforeName,
                                      after ? afterName : none})
                     .c_str());
    return EXIT_FAILED;
  }

  const int outlineMinutes = o.outlineMinutes >= 0
                                 ? o.outlineMinutes
                                 : (o.picture ? PICTURE_OUTLINE_MINUTES : DEFAULT_OUTLINE_MINUTES);
  const tool::PathData data = tool::collectPath(prog, o.interval, outlineMinutes);
  if (o.picture) {
    const std::string png = PATH_PICTURE_PNG(data, o.scale);
    if (png.empty()) {
      std::fprintf(stderr, "umbrax-path: %s\n", MSG_UTF8(Msg::CannotDrawPicture).c_str());
      return EXIT_FAILED;
    }
    return writeOutput(o, png);
  }
  return writeOutput(o, o.format->writer.document(data));
}

}  // namespace
}  // namespace umbrax

int main(int argc, char** argv) {
  using namespace umbrax;
  return tool::toolMain<Options, ArgumentParser>("umbrax-path", usage, EXIT_USAGE, EXIT_FAILED,
                                                 argc, argv,
                                                 [](const Options& o) { return run(o); });
}
