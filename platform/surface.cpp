// The 16-colour framebuffer and its drawing operations.
//
// Every operation takes viewport-relative coordinates; each pixel goes
// through plot(), which moves it to screen coordinates and drops it when it
// falls outside the screen, or outside the viewport while clipping is on.
#include "platform/surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace umbrax {

namespace {

constexpr int64_t LONG_LINE = 4096;  // longer lines are cut to the screen first

// Discs of a larger radius get their outline only.
constexpr int64_t MAX_FILLED_RADIUS = 65536;

constexpr int64_t absv(int64_t v) {
  return v < 0 ? -v : v;
}

inline bool onScreen(int sx, int sy) {
  return sx >= 0 && sx < SCREEN_WIDTH && sy >= 0 && sy < SCREEN_HEIGHT;
}

inline std::size_t indexOf(int sx, int sy) {
  return static_cast<std::size_t>(sy) * SCREEN_WIDTH + static_cast<std::size_t>(sx);
}

// True when the screen pixel (sx, sy) may be drawn under the viewport.
inline bool drawable(const Surface& s, int sx, int sy) {
  if (!onScreen(sx, sy)) return false;
  const Viewport& v = s.viewport;
  return !v.clip || (sx >= v.x1 && sx <= v.x2 && sy >= v.y1 && sy <= v.y2);
}

// Sets the viewport-relative pixel (x, y) to a colour, if it may be drawn.
inline void plot(Surface& s, int64_t x, int64_t y, uint8_t colour) {
  const int64_t sx = x + s.viewport.x1, sy = y + s.viewport.y1;
  if (sx < 0 || sx >= SCREEN_WIDTH || sy < 0 || sy >= SCREEN_HEIGHT) return;
  if (!drawable(s, static_cast<int>(sx), static_cast<int>(sy))) return;
  s.pixels[indexOf(static_cast<int>(sx), static_cast<int>(sy))] = colour;
}

// The fill's colour for a pixel on screen row sy: solid, or the fill colour
// on even screen rows and black on odd ones (interleave).
inline uint8_t fillColourForRow(const Surface& s, int64_t sy) {
  if (s.fillStyle == FillStyle::Interleave && (sy & 1) != 0) return BLACK;
  return s.fillColour;
}

// Fills the viewport-relative row y from x1 to x2 (inclusive) with the fill.
void fillSpan(Surface& s, int64_t x1, int64_t x2, int64_t y) {
  if (x1 > x2) std::swap(x1, x2);
  const uint8_t c = fillColourForRow(s, y + s.viewport.y1);
  const int64_t lo = std::max<int64_t>(x1, -s.viewport.x1 - 1);
  const int64_t hi = std::min<int64_t>(x2, SCREEN_WIDTH - s.viewport.x1);
  for (int64_t x = lo; x <= hi; ++x) plot(s, x, y, c);
}

// Cuts the segment to the rectangle [lo, hi] in both axes (Liang–Barsky);
// false when nothing of it is inside.
bool clipSegment(double& x1, double& y1, double& x2, double& y2, double xlo, double ylo, double xhi,
                 double yhi) {
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - xlo, xhi - x1, y1 - ylo, yhi - y1};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  const double nx1 = x1 + t0 * dx, ny1 = y1 + t0 * dy;
  x2 = x1 + t1 * dx;
  y2 = y1 + t1 * dy;
  x1 = nx1;
  y1 = ny1;
  return true;
}

