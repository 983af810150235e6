// The page's one door into the engine: requests and answers as JSON text.
// Today it calls the tools' own walks and writers (tool/), so the page shows
// exactly the numbers of umbrax-list and umbrax-path; it is the one file to
// change when the engine offers its eclipses as values.
//
//   {"op":"messages","lang":"de"}             every text of the catalogue
//   {"op":"path","date":"2026-08-12","kind":"solar","format":"geojson"}
//                                              the path as umbrax-path writes it
//   {"op":"local","date":"2026-08-12","kind":"solar","lon":"-3.70","lat":"40.42"}
//                                              umbrax-list --next 1 --from (the day
//                                              before) --visibility local --place
//                                              "X;LON;LAT;0" --format json
//   {"op":"list","from":2024,"to":2026,"kind":"both","phase":"all",
//    "central":"any","format":"json"}          umbrax-list FROM TO ...
//   {"op":"next","n":10,"from":"2026-12-13","kind":"both","format":"json"}
//                                              umbrax-list --next N --from DATE
// The answer is {"ok":true,"text":...} (the tool's output) or
// {"ok":false,"error":...} in the language asked for ("lang").
#include <emscripten/emscripten.h>

#include <optional>
#include <string>

#include "astro/astro.h"
#include "astro/year_range.h"
#include "eclipse/engine.h"
#include "eclipse/observer.h"
#include "eclipse/saros.h"
#include "eclipse/search.h"
#include "lang/lang.h"
#include "platform/numtext.h"
#include "reports/list_text.h"
#include "eclipse/walk.h"
#include "tool/formats.h"
#include "tool/observer_walks.h"
#include "tool/options.h"
#include "tool/path_data.h"
#include "tool/tool_text.h"

// The year a long list has reached, to the page: a message from the worker
// (nothing under node).
// clang-format off
EM_JS(void, postProgress, (int year), {
  if (typeof postMessage === 'function') postMessage({progress: year});
});
// clang-format on

