// Saros series and members.
#include "eclipse/saros.h"

#include <cmath>
#include <cstdlib>

#include "eclipse/contacts.h"
#include "eclipse/search.h"
#include "eclipse/shadow.h"
#include "eclipse/syzygy.h"

namespace umbrax {

namespace {

// One scheme per kind: N = 223 m + 358 s + offset, and the index m the
// lifetime of series s centres on, about centreIndex + centreSlope s
// (members). Fitted once to the catalogues' numbering (every series of the
// five millennia -1999..3000 lives within 50 members of that line).
struct SarosScheme {
  int offsetLunations;
  double centreIndex;
  double centreSlopePerSeries;
};

constexpr SarosScheme SOLAR_SCHEME = {44, -226.71, 0.0391};
constexpr SarosScheme LUNAR_SCHEME = {208, -210.89, -0.0277};
// 358 * 38 = 1 (mod 223): solves N - c = 358 s (mod 223) for s.
constexpr int INEX_INVERSE_MOD_SAROS = 38;
// The first and last members of a solar series are grazing partial
// eclipses. The catalogues count one whose penumbra passes the Earth at a
// few km (the first of series 145, 4 January 1639, misses by 4 km in this
// program's geometry): a new moon whose penumbra comes this close counts.
constexpr double SOLAR_MEMBER_GRAZE_KM = 15;
// Within that margin the program's geometry and the catalogues' differ by a
// few km either way (the first member of series 145 misses by 4.3 km and
// is counted, that of series 131 by 4.8 km and is not), so the grazes the
// catalogues do not count are named: the new moons (lunation numbers) before
// the first eclipse of series 69, 107, 110, 129, 131, 143, 144 and 152,
// which miss the Earth by 3.3 to 12.0 km here.
constexpr int SOLAR_GRAZES_NOT_COUNTED[] = {-34349, -19225, -18069, -11308,
                                            -11038, -4958,  -3485,  -2628};
// The catalogues count a lunar member by a smaller penumbra than the one
// the program judges with: the Earth's radius enlarged by 1/85 for its
// atmosphere (a mean radius, the one at 45 degrees of latitude) where the
// program enlarges the shadow by 2 %, about 95 km less at the Moon. So a
// penumbral eclipse of less than about 2.5 % is no member (series 139
// begins on 9 December 1658, not 28 November 1640).
constexpr double CATALOGUE_EARTH_RADIUS_FACTOR = 0.99834 * (1.0 + 1.0 / 85.0);
// The most the Moon's latitude changes from one member of a series to the
// next (0.08 degrees over the whole range; twice that as the bound).
constexpr double MEMBER_LATITUDE_STEP_DEG = 0.16;
// A syzygy whose series' centre member is no eclipse: how far to look for one.
constexpr int SERIES_CENTRE_SEARCH_MEMBERS = 60;

const SarosScheme& schemeOf(EclipseKind kind) {
  return kind == EclipseKind::Solar ? SOLAR_SCHEME : LUNAR_SCHEME;
}

long floorMod(long v, long m) {
  return ((v % m) + m) % m;
}

}  // namespace

int LUNATION_NUMBER(double syzygyTime, EclipseKind kind) {
  const double jd = centuriesToMjd(syzygyTime) + JD_MINUS_MJD;
  const double lunations =
      (jd - LUNATION_ZERO_JD) / SYNODIC_MONTH_DAYS - (kind == EclipseKind::Solar ? 0.0 : 0.5);
  return static_cast<int>(std::lround(lunations));
}

SarosPlace SAROS_OF_LUNATION(int lunation, EclipseKind kind) {
  const SarosScheme& k = schemeOf(kind);
  const long n = static_cast<long>(lunation) - k.offsetLunations;
  const long s0 = floorMod(n * INEX_INVERSE_MOD_SAROS, SAROS_LUNATIONS);
  const double estimate = (static_cast<double>(n) - SAROS_LUNATIONS * k.centreIndex) /
                          (INEX_LUNATIONS + SAROS_LUNATIONS * k.centreSlopePerSeries);
  const long s =
      s0 + SAROS_LUNATIONS * std::lround((estimate - static_cast<double>(s0)) / SAROS_LUNATIONS);
  SarosPlace p;
  p.series = static_cast<int>(s);
  p.index = static_cast<int>((n - INEX_LUNATIONS * s) / SAROS_LUNATIONS);
  return p;
}

int LUNATION_OF_SAROS(const SarosPlace& place, EclipseKind kind) {
  return SAROS_LUNATIONS * place.index + INEX_LUNATIONS * place.series +
         schemeOf(kind).offsetLunations;
}

double MEAN_SYZYGY_CENTURIES(int lunation, EclipseKind kind) {
  const double k = lunation + (kind == EclipseKind::Solar ? 0.0 : 0.5);
  return (LUNATION_ZERO_JD + SYNODIC_MONTH_DAYS * k - JD_J2000) / DAYS_PER_CENTURY;
}

namespace {

// Puts the engine at the syzygy of lunation n; false when its time is not
// finite.
bool standAt(Engine& p, int lunation, EclipseKind kind) {
  SearchState& s = p.search;
  s.syzygyTime = MEAN_SYZYGY_CENTURIES(lunation, kind);
  s.syzygyKind = kind;
  s.moonLatitude = FIND_SYZYGY(s.syzygyTime, kind, p.deltaT, p.circ.deltaT);
  return std::isfinite(s.syzygyTime);
}

// Whether the new moon of a lunation is one of the grazes not counted.
bool grazeNotCounted(int lunation) {
  for (int n : SOLAR_GRAZES_NOT_COUNTED) {
    if (n == lunation) return true;
  }
  return false;
}

// The engine standing at a lunar eclipse: whether the Moon touches the
// catalogues' penumbra at greatest eclipse (the cone's half-angle, a
// quarter of a degree, is left out of the enlargement).
bool inCataloguePenumbra(Engine& p) {
  ECLIPSE_TYPE_AT(p, true, p.circ.maxTime);
  const ShadowGeometry& g = p.shadow;
  const double radius = g.penumbraRadius / EARTH_SHADOW_ENLARGEMENT +
                        EARTH_RADIUS_KM * (CATALOGUE_EARTH_RADIUS_FACTOR - 1);
  return g.axisDistance < radius + MOON_RADIUS_KM;
}

// The engine standing at the syzygy of a lunation: whether it is a member by
// the judging.
bool judgedMember(Engine& p, int lunation, EclipseKind kind) {
  if (!PREPARE_SYZYGY(p)) return false;
  FIND_MAXIMUM(p, true);
  if (!std::isfinite(p.circ.maxTime)) return false;
  if (p.circ.maxType != EclipseType::None) {
    return kind == EclipseKind::Solar || inCataloguePenumbra(p);
  }
  const ShadowGeometry& g = p.shadow;
  return kind == EclipseKind::Solar &&
         g.axisDistance - g.penumbraRadius - EARTH_RADIUS_KM < SOLAR_MEMBER_GRAZE_KM &&
         !grazeNotCounted(lunation);
}

}  // namespace

bool IS_ECLIPSE_LUNATION(Engine& p, int lunation, EclipseKind kind) {
  if (!standAt(p, lunation, kind)) return false;
  if (std::fabs(p.search.moonLatitude) < CERTAIN_ECLIPSE_LATITUDE_DEG) return true;
  return judgedMember(p, lunation, kind);
}

SarosCatalogue::SarosCatalogue(const Engine& model) : model_(model) {
  model_.filter = SearchFilter{};
  model_.filter.penumbral = true;
  model_.filter.visibility = Visibility::Global;
  model_.search.listMode = true;
  model_.circ.contacts.clear();
}

SarosSpan SarosCatalogue::walk(int index, int series, EclipseKind kind) const {
  Engine scratch = model_;
  SarosSpan span;
  if (!IS_ECLIPSE_LUNATION(scratch, LUNATION_OF_SAROS({series, index}, kind), kind)) return span;
  // From a member outwards, one direction at a time. A syzygy near the
  // ecliptic is a member, and so are those after it while the latitude
  // cannot have reached the certain limit: they are passed over unseen.
  auto lastMember = [&](int direction) {
    int m = index;
    while (std::abs(m - index) < SAROS_WALK_LIMIT) {
      const int next = m + direction;
      const int lunation = LUNATION_OF_SAROS({series, next}, kind);
      if (!standAt(scratch, lunation, kind)) break;
      const double margin = CERTAIN_ECLIPSE_LATITUDE_DEG - std::fabs(scratch.search.moonLatitude);
      if (margin > 0) {
        m = next + direction * static_cast<int>(margin / MEMBER_LATITUDE_STEP_DEG);
      } else if (judgedMember(scratch, lunation, kind)) {
        m = next;
      } else {
        break;
      }
    }
    return m;
  };
  span.valid = true;
  span.firstIndex = lastMember(-1);
  span.lastIndex = lastMember(+1);
  return span;
}

bool SarosCatalogue::known(int series, EclipseKind kind, SarosSpan& span) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = spans_.find({series, static_cast<int>(kind)});
  if (found == spans_.end()) return false;
  span = found->second;
  return true;
}

