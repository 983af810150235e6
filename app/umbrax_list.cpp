// umbrax-list: the eclipse list of the program without its screen. It runs
// the program's own search over a range of years and writes the list text
// exactly as the list output "*.LST" holds it (without the banner), or a
// CSV table of the accepted eclipses.
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/command_line.h"
#include "app/tool_text.h"
#include "astro/year_range.h"
#include "eclipse/engine.h"
#include "eclipse/observer.h"
#include "eclipse/search.h"
#include "platform/cp437.h"
#include "platform/numtext.h"
#include "platform/textfile.h"
#include "reports/list_text.h"

namespace umbrax {
namespace {

constexpr int EXIT_BAD_INPUT = 2;
constexpr int EXIT_WRITE_ERROR = 1;
constexpr std::size_t MAX_NAME_LENGTH = 20;     // names of places and regions
constexpr std::size_t MAX_DELTA_T_INPUT = 255;  // as the Delta-T prompt keeps it
constexpr long MAX_TIME_STEP = 600;             // as the step counter keeps it

constexpr const char* USAGE =
    "usage: umbrax-list FROM TO [options]\n"
    "  FROM, TO              years -4713..10000 (historical, no year 0);\n"
    "                        FROM > TO lists backwards\n"
    "  --kind both|solar|lunar\n"
    "  --phase all|partial|annular|total|annular-total|penumbral\n"
    "                        penumbral: the lunar eclipses in the penumbra only\n"
    "                        (implies --penumbral and --kind lunar)\n"
    "  --penumbral           lunar eclipses in the Earth's penumbra only are listed\n"
    "                        too, as type Hs (CSV type 0, phase code -MH---, JSON\n"
    "                        type_word penumbral) with their penumbral magnitude;\n"
    "                        JSON gives every lunar eclipse penumbral_magnitude_pct\n"
    "                        and its penumbral contacts\n"
    "  --central any|non-central|hybrid   only with --kind solar --phase annular-total\n"
    "                        and global visibility\n"
    "  --visibility global|local|regional\n"
    "  --place \"NAME;EAST_LON;LAT;ZONE\"     observing place (default Seeburg)\n"
    "  --region \"NAME;EAST_FROM;EAST_TO;LAT_FROM;LAT_TO;ZONE\"  (default Österreich)\n"
    "  --delta-t TEXT        as typed at the Delta-T prompt: \"\" automatic, \"65\",\n"
    "                        \"65#\" or \"#\" (corrections off); a number beyond\n"
    "                        +-1000000 s is refused\n"
    "  --format list|csv|json  list: the text of the list file; csv: one row per\n"
    "                        eclipse; json: one object per line and eclipse, the CSV's\n"
    "                        fields, type_word and its contacts\n"
    "  --time-step SECONDS   1..600, the program's time step, which the regional\n"
    "                        path test uses (default 10)\n"
    "  --encoding utf8|cp437 utf8 with LF (default), or code page 437 with CR LF\n"
    "  --jobs 1|2            threads (default 2 on a machine with two or more cores);\n"
    "                        the output is the same either way\n"
    "  --                    the end of the options (what follows is FROM and TO)\n"
    "  --help                this text\n"
    "DELTA-T.DAT in the current directory extends the Delta-T table.\n"
    "CSV columns: kind,type,date,time_ut,jd_ut,delta_t_s,longitude_east_deg,latitude_deg,\n"
    "  magnitude_pct,path_width_km,duration_s,phase_code (local: azimuth_deg from south,\n"
    "  positive west, and altitude_deg instead of longitude and latitude).\n";

enum class ListFormat : uint8_t { List, Csv, Json };

struct Options {
  int fromYear = 0, toYear = 0;
  SearchFilter filter;
  std::optional<Place> place;
  std::optional<Region> region;
  std::string deltaT;  // UTF-8 as given
  ListFormat format = ListFormat::List;
  int timeStep = 10;
  bool cp437 = false;
  int jobs = std::thread::hardware_concurrency() >= 2 ? 2 : 1;
};

// Takes the arguments; returns the options or leaves an error message.
class ArgumentParser {
 public:
  bool parse(int argc, char** argv, Options& o) {
    static const tool::OptionNames names = {
        {"--kind", "--phase", "--central", "--visibility", "--place", "--region", "--delta-t",
         "--format", "--encoding", "--jobs", "--time-step"},
        {"--penumbral"}};
    std::vector<std::string> positional;
    if (!tool::readCommandLine(argc, argv, names, *this, o, positional)) return false;
    if (help) return true;
    if (positional.size() != 2) return fail("two years are needed, FROM and TO");
    if (o.format == ListFormat::Json && o.cp437) {
      return fail("JSON is UTF-8 only; --encoding cp437 does not go with --format json");
    }
    if (!parseYear(positional[0], o.fromYear)) return false;
    if (!parseYear(positional[1], o.toYear)) return false;
    return centralHasEffect(o) && penumbralPhaseFits(o);
  }

