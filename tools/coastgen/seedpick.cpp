// coastgen_seedpick: chooses the land fill seeds for the world outline that
// is compiled into the program (graphics/coastline_data.cpp) and writes them
// back into that file between its BEGIN SEEDS and END SEEDS lines.
//
//   coastgen_seedpick graphics/coastline_data.cpp
//
// The seeds are judged on the pictures the program really draws: the map
// and the globe at each of its 144 centres (multiples of 30 degrees). For
// every picture the outline is drawn without fill, the areas between coast
// pixels are labelled, and each area is called land or sea by the whole-
// degree sample points that fall well inside it (COAST_IS_LAND). A
// candidate seed (a whole-degree land point) is usable only if, in every
// picture, it lands on a land area or on a coast pixel, never in the sea
// or outside the discs, and on the map never on a coast pixel. From the
// usable candidates a greedy cover picks seeds until every land area of
// every picture holds one (or none of the usable candidates reaches it),
// preferring candidates deep inland. Areas left without a seed, and any
// area that holds both land and sea points (a leak in the outline), are
// reported on standard error.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/coastline_data.h"
#include "graphics/coastline_geometry.h"
#include "graphics/map_view.h"
#include "graphics/program.h"
#include "graphics/world_map.h"
#include "platform/platform.h"

using namespace umbrax;

namespace {

// Sample points count for the land/sea call only this far from the coast,
// degrees; candidates must be this far from it at least.
constexpr double SAMPLE_MARGIN = 0.6;
constexpr double CANDIDATE_MARGIN = 0.15;
constexpr double SAMPLE_STEP = 0.5;  // degrees
// Areas of at most this many pixels may be filled whatever they are: the
// land/sea vote is unreliable there, and a few pixels do not show.
constexpr int TINY_AREA = 4;
// Land areas of the globe smaller than this (pixels) need no seed of their
// own: slivers at the limb and single pixels between close coast lines. On
// the map every land area gets one where possible.
const int MIN_AREA =
    std::getenv("SEEDPICK_MIN_AREA") ? std::atoi(std::getenv("SEEDPICK_MIN_AREA")) : 10;

struct View {
  bool globe;
  int16_t longitude, latitude;
};

enum AreaKind : uint8_t { EMPTY, LAND, SEA, MIXED, OUTSIDE };

struct Picture {
  int width = 0, height = 0;
  std::vector<int32_t> area;  // area id per pixel, -1 on coast pixels
  std::vector<uint8_t> nearCoast;
  std::vector<AreaKind> kind;
  std::vector<int32_t> size;
  std::vector<int32_t> firstPixel;
};

struct Sample {
  double longitude, latitude;
  bool land;
};

struct Candidate {
  int16_t longitude = 0, latitude = 0;
  double depth = 0;   // distance from the coast, degrees
  int coastHits = 0;  // pictures where it falls on a coast pixel
  bool usable = true;
  std::vector<int32_t> covers;  // indices into the list of land areas
};

std::vector<View> allViews() {
  std::vector<View> v{{false, 0, 0}};
  for (int lat = -150; lat <= 180; lat += 30)
    for (int lon = -150; lon <= 180; lon += 30)
      v.push_back({true, static_cast<int16_t>(lon), static_cast<int16_t>(lat)});
  return v;
}

// Draws the view without land fill and labels its areas.
Picture drawPicture(Program& prog, const View& view) {
  Surface& s = prog.platform->surface;
  prog.map.mode = view.globe ? Globe : Map;
  prog.map.centreLongitude = view.longitude;
  prog.map.centreLatitude = view.latitude;
  gfxClearDevice(s);
  DRAW_WORLD_MAP(prog, 0, DARKGRAY, BLUE, DARKGRAY, BLUE, BLACK, YELLOW);
  const MapView& m = prog.map;
  Picture p;
  p.width = m.right - m.left + 1;
  p.height = m.bottom - m.top + 1;
  const int n = p.width * p.height;
  p.area.assign(n, 0);
  std::vector<uint8_t> coast(n);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      coast[y * p.width + x] = s.pixels[(m.top + y) * SCREEN_WIDTH + m.left + x] == DARKGRAY;
  p.nearCoast.assign(n, 0);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int xx = x + dx, yy = y + dy;
          if (xx >= 0 && yy >= 0 && xx < p.width && yy < p.height && coast[yy * p.width + xx])
            p.nearCoast[y * p.width + x] = 1;
        }
  const double radius = (m.bottom - m.top) / 2;
  const double scale = m.pixelsPerDegree;
  auto outsideDiscs = [&](int x, int y) {
    const double d1 = std::hypot(x - 90 * scale, y - 90 * scale);
    const double d2 = std::hypot(x - 270 * scale, y - 90 * scale);
    return std::min(d1, d2) > radius + 1;
  };
  int32_t next = 0;
  std::vector<int> stack;
  for (int i = 0; i < n; ++i) {
    if (coast[i]) {
      p.area[i] = -1;
      continue;
    }
    if (p.area[i] != 0) continue;
    const int32_t id = ++next;
    p.kind.resize(id + 1, EMPTY);
    p.size.resize(id + 1, 0);
    p.firstPixel.resize(id + 1, i);
    stack.assign(1, i);
    p.area[i] = id;
    while (!stack.empty()) {
      const int j = stack.back();
      stack.pop_back();
      ++p.size[id];
      const int x = j % p.width, y = j / p.width;
      if (view.globe && outsideDiscs(x, y)) p.kind[id] = OUTSIDE;
      const int nb[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& q : nb) {
        if (q[0] < 0 || q[1] < 0 || q[0] >= p.width || q[1] >= p.height) continue;
        const int k = q[1] * p.width + q[0];
        if (coast[k] || p.area[k] != 0) continue;
        p.area[k] = id;
        stack.push_back(k);
      }
    }
  }
  return p;
}

