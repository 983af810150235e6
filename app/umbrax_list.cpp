// umbrax-list: the eclipse list of the program without its screen. It runs
// the program's own search over a range of years and writes each accepted
// eclipse in the format asked for (the formats: tool/formats.def), the list
// text exactly as the list output "*.LST" holds it (without the banner).
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "astro/astro.h"
#include "astro/year_range.h"
#include "eclipse/engine.h"
#include "eclipse/observer.h"
#include "eclipse/saros.h"
#include "eclipse/search.h"
#include "eclipse/walk.h"
#include "lang/lang.h"
#include "platform/numtext.h"
#include "reports/list_text.h"
#include "tool/command_line.h"
#include "tool/file_output.h"
#include "tool/formats.h"
#include "tool/observer_walks.h"
#include "tool/options.h"

namespace umbrax {
namespace {

// Returned by toolMain for a refused command line, and by Output::finish when the output file is
// refused.
constexpr int EXIT_BAD_INPUT = 2;
constexpr int EXIT_WRITE_ERROR = 1;
// Upper bound of --time-step; run later narrows the value to int16_t, which 600 fits.
constexpr long MAX_TIME_STEP = 600;    // as the step counter keeps it
constexpr int DEFAULT_TIME_STEP = 10;  // as the program starts with it
// The files the tool reads, which --output must not replace.
const std::vector<std::string> FILES_READ = {tool::DELTA_T_FILE_NAME};

// The most eclipses --next lists.
constexpr long MAX_NEXT = 1000;

// Filled by ArgumentParser and then only read by run. fromYear and toYear are set only in
// year-range mode; with --next or --saros they stay 0.
struct Options {
  // The two years may come in either order; the ics check compares them through min and max.
  int fromYear = 0, toYear = 0;
  // 0 means --next was not given; the option itself only accepts 1..MAX_NEXT.
  long next = 0;                             // --next N: N > 0
  std::optional<tool::Date> from;            // --from
  std::optional<long> saros;                 // --saros N
  // Set by --tz; parse copies placeZone here only when --tz is absent and the visibility is local.
  std::optional<tool::CivilZone> zone;       // --tz, or the place's zone name
  std::optional<tool::CivilZone> placeZone;  // the place's zone name
  SearchFilter filter;
  std::optional<Place> place;
  std::optional<Region> region;
  std::string deltaT;  // UTF-8 as given
  std::string deltaTWarning;
  // Defaults to the first list format; a --format value that is not found fails the parse, so run
  // never sees a null format.
  const tool::ListFormat* format = tool::LIST_FORMATS().front();
  int timeStep = DEFAULT_TIME_STEP;
  bool cp437 = false;
  int jobs = defaultJobs();
  std::optional<std::string> output;  // --output FILE
};

// Takes the arguments; returns the options or leaves an error message.
class ArgumentParser {
 public:
  // Reads every option through applyOption first, then checks the combinations in order; with
  // --help it returns at once and skips all later checks. For example, --from 2024-01-01 without
  // --next fails with FromNeedsNext.
  bool parse(int argc, char** argv, Options& o) {
    static const tool::OptionNames names = tool::OPTION_NAMES(table());
    std::vector<std::string> positional;
    if (!tool::readCommandLine(argc, argv, names, *this, o, positional)) return false;
    if (help) return true;
    if (o.format->utf8Only && o.cp437) {
      return fail(MSG_UTF8(Msg::FormatUtf8Only, {o.format->name}));
    }
    if (o.next > 0 && o.saros) return fail(MSG_UTF8(Msg::NextAndSaros));
    if (o.from && o.next == 0) return fail(MSG_UTF8(Msg::FromNeedsNext));
    // Only the lower ICS year is checked here; the upper end is handled by run, which stops --next
    // at ICS_LAST_YEAR for ics.
    if (o.from && std::string(o.format->name) == "ics" && o.from->year < tool::ICS_FIRST_YEAR) {
      return fail(MSG_UTF8(Msg::IcsYears));
    }
    // --next and --saros choose their own years, so any FROM/TO given alongside them is refused.
    if (o.next > 0 || o.saros) {
      if (!positional.empty()) {
        return fail(MSG_UTF8(Msg::ListsWithoutYears, {o.saros ? "--saros" : "--next"}));
      }
    } else {
      if (positional.size() != 2) return fail(MSG_UTF8(Msg::TwoYearsNeeded));
      if (!tool::readYear(positional[0], o.fromYear, error)) return false;
      if (!tool::readYear(positional[1], o.toYear, error)) return false;
      if (std::string(o.format->name) == "ics" &&
          (std::min(o.fromYear, o.toYear) < tool::ICS_FIRST_YEAR ||
           std::max(o.fromYear, o.toYear) > tool::ICS_LAST_YEAR)) {
        return fail(MSG_UTF8(Msg::IcsYears));
      }
    }
    // A place's own zone name applies only to local visibility and never overrides --tz.
    if (!o.zone && o.placeZone && o.filter.visibility == Visibility::Place) o.zone = o.placeZone;
    // The order matters. centralHasEffect reads the kind before penumbralPhaseFits may change it
    // to lunar. sarosInRange reads it afterwards, so --phase penumbral --saros N with kind both
    // checks N against the lunar range.
    return centralHasEffect(o) && penumbralPhaseFits(o) && sarosInRange(o);
  }

