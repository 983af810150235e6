// The catalogue of eclipses as the engine walks it: the program's own search
// over the new and full moons of a span, one accepted eclipse at a time,
// each handed on as the engine's records (circumstances, greatest eclipse,
// contact records) for a caller to format.
//
// Two ways to walk:
//   CatalogueWalk  on one engine, on the calling thread: umbrax-path's walk
//                  from a date, or any walk that stops at the first match.
//   WALK_SPAN      a list's span (SET_LIST_RANGE) split into blocks that run
//                  on `jobs` threads, each on its own engine, the text of each
//                  block handed on in order: the bytes are those of the one
//                  walk on one engine, for every number of jobs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "eclipse/engine.h"

namespace umbrax {

// One accepted eclipse: the engine standing on it, as the search left it.
class CatalogueEclipse {
 public:
  explicit CatalogueEclipse(const Engine& engine) : engine_(engine) {}

  // Solar (new moon) or Lunar (full moon).
  EclipseKind kind() const { return engine_.search.syzygyKind; }
  // maxTime (UT centuries), maxType, deltaT (s), phaseCode, ...
  const EclipseCircumstances& circumstances() const { return engine_.circ; }
  const GreatestEclipse& greatest() const { return engine_.circ.greatest; }
  // One record per result line, in time order.
  const std::vector<ContactRecord>& contacts() const { return engine_.circ.contacts; }
  // What the walk was set up with: the filter, the place, the region.
  const SearchFilter& filter() const { return engine_.filter; }
  const Place& place() const { return engine_.place; }
  const Region& region() const { return engine_.region; }
  // The whole engine, for what the records above do not hold.
  const Engine& engine() const { return engine_; }

 private:
  const Engine& engine_;
};

// The state a step to a syzygy leaves (STEP_TO_SYZYGY): what the next step
// and the judging of that syzygy read of the walk so far.
struct SyzygyHandover {
  bool valid = false;
  double syzygyTime = 0;  // UT centuries
  EclipseKind kind = EclipseKind::Lunar;
  double moonLatitude = 0;  // degrees
  double deltaT = 0;        // s, circ.deltaT of the syzygy
  bool operator==(const SyzygyHandover&) const = default;
};

// A walk over the accepted eclipses of an engine whose search is set up
// (SET_LIST_RANGE, or SET_WALK_FROM), in its direction, on the engine given.
class CatalogueWalk {
 public:
  explicit CatalogueWalk(Engine& engine) : engine_(engine) {}

  // Steps to the next accepted eclipse (the search's STEP_TO_SYZYGY and
  // TEST_SYZYGY, as RUN_SEARCH runs them); false at the end of the search
  // window or of the block, or after stop() from onSyzygy.
  bool next();
  CatalogueEclipse current() const { return CatalogueEclipse(engine_); }

  // Called with the engine at every syzygy stepped to (progress).
  std::function<void(const Engine&)> onSyzygy;

  // Makes the walk a block: syzygies before `from` (UT centuries, in the walk's
  // direction) are stepped over unjudged, and the walk ends at the first one
  // at or past `until`, unjudged. entry() and exit() are those two syzygies.
  void limitTo(double from, double until);
  // Starts the walk at a syzygy another walk stepped to: the first next()
  // judges it instead of stepping.
  void startAt(const SyzygyHandover& syzygy);
  const SyzygyHandover& entry() const { return entry_; }
  const SyzygyHandover& exit() const { return exit_; }

 private:
  SyzygyHandover here() const;
  bool before(double t, double bound) const;

  Engine& engine_;
  bool limited_ = false;
  double from_ = 0, until_ = 0;
  bool resume_ = false;
  SyzygyHandover entry_, exit_;
};

// The search range of a list from listFromYear and listToYear (historical,
// never 0; the first may be the larger, the list then runs backwards): the
// syzygies from 31 December of the year before the earlier year, 6:00 UT, to
// 1 January of the year after the later one, 18:00 UT, clipped to the
// program's range. Sets windowStart/End, skipBefore/After, syzygyTime,
// direction and syzygyKind Lunar.
void SET_LIST_RANGE(Engine& prog);

// Sets the engine's search up to walk the whole range from `from` (UT
// centuries) in `direction` (+1 or -1): the first syzygy taken lies past
// `from` in that direction.
void SET_WALK_FROM(Engine& engine, double from, int direction);

// Half a year.
constexpr double DEFAULT_WARM_UP_CENTURIES = 0.005;

// What WALK_SPAN does with the eclipses of the span.
struct SpanWork {
  // Appends the text of one eclipse to `text`. Runs on the block's thread:
  // it may read only the eclipse and what stays constant during the walk.
  std::function<void(const CatalogueEclipse&, std::string& text)> format;
  // Takes the text of the next stretch, in the walk's order, on the calling
  // thread; false stops the walk.
  std::function<bool(const std::string& text)> emit;
  // Called on the calling thread with the instant (UT centuries) the walk
  // has reached; may be empty.
  std::function<void(double t)> progress;
  // How long before its boundary a block's walk starts (UT centuries): its
  // steps fall in with those of the continuous walk within a few syzygies.
  double warmUpCenturies = DEFAULT_WARM_UP_CENTURIES;
};

struct SpanWalkResult {
  bool completed = false;  // the whole span was walked and emitted
  int blocks = 0;          // the stretches the span was split into
  int blocksRedone = 0;    // blocks walked again from the block before's end
};

constexpr int MAX_JOBS = 64;

// Takes an engine set up for a list (SET_LIST_RANGE; left unchanged) and
// walks its span on `jobs` threads (1..MAX_JOBS). The span is split into
// blocks; each runs on its own copy of the engine, starting a little before
// its block so that its steps fall in with those of the continuous walk, and
// is checked against the block before it: where the syzygy at the boundary
// differs in any bit, the block is walked again from the block before's end.
// So the text is the same as one walk on one engine, for every `jobs`.
SpanWalkResult WALK_SPAN(const Engine& setUp, int jobs, const SpanWork& work);

// The number of cores, at least 1 and at most MAX_JOBS: --jobs by default.
int defaultJobs();

}  // namespace umbrax
