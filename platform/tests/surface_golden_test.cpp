// One reference scene through every drawing operation, compared with a
// committed picture (golden/surface_scene.png).
#include <gtest/gtest.h>

#include <memory>

#include "platform/cp437.h"
#include "platform/surface.h"
#include "testsupport/golden.h"

namespace umbrax {
namespace {

void drawScene(Surface& s) {
  gfxClearDevice(s);
  gfxSetColour(s, LIGHTGRAY);
  gfxRectangle(s, 0, 0, 639, 479);

  // A fan of lines in all colours, and a zigzag of line-to steps.
  for (int c = 1; c < 16; ++c) {
    gfxSetColour(s, static_cast<uint8_t>(c));
    gfxLine(s, 10, 10, 10 + 12 * c, 120);
    gfxLine(s, 10, 10, 200, 10 + 7 * c);
  }
  gfxSetColour(s, WHITE);
  gfxMoveTo(s, 220, 20);
  for (int k = 1; k <= 8; ++k) gfxLineTo(s, 220 + 12 * k, k % 2 ? 60 : 20);

  // Bars: solid, interleaved, outlined in both fills.
  gfxSetColour(s, YELLOW);
  gfxSetFill(s, FillStyle::Solid, RED);
  gfxBar(s, 340, 15, 389, 55);
  gfxSetFill(s, FillStyle::Interleave, LIGHTGREEN);
  gfxBar(s, 400, 15, 449, 55);
  gfxSetFill(s, FillStyle::Solid, BLUE);
  gfxBarOutlined(s, 460, 15, 509, 55);
  gfxSetFill(s, FillStyle::Interleave, MAGENTA);
  gfxBarOutlined(s, 520, 15, 569, 55);
  gfxSetColour(s, LIGHTCYAN);
  gfxRectangle(s, 580, 15, 629, 55);

  // Circles, an ellipse and filled sectors (solid and interleaved).
  gfxSetColour(s, WHITE);
  gfxCircle(s, 260, 110, 30);
  gfxSetColour(s, LIGHTMAGENTA);
  gfxEllipseArc(s, 340, 110, 0, 360, 40, 20);
  gfxSetColour(s, YELLOW);
  gfxSetFill(s, FillStyle::Solid, BROWN);
  gfxFilledSector(s, 430, 110, 0, 360, 25);
  gfxSetColour(s, WHITE);
  gfxSetFill(s, FillStyle::Interleave, LIGHTBLUE);
  gfxFilledSector(s, 500, 110, 0, 360, 25);
  gfxPutPixel(s, 500, 110, LIGHTRED);

  // Flood fill bounded by a border colour: a ring around an island of the
  // border colour stays open inside; a red line across the ring is filled over.
  gfxSetColour(s, LIGHTGREEN);
  gfxCircle(s, 590, 110, 35);
  gfxCircle(s, 590, 110, 10);
  gfxSetColour(s, RED);
  gfxLine(s, 560, 110, 578, 110);
  gfxSetFill(s, FillStyle::Interleave, GREEN);
  gfxFloodFill(s, 590, 82, LIGHTGREEN);

  // Text at size 1 and 2: umlauts, box characters, arrows and symbols.
  gfxSetColour(s, WHITE);
  gfxText(s, 10, 150, "Größe Ä Ö Ü ä ö ü ß  12°34' ±0.5  ↑↓→← ► ⌂ █ ■"_cp);
  gfxSetColour(s, LIGHTCYAN);
  gfxText(s, 10, 162, "╔═══╤═══╗ ┌───┬───┐ ░▒▓"_cp);
  gfxText(s, 10, 170, "║ A │ B ║ │ C │ D │"_cp);
  gfxText(s, 10, 178, "╚═══╧═══╝ └───┴───┘"_cp);
  gfxSetTextSize(s, 2);
  gfxSetColour(s, YELLOW);
  gfxText(s, 10, 195, "SONNENFINSTERNIS ↑↓→← °±"_cp);
  gfxSetColour(s, LIGHTRED);
  gfxText(s, 10, 215, "Österreich ►⌂"_cp);
  gfxSetTextSize(s, 1);

  // A clipping viewport: everything is relative to its corner and cut at its
  // edges; the flood fill inside it stops at the viewport.
  gfxSetColour(s, DARKGRAY);
  gfxRectangle(s, 319, 259, 621, 441);
  gfxSetViewport(s, 320, 260, 620, 440, true);
  gfxSetColour(s, LIGHTCYAN);
  gfxMoveTo(s, 100, 20);
  gfxLineTo(s, 160, 120);
  gfxLineTo(s, 40, 120);
  gfxLineTo(s, 100, 20);
  gfxSetFill(s, FillStyle::Interleave, CYAN);
  gfxFloodFill(s, 5, 5, LIGHTCYAN);
  gfxSetColour(s, YELLOW);
  gfxLine(s, -40, 100, 400, 150);
  gfxCircle(s, 0, 0, 60);
  gfxSetFill(s, FillStyle::Solid, RED);
  gfxFilledSector(s, 300, 180, 0, 360, 40);
  gfxSetColour(s, WHITE);
  gfxText(s, 250, 60, "abgeschnitten"_cp);
  gfxSetTextSize(s, 2);
  gfxText(s, -8, 150, "Clip"_cp);
  gfxSetTextSize(s, 1);
  gfxSetViewport(s, 0, 0, 639, 479, true);

  // Save a picture piece, cover the place and restore it elsewhere.
  ScreenImage piece;
  gfxSaveImage(s, 220, 90, 300, 140, piece);
  gfxSetFill(s, FillStyle::Solid, LIGHTGRAY);
  gfxBar(s, 20, 280, 160, 360);
  gfxRestoreImage(s, 40, 290, piece);
  gfxSetFill(s, FillStyle::Solid, BLACK);
  gfxBar(s, 220, 90, 250, 110);  // erase part of the original
  gfxSetColour(s, WHITE);
  gfxText(s, 20, 370, "Bild gesichert und zurückgeholt"_cp);
}

TEST(SurfaceGolden, ReferenceSceneMatchesThePicture) {
  auto s = std::make_unique<Surface>();
  drawScene(*s);
  const GoldenCheck check =
      checkGolden(*s, std::string(UMBRAX_SOURCE_DIR) + "/platform/tests/golden/surface_scene.png");
  EXPECT_TRUE(check.matches) << check.message;
}

}  // namespace
}  // namespace umbrax
