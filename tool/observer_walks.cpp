#include "tool/observer_walks.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "astro/astro.h"
#include "eclipse/search.h"
#include "eclipse/walk.h"

namespace umbrax::tool {

namespace {

// The year (historical) of an instant.
int yearOf(double t) {
  return MJD_TO_DATE(centuriesToMjd(t)).year;
}

}  // namespace

double nowCenturies() {
  constexpr double MJD_UNIX_EPOCH = 40587;
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const double seconds = std::chrono::duration<double>(since).count();
  return mjdToCenturies(MJD_UNIX_EPOCH + seconds / SECONDS_PER_DAY);
}

// The eclipses of --next: from the instant given, forwards, the first N that
// pass the selection and that the format holds; their text in `text`, the
// year of the last in lastYear.
long NEXT_ECLIPSES(const Engine& setUp, double from, long n, int lastYearHeld,
                   const ListWriter& writer, const ListContext& context, bool cp437,
                   std::string& text, int& lastYear) {
  Engine engine = setUp;
  SET_WALK_FROM(engine, from, 1);
  CatalogueWalk walk(engine);
  TextOut lines(text, cp437);
  long found = 0;
  while (found < n && walk.next()) {
    const int year = yearOf(walk.current().greatest().time);
    if (year > lastYearHeld) break;
    const std::size_t before = text.size();
    writer.eclipse(walk.current(), context, lines);
    if (text.size() == before) continue;
    lastYear = year;
    ++found;
  }
  return found;
}

// The members of Saros series `series` of the kinds selected, in time
// order: each member's syzygy is judged by the selection on its own.
void SAROS_MEMBERS(const Engine& setUp, int series, SarosCatalogue& catalogue,
                   const ListWriter& writer, const ListContext& context, bool cp437,
                   std::string& text, int& firstYear, int& lastYear) {
  struct Member {
    double t;  // UT centuries, the mean syzygy
    EclipseKind kind;
    int lunation;
  };
  std::vector<Member> members;
  for (EclipseKind kind : {EclipseKind::Solar, EclipseKind::Lunar}) {
    if (!KIND_SELECTED(setUp.filter, kind)) continue;
    const SarosSpan span = catalogue.span(series, kind);
    for (int m = span.firstIndex; span.valid && m <= span.lastIndex; ++m) {
      const int n = LUNATION_OF_SAROS({series, m}, kind);
      members.push_back({MEAN_SYZYGY_CENTURIES(n, kind), kind, n});
    }
  }
  std::sort(members.begin(), members.end(),
            [](const Member& a, const Member& b) { return a.t < b.t; });
  TextOut lines(text, cp437);
  // The true syzygy lies within a day of the mean one, and UT before TT by
  // Delta-T (up to three days at the ends of the range).
  constexpr double SEARCH_MARGIN_CENTURIES = 5.0 / DAYS_PER_CENTURY;
  for (const Member& member : members) {
    // A member outside the years of the range is not listed (a walk from
    // there would step over the centuries up to the range first).
    if (member.t + SEARCH_MARGIN_CENTURIES < setUp.search.rangeStart ||
        member.t - SEARCH_MARGIN_CENTURIES > setUp.search.rangeEnd) {
      continue;
    }
    Engine engine = setUp;
    SET_WALK_FROM(engine, member.t - SYNODIC_MONTH / 2, 1);
    CatalogueWalk walk(engine);
    walk.limitTo(member.t - SEARCH_MARGIN_CENTURIES, member.t + SEARCH_MARGIN_CENTURIES);
    while (walk.next()) {
      const CatalogueEclipse e = walk.current();
      if (e.kind() != member.kind ||
          LUNATION_NUMBER(e.engine().search.syzygyTime, e.kind()) != member.lunation) {
        continue;
      }
      writer.eclipse(walk.current(), context, lines);
      const int year = yearOf(walk.current().greatest().time);
      if (firstYear == 0) firstYear = year;
      lastYear = year;
    }
  }
}

}  // namespace umbrax::tool