  std::string error;
  bool help = false;

 private:
  bool fail(const std::string& message) {
    error = message;
    return false;
  }

  // Set by --central whatever its value, even "any", so naming the option at all triggers
  // centralHasEffect.
  bool centralGiven = false;

  // The central filter chooses among solar annular and total eclipses on
  // the whole Earth; anywhere else the search never looks at it.
  bool centralHasEffect(const Options& o) {
    // --central was not given, so there is no combination to check.
    if (!centralGiven) return true;
    std::vector<std::string> missing;
    if (o.filter.kind != EclipseKind::Solar) missing.emplace_back("--kind solar");
    if (o.filter.phase != PhaseClass::AnnularOrTotal) missing.emplace_back("--phase annular-total");
    if (o.filter.visibility != Visibility::Global) missing.emplace_back("--visibility global");
    if (missing.empty()) return true;
    std::string needed;
    // Joins the missing options as words. One option stays alone; two give "a" + ListAnd + "b";
    // three give "a, b" + ListAnd + "c". The last one is preceded by ListAnd and the others by ",
    // ".
    for (std::size_t i = 0; i < missing.size(); ++i)
      needed += (i == 0                    ? ""
                 : i + 1 == missing.size() ? MSG_UTF8(Msg::ListAnd)
                                           : ", ") +
                missing[i];
    return fail(MSG_UTF8(Msg::CentralNoEffect, {needed}));
  }

  // The penumbral phase selects lunar eclipses that only the penumbral
  // judging finds: it brings that judging and the lunar kind with it.
  bool penumbralPhaseFits(Options& o) {
    // Any other phase leaves kind and penumbral as they were.
    if (o.filter.phase != PhaseClass::Penumbral) return true;
    if (o.filter.kind == EclipseKind::Solar) {
      return fail(MSG_UTF8(Msg::PenumbralNotSolar));
    }
    // Both and lunar become lunar; the penumbral judging is switched on even without --penumbral.
    o.filter.kind = EclipseKind::Lunar;
    o.filter.penumbral = true;
    return true;
  }

  // A series of the kind asked for must have eclipses inside the range.
  bool sarosInRange(const Options& o) {
    if (!o.saros) return true;
    const long n = *o.saros;
    // A number may lie in the solar range, the lunar range, both or neither. With kind both, no
    // range is required here.
    const bool solar = n >= SOLAR_SAROS_FIRST && n <= SOLAR_SAROS_LAST;
    const bool lunar = n >= LUNAR_SAROS_FIRST && n <= LUNAR_SAROS_LAST;
    const EclipseKind k = o.filter.kind;
    if ((k == EclipseKind::Solar && !solar) || (k == EclipseKind::Lunar && !lunar)) {
      return fail(MSG_UTF8(
          k == EclipseKind::Solar ? Msg::SarosNoSolar : Msg::SarosNoLunar,
          {std::to_string(n), std::to_string(SOLAR_SAROS_FIRST), std::to_string(SOLAR_SAROS_LAST),
           std::to_string(LUNAR_SAROS_FIRST), std::to_string(LUNAR_SAROS_LAST)}));
    }
    return true;
  }

  // Sets `field` to the code of the word, or fails.
  template <typename Code>
  bool choose(const std::string& name, const std::string& value, Code& field,
              std::initializer_list<std::pair<const char*, Code>> words) {
    // On an unknown word readChoice leaves its message in error; field keeps its earlier value.
    const std::optional<Code> code = tool::readChoice<Code>(name, value, words, error);
    if (code) field = *code;
    return code.has_value();
  }