namespace umbrax::web {
namespace {

using Json = nlohmann::json;

constexpr double DAY_CENTURIES = 1.0 / DAYS_PER_CENTURY;
// As umbrax-path: greatest eclipse lies within a quarter day of the syzygy.
constexpr double DATE_MARGIN_CENTURIES = 0.5 * DAY_CENTURIES;
constexpr int MAX_CANDIDATES = 200;
constexpr int PATH_INTERVAL = 60;
constexpr int PATH_OUTLINE_MINUTES = 10;
constexpr long MAX_NEXT = 1000;
// A long list tells the page its year every so many years.
constexpr int PROGRESS_YEARS = 25;

Json failure(const std::string& why) {
  return Json{{"ok", false}, {"error", why}};
}
Json success(std::string text) {
  return Json{{"ok", true}, {"text", std::move(text)}};
}

std::string textOf(const Json& request, const char* key, const char* otherwise = "") {
  const auto it = request.find(key);
  return it != request.end() && it->is_string() ? it->get<std::string>() : otherwise;
}

long numberOf(const Json& request, const char* key, long otherwise) {
  const auto it = request.find(key);
  return it != request.end() && it->is_number_integer() ? it->get<long>() : otherwise;
}

std::optional<EclipseKind> kindOf(const std::string& word) {
  if (word == "solar") return EclipseKind::Solar;
  if (word == "lunar") return EclipseKind::Lunar;
  if (word == "both" || word.empty()) return EclipseKind::Both;
  return std::nullopt;
}

// The engine as the tools start it: Delta-T as the program has it.
Engine toolEngine() {
  Engine engine;
  initEngine(engine);
  tool::setUpDeltaT(engine, "");
  return engine;
}

// As umbrax-path: whether greatest eclipse at t falls on the date as the
// tools write it.
bool sameDate(double t, const tool::Date& d) {
  std::string date, time;
  tool::dateAndTime(t, date, time);
  const std::string wanted = intToText(d.year) + (d.month < 10 ? "-0" : "-") + intToText(d.month) +
                             (d.day < 10 ? "-0" : "-") + intToText(d.day);
  return date == wanted;
}

Json path(const Json& request) {
  tool::Date d;
  std::string why;
  if (!tool::readDate(textOf(request, "date"), d, why)) return failure(why);
  const std::optional<EclipseKind> kind = kindOf(textOf(request, "kind"));
  const tool::PathFormat* format = tool::findPathFormat(textOf(request, "format", "geojson"));
  if (!kind || !format) return failure("kind/format");
  Engine prog = toolEngine();
  prog.filter.kind = *kind;
  prog.filter.penumbral = request.value("penumbral", false);
  NORMALISE_FILTER(prog.filter);
  const double dayStart = dateToCenturies(d.day, d.month, d.year, 0);
  SET_WALK_FROM(prog, dayStart - DATE_MARGIN_CENTURIES, 1);
  CatalogueWalk walk(prog);
  bool found = false;
  for (int i = 0; i < MAX_CANDIDATES && walk.next(); ++i) {
    if (sameDate(prog.circ.maxTime, d)) {
      found = true;
      break;
    }
    if (prog.circ.maxTime >= dayStart) break;
  }
  if (!found)
    return failure(MSG_UTF8(*kind == EclipseKind::Solar   ? Msg::NoSolarEclipseOn
                            : *kind == EclipseKind::Lunar ? Msg::NoLunarEclipseOn
                                                          : Msg::NoEclipseOn,
                            {textOf(request, "date"), "", "", ""}));
  const tool::PathData data =
      tool::collectPath(prog, static_cast<int>(numberOf(request, "interval", PATH_INTERVAL)),
                        static_cast<int>(numberOf(request, "outline", PATH_OUTLINE_MINUTES)));
  return success(format->writer.document(data));
}

// The list's engine: the selection as umbrax-list reads it.
std::optional<Engine> listEngine(const Json& request, std::string& why) {
  Engine engine = toolEngine();
  const std::optional<EclipseKind> kind = kindOf(textOf(request, "kind"));
  if (!kind) return std::nullopt;
  engine.filter.kind = *kind;
  const std::string phase = textOf(request, "phase", "all");
  const std::pair<const char*, PhaseClass> phases[] = {
      {"all", PhaseClass::All},
      {"partial", PhaseClass::Partial},
      {"annular", PhaseClass::Annular},
      {"total", PhaseClass::Total},
      {"annular-total", PhaseClass::AnnularOrTotal},
      {"penumbral", PhaseClass::Penumbral}};
  bool known = false;
  for (const auto& [word, code] : phases)
    if (phase == word) engine.filter.phase = code, known = true;
  if (!known) return std::nullopt;
  const std::string central = textOf(request, "central", "any");
  if (central == "non-central")
    engine.filter.central = CentralCondition::NonCentral;
  else if (central == "hybrid")
    engine.filter.central = CentralCondition::Hybrid;
  else if (central != "any")
    return std::nullopt;
  if (engine.filter.phase == PhaseClass::Penumbral) {
    engine.filter.kind = EclipseKind::Lunar;
    engine.filter.penumbral = true;
  }
  if (request.value("penumbral", false)) engine.filter.penumbral = true;
  const std::string place = textOf(request, "place");
  if (!place.empty()) {
    std::optional<tool::CivilZone> zone;
    if (!tool::readPlaceWithZone(place, engine.place, zone, why)) return std::nullopt;
    engine.filter.visibility = Visibility::Place;
  }
  NORMALISE_FILTER(engine.filter);
  NORMALISE_PLACE_AND_REGION(engine);
  SET_OBSERVER_POINT(engine);
  engine.search.listMode = true;
  return engine;
}

// The series of the eclipses, kept from request to request: the catalogue
// judges members on its own selection (every eclipse, the whole Earth), so
// one serves every list.
SarosCatalogue& sarosCatalogue() {
  static SarosCatalogue catalogue(toolEngine());
  return catalogue;
}

tool::ListContext contextOf(const Engine& engine, SarosCatalogue& saros) {
  tool::ListContext context;
  if (engine.filter.visibility == Visibility::Place) {
    constexpr double SECONDS_PER_HOUR = 3600;
    context.placeHours =
        tool::CivilZone::fixed(static_cast<int>(std::lround(engine.place.zone * SECONDS_PER_HOUR)));
  }
  context.saros = &saros;
  return context;
}

// The first n eclipses of the selection from the start of a day.
Json next(const Json& request, const tool::Date& from, long n) {
  std::string why;
  std::optional<Engine> engine = listEngine(request, why);
  const tool::ListFormat* format = tool::findListFormat(textOf(request, "format", "json"));
  if (!engine || !format) return failure(why.empty() ? "selection/format" : why);
  const tool::ListContext context = contextOf(*engine, sarosCatalogue());
  std::string text;
  int lastYear = from.year;
  tool::NEXT_ECLIPSES(*engine, dateToCenturies(from.day, from.month, from.year, 0.0), n, LAST_YEAR,
                      format->writer, context, false, text, lastYear);
  return success(text);
}

Json local(Json request) {
  tool::Date d;
  std::string why;
  if (!tool::readDate(textOf(request, "date"), d, why)) return failure(why);
  // The day before, as the program's calendar has it.
  const CalendarInstant before =
      MJD_TO_DATE(centuriesToMjd(dateToCenturies(d.day, d.month, d.year, 0) - DAY_CENTURIES));
  const tool::Date from{before.year, before.month, before.day};
  request["place"] = "X;" + textOf(request, "lon") + ";" + textOf(request, "lat") + ";0";
  return next(request, from, 1);
}

Json nextFrom(const Json& request) {
  tool::Date d;
  std::string why;
  if (!tool::readDate(textOf(request, "from"), d, why)) return failure(why);
  return next(request, d, std::clamp(numberOf(request, "n", 10), 1L, MAX_NEXT));
}

Json list(const Json& request) {
  std::string why;
  std::optional<Engine> engine = listEngine(request, why);
  const tool::ListFormat* format = tool::findListFormat(textOf(request, "format", "json"));
  if (!engine || !format) return failure(why.empty() ? "selection/format" : why);
  const long from = numberOf(request, "from", 2026), to = numberOf(request, "to", 2026);
  if (from < FIRST_YEAR || from > LAST_YEAR || to < FIRST_YEAR || to > LAST_YEAR)
    return failure(MSG_UTF8(Msg::TwoYearsNeeded));
  engine->listFromYear = static_cast<int16_t>(from);
  engine->listToYear = static_cast<int16_t>(to);
  const tool::ListContext context = contextOf(*engine, sarosCatalogue());
  const tool::ListWriter& writer = format->writer;
  std::string bytes;
  tool::TextOut head(bytes, false);
  writer.head(*engine, context, head);
  SET_LIST_RANGE(*engine);
  SpanWork work;
  work.format = [&writer, &context](const CatalogueEclipse& e, std::string& text) {
    tool::TextOut lines(text, false);
    writer.eclipse(e, context, lines);
  };
  work.emit = [&bytes](const std::string& text) {
    bytes += text;
    return true;
  };
  // The year reached, to the page (in its worker) as {progress: year}.
  int shownYear = FIRST_YEAR - 1;
  if (request.value("progress", false)) {
    work.progress = [&shownYear](double t) {
      const int year = MJD_TO_DATE(centuriesToMjd(t)).year;
      if (year - shownYear < PROGRESS_YEARS && year > shownYear) return;
      shownYear = year;
      postProgress(year);
    };
  }
  WALK_SPAN(*engine, 1, work);
  tool::TextOut tail(bytes, false);
  writer.tail(*engine, context, tail);
  return success(bytes);
}

Json messages() {
  Json texts = Json::object();
  for (std::size_t i = 0; i < MSG_COUNT; ++i) {
    const Msg id = static_cast<Msg>(i);
    texts[std::string(MSG_NAME(id))] = MSG_UTF8(id);
  }
  Json languages = Json::array();
  for (const LanguageRow& row : LANGUAGES)
    languages.push_back(Json{{"code", row.code}, {"name", row.name}});
  return Json{{"ok", true}, {"messages", texts}, {"languages", languages}};
}

Json answer(const std::string& requestText) {
  const Json request = Json::parse(requestText, nullptr, false);
  if (!request.is_object()) return failure("request");
  const std::optional<Language> language = LANGUAGE_FROM_NAME(textOf(request, "lang", "en"));
  SET_LANGUAGE(language ? *language : Language::English);
  const std::string op = textOf(request, "op");
  if (op == "messages") return messages();
  if (op == "path") return path(request);
  if (op == "local") return local(request);
  if (op == "list") return list(request);
  if (op == "next") return nextFrom(request);
  return failure("op");
}

}  // namespace
}  // namespace umbrax::web

extern "C" EMSCRIPTEN_KEEPALIVE const char* umbrax_request(const char* request) {
  static std::string reply;
  reply = umbrax::web::answer(request).dump();
  return reply.c_str();
}