  std::string error;
  bool help = false;

 private:
  bool fail(const std::string& message) {
    error = message;
    return false;
  }

  bool centralGiven = false;

  // The central filter chooses among solar annular and total eclipses on
  // the whole Earth; anywhere else the search never looks at it.
  bool centralHasEffect(const Options& o) {
    if (!centralGiven) return true;
    std::vector<std::string> missing;
    if (o.filter.kind != EclipseKind::Solar) missing.emplace_back("--kind solar");
    if (o.filter.phase != PhaseClass::AnnularOrTotal) missing.emplace_back("--phase annular-total");
    if (o.filter.visibility != Visibility::Global) missing.emplace_back("--visibility global");
    if (missing.empty()) return true;
    std::string needed;
    for (std::size_t i = 0; i < missing.size(); ++i)
      needed += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + missing[i];
    return fail("--central has no effect without " + needed +
                ": it chooses among solar annular and total eclipses on the whole Earth");
  }

  // The penumbral phase selects lunar eclipses that only the penumbral
  // judging finds: it brings that judging and the lunar kind with it.
  bool penumbralPhaseFits(Options& o) {
    if (o.filter.phase != PhaseClass::Penumbral) return true;
    if (o.filter.kind == EclipseKind::Solar) {
      return fail("--phase penumbral selects lunar eclipses; it does not go with --kind solar");
    }
    o.filter.kind = EclipseKind::Lunar;
    o.filter.penumbral = true;
    return true;
  }

  bool parseYear(const std::string& text, int& year) {
    int errorPos = 0;
    const long v = textToInt(text, errorPos);
    if (errorPos != 0 || text.empty()) return fail("not a year: \"" + text + "\"");
    if (v == 0) return fail("there is no year 0 (1 BC is -1)");
    if (v < FIRST_YEAR || v > LAST_YEAR) {
      return fail("year " + text + " is outside -4713..10000");
    }
    year = static_cast<int>(v);
    return true;
  }

  // Takes a word and the allowed words with their codes; returns the code
  // of the word, or nothing when it is not allowed.
  template <typename Code>
  static std::optional<Code> choice(const std::string& value,
                                    std::initializer_list<std::pair<const char*, Code>> words) {
    for (const auto& [word, code] : words) {
      if (value == word) return code;
    }
    return std::nullopt;
  }

  bool badValue(const std::string& name, const std::string& value) {
    return fail("unknown value \"" + value + "\" for " + name);
  }