 public:
  using Row = tool::OptionRow<ArgumentParser, Options>;

  // The options of umbrax-list, in the order of the usage text.
  static const std::vector<Row>& table() {
    using P = ArgumentParser;
    using S = const std::string&;
    // The rows refer to these strings, so they are static and live as long as the table.
    static const std::string formatWords = tool::listFormatWords();
    static const std::string timeStep = std::to_string(DEFAULT_TIME_STEP);
    // Built once and shared by parsing, applyOption and usage. The years row and the "--" row have
    // no handler.
    static const std::vector<Row> rows = {
        {"FROM, TO", "", "", Msg::ListHelpYears},
        {"--next", "N", "", Msg::ListHelpNext, nullptr,
         [](P& p, S name, S value, Options& o) {
           // N is limited to 1..MAX_NEXT.
           return tool::readWholeNumber(name, value, 1, MAX_NEXT, o.next, p.error);
         }},
        {"--from", "YYYY-MM-DD", "", Msg::ListHelpFrom, nullptr,
         [](P& p, S, S value, Options& o) {
           tool::Date d;
           if (!tool::readDate(value, d, p.error)) return false;
           o.from = d;
           return true;
         }},
        {"--saros", "N", "", Msg::ListHelpSaros, nullptr,
         [](P& p, S name, S value, Options& o) {
           long n = 0;
           // Only the union of the solar and lunar series ranges is checked here. The check for
           // the chosen kind waits for sarosInRange, because --kind may come later on the line.
           if (!tool::readWholeNumber(name, value, std::min(SOLAR_SAROS_FIRST, LUNAR_SAROS_FIRST),
                                      std::max(SOLAR_SAROS_LAST, LUNAR_SAROS_LAST), n, p.error))
             return false;
           o.saros = n;
           return true;
         }},
        {"--kind", "both|solar|lunar", "both", Msg::ListHelpKind, nullptr,
         [](P& p, S name, S value, Options& o) {
           return p.choose<EclipseKind>(name, value, o.filter.kind,
                                        {{"both", EclipseKind::Both},
                                         {"solar", EclipseKind::Solar},
                                         {"lunar", EclipseKind::Lunar}});
         }},
        {"--phase", "all|partial|annular|total|annular-total|penumbral", "all", Msg::ListHelpPhase,
         nullptr,
         [](P& p, S name, S value, Options& o) {
           return p.choose<PhaseClass>(name, value, o.filter.phase,
                                       {{"all", PhaseClass::All},
                                        {"partial", PhaseClass::Partial},
                                        {"annular", PhaseClass::Annular},
                                        {"total", PhaseClass::Total},
                                        {"annular-total", PhaseClass::AnnularOrTotal},
                                        {"penumbral", PhaseClass::Penumbral}});
         }},
        {"--penumbral", "", "", Msg::ListHelpPenumbral, nullptr,
         [](P&, S, S, Options& o) {
           o.filter.penumbral = true;
           return true;
         }},
        {"--central", "any|non-central|hybrid", "any", Msg::ListHelpCentral, nullptr,
         [](P& p, S name, S value, Options& o) {
           // Set before the value is read, so the later combination check applies to every
           // --central.
           p.centralGiven = true;
           return p.choose<CentralCondition>(name, value, o.filter.central,
                                             {{"any", CentralCondition::Any},
                                              {"non-central", CentralCondition::NonCentral},
                                              {"hybrid", CentralCondition::Hybrid}});
         }},
        {"--visibility", "global|local|regional", "global", Msg::ListHelpVisibility, nullptr,
         [](P& p, S name, S value, Options& o) {
           return p.choose<Visibility>(name, value, o.filter.visibility,
                                       {{"global", Visibility::Global},
                                        {"local", Visibility::Place},
                                        {"regional", Visibility::Region}});
         }},
        {"--place", "\"NAME;EAST_LON;LAT;ZONE\"", "", Msg::ListHelpPlace, nullptr,
         [](P& p, S, S value, Options& o) {
           Place place;
           // Also stores the place's zone name into placeZone, which parse may later copy into
           // zone.
           if (!tool::readPlaceWithZone(value, place, o.placeZone, p.error)) return false;
           o.place = place;
           return true;
         }},
        {"--tz", "NAME", "", Msg::ListHelpTz, nullptr,
         [](P& p, S, S value, Options& o) {
           // zone takes whatever find returns; an empty result fails the option.
           o.zone = tool::CivilZone::find(value, p.error);
           return o.zone.has_value();
         }},
        {"--region", "\"NAME;EAST_FROM;EAST_TO;LAT_FROM;LAT_TO;ZONE\"", "", Msg::ListHelpRegion,
         nullptr,
         [](P& p, S, S value, Options& o) {
           Region r;
           if (!tool::readRegion(value, r, p.error)) return false;
           o.region = r;
           return true;
         }},
        {"--delta-t", "TEXT", "", Msg::ListHelpDeltaT, nullptr,
         [](P& p, S, S value, Options& o) {
           if (!tool::readDeltaT(value, o.deltaTWarning, p.error)) return false;
           // The text is kept as given and handed to setUpDeltaT in run; run prints the warning
           // before the search.
           o.deltaT = value;
           return true;
         }},
        {"--format", formatWords, tool::LIST_FORMATS().front()->name, Msg::ListFormatDefault,
         tool::listFormatLines,
         [](P& p, S name, S value, Options& o) {
           // A null result is an unknown name, and the message lists the accepted words.
           o.format = tool::findListFormat(value);
           if (o.format) return true;
           return p.fail(MSG_UTF8(Msg::ValueUnknown, {value, name, tool::listFormatWords()}));
         }},
        {"--time-step", "SECONDS", timeStep, Msg::ListHelpTimeStep, nullptr,
         [](P& p, S name, S value, Options& o) {
           long v = 0;
           if (!tool::readWholeNumber(name, value, 1, MAX_TIME_STEP, v, p.error)) return false;
           // v lies within 1..MAX_TIME_STEP, so it fits int here and int16_t in run.
           o.timeStep = static_cast<int>(v);
           return true;
         }},
        {"--encoding", "utf8|cp437", "", Msg::ListHelpEncoding, nullptr,
         [](P& p, S name, S value, Options& o) {
           // The two words map onto the cp437 flag: utf8 → false, cp437 → true.
           return p.choose<bool>(name, value, o.cp437, {{"utf8", false}, {"cp437", true}});
         }},
        {"--jobs", "N", "", Msg::ListHelpJobs, nullptr,
         [](P& p, S name, S value, Options& o) {
           long v = 0;
           if (!tool::readWholeNumber(name, value, 1, MAX_JOBS, v, p.error)) return false;
           o.jobs = static_cast<int>(v);
           return true;
         }},
        {"--output", "FILE", "", Msg::ListHelpOutput, nullptr,
         [](P& p, S, S value, Options& o) {
           // An empty file name is refused here rather than when the file is written.
           if (value.empty()) return p.fail(MSG_UTF8(Msg::OutputNeedsName));
           o.output = value;
           return true;
         }},
        {"--", "", "", Msg::ListHelpEnd},
    };
    return rows;
  }

