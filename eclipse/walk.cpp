#include "eclipse/walk.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

#include "astro/astro.h"
#include "eclipse/search.h"

namespace umbrax {

namespace {

constexpr double YEAR_CENTURIES = 0.01;
// Blocks are at most this long (the text of one block is held until its
// turn) and at least this long (several times the warm-up).
constexpr double MAX_BLOCK_CENTURIES = 50 * YEAR_CENTURIES;
constexpr double MIN_BLOCK_CENTURIES = 2 * YEAR_CENTURIES;
// Blocks per job at least, so that the jobs finish close together.
constexpr int BLOCKS_PER_JOB = 8;
// Blocks walked or waiting ahead of the one being written, per job.
constexpr int BLOCKS_AHEAD_PER_JOB = 4;
// The text of one walk on the calling thread goes on in stretches of this size.
constexpr std::size_t STRETCH_BYTES = 1 << 16;

constexpr double INFINITE_CENTURIES = std::numeric_limits<double>::infinity();

}  // namespace

bool CatalogueWalk::before(double t, double bound) const {
  return engine_.search.direction > 0 ? t < bound : t > bound;
}

SyzygyHandover CatalogueWalk::here() const {
  const SearchState& s = engine_.search;
  return SyzygyHandover{true, s.syzygyTime, s.syzygyKind, s.moonLatitude, engine_.circ.deltaT};
}

void CatalogueWalk::limitTo(double from, double until) {
  limited_ = true;
  from_ = from;
  until_ = until;
}

void CatalogueWalk::startAt(const SyzygyHandover& syzygy) {
  SearchState& s = engine_.search;
  s.syzygyTime = syzygy.syzygyTime;
  s.syzygyKind = syzygy.kind;
  s.moonLatitude = syzygy.moonLatitude;
  engine_.circ.deltaT = syzygy.deltaT;
  s.atSyzygy = true;
  s.accepted = true;
  resume_ = true;
}

bool CatalogueWalk::next() {
  SearchState& s = engine_.search;
  s.stopCode = StopCode::None;
  // Each pass steps one syzygy on; STEP_TO_SYZYGY ends at the window's end
  // (or after more steps than the range holds).
  for (;;) {
    if (resume_) {
      resume_ = false;
    } else if (!STEP_TO_SYZYGY(engine_)) {
      return false;
    }
    if (onSyzygy) onSyzygy(engine_);
    if (limited_) {
      if (before(s.syzygyTime, from_)) continue;
      if (!entry_.valid) entry_ = here();
      if (!before(s.syzygyTime, until_)) {
        exit_ = here();
        return false;
      }
    }
    if (TEST_SYZYGY(engine_)) return true;
  }
}

void SET_LIST_RANGE(Engine& prog) {
  SearchState& s = prog.search;
  s.windowStart = s.rangeStart;
  s.windowEnd = s.rangeEnd;
  const int lo = std::min(prog.listFromYear, prog.listToYear);
  const int hi = std::max(prog.listFromYear, prog.listToYear);

  // For lo = 1 the year 0 is passed, which the calendar takes as the year -1.
  s.skipBefore = dateToCenturies(31, 12, lo - 1, 6.0);
  if (s.skipBefore >= s.windowStart) {
    s.windowStart = s.skipBefore;
  } else {
    s.skipBefore = s.windowStart;
  }
  s.skipAfter = dateToCenturies(1, 1, hi == -1 ? 1 : hi + 1, 18.0);
  if (s.skipAfter > s.windowEnd) {
    s.skipAfter = s.windowEnd;
  } else {
    s.windowEnd = s.skipAfter;
  }

  if (prog.listFromYear <= prog.listToYear) {
    s.syzygyTime = s.skipBefore - SYNODIC_MONTH;
    s.direction = 1;
  } else {
    s.syzygyTime = s.skipAfter + SYNODIC_MONTH;
    s.direction = -1;
  }
  s.atSyzygy = false;
  s.syzygyKind = EclipseKind::Lunar;
}

void SET_WALK_FROM(Engine& engine, double from, int direction) {
  SearchState& s = engine.search;
  s.windowStart = s.rangeStart;
  s.windowEnd = s.rangeEnd;
  s.skipBefore = direction > 0 ? std::max(from, s.rangeStart) : s.rangeStart;
  s.skipAfter = direction > 0 ? s.rangeEnd : std::min(from, s.rangeEnd);
  s.syzygyTime = from - direction * SYNODIC_MONTH;
  s.atSyzygy = false;
  s.direction = static_cast<int16_t>(direction);
  s.syzygyKind = EclipseKind::Lunar;
  s.stopCode = StopCode::None;
}

int defaultJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp<unsigned>(cores, 1, MAX_JOBS));
}