  // Splits "a;b;c" into exactly n fields.
  static bool splitFields(const std::string& text, std::size_t n, std::vector<std::string>& out) {
    out.clear();
    std::size_t start = 0;
    for (;;) {
      const std::size_t semi = text.find(';', start);
      out.push_back(
          text.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
      if (semi == std::string::npos) break;
      start = semi + 1;
    }
    return out.size() == n;
  }

  bool number(const std::string& text, const char* what, double& v) {
    int errorPos = 0;
    v = textToReal(text, errorPos);
    if (errorPos != 0 || text.empty()) {
      return fail(std::string("malformed ") + what + ": \"" + text + "\" is not a number");
    }
    return true;
  }

  static std::string nameOf(const std::string& utf8) {
    std::string name = utf8ToCp437(utf8);
    if (name.size() > MAX_NAME_LENGTH) name.resize(MAX_NAME_LENGTH);
    return name;
  }

 public:
  // One option with its value (empty for a flag), as the command line gives it.
  bool applyOption(const std::string& name, const std::string& value, Options& o) {
    if (name == "--penumbral") {
      o.filter.penumbral = true;
    } else if (name == "--kind") {
      const auto k = choice<EclipseKind>(value, {{"both", EclipseKind::Both},
                                                 {"solar", EclipseKind::Solar},
                                                 {"lunar", EclipseKind::Lunar}});
      if (!k) return badValue(name, value);
      o.filter.kind = *k;
    } else if (name == "--phase") {
      const auto k = choice<PhaseClass>(value, {{"all", PhaseClass::All},
                                                {"partial", PhaseClass::Partial},
                                                {"annular", PhaseClass::Annular},
                                                {"total", PhaseClass::Total},
                                                {"annular-total", PhaseClass::AnnularOrTotal},
                                                {"penumbral", PhaseClass::Penumbral}});
      if (!k) return badValue(name, value);
      o.filter.phase = *k;
    } else if (name == "--central") {
      const auto k = choice<CentralCondition>(value, {{"any", CentralCondition::Any},
                                                      {"non-central", CentralCondition::NonCentral},
                                                      {"hybrid", CentralCondition::Hybrid}});
      if (!k) return badValue(name, value);
      o.filter.central = *k;
      centralGiven = true;
    } else if (name == "--visibility") {
      const auto k = choice<Visibility>(value, {{"global", Visibility::Global},
                                                {"local", Visibility::Place},
                                                {"regional", Visibility::Region}});
      if (!k) return badValue(name, value);
      o.filter.visibility = *k;
    } else if (name == "--place") {
      std::vector<std::string> f;
      if (!splitFields(value, 4, f)) {
        return fail("malformed place \"" + value + "\": NAME;EAST_LON;LAT;ZONE expected");
      }
      Place p;
      double east = 0;
      if (!number(f[1], "place longitude", east) || !number(f[2], "place latitude", p.latitude) ||
          !number(f[3], "place zone", p.zone)) {
        return false;
      }
      p.name = nameOf(f[0]);
      p.longitude = -east;
      o.place = p;
    } else if (name == "--region") {
      std::vector<std::string> f;
      if (!splitFields(value, 6, f)) {
        return fail("malformed region \"" + value +
                    "\": NAME;EAST_FROM;EAST_TO;LAT_FROM;LAT_TO;ZONE expected");
      }
      Region r;
      double eastFrom = 0, eastTo = 0;
      if (!number(f[1], "region longitude", eastFrom) ||
          !number(f[2], "region longitude", eastTo) ||
          !number(f[3], "region latitude", r.latitudeFrom) ||
          !number(f[4], "region latitude", r.latitudeTo) || !number(f[5], "region zone", r.zone)) {
        return false;
      }
      r.name = nameOf(f[0]);
      r.longitudeFrom = -eastFrom;
      r.longitudeTo = -eastTo;
      o.region = r;
    } else if (name == "--delta-t") {
      if (tool::deltaTBeyondLimit(value)) {
        return fail("Delta-T \"" + value + "\" is beyond +-1000000 s");
      }
      o.deltaT = value;
    } else if (name == "--format") {
      const auto k = choice<ListFormat>(
          value,
          {{"list", ListFormat::List}, {"csv", ListFormat::Csv}, {"json", ListFormat::Json}});
      if (!k) return badValue(name, value);
      o.format = *k;
    } else if (name == "--time-step") {
      int errorPos = 0;
      const long v = textToInt(value, errorPos);
      if (errorPos != 0 || value.empty() || v < 1 || v > MAX_TIME_STEP) {
        return fail("--time-step needs whole seconds 1..600, not \"" + value + "\"");
      }
      o.timeStep = static_cast<int>(v);
    } else if (name == "--jobs") {
      const auto k = choice<int>(value, {{"1", 1}, {"2", 2}});
      if (!k) return badValue(name, value);
      o.jobs = *k;
    } else if (name == "--encoding") {
      const auto k = choice<bool>(value, {{"utf8", false}, {"cp437", true}});
      if (!k) return badValue(name, value);
      o.cp437 = *k;
    }
    return true;
  }
};

// Standard output with the chosen encoding and line end; remembers the first
// write error instead of stopping.
class Output {
 public:
  explicit Output(bool cp437) : cp437_(cp437) {}

