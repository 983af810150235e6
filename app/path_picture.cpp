// The path of an eclipse on the program's world map, drawn on the headless
// front end and cut out of the screen: the band filled every other pixel in
// the colour of its central line (black total, red annular), its limits and
// the central line in that colour, the penumbra's limits and the curves on
// the horizon light cyan, the outlines yellow, greatest eclipse light
// magenta as the course marks it; a lunar eclipse's track light red and its
// contact curves yellow (red for totality).
#include "app/path_picture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "graphics/map_view.h"
#include "graphics/program.h"
#include "graphics/world_map.h"
#include "platform/headless_backend.h"
#include "platform/platform.h"
#include "tool/tool_text.h"

namespace umbrax {

namespace {

// The part of the screen the picture holds: the map's frame with its scale,
// and a legend line below.
constexpr int CUT_LEFT = MAP_FRAME_X;
constexpr int CUT_TOP = MAP_FRAME_Y;
constexpr int CUT_RIGHT = 592;   // the frame's right edge on 640×480
constexpr int CUT_BOTTOM = 305;  // below the frame at 292, a legend line of 8 rows
constexpr int LEGEND_Y = 295;
constexpr int GREATEST_MARK_PX = 10;

struct Picture {
  HeadlessBackend backend;
  std::unique_ptr<Platform> platform = std::make_unique<Platform>();
  std::unique_ptr<Program> prog = std::make_unique<Program>();
};

// Projected pixels of a piece of [east longitude, latitude].
std::vector<MapPoint> projected(const Program& prog, const tool::Piece& piece) {
  std::vector<MapPoint> out;
  for (const auto& [lon, lat] : piece) out.push_back({MAP_X(prog, -lon), MAP_Y(prog, lat)});
  return out;
}

// Whether the step from a to b runs along the map's edge: a polygon's
// closing along ±180° or over a pole, not a line of the eclipse.
bool alongEdge(const std::pair<double, double>& a, const std::pair<double, double>& b) {
  return (std::fabs(a.first) == 180 && a.first == b.first) ||
         (std::fabs(a.second) == 90 && a.second == b.second);
}

void drawLine(Program& prog, const tool::Piece& piece, uint8_t colour, bool wide) {
  Surface& s = prog.platform->surface;
  gfxSetColour(s, colour);
  const std::vector<MapPoint> points = projected(prog, piece);
  for (int dy = 0; dy <= (wide ? 1 : 0); ++dy) {
    for (std::size_t i = 1; i < points.size(); ++i) {
      if (alongEdge(piece[i - 1], piece[i])) continue;
      gfxLine(s, points[i - 1].x, points[i - 1].y + dy, points[i].x, points[i].y + dy);
    }
  }
}

// Fills the polygon every other pixel (a checkerboard), so the map shows
// through: the rows' crossings with the ring, filled between pairs.
void fillHalf(Program& prog, const tool::Ring& ring, uint8_t colour) {
  Surface& s = prog.platform->surface;
  const std::vector<MapPoint> p = projected(prog, ring);
  if (p.size() < 4) return;
  int top = p[0].y, bottom = p[0].y;
  for (const MapPoint& q : p) {
    top = std::min<int>(top, q.y);
    bottom = std::max<int>(bottom, q.y);
  }
  std::vector<double> xs;
  for (int y = top; y <= bottom; ++y) {
    xs.clear();
    const double yc = y + 0.5;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
      const double y0 = p[i].y, y1 = p[i + 1].y;
      if ((y0 <= yc) == (y1 <= yc)) continue;
      xs.push_back(p[i].x + (yc - y0) / (y1 - y0) * (p[i + 1].x - p[i].x));
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
      for (int x = static_cast<int>(std::ceil(xs[k])); x <= static_cast<int>(xs[k + 1]); ++x)
        if ((x + y) % 2 == 0) gfxPutPixel(s, x, y, colour);
    }
  }
}

uint8_t bandColour(const tool::PathData& d) {
  return isAnnular(d.maxType) ? RED : BLACK;
}

void drawFeatures(Program& prog, const tool::PathData& d) {
  const std::vector<tool::Feature> features = tool::features(d);
  const uint8_t band = bandColour(d);
  auto each = [&](const char* name, auto&& draw) {
    for (const tool::Feature& f : features)
      if (f.name == name) draw(f);
  };
  each("umbra_path", [&](const tool::Feature& f) {
    for (const tool::Ring& r : f.polygons) fillHalf(prog, r, band);
  });
  each("penumbra_outline", [&](const tool::Feature& f) {
    for (const tool::Ring& r : f.polygons) drawLine(prog, r, YELLOW, false);
  });
  for (const char* name : {"penumbra_north_limit", "penumbra_south_limit", "rise_set_curve"}) {
    each(name, [&](const tool::Feature& f) {
      for (const tool::Piece& p : f.lines) drawLine(prog, p, LIGHTCYAN, false);
    });
  }
  each("contact_curve", [&](const tool::Feature& f) {
    for (const tool::Piece& p : f.lines)
      drawLine(prog, p, f.style == "lunarTotal" ? RED : YELLOW, false);
  });
  for (const char* name : {"umbra_north_limit", "umbra_south_limit"}) {
    each(name, [&](const tool::Feature& f) {
      for (const tool::Piece& p : f.lines) drawLine(prog, p, band, false);
    });
  }
  each("central_line", [&](const tool::Feature& f) {
    for (const tool::Piece& p : f.lines) drawLine(prog, p, band, true);
  });
  each("sub_lunar_track", [&](const tool::Feature& f) {
    for (const tool::Piece& p : f.lines) drawLine(prog, p, LIGHTRED, true);
  });
  each("greatest_eclipse", [&](const tool::Feature& f) {
    Surface& s = prog.platform->surface;
    const int x = MAP_X(prog, -f.pointLon), y = MAP_Y(prog, f.pointLat);
    const int r = GREATEST_MARK_PX;
    gfxSetColour(s, LIGHTMAGENTA);
    gfxLine(s, x + r, y, x - r, y);
    gfxLine(s, x, y + r, x, y - r);
    gfxCircle(s, x, y, r);
  });
}

// The legend: date and type, then each colour with what it draws.
void drawLegend(Program& prog, const tool::PathData& d) {
  Surface& s = prog.platform->surface;
  std::string date, time;
  tool::dateAndTime(d.maxTime, date, time);
  struct Part {
    std::string text;
    uint8_t colour;
  };
  std::vector<Part> parts;
  // Code page 437 texts, as the map's font draws them.
  const auto text = [](Msg id) { return std::string(MSG_TEXT(id)); };
  parts.push_back({date + " " + text(tool::typeName(d.maxType)), WHITE});
  if (d.solar) {
    if (isCentral(d.maxType)) parts.push_back({text(Msg::LegendBand), bandColour(d)});
    parts.push_back({text(Msg::LegendLimits), LIGHTCYAN});
    parts.push_back({text(Msg::LegendOutlines), YELLOW});
  } else {
    parts.push_back({text(Msg::LegendTrack), LIGHTRED});
    parts.push_back({text(Msg::LegendCurves), YELLOW});
  }
  parts.push_back({text(Msg::LegendGreatest), LIGHTMAGENTA});
  gfxSetFill(s, FillStyle::Solid, BLUE);
  gfxBar(s, CUT_LEFT, LEGEND_Y - 2, CUT_RIGHT, CUT_BOTTOM);
  int x = CUT_LEFT + 2;
  for (const Part& p : parts) {
    const int width = 8 * static_cast<int>(p.text.size());
    if (p.colour == BLACK || p.colour == RED) {
      // Dark lines' words on the land's grey, past their leading blank.
      gfxSetFill(s, FillStyle::Solid, LIGHTGRAY);
      gfxBar(s, x + 6, LEGEND_Y - 1, x + width, LEGEND_Y + 8);
    }
    gfxSetColour(s, p.colour);
    gfxText(s, x, LEGEND_Y, p.text);
    x += width;
  }
}

}  // namespace