int pixelIndex(const Program& prog, const Picture& p, double longitude, double latitude) {
  const MapPoint q = PROJECT(prog, longitude, latitude);
  if (q.x < 0 || q.y < 0 || q.x >= p.width || q.y >= p.height) return -1;
  return q.y * p.width + q.x;
}

// Takes a viewport-relative pixel; gives the geographic point under its
// centre. Returns false outside the globe's discs.
bool unproject(const Program& prog, int x, int y, double& longitude, double& latitude) {
  const MapView& m = prog.map;
  const double s = m.pixelsPerDegree;
  if (m.mode != Globe) {
    longitude = 180 - x / s;
    latitude = 90 - y / s;
    return true;
  }
  const bool front = x <= 180 * s;
  const double e = front ? 90 - x / s : x / s - 270;
  const double n = 90 - y / s;
  const double v2 = 90.0 * 90.0 - e * e - n * n;
  if (v2 < 0) return false;
  const double v = front ? std::sqrt(v2) : -std::sqrt(v2);
  const auto& c = m.globeCoefficients;  // sin lc, sin pc, cos lc, cos pc, products
  const double X = v * c[7] - e * c[0] - n * c[6];
  const double Y = v * c[5] + e * c[2] - n * c[4];
  const double Z = v * c[1] + n * c[3];
  latitude = std::asin(std::clamp(Z / 90, -1.0, 1.0)) * 180 / M_PI;
  longitude = std::atan2(Y, X) * 180 / M_PI;
  return true;
}

// Calls each area land or sea by the samples well inside it.
void classify(const Program& prog, Picture& p, const std::vector<Sample>& samples, int viewIndex) {
  std::vector<int> land(p.kind.size()), sea(p.kind.size());
  for (const Sample& s : samples) {
    const int i = pixelIndex(prog, p, s.longitude, s.latitude);
    if (i < 0 || p.nearCoast[i] || p.area[i] < 0) continue;
    (s.land ? land : sea)[p.area[i]]++;
  }
  for (std::size_t a = 1; a < p.kind.size(); ++a) {
    if (p.kind[a] == OUTSIDE) {
      if (land[a] || sea[a]) std::cerr << "view " << viewIndex << ": samples outside the discs\n";
      continue;
    }
    if (land[a] && sea[a]) {
      p.kind[a] = MIXED;
      std::cerr << "view " << viewIndex << ": area " << a << " of " << p.size[a] << " pixels holds "
                << land[a] << " land and " << sea[a] << " sea points (a leak in the outline)\n";
    } else if (land[a]) {
      p.kind[a] = LAND;
    } else if (sea[a]) {
      p.kind[a] = SEA;
    }
  }
  // Areas too small for the samples: their own pixels, taken back to the
  // Earth, vote.
  std::vector<int> landVotes(p.kind.size()), seaVotes(p.kind.size());
  for (int i = 0; i < p.width * p.height; ++i) {
    const int a = p.area[i];
    if (a <= 0 || p.kind[a] != EMPTY) continue;
    double longitude, latitude;
    if (!unproject(prog, i % p.width, i / p.width, longitude, latitude)) continue;
    (COAST_IS_LAND(longitude, latitude) ? landVotes : seaVotes)[a]++;
  }
  for (std::size_t a = 1; a < p.kind.size(); ++a)
    if (p.kind[a] == EMPTY && landVotes[a] + seaVotes[a] > 0)
      p.kind[a] = landVotes[a] > seaVotes[a] ? LAND : SEA;
}