  // One option with its value (empty for a flag), as the command line gives it.
  bool applyOption(const std::string& name, const std::string& value, Options& o) {
    // Looks the name up in the same table that usage prints, so the parser and the help text
    // cannot differ.
    return tool::APPLY_OPTION(table(), *this, name, value, o);
  }
};

// The usage text: the lines of the option table.
std::string usage() {
  // The synopsis, the option lines from the table, then the fixed language, help and notes texts.
  return MSG_UTF8(Msg::ListUsageSynopsis) + tool::OPTION_USAGE(ArgumentParser::table()) +
         MSG_UTF8(Msg::UsageLang) + MSG_UTF8(Msg::UsageHelp) + MSG_UTF8(Msg::ListUsageNotes);
}

// Where the list goes: standard output as it is made, or, with --output,
// the whole text kept and written to the file at the end (as umbrax-path
// writes its file). Remembers the first write error instead of stopping.
class Output {
 public:
  // Without a file name, output goes straight to standard output; with one, it is kept in memory
  // until finish.
  explicit Output(const std::optional<std::string>& file) : file_(file) {}

  // Returns false once any write has failed. Later text is dropped, so a failure is reported only
  // once, in finish.
  bool write(const std::string& bytes) {
    if (failed_) return false;
    if (file_) {
      kept_ += bytes;
    } else if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
               std::ferror(stdout)) {
      // errno is saved at once, before later library calls can change it.
      fail(errno);
    }
    return !failed_;
  }

