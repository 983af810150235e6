// Saros series: the eclipses one saros (223 lunations, about 18 years 11
// days) apart, numbered as the standard catalogues number them. Each new or
// full moon has a lunation number N (0 is the new moon of 6 January 2000;
// the full moon after new moon N is lunar lunation N). N = 223 m + 358 s + c
// with the series s and the member's place m in it: one saros on is m + 1,
// one inex (358 lunations) on is the next series, s + 1. Since 223 and 358
// are coprime the pair is unique up to (m + 358, s - 223); of those the one
// whose m lies in the series' lifetime is taken (a series lives about 70 to
// 90 members, the choice has 358).
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

#include "eclipse/engine.h"

namespace umbrax {

constexpr int SAROS_LUNATIONS = 223;
constexpr int INEX_LUNATIONS = 358;
// The mean new moon of lunation 0 (JD, TT) and the mean synodic month (days).
constexpr double LUNATION_ZERO_JD = 2451550.09766;
constexpr double SYNODIC_MONTH_DAYS = 29.530588861;
constexpr double JD_J2000 = 2451545.0;

// The series that have eclipses inside the years -4713..10000 (a lunar
// one counting its penumbral members), as the whole range lists them.
constexpr int SOLAR_SAROS_FIRST = -94;
constexpr int SOLAR_SAROS_LAST = 434;
constexpr int LUNAR_SAROS_FIRST = -102;
constexpr int LUNAR_SAROS_LAST = 427;
// A syzygy this near the ecliptic is an eclipse without doubt: the Moon
// passes the Sun (or the shadow's centre) no farther than its latitude at
// the syzygy, and the limit is at least 1.400 degrees for the solar kind
// (the radii of Sun and Moon and the Moon's parallax over the polar radius,
// all at their smallest: 15.73' + 14.69' + 53.74' - 0.15') and 1.431 for
// the penumbral lunar one (the penumbra enlarged by 2 %); the walk skips the
// fits and greatest eclipse there.
constexpr double CERTAIN_ECLIPSE_LATITUDE_DEG = 1.39;
// The most members a series is walked over on either side of a member (no
// series has more than 90).
constexpr int SAROS_WALK_LIMIT = 150;

// Takes the instant of a new or full moon (UT centuries) and its kind (Solar
// at a new moon); returns its lunation number N (rounded from the mean
// lunations since lunation 0, which is within a day of the true one over
// the whole range).
int LUNATION_NUMBER(double syzygyTime, EclipseKind kind);

// A syzygy's place in the saros scheme: the series and the member's index m
// (a lunation count in saroses, not yet the place from the first member).
struct SarosPlace {
  int series = 0;
  int index = 0;
};

// Takes a lunation number and the kind; returns the series and index as
// above (the solar and the lunar scheme each have their own c and lifetime).
SarosPlace SAROS_OF_LUNATION(int lunation, EclipseKind kind);

// Takes a series, an index and the kind; returns the lunation number.
int LUNATION_OF_SAROS(const SarosPlace& place, EclipseKind kind);

// Takes a lunation number and the kind; returns the approximate instant of
// its mean syzygy, UT centuries (within about a day; FIND_SYZYGY takes it to
// the true one).
double MEAN_SYZYGY_CENTURIES(int lunation, EclipseKind kind);

// The members of a series: the run of eclipses (on the whole Earth; a lunar
// one in the penumbra counts) around a member, by index.
struct SarosSpan {
  bool valid = false;
  int firstIndex = 0, lastIndex = 0;
  int count() const { return valid ? lastIndex - firstIndex + 1 : 0; }
};

// Takes an engine to compute with (its Delta-T model is used; everything
// else of it is overwritten), a lunation number and the kind; returns
// whether that syzygy is a member of its series: an eclipse anywhere on the
// Earth (for the lunar kind also one in the penumbra only) by the program's
// own search judging (latitude limit, greatest eclipse on the whole Earth),
// or a new moon whose penumbra misses the Earth by less than a few km (see
// SOLAR_MEMBER_GRAZE_KM: the catalogues' grazing edge members, less the
// grazes they do not count). A syzygy
// within CERTAIN_ECLIPSE_LATITUDE_DEG of the ecliptic is taken as an
// eclipse at once.
bool IS_ECLIPSE_LUNATION(Engine& scratch, int lunation, EclipseKind kind);

// The series spans once computed, per kind and series: a list of the whole
// range asks for each series many times. Keeps a copy of the engine given
// (its Delta-T model), set for the whole Earth with penumbral eclipses; each
// walk runs on a copy of that. May be shared by threads: the spans are kept
// under a lock, and a span is the same whichever of its members asks first.
class SarosCatalogue {
 public:
  explicit SarosCatalogue(const Engine& model);
  SarosCatalogue(const SarosCatalogue&) = delete;
  SarosCatalogue& operator=(const SarosCatalogue&) = delete;

  // Takes a series and the kind; returns its members by index: the run of
  // eclipses around the index the series' lifetime centres on (searched
  // outwards up to 60 members when that one is no eclipse), each end walked
  // at most SAROS_WALK_LIMIT members. Not valid when none is found.
  SarosSpan span(int series, EclipseKind kind);

  // Takes a syzygy (time UT centuries, kind) known to be an eclipse; gives
  // its series, its member number (1 for the first) and the series' number
  // of members, all from the one span of the series, so that no member is
  // numbered twice. False (the series still given) when the syzygy lies
  // outside that span: a few eclipses, all in the remote millennia, that
  // carry a series' number but stand apart from its run, after one or more
  // syzygies that are no eclipse.
  bool member(double syzygyTime, EclipseKind kind, int& series, int& memberNumber, int& members);

 private:
  SarosSpan walk(int index, int series, EclipseKind kind) const;
  bool known(int series, EclipseKind kind, SarosSpan& span) const;
  void keep(int series, EclipseKind kind, const SarosSpan& span);
  Engine model_;
  mutable std::mutex mutex_;
  std::map<std::pair<int, int>, SarosSpan> spans_;
};

}  // namespace umbrax
