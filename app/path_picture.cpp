// The path of an eclipse on the program's world map, drawn on the headless
// front end and cut out of the screen. Under everything the partial
// eclipse: the outlines dotted yellow, the penumbra's limits light cyan, the
// curves with the Sun on the horizon light green; over them, drawn last, the
// band filled solid in its type's colour (black total, red annular) with the
// umbra's limits, the central line white inside it and greatest eclipse
// light magenta as the course marks it. A lunar eclipse: the track light
// red, its contact curves yellow (red for totality). The grid's labels stay
// clear of every line.
#include "app/path_picture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "graphics/map_view.h"
#include "graphics/program.h"
#include "graphics/world_map.h"
#include "platform/headless_backend.h"
#include "platform/numtext.h"
#include "platform/platform.h"
#include "tool/tool_text.h"

namespace umbrax {

namespace {

// The part of the screen the picture holds: the map's frame with its scale,
// and a legend line below.
constexpr int CUT_LEFT = MAP_FRAME_X;
constexpr int CUT_TOP = MAP_FRAME_Y;
constexpr int CUT_RIGHT = 592;   // the frame's right edge on 640×480
constexpr int CUT_BOTTOM = 315;  // below the frame at 292, two legend lines of 8 rows
constexpr int LEGEND_Y = 295;
constexpr int LEGEND_LINE_PX = 10;
constexpr int CHAR_PX = 8;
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

// Every other pixel of the line from a to b (Bresenham), counted along it;
// its first pixel left out where it ends the step before.
void dottedLine(Surface& s, MapPoint a, MapPoint b, uint8_t colour, int& count, bool first) {
  int x = a.x, y = a.y;
  const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  // At most one step per pixel of the longer side.
  for (int i = 0; i <= std::max(dx, -dy); ++i) {
    if ((i > 0 || first) && count++ % 2 == 0) gfxPutPixel(s, x, y, colour);
    if (x == b.x && y == b.y) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void drawDotted(Program& prog, const tool::Piece& piece, uint8_t colour) {
  const std::vector<MapPoint> points = projected(prog, piece);
  int count = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (alongEdge(piece[i - 1], piece[i])) continue;
    dottedLine(prog.platform->surface, points[i - 1], points[i], colour, count, i == 1);
  }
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

// The line drawn with a pen of 3×3 pixels.
void drawPen(Program& prog, const tool::Piece& piece, uint8_t colour) {
  Surface& s = prog.platform->surface;
  gfxSetColour(s, colour);
  const std::vector<MapPoint> points = projected(prog, piece);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      for (std::size_t i = 1; i < points.size(); ++i) {
        if (alongEdge(piece[i - 1], piece[i])) continue;
        gfxLine(s, points[i - 1].x + dx, points[i - 1].y + dy, points[i].x + dx, points[i].y + dy);
      }
}

// Fills the polygon: the rows' crossings with the ring, filled between pairs.
void fillSolid(Program& prog, const tool::Ring& ring, uint8_t colour) {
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
        gfxPutPixel(s, x, y, colour);
    }
  }
}

uint8_t bandColour(const tool::PathData& d) {
  return isAnnular(d.maxType) ? RED : BLACK;
}

// The rectangles of the grid's labels (as drawMapGrid writes them: the
// latitudes at the right edge, the longitudes along the bottom), with a
// pixel of margin, viewport-relative.
struct LabelBox {
  int x1, y1, x2, y2;
};

std::vector<LabelBox> labelBoxes(const Program& prog) {
  std::vector<LabelBox> boxes;
  const int east = MAP_X(prog, -180), bottom = MAP_Y(prog, -90);
  for (int phi = -60; phi <= 60; phi += 30) {
    const int y = MAP_Y(prog, phi);
    boxes.push_back({east - 24, y - 5, east - 1, y + 4});
  }
  for (int lambda = -150; lambda <= 150; lambda += 30) {
    const int x = MAP_X(prog, lambda);
    const int width = CHAR_PX * static_cast<int>(intToText(-lambda).size());
    const int left = x + 3 - 5 * static_cast<int>(intToText(-lambda).size());
    boxes.push_back({left - 1, bottom - 8, left + width, bottom - 1});
  }
  return boxes;
}

void drawFeatures(Program& prog, const tool::PathData& d) {
  const std::vector<tool::Feature> features = tool::features(d);
  const uint8_t band = bandColour(d);
  Surface& s = prog.platform->surface;
  std::vector<ScreenImage> labels;
  const std::vector<LabelBox> boxes = labelBoxes(prog);
  for (const LabelBox& b : boxes) {
    labels.emplace_back();
    gfxSaveImage(s, b.x1, b.y1, b.x2, b.y2, labels.back());
  }
  auto each = [&](const char* name, auto&& draw) {
    for (const tool::Feature& f : features)
      if (f.name == name) draw(f);
  };
  auto lines = [&](const char* name, uint8_t colour) {
    each(name, [&](const tool::Feature& f) {
      for (const tool::Piece& p : f.lines) drawLine(prog, p, colour, false);
    });
  };
  // The partial eclipse underneath.
  each("penumbra_outline", [&](const tool::Feature& f) {
    for (const tool::Ring& r : f.polygons) drawDotted(prog, r, YELLOW);
  });
  lines("penumbra_north_limit", LIGHTCYAN);
  lines("penumbra_south_limit", LIGHTCYAN);
  lines("rise_set_curve", LIGHTGREEN);
  each("contact_curve", [&](const tool::Feature& f) {
    for (const tool::Piece& p : f.lines)
      drawLine(prog, p, f.style == "lunarTotal" ? RED : YELLOW, false);
  });
  // The band over it, with its limits, and the central line inside.
  each("umbra_path", [&](const tool::Feature& f) {
    for (const tool::Ring& r : f.polygons) fillSolid(prog, r, band);
  });
  lines("umbra_north_limit", band);
  lines("umbra_south_limit", band);
  // The band at least three pixels wide round its central line, so that
  // a band narrower than a pixel or two still shows at the map's scale.
  each("central_line", [&](const tool::Feature& f) {
    for (const tool::Piece& p : f.lines) drawPen(prog, p, band);
  });
  lines("central_line", WHITE);
  each("sub_lunar_track", [&](const tool::Feature& f) {
    for (const tool::Piece& p : f.lines) drawLine(prog, p, LIGHTRED, true);
  });
  each("greatest_eclipse", [&](const tool::Feature& f) {
    const int x = MAP_X(prog, -f.pointLon), y = MAP_Y(prog, f.pointLat);
    const int r = GREATEST_MARK_PX;
    gfxSetColour(s, LIGHTMAGENTA);
    gfxLine(s, x + r, y, x - r, y);
    gfxLine(s, x, y + r, x, y - r);
    gfxCircle(s, x, y, r);
  });
  for (std::size_t i = 0; i < boxes.size(); ++i)
    gfxRestoreImage(s, boxes[i].x1, boxes[i].y1, labels[i]);
}

// A catalogue text with %1 filled (code page 437, as the map's font draws it).
std::string filled(Msg id, const std::string& value) {
  std::string text(MSG_TEXT(id));
  const std::size_t at = text.find("%1");
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

// The legend: date and type, then each colour with what it draws; the
// partial eclipse's on a second line.
void drawLegend(Program& prog, const tool::PathData& d) {
  Surface& s = prog.platform->surface;
  std::string date, time;
  tool::dateAndTime(d.maxTime, date, time);
  struct Part {
    std::string text;
    uint8_t colour;
  };
  std::vector<Part> first, second;
  // Code page 437 texts, as the map's font draws them.
  const auto text = [](Msg id) { return std::string(MSG_TEXT(id)); };
  first.push_back({date + " " + text(tool::typeName(d.maxType)), WHITE});
  if (d.solar) {
    if (isCentral(d.maxType)) {
      first.push_back({text(Msg::LegendBand), bandColour(d)});
      first.push_back({text(Msg::LegendCentralLine), WHITE});
    }
    second.push_back({text(Msg::LegendLimits), LIGHTCYAN});
    second.push_back({text(Msg::LegendHorizon), LIGHTGREEN});
    if (!d.outlines.empty())
      second.push_back({filled(Msg::LegendOutlines, std::to_string(d.outlineMinutes)), YELLOW});
  } else {
    first.push_back({text(Msg::LegendTrack), LIGHTRED});
    first.push_back({text(Msg::LegendCurves), YELLOW});
    if (d.maxType == EclipseType::Total) first.push_back({text(Msg::LegendTotality), RED});
  }
  first.push_back({text(Msg::LegendGreatest), LIGHTMAGENTA});
  gfxSetFill(s, FillStyle::Solid, BLUE);
  gfxBar(s, CUT_LEFT, LEGEND_Y - 2, CUT_RIGHT, CUT_BOTTOM);
  int y = LEGEND_Y;
  for (const std::vector<Part>* line : {&first, &second}) {
    int x = CUT_LEFT + 2;
    for (const Part& p : *line) {
      const int width = CHAR_PX * static_cast<int>(p.text.size());
      if (p.colour == BLACK || p.colour == RED) {
        // Dark lines' words on the land's grey, past their leading blank.
        gfxSetFill(s, FillStyle::Solid, LIGHTGRAY);
        gfxBar(s, x + 6, y - 1, x + width, y + 8);
      }
      gfxSetColour(s, p.colour);
      gfxText(s, x, y, p.text);
      x += width;
    }
    y += LEGEND_LINE_PX;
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