  // Flushes standard output or writes the file; returns the exit code, with
  // the message on standard error when the text did not reach its place. A
  // reader that has gone (a closed pipe) ends the tool quietly.
  int finish() {
    // The file is written only here, in one piece. A Refused status gives exit 2, any other
    // failure exit 1.
    if (file_) {
      const tool::OutputResult r = tool::WRITE_OUTPUT_FILE(*file_, kept_, FILES_READ);
      if (r.status == tool::OutputStatus::Written) return 0;
      std::fprintf(stderr, "umbrax-list: %s\n",
                   MSG_UTF8(Msg::CannotWriteFile, {*file_, r.why}).c_str());
      return r.status == tool::OutputStatus::Refused ? EXIT_BAD_INPUT : EXIT_WRITE_ERROR;
    }
    // Buffered bytes may fail only now, so the flush is checked as well.
    if (!failed_ && std::fflush(stdout) != 0) fail(errno);
    if (!failed_) return 0;
    // Uses the errno saved at the first failure, not the current one.
    tool::END_IF_PIPE_CLOSED(errno_);
    std::fprintf(stderr, "umbrax-list: %s\n",
                 MSG_UTF8(Msg::CannotWriteList, {std::strerror(errno_)}).c_str());
    return EXIT_WRITE_ERROR;
  }

 private:
  void fail(int error) {
    failed_ = true;
    errno_ = error;
  }

  std::optional<std::string> file_;
  std::string kept_;
  bool failed_ = false;
  int errno_ = 0;
};

// The year the walk has reached, written over itself on a terminal.
class Progress {
 public:
  // Progress appears only when standard error is a terminal; redirected stderr gets no
  // carriage-return lines.
  Progress() : enabled_(isatty(STDERR_FILENO) != 0) {}

  void show(double t) {
    if (!enabled_) return;
    // t is in centuries; a line is printed only when the calendar year changes, not at every step.
    const int year = MJD_TO_DATE(centuriesToMjd(t)).year;
    if (year == shownYear_) return;
    shownYear_ = year;
    std::fprintf(stderr, "\r%s", MSG_UTF8(Msg::ListProgress, {intToText(year, 6)}).c_str());
    std::fflush(stderr);
  }

  void clear() {
    // Overwrites the last progress line with 40 spaces between carriage returns, and only if a
    // year was shown.
    if (enabled_ && shownYear_ != NO_YEAR) std::fprintf(stderr, "\r%40s\r", "");
  }

  bool enabled() const { return enabled_; }