  // Takes one line of code page 437 text.
  void line(std::string_view text) {
    if (failed_) return;
    std::string bytes = cp437_ ? std::string(text) : cp437ToUtf8(text);
    bytes += cp437_ ? "\r\n" : "\n";
    write(bytes);
  }

  // Takes one line of UTF-8 text (JSON); written with LF.
  void utf8Line(std::string_view text) {
    if (failed_) return;
    std::string bytes(text);
    bytes += "\n";
    write(bytes);
  }

  // Flushes; true when everything written reached the file.
  bool finish() {
    if (!failed_ && std::fflush(stdout) != 0) fail();
    return !failed_;
  }

  bool failed() const { return failed_; }
  int errorNumber() const { return errno_; }

 private:
  void write(const std::string& bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::ferror(stdout)) {
      fail();
    }
  }

  void fail() {
    failed_ = true;
    errno_ = errno;
  }

  bool cp437_;
  bool failed_ = false;
  int errno_ = 0;
};

// The year of the syzygy on display, written over itself on a terminal.
class Progress {
 public:
  Progress() : enabled_(isatty(STDERR_FILENO) != 0) {}

  void show(const Engine& prog) {
    if (!enabled_) return;
    const int year = MJD_TO_DATE(centuriesToMjd(prog.search.syzygyTime)).year;
    if (year == shownYear_) return;
    shownYear_ = year;
    std::fprintf(stderr, "\rumbrax-list: searching year %6d", year);
    std::fflush(stderr);
  }

  void clear() {
    if (enabled_ && shownYear_ != NO_YEAR) std::fprintf(stderr, "\r%40s\r", "");
  }