namespace {

// One block of the span: its limits and, once walked, its text and the
// syzygies at its two ends.
struct Block {
  double from = 0, until = 0;  // UT centuries, in the walk's direction
  bool done = false;
  std::string text;
  SyzygyHandover entry, exit;
};

// Walks one block on a copy of the engine set up for the span: from the
// span's start (the first block), from a syzygy handed over (a block walked
// again), or from a little before the block. Stops early when `cancelled`.
void walkBlock(const Engine& setUp, Block& b, bool first, const SyzygyHandover* resume,
               const SpanWork& work, const std::atomic<bool>& cancelled) {
  Engine engine = setUp;
  SearchState& s = engine.search;
  if (!first && !resume) {
    s.syzygyTime = b.from - s.direction * work.warmUpCenturies;
    s.syzygyKind = EclipseKind::Lunar;
    s.atSyzygy = false;
  }
  CatalogueWalk walk(engine);
  walk.limitTo(b.from, b.until);
  if (resume) walk.startAt(*resume);
  b.text.clear();
  while (!cancelled.load(std::memory_order_relaxed) && walk.next()) {
    work.format(walk.current(), b.text);
  }
  b.entry = walk.entry();
  b.exit = walk.exit();
}

// The span's blocks for `jobs` threads, in the walk's order.
std::vector<Block> splitSpan(const Engine& setUp, int jobs) {
  const SearchState& s = setUp.search;
  const int d = s.direction > 0 ? 1 : -1;
  const double start = d > 0 ? s.windowStart : s.windowEnd;
  const double end = d > 0 ? s.windowEnd : s.windowStart;
  const double length = std::fabs(end - start);
  int n = 1;
  if (jobs > 1 && std::isfinite(length)) {
    const double wanted = std::max<double>(jobs * BLOCKS_PER_JOB, length / MAX_BLOCK_CENTURIES);
    n = static_cast<int>(std::min(wanted, std::floor(length / MIN_BLOCK_CENTURIES)));
    n = std::max(n, 1);
  }
  std::vector<Block> blocks(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    Block& b = blocks[static_cast<std::size_t>(i)];
    b.from = i == 0 ? -d * INFINITE_CENTURIES : start + (end - start) * i / n;
    b.until = i + 1 == n ? d * INFINITE_CENTURIES : start + (end - start) * (i + 1) / n;
  }
  return blocks;
}

}  // namespace

SpanWalkResult WALK_SPAN(const Engine& setUp, int jobs, const SpanWork& work) {
  jobs = std::clamp(jobs, 1, MAX_JOBS);
  SpanWalkResult result;
  std::vector<Block> blocks = splitSpan(setUp, jobs);
  result.blocks = static_cast<int>(blocks.size());

  if (blocks.size() == 1) {
    // One walk on the calling thread, its text handed on in stretches.
    Engine engine = setUp;
    CatalogueWalk walk(engine);
    if (work.progress)
      walk.onSyzygy = [&work](const Engine& e) { work.progress(e.search.syzygyTime); };
    std::string text;
    while (walk.next()) {
      work.format(walk.current(), text);
      if (text.size() >= STRETCH_BYTES) {
        if (!work.emit(text)) return result;
        text.clear();
      }
    }
    result.completed = work.emit(text);
    return result;
  }

  std::mutex mutex;
  std::condition_variable changed;
  std::atomic<bool> cancelled{false};
  std::size_t nextBlock = 0, written = 0;
  const std::size_t ahead = static_cast<std::size_t>(jobs) * BLOCKS_AHEAD_PER_JOB;

  auto worker = [&]() {
    for (;;) {
      std::size_t i = 0;
      {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] {
          return cancelled.load() || nextBlock >= blocks.size() || nextBlock < written + ahead;
        });
        if (cancelled.load() || nextBlock >= blocks.size()) return;
        i = nextBlock++;
      }
      Block b;
      b.from = blocks[i].from;
      b.until = blocks[i].until;
      walkBlock(setUp, b, i == 0, nullptr, work, cancelled);
      std::lock_guard<std::mutex> lock(mutex);
      b.done = true;
      blocks[i] = std::move(b);
      changed.notify_all();
    }
  };
  std::vector<std::thread> threads;
  for (int j = 0; j < jobs; ++j) threads.emplace_back(worker);

  SyzygyHandover previousExit;
  bool ok = true;
  for (std::size_t i = 0; i < blocks.size() && ok; ++i) {
    Block b;
    {
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait(lock, [&] { return blocks[i].done; });
      b = std::move(blocks[i]);
    }
    if (i > 0 && !(b.entry == previousExit)) {
      // The block's own start did not fall in with the walk before it:
      // walk it again from where that walk ended (nothing when it ended
      // at the window's end).
      ++result.blocksRedone;
      if (previousExit.valid) {
        walkBlock(setUp, b, false, &previousExit, work, cancelled);
      } else {
        b.text.clear();
        b.exit = previousExit;
      }
    }
    previousExit = b.exit;
    ok = work.emit(b.text);
    if (ok && work.progress) {
      work.progress(std::isfinite(b.until)       ? b.until
                    : setUp.search.direction > 0 ? setUp.search.windowEnd
                                                 : setUp.search.windowStart);
    }
    std::lock_guard<std::mutex> lock(mutex);
    written = i + 1;
    if (!ok) cancelled.store(true);
    changed.notify_all();
  }
  for (std::thread& t : threads) t.join();
  result.completed = ok;
  return result;
}

}  // namespace umbrax