// Bresenham line from (x1, y1) to (x2, y2), both ends drawn, in a colour.
void rasterLine(Surface& s, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t colour) {
  if (std::max(absv(x2 - x1), absv(y2 - y1)) > LONG_LINE) {
    // A far-off end: cut the line to the screen (a margin around it) first,
    // so that the walk stays short. Pixels on screen are the same up to
    // rounding of the cut ends.
    double ax = static_cast<double>(x1), ay = static_cast<double>(y1);
    double bx = static_cast<double>(x2), by = static_cast<double>(y2);
    const double left = -s.viewport.x1 - 2.0, top = -s.viewport.y1 - 2.0;
    if (!clipSegment(ax, ay, bx, by, left, top, left + SCREEN_WIDTH + 4, top + SCREEN_HEIGHT + 4))
      return;
    x1 = static_cast<int64_t>(std::lround(ax));
    y1 = static_cast<int64_t>(std::lround(ay));
    x2 = static_cast<int64_t>(std::lround(bx));
    y2 = static_cast<int64_t>(std::lround(by));
  }
  const int64_t dx = absv(x2 - x1), dy = -absv(y2 - y1);
  const int64_t sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int64_t err = dx + dy;
  const int64_t steps = std::max(dx, -dy);
  for (int64_t k = 0; k <= steps; ++k) {
    plot(s, x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    const int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

// Calls visit(dx, dy) for every outline point of the ellipse with radii
// rx, ry around the origin (midpoint algorithm, each point once per
// quadrant; a radius 0 gives a line or a point).
template <typename Visit>
void ellipsePoints(int64_t rx, int64_t ry, Visit visit) {
  rx = absv(rx);
  ry = absv(ry);
  auto four = [&](int64_t x, int64_t y) {
    visit(x, y);
    if (x != 0) visit(-x, y);
    if (y != 0) visit(x, -y);
    if (x != 0 && y != 0) visit(-x, -y);
  };
  if (rx == 0 || ry == 0) {
    for (int64_t x = 0; x <= rx; ++x) four(x, 0);
    for (int64_t y = 1; y <= ry; ++y) four(0, y);
    return;
  }
  const int64_t rx2 = rx * rx, ry2 = ry * ry;
  int64_t x = 0, y = ry;
  // Region 1: slope above -1, step in x. Decision value scaled by 4.
  int64_t d1 = 4 * ry2 - 4 * rx2 * ry + rx2;
  while (ry2 * x <= rx2 * y) {
    four(x, y);
    if (d1 < 0) {
      d1 += 4 * ry2 * (2 * x + 3);
    } else {
      d1 += 4 * ry2 * (2 * x + 3) + 4 * rx2 * (-2 * y + 2);
      --y;
    }
    ++x;
  }
  // Region 2: slope below -1, step in y.
  int64_t d2 = ry2 * (2 * x + 1) * (2 * x + 1) + 4 * rx2 * (y - 1) * (y - 1) - 4 * rx2 * ry2;
  while (y >= 0) {
    four(x, y);
    if (d2 > 0) {
      d2 += 4 * rx2 * (-2 * y + 3);
    } else {
      d2 += 4 * ry2 * (2 * x + 2) + 4 * rx2 * (-2 * y + 3);
      ++x;
    }
    --y;
  }
}

// True when the direction of (dx, dy) (screen y down, angles counter-
// clockwise from +x as seen on screen) lies in [startDeg, endDeg].
bool angleInArc(int64_t dx, int64_t dy, int startDeg, int endDeg) {
  if (endDeg - startDeg >= 360) return true;
  double a = std::atan2(static_cast<double>(-dy), static_cast<double>(dx)) * 57.29577951308232;
  auto norm = [](double d) {
    d = std::fmod(d, 360.0);
    return d < 0 ? d + 360.0 : d;
  };
  const double from = norm(startDeg), span = norm(endDeg - startDeg);
  return norm(a - from) <= span;
}

// Point on the circle of radius r at an angle (degrees, counterclockwise on
// screen), rounded.
void arcEnd(int r, int deg, int64_t& dx, int64_t& dy) {
  const double rad = deg * 0.017453292519943295;
  dx = static_cast<int64_t>(std::lround(r * std::cos(rad)));
  dy = -static_cast<int64_t>(std::lround(r * std::sin(rad)));
}

}  // namespace

// Blanks the whole screen, resets the viewport to the full screen and the
// position to (0, 0).
void gfxClearDevice(Surface& s) {
  s.pixels.fill(BLACK);
  s.viewport = Viewport{};
  s.currentX = s.currentY = 0;
}

// Takes a screen rectangle (corners in any order, cut to the screen) and
// whether to clip; the position moves to the viewport's (0, 0).
void gfxSetViewport(Surface& s, int x1, int y1, int x2, int y2, bool clip) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  s.viewport.x1 = std::clamp(x1, 0, SCREEN_WIDTH - 1);
  s.viewport.y1 = std::clamp(y1, 0, SCREEN_HEIGHT - 1);
  s.viewport.x2 = std::clamp(x2, 0, SCREEN_WIDTH - 1);
  s.viewport.y2 = std::clamp(y2, 0, SCREEN_HEIGHT - 1);
  s.viewport.clip = clip;
  s.currentX = s.currentY = 0;
}

Viewport gfxGetViewport(const Surface& s) {
  return s.viewport;
}
void gfxSetColour(Surface& s, uint8_t colour) {
  s.colour = colour & 0x0F;
}
uint8_t gfxGetColour(const Surface& s) {
  return s.colour;
}

void gfxSetFill(Surface& s, FillStyle style, uint8_t colour) {
  s.fillStyle = style;
  s.fillColour = colour & 0x0F;
}

// Takes the magnification of the 8×8 font, 1 to 8.
void gfxSetTextSize(Surface& s, int size) {
  s.textSize = std::clamp(size, 1, 8);
}

void gfxPutPixel(Surface& s, int x, int y, uint8_t colour) {
  plot(s, x, y, colour & 0x0F);
}

// Takes a viewport-relative point; returns its colour (0 outside the screen;
// clipping does not hide pixels from reading).
uint8_t gfxGetPixel(const Surface& s, int x, int y) {
  const int64_t sx = int64_t{x} + s.viewport.x1, sy = int64_t{y} + s.viewport.y1;
  if (sx < 0 || sx >= SCREEN_WIDTH || sy < 0 || sy >= SCREEN_HEIGHT) return BLACK;
  return s.pixels[indexOf(static_cast<int>(sx), static_cast<int>(sy))];
}

void gfxLine(Surface& s, int x1, int y1, int x2, int y2) {
  rasterLine(s, x1, y1, x2, y2, s.colour);
}

void gfxMoveTo(Surface& s, int x, int y) {
  s.currentX = x;
  s.currentY = y;
}

// Draws from the position to (x, y), which becomes the position.
void gfxLineTo(Surface& s, int x, int y) {
  rasterLine(s, s.currentX, s.currentY, x, y, s.colour);
  s.currentX = x;
  s.currentY = y;
}

int gfxGetX(const Surface& s) {
  return s.currentX;
}
int gfxGetY(const Surface& s) {
  return s.currentY;
}

void gfxRectangle(Surface& s, int x1, int y1, int x2, int y2) {
  rasterLine(s, x1, y1, x2, y1, s.colour);
  rasterLine(s, x2, y1, x2, y2, s.colour);
  rasterLine(s, x2, y2, x1, y2, s.colour);
  rasterLine(s, x1, y2, x1, y1, s.colour);
}

// Fills the rectangle (corners in any order, both included) with the fill.
void gfxBar(Surface& s, int x1, int y1, int x2, int y2) {
  if (y1 > y2) std::swap(y1, y2);
  const int64_t top = std::max<int64_t>(y1, -s.viewport.y1 - 1);
  const int64_t bottom = std::min<int64_t>(y2, SCREEN_HEIGHT - s.viewport.y1);
  for (int64_t y = top; y <= bottom; ++y) fillSpan(s, x1, x2, y);
}

void gfxBarOutlined(Surface& s, int x1, int y1, int x2, int y2) {
  gfxBar(s, x1, y1, x2, y2);
  gfxRectangle(s, x1, y1, x2, y2);
}

void gfxCircle(Surface& s, int x, int y, int r) {
  gfxEllipseArc(s, x, y, 0, 360, r, r);
}

// Outline of the ellipse around (x, y) with radii rx, ry between two angles
// (degrees counterclockwise from the right; 0 to 360 is the whole ellipse).
void gfxEllipseArc(Surface& s, int x, int y, int startDeg, int endDeg, int rx, int ry) {
  const uint8_t c = s.colour;
  ellipsePoints(rx, ry, [&](int64_t dx, int64_t dy) {
    if (angleInArc(dx, dy, startDeg, endDeg)) plot(s, x + dx, y + dy, c);
  });
}

// Disc (or sector between two angles) of radius r around (x, y): the
// inside in the fill, then the outline (and the two radii of a sector) in
// the drawing colour.
// Radii beyond MAX_FILLED_RADIUS are drawn as outline only.
void gfxFilledSector(Surface& s, int x, int y, int startDeg, int endDeg, int r) {
  const int64_t radius = absv(int64_t{r});
  const bool whole = endDeg - startDeg >= 360;
  if (radius <= MAX_FILLED_RADIUS) {
    // The outline's widest point on each row bounds that row's inside.
    std::vector<int64_t> halfWidth(static_cast<std::size_t>(2 * radius + 1), -1);
    ellipsePoints(radius, radius, [&](int64_t dx, int64_t dy) {
      auto& w = halfWidth[static_cast<std::size_t>(dy + radius)];
      w = std::max(w, absv(dx));
    });
    for (int64_t dy = -radius; dy <= radius; ++dy) {
      const int64_t w = halfWidth[static_cast<std::size_t>(dy + radius)];
      if (whole) {
        fillSpan(s, x - w, x + w, y + dy);
        continue;
      }
      const uint8_t c = fillColourForRow(s, y + dy + s.viewport.y1);
      for (int64_t dx = -w; dx <= w; ++dx)
        if (angleInArc(dx, dy, startDeg, endDeg)) plot(s, x + dx, y + dy, c);
    }
  }
  gfxEllipseArc(s, x, y, startDeg, endDeg, r, r);
  if (!whole) {
    int64_t ex, ey;
    arcEnd(r, startDeg, ex, ey);
    rasterLine(s, x, y, x + ex, y + ey, s.colour);
    arcEnd(r, endDeg, ex, ey);
    rasterLine(s, x, y, x + ex, y + ey, s.colour);
  }
}

// Fills, with the current fill, the 4-connected area around (x, y) that is
// bounded by pixels of the border colour and by the viewport. Iterative
// scanline fill with its own visited map, so the fill's own colours (also
// black rows of the interleave) never stop it and nothing is filled twice.
void gfxFloodFill(Surface& s, int x, int y, uint8_t borderColour) {
  const Viewport& v = s.viewport;
  const int sx0 = x + v.x1, sy0 = y + v.y1;
  auto inside = [&](int sx, int sy) {
    return sx >= v.x1 && sx <= v.x2 && sy >= v.y1 && sy <= v.y2 && onScreen(sx, sy);
  };
  if (!inside(sx0, sy0)) return;
  std::vector<uint8_t> visited(static_cast<std::size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT, 0);
  auto open = [&](int sx, int sy) {
    const std::size_t i = indexOf(sx, sy);
    return visited[i] == 0 && s.pixels[i] != borderColour;
  };
  if (!open(sx0, sy0)) return;
  struct Seed {
    int16_t sx, sy;
  };
  std::vector<Seed> stack;
  stack.push_back({static_cast<int16_t>(sx0), static_cast<int16_t>(sy0)});
  // Each seed fills one span and every pixel is filled once, so the work is
  // bounded by the screen; the guard only protects against a broken map.
  const std::size_t limit = 4 * static_cast<std::size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT;
  for (std::size_t guard = 0; !stack.empty() && guard < limit; ++guard) {
    const Seed seed = stack.back();
    stack.pop_back();
    const int sy = seed.sy;
    if (!open(seed.sx, sy)) continue;
    int left = seed.sx, right = seed.sx;
    while (left - 1 >= v.x1 && open(left - 1, sy)) --left;
    while (right + 1 <= v.x2 && right + 1 < SCREEN_WIDTH && open(right + 1, sy)) ++right;
    const uint8_t c = fillColourForRow(s, sy);
    for (int sx = left; sx <= right; ++sx) {
      visited[indexOf(sx, sy)] = 1;
      s.pixels[indexOf(sx, sy)] = c;
    }
    for (int ny : {sy - 1, sy + 1}) {
      if (!inside(left, ny)) continue;
      bool inRun = false;
      for (int sx = left; sx <= right; ++sx) {
        const bool o = open(sx, ny);
        if (o && !inRun) stack.push_back({static_cast<int16_t>(sx), static_cast<int16_t>(ny)});
        inRun = o;
      }
    }
  }
}

// Draws code page 437 text with its top-left corner at (x, y): the set
// pixels of each 8×8 glyph in the drawing colour, each as a size×size block;
// the background stays as it was.
void gfxText(Surface& s, int x, int y, std::string_view cp437) {
  const int size = s.textSize;
  int64_t cx = x;
  for (char ch : cp437) {
    const uint8_t* glyph = FONT_8X8[static_cast<uint8_t>(ch)];
    for (int row = 0; row < 8; ++row) {
      const uint8_t bits = glyph[row];
      if (bits == 0) continue;
      for (int col = 0; col < 8; ++col) {
        if ((bits & (0x80 >> col)) == 0) continue;
        for (int by = 0; by < size; ++by)
          for (int bx = 0; bx < size; ++bx)
            plot(s, cx + col * size + bx, int64_t{y} + row * size + by, s.colour);
      }
    }
    cx += 8 * size;
  }
}

void gfxCharCell16(Surface& s, int x, int y, uint8_t cp437) {
  const uint8_t* glyph = FONT_8X16[cp437];
  for (int row = 0; row < 16; ++row)
    for (int col = 0; col < 8; ++col)
      plot(s, int64_t{x} + col, int64_t{y} + row,
           (glyph[row] & (0x80 >> col)) != 0 ? s.colour : uint8_t{BLACK});
}

// Takes a rectangle; returns the bytes a saved copy of it takes: a 4-byte
// header (width, height) and one byte a pixel.
std::size_t gfxImageSize(int x1, int y1, int x2, int y2) {
  const std::size_t w = static_cast<std::size_t>(std::abs(x2 - x1)) + 1;
  const std::size_t h = static_cast<std::size_t>(std::abs(y2 - y1)) + 1;
  return 4 + w * h;
}

// Copies the rectangle (viewport-relative, corners in any order) into out;
// pixels off the screen read as black.
void gfxSaveImage(const Surface& s, int x1, int y1, int x2, int y2, ScreenImage& out) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  out.width = x2 - x1 + 1;
  out.height = y2 - y1 + 1;
  out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
  for (int row = 0; row < out.height; ++row)
    for (int col = 0; col < out.width; ++col)
      out.pixels[static_cast<std::size_t>(row) * out.width + col] =
          gfxGetPixel(s, x1 + col, y1 + row);
}

// Puts a saved rectangle back with its top-left corner at (x, y),
// overwriting what is there, clipped like any drawing.
void gfxRestoreImage(Surface& s, int x, int y, const ScreenImage& img) {
  for (int row = 0; row < img.height; ++row)
    for (int col = 0; col < img.width; ++col)
      plot(s, int64_t{x} + col, int64_t{y} + row,
           img.pixels[static_cast<std::size_t>(row) * img.width + col]);
}

}  // namespace umbrax