std::string PATH_PICTURE_PNG(const tool::PathData& d, int scale) {
  scale = std::clamp(scale, PICTURE_MIN_SCALE, PICTURE_MAX_SCALE);
  Picture pic;
  initPlatform(*pic.platform, &pic.backend);
  if (!openGraphics(*pic.platform)) return {};
  Program& prog = *pic.prog;
  initProgram(prog);
  prog.platform = pic.platform.get();
  LAYOUT_MAP_VIEW(prog);
  prog.map.mode = Map;
  DRAW_WORLD_MAP(prog, WORLD_MAP_GRID_STEP, WHITE, BLUE, DARKGRAY, LIGHTGRAY, BLACK, YELLOW);
  ENTER_MAP_VIEWPORT(prog);
  drawFeatures(prog, d);
  LEAVE_MAP_VIEWPORT(prog);
  gfxSetViewport(pic.platform->surface, 0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, false);
  drawLegend(prog, d);

  const Surface& s = pic.platform->surface;
  const int w = (CUT_RIGHT - CUT_LEFT + 1) * scale, h = (CUT_BOTTOM - CUT_TOP + 1) * scale;
  std::vector<uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
             static_cast<std::size_t>(x)] =
          s.pixels[static_cast<std::size_t>(CUT_TOP + y / scale) * SCREEN_WIDTH +
                   static_cast<std::size_t>(CUT_LEFT + x / scale)];
  const std::vector<uint8_t> png = encodePalettePng(pixels, w, h);
  releasePlatform(*pic.platform);
  return std::string(png.begin(), png.end());
}

}  // namespace umbrax