 private:
  static constexpr int NO_YEAR = 1 << 30;
  bool enabled_;
  int shownYear_ = NO_YEAR;
};

using tool::dateAndTime;
using tool::fixed;

std::string csvHeader(bool local) {
  return std::string("kind,type,date,time_ut,jd_ut,delta_t_s,") +
         (local ? "azimuth_deg,altitude_deg" : "longitude_east_deg,latitude_deg") +
         ",magnitude_pct,path_width_km,duration_s,phase_code";
}

std::string csvRow(const Engine& prog) {
  const EclipseCircumstances& c = prog.circ;
  const GreatestEclipse& g = c.greatest;
  const bool solar = prog.search.syzygyKind == EclipseKind::Solar;
  const bool local = prog.filter.visibility == Visibility::Place;
  std::string date, time;
  dateAndTime(c.maxTime, date, time);
  const double jd = centuriesToMjd(c.maxTime) + JD_MINUS_MJD;
  std::string row = std::string(solar ? "solar" : "lunar") + "," +
                    intToText(tool::outputTypeCode(c.maxType)) + "," + date + "," + time + "," +
                    fixed(jd, 6) + "," + fixed(c.deltaT, 3) + ",";
  const double first = local ? g.pointLongitude : -g.pointLongitude;
  row += fixed(first, 3) + "," + fixed(g.pointLatitude, 3) + "," + fixed(g.magnitude, 1) + ",";
  if (solar && isCentral(c.maxType)) {
    row += fixed(g.pathWidth, 3) + "," + fixed(g.centralDuration, 3);
  } else {
    row += ",";
  }
  row += "," + c.phaseCode;
  return row;
}

// One JSON line: the CSV row's fields as numbers (null where the CSV cell
// is empty), the type as a word, and the contacts in time order.
std::string jsonRow(const Engine& prog) {
  const EclipseCircumstances& c = prog.circ;
  const GreatestEclipse& g = c.greatest;
  const bool solar = prog.search.syzygyKind == EclipseKind::Solar;
  const bool local = prog.filter.visibility == Visibility::Place;
  std::string date, time;
  dateAndTime(c.maxTime, date, time);
  tool::Json j;
  j["kind"] = solar ? "solar" : "lunar";
  j["type"] = tool::outputTypeCode(c.maxType);
  j["type_word"] = tool::typeWord(c.maxType);
  j["date"] = date;
  j["time_ut"] = time;
  j["jd_ut"] = tool::rounded(tool::julianDay(c.maxTime), 6);
  j["delta_t_s"] = tool::rounded(c.deltaT, 3);
  if (local) {
    j["azimuth_deg"] = tool::rounded(g.pointLongitude, 3);
    j["altitude_deg"] = tool::rounded(g.pointLatitude, 3);
  } else {
    j["longitude_east_deg"] = tool::rounded(-g.pointLongitude, 3);
    j["latitude_deg"] = tool::rounded(g.pointLatitude, 3);
  }
  j["magnitude_pct"] = tool::rounded(g.magnitude, 1);
  if (!solar && prog.filter.penumbral) {
    j["penumbral_magnitude_pct"] = tool::rounded(g.penumbralMagnitude, 1);
  }
  if (solar && isCentral(c.maxType)) {
    j["path_width_km"] = tool::rounded(g.pathWidth, 3);
    j["duration_s"] = tool::rounded(g.centralDuration, 3);
  } else {
    j["path_width_km"] = nullptr;
    j["duration_s"] = nullptr;
  }
  j["phase_code"] = c.phaseCode;
  if (local) j["place"] = cp437ToUtf8(prog.place.name);
  if (prog.filter.visibility == Visibility::Region) j["region"] = cp437ToUtf8(prog.region.name);
  tool::Json contacts = tool::Json::array();
  for (const ContactRecord& r : c.contacts) contacts.push_back(tool::contactJson(r));
  j["contacts"] = std::move(contacts);
  return j.dump(-1, ' ', false, tool::Json::error_handler_t::replace);
}

// Writes the row of the accepted eclipse in the format asked for.
void writeRow(const Engine& prog, ListFormat format, Output& out) {
  switch (format) {
    case ListFormat::Csv:
      out.line(csvRow(prog));
      break;
    case ListFormat::Json:
      out.utf8Line(jsonRow(prog));
      break;
    case ListFormat::List:
      out.line(LIST_LINE(prog));
      break;
  }
}

// Batches of candidates in search order, from one producer to one consumer.
class CandidateQueue {
 public:
  static constexpr std::size_t BATCH = 32;
  static constexpr std::size_t MAX_BATCHES = 64;