 private:
  // A value far outside any year, so the first show always prints.
  static constexpr int NO_YEAR = 1 << 30;
  bool enabled_;
  int shownYear_ = NO_YEAR;
};

// Sets up the engine from the options, then either gathers the --next or --saros eclipses or walks
// the year range, and writes head, eclipses and tail in that order.
int run(const Options& o) {
  if (!o.deltaTWarning.empty()) std::fprintf(stderr, "umbrax-list: %s\n", o.deltaTWarning.c_str());
  Engine engine;
  initEngine(engine);
  tool::setUpDeltaT(engine, o.deltaT);

  engine.timeStep = static_cast<int16_t>(o.timeStep);
  engine.filter = o.filter;
  // A lunar Saros series counts its penumbral members: they are listed.
  if (o.saros && engine.filter.kind != EclipseKind::Solar) engine.filter.penumbral = true;
  // Runs after all filter changes, here and in the parser.
  NORMALISE_FILTER(engine.filter);
  if (o.place) engine.place = *o.place;
  if (o.region) engine.region = *o.region;
  NORMALISE_PLACE_AND_REGION(engine);
  SET_OBSERVER_POINT(engine);
  // In --next and --saros mode these are still 0 here; they are replaced once the eclipses are
  // known.
  engine.listFromYear = static_cast<int16_t>(o.fromYear);
  engine.listToYear = static_cast<int16_t>(o.toYear);
  engine.search.listMode = true;

  // Built after the engine is set up; context keeps a pointer to it, which stays valid until run
  // returns.
  SarosCatalogue saros(engine);
  tool::ListContext context;
  context.zone = o.zone;
  // A fixed offset in seconds is used only without a named zone. For example, a place zone of 5.5
  // hours gives lround(5.5 × 3600) = 19800.
  if (!o.zone && engine.filter.visibility == Visibility::Place) {
    constexpr double SECONDS_PER_HOUR = 3600;
    context.placeHours =
        tool::CivilZone::fixed(static_cast<int>(std::lround(engine.place.zone * SECONDS_PER_HOUR)));
  }
  context.saros = &saros;
  const tool::ListWriter& writer = o.format->writer;
  Output out(o.output);
  std::string bytes;

  if (o.next > 0 || o.saros) {
    // The eclipses first: the head names their years.
    std::string text;
    int firstYear = 0, lastYear = 0;
    if (o.next > 0) {
      // The given date at 0h, or the current moment.
      const double from = o.from ? dateToCenturies(o.from->day, o.from->month, o.from->year, 0.0)
                                 : tool::nowCenturies();
      firstYear = MJD_TO_DATE(centuriesToMjd(from)).year;
      lastYear = firstYear;
      const bool ics = std::string(o.format->name) == "ics";
      // Searching stops at ICS_LAST_YEAR for ics and at LAST_YEAR otherwise. Fewer than N found
      // only prints a warning; the found ones are still written.
      const long found =
          tool::NEXT_ECLIPSES(engine, from, o.next, ics ? tool::ICS_LAST_YEAR : LAST_YEAR, writer,
                              context, o.cp437, text, lastYear);
      if (found < o.next) {
        std::fprintf(stderr, "umbrax-list: %s\n",
                     MSG_UTF8(ics ? Msg::NextPastCalendarYears : Msg::NextPastRange,
                              {std::to_string(found), std::to_string(o.next)})
                         .c_str());
      }
    } else {
      tool::SAROS_MEMBERS(engine, static_cast<int>(*o.saros), saros, writer, context, o.cp437, text,
                          firstYear, lastYear);
      // firstYear stays 0 when no member of the series passed the filter.
      if (firstYear == 0) {
        std::fprintf(stderr, "umbrax-list: %s\n",
                     MSG_UTF8(Msg::SarosNonePassing, {std::to_string(*o.saros)}).c_str());
      }
    }
    // A year left at 0 falls back to the full range, so the head always has two years.
    engine.listFromYear = static_cast<int16_t>(firstYear == 0 ? FIRST_YEAR : firstYear);
    engine.listToYear = static_cast<int16_t>(lastYear == 0 ? LAST_YEAR : lastYear);
    tool::TextOut head(bytes, o.cp437);
    writer.head(engine, context, head);
    // Nothing has reached out yet; head and eclipses are written together with the tail at the
    // end.
    bytes += text;
  } else {
    // In year-range mode the head is written first, so standard output receives each eclipse as it
    // is found.
    tool::TextOut head(bytes, o.cp437);
    writer.head(engine, context, head);
    out.write(bytes);
    bytes.clear();

    // Runs after the head is made, which reads listFromYear and listToYear as parsed.
    SET_LIST_RANGE(engine);
    Progress progress;
    SpanWork work;
    // The closures capture locals by reference; all of them outlive WALK_SPAN.
    work.format = [&writer, &o, &context](const CatalogueEclipse& e, std::string& text) {
      tool::TextOut lines(text, o.cp437);
      writer.eclipse(e, context, lines);
    };
    // Returns out.write's result, which is false from the first failed write on.
    work.emit = [&out](const std::string& text) { return out.write(text); };
    if (progress.enabled()) work.progress = [&progress](double t) { progress.show(t); };
    WALK_SPAN(engine, o.jobs, work);
    // Erases the progress line before the tail; it does nothing if nothing was shown.
    progress.clear();
  }

  // bytes is empty in year-range mode and holds head and eclipses otherwise; the tail is added and
  // all of it is written in one call.
  tool::TextOut tail(bytes, o.cp437);
  writer.tail(engine, context, tail);
  out.write(bytes);
  return out.finish();
}

}  // namespace
}  // namespace umbrax

// toolMain gets the exit codes for bad input and write errors, and run as the step after a
// successful parse.
int main(int argc, char** argv) {
  using namespace umbrax;
  return tool::toolMain<Options, ArgumentParser>("umbrax-list", usage, EXIT_BAD_INPUT,
                                                 EXIT_WRITE_ERROR, argc, argv,
                                                 [](const Options& o) { return run(o); });
}