std::string formatSeeds(const std::vector<Candidate>& chosen) {
  std::ostringstream out;
  for (std::size_t k = 0; k < chosen.size(); k += 8) {
    out << "   ";
    for (std::size_t j = k; j < std::min(chosen.size(), k + 8); ++j)
      out << " {" << chosen[j].longitude << ", " << chosen[j].latitude << "},";
    out << "\n";
  }
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: coastgen_seedpick graphics/coastline_data.cpp\n";
    return 2;
  }
  static Platform platform;
  static Program prog;
  prog.platform = &platform;
  initProgram(prog);
  gfxClearDevice(platform.surface);
  LAYOUT_MAP_VIEW(prog);

  std::vector<Sample> samples;
  for (double lat = -89.75; lat < 90; lat += SAMPLE_STEP)
    for (double lon = -179.75; lon < 180; lon += SAMPLE_STEP)
      if (COAST_DISTANCE(lon, lat) >= SAMPLE_MARGIN)
        samples.push_back({lon, lat, COAST_IS_LAND(lon, lat)});
  std::vector<Candidate> candidates;
  for (int lat = -89; lat <= 89; ++lat)
    for (int lon = -179; lon <= 180; ++lon) {
      if (lon == 0 && lat == 0) continue;
      if (!COAST_IS_LAND(lon, lat)) continue;
      const double depth = COAST_DISTANCE(lon, lat);
      if (depth < CANDIDATE_MARGIN) continue;
      Candidate c;
      c.longitude = static_cast<int16_t>(lon);
      c.latitude = static_cast<int16_t>(lat);
      c.depth = depth;
      candidates.push_back(c);
    }
  std::cerr << samples.size() << " samples, " << candidates.size() << " candidates\n";

  // Land areas of all pictures, numbered across pictures.
  std::vector<std::pair<int, int>> landAreas;  // view, area
  std::vector<int32_t> landAreaSize;
  std::vector<std::pair<double, double>> landAreaPlace;
  const std::vector<View> views = allViews();
  for (std::size_t v = 0; v < views.size(); ++v) {
    Picture p = drawPicture(prog, views[v]);
    classify(prog, p, samples, static_cast<int>(v));
    std::vector<int32_t> landIndex(p.kind.size(), -1);
    for (std::size_t a = 1; a < p.kind.size(); ++a)
      if (p.kind[a] == LAND && (p.size[a] >= MIN_AREA || !views[v].globe)) {
        landIndex[a] = static_cast<int32_t>(landAreas.size());
        landAreas.push_back({static_cast<int>(v), static_cast<int>(a)});
        landAreaSize.push_back(p.size[a]);
        double lon = 0, lat = 0;
        unproject(prog, p.firstPixel[a] % p.width, p.firstPixel[a] / p.width, lon, lat);
        landAreaPlace.push_back({lon, lat});
      }
    for (Candidate& c : candidates) {
      if (!c.usable) continue;
      const int i = pixelIndex(prog, p, c.longitude, c.latitude);
      if (i < 0) {
        c.usable = false;
        continue;
      }
      const int a = p.area[i];
      if (a < 0) {
        if (!views[v].globe) c.usable = false;
        ++c.coastHits;
        continue;
      }
      if (p.kind[a] != LAND && !(p.kind[a] != OUTSIDE && p.size[a] <= TINY_AREA)) {
        c.usable = false;
        if (getenv("SEEDPICK_DEBUG"))
          std::cerr << "reject " << c.longitude << "," << c.latitude << " view " << v << " kind "
                    << int(p.kind[a]) << " size " << p.size[a] << "\n";
        continue;
      }
      if (landIndex[a] >= 0) c.covers.push_back(landIndex[a]);
    }
  }
  std::erase_if(candidates, [](const Candidate& c) { return !c.usable; });
  std::cerr << landAreas.size() << " land areas in " << views.size() << " pictures, "
            << candidates.size() << " usable candidates\n";

  // Greedy cover: most new areas first, then the one less often on a coast
  // pixel, then the one deeper inland.
  std::vector<uint8_t> covered(landAreas.size(), 0);
  std::vector<Candidate> chosen;
  for (;;) {
    int best = -1;
    long bestCount = 0;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
      long count = 0;
      for (int32_t a : candidates[k].covers)
        if (!covered[a]) ++count;
      if (count == 0) continue;
      const Candidate& c = candidates[k];
      const bool better =
          best < 0 || count > bestCount ||
          (count == bestCount &&
           (c.coastHits < candidates[best].coastHits ||
            (c.coastHits == candidates[best].coastHits && c.depth > candidates[best].depth)));
      if (better) {
        best = static_cast<int>(k);
        bestCount = count;
      }
    }
    if (best < 0) break;
    for (int32_t a : candidates[best].covers) covered[a] = 1;
    chosen.push_back(candidates[best]);
  }
  // Polish: drop seeds that add nothing, and swap a seed for another that
  // covers every area only it covers while falling on coast pixels less
  // often.
  for (bool changed = true; changed;) {
    changed = false;
    std::vector<int> coverCount(landAreas.size(), 0);
    for (const Candidate& c : chosen)
      for (int32_t a : c.covers) ++coverCount[a];
    for (std::size_t k = 0; k < chosen.size() && !changed; ++k) {
      std::vector<int32_t> own;
      for (int32_t a : chosen[k].covers)
        if (coverCount[a] == 1) own.push_back(a);
      if (own.empty()) {
        chosen.erase(chosen.begin() + static_cast<long>(k));
        changed = true;
        break;
      }
      for (const Candidate& c : candidates) {
        if (c.coastHits >= chosen[k].coastHits) continue;
        const bool coversOwn = std::all_of(own.begin(), own.end(), [&](int32_t a) {
          return std::find(c.covers.begin(), c.covers.end(), a) != c.covers.end();
        });
        if (!coversOwn) continue;
        chosen[k] = c;
        changed = true;
        break;
      }
    }
  }

  long chosenCoastHits = 0;
  for (const Candidate& c : chosen) chosenCoastHits += c.coastHits;
  std::cerr << "the seeds fall on coast pixels " << chosenCoastHits << " times in " << views.size()
            << " pictures (never on the map)\n";
  long uncovered = 0, uncoveredPixels = 0;
  for (std::size_t a = 0; a < landAreas.size(); ++a)
    if (!covered[a]) {
      ++uncovered;
      uncoveredPixels += landAreaSize[a];
      if (landAreaSize[a] >= 20 || landAreas[a].first == 0)
        std::cerr << "no seed for area of " << landAreaSize[a] << " pixels in view "
                  << landAreas[a].first << " near " << landAreaPlace[a].first << ", "
                  << landAreaPlace[a].second << "\n";
    }
  std::cerr << chosen.size() << " seeds; " << uncovered << " land areas (" << uncoveredPixels
            << " pixels) without one\n";

  std::ifstream in(argv[1]);
  std::stringstream text;
  text << in.rdbuf();
  std::string file = text.str();
  const std::string begin = "// BEGIN SEEDS\n", end = "    // END SEEDS";
  const auto b = file.find(begin), e = file.find(end);
  if (b == std::string::npos || e == std::string::npos || e < b) {
    std::cerr << argv[1] << ": no BEGIN SEEDS / END SEEDS lines\n";
    return 1;
  }
  file.replace(b + begin.size(), e - b - begin.size(), formatSeeds(chosen));
  std::ofstream(argv[1]) << file;
  return 0;
}