  // Takes a batch; false when the consumer has given up.
  bool push(std::vector<PreparedSyzygy>&& batch) {
    std::unique_lock<std::mutex> lock(mutex_);
    notFull_.wait(lock, [this] { return batches_.size() < MAX_BATCHES || cancelled_; });
    if (cancelled_) return false;
    batches_.push_back(std::move(batch));
    notEmpty_.notify_one();
    return true;
  }
  void finish() {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
    notEmpty_.notify_one();
  }
  void cancel() {
    std::lock_guard<std::mutex> lock(mutex_);
    cancelled_ = true;
    notFull_.notify_one();
  }
  // Takes the next batch; false when none will come.
  bool pop(std::vector<PreparedSyzygy>& batch) {
    std::unique_lock<std::mutex> lock(mutex_);
    notEmpty_.wait(lock, [this] { return !batches_.empty() || finished_; });
    if (batches_.empty()) return false;
    batch = std::move(batches_.front());
    batches_.pop_front();
    notFull_.notify_one();
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable notEmpty_, notFull_;
  std::deque<std::vector<PreparedSyzygy>> batches_;
  bool finished_ = false, cancelled_ = false;
};

// Steps over the syzygies and fits the series of those within the eclipse
// limits, exactly as the search does, handing them on in order.
void stepAndFit(Engine& prog, CandidateQueue& queue, Progress& progress) {
  std::vector<PreparedSyzygy> batch;
  bool open = true;
  while (open && STEP_TO_SYZYGY(prog)) {
    progress.show(prog);
    if (!PREPARE_SYZYGY(prog)) continue;
    batch.push_back(PREPARED_SYZYGY(prog));
    if (batch.size() == CandidateQueue::BATCH) {
      open = queue.push(std::move(batch));
      batch.clear();
    }
  }
  if (open && !batch.empty()) queue.push(std::move(batch));
  queue.finish();
}

// The list on two threads: stepping and fits on one, greatest eclipse,
// contacts and output on this one. The stepper starts as a copy of the
// engine and hands on each syzygy as the engine's PreparedSyzygy, so each
// syzygy meets the same state as in the one-thread search and the lines are
// the same.
void listOnTwoThreads(Engine& prog, ListFormat format, Output& out, Progress& progress) {
  Engine stepper = prog;
  CandidateQueue queue;
  std::thread producer([&] { stepAndFit(stepper, queue, progress); });
  std::vector<PreparedSyzygy> batch;
  while (queue.pop(batch)) {
    for (const PreparedSyzygy& prepared : batch) {
      if (JUDGE_SYZYGY(prog, prepared)) writeRow(prog, format, out);
      if (out.failed()) break;
    }
    if (out.failed()) {
      queue.cancel();
      while (queue.pop(batch)) {
      }
      break;
    }
  }
  producer.join();
  prog.search.stopCode = stepper.search.stopCode;
}

// The list on one thread: the program's own search loop.
void listOnOneThread(Engine& prog, ListFormat format, Output& out, Progress& progress) {
  SearchHooks hooks;
  hooks.showSyzygy = [&progress](Engine& p) { progress.show(p); };
  while (!out.failed() && RUN_SEARCH(prog, hooks) == SearchOutcome::Candidate) {
    if (!prog.search.accepted) continue;
    writeRow(prog, format, out);
  }
}

int run(const Options& o) {
  Engine prog;
  initEngine(prog);
  TextFile file;
  LOAD_DELTA_T_FILE(prog.deltaT, file);
  std::string typed = utf8ToCp437(o.deltaT);
  if (typed.size() > MAX_DELTA_T_INPUT) typed.resize(MAX_DELTA_T_INPUT);
  APPLY_LIST_DELTA_T(prog, typed);

  prog.timeStep = static_cast<int16_t>(o.timeStep);
  prog.filter = o.filter;
  NORMALISE_FILTER(prog.filter);
  if (o.place) prog.place = *o.place;
  if (o.region) prog.region = *o.region;
  NORMALISE_PLACE_AND_REGION(prog);
  SET_OBSERVER_POINT(prog);

  prog.listFromYear = static_cast<int16_t>(o.fromYear);
  prog.listToYear = static_cast<int16_t>(o.toYear);
  prog.search.listMode = true;

  Output out(o.cp437);
  if (o.format == ListFormat::Csv) {
    out.line(csvHeader(prog.filter.visibility == Visibility::Place));
  } else if (o.format == ListFormat::List) {
    for (const std::string& l : LIST_HEAD_LINES(prog)) out.line(l);
  }
  SET_LIST_RANGE(prog);

  Progress progress;
  if (o.jobs == 2) {
    listOnTwoThreads(prog, o.format, out, progress);
  } else {
    listOnOneThread(prog, o.format, out, progress);
  }
  progress.clear();
  if (o.format == ListFormat::List) {
    for (const std::string& l : LIST_TAIL_LINES(prog)) out.line(l);
  }
  if (!out.finish()) {
    std::fprintf(stderr, "umbrax-list: cannot write the list: %s\n",
                 std::strerror(out.errorNumber()));
    return EXIT_WRITE_ERROR;
  }
  return 0;
}

}  // namespace
}  // namespace umbrax

int main(int argc, char** argv) {
  using namespace umbrax;
  return tool::toolMain<Options, ArgumentParser>("umbrax-list", USAGE, EXIT_BAD_INPUT,
                                                 EXIT_WRITE_ERROR, argc, argv,
                                                 [](const Options& o) { return run(o); });
}