void SarosCatalogue::keep(int series, EclipseKind kind, const SarosSpan& span) {
  std::lock_guard<std::mutex> lock(mutex_);
  spans_[{series, static_cast<int>(kind)}] = span;
}

SarosSpan SarosCatalogue::span(int series, EclipseKind kind) {
  SarosSpan result;
  if (known(series, kind, result)) return result;
  const SarosScheme& k = schemeOf(kind);
  const int centre = static_cast<int>(std::lround(k.centreIndex + k.centreSlopePerSeries * series));
  for (int d = 0; d <= SERIES_CENTRE_SEARCH_MEMBERS && !result.valid; ++d) {
    result = walk(centre - d, series, kind);
    if (!result.valid && d > 0) result = walk(centre + d, series, kind);
  }
  keep(series, kind, result);
  return result;
}

bool SarosCatalogue::member(double syzygyTime, EclipseKind kind, int& series, int& memberNumber,
                            int& members) {
  const SarosPlace place = SAROS_OF_LUNATION(LUNATION_NUMBER(syzygyTime, kind), kind);
  series = place.series;
  const SarosSpan s = span(place.series, kind);
  if (!s.valid || place.index < s.firstIndex || place.index > s.lastIndex) return false;
  memberNumber = place.index - s.firstIndex + 1;
  members = s.count();
  return true;
}

}  // namespace umbrax
