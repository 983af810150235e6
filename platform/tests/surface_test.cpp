/*
 * Exercises the palette-indexed drawing primitives on a Surface: lines and line-to, bars, viewport
 * clipping, flood fill, circles and sectors, text, and saving and restoring images. Each test
 * starts from a fresh surface that reads BLACK everywhere. Results are checked with at(), which
 * reads raw screen pixels regardless of any viewport, and count(), which tallies one colour over
 * the whole screen. Because count() sees every pixel, each expected total also shows that nothing
 * was drawn outside the intended shape.
 */
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <memory>

namespace umbrax {
namespace {

// Surfaces are large (300 KB); tests keep them on the heap.
class SurfaceTest : public ::testing::Test {
 protected:
  // owner is declared first, so it is built before s binds to it. Reversing the two declarations
  // would make s refer through an empty pointer.
  std::unique_ptr<Surface> owner = std::make_unique<Surface>();
  Surface& s = *owner;

  // Screen pixel, ignoring the viewport.
  uint8_t at(int x, int y) const {
    // Row-major index y·640 + x, widened before the multiply. There is no bounds check, so callers
    // must keep x and y on the screen.
    return s.pixels[static_cast<std::size_t>(y) * SCREEN_WIDTH + x];
  }
  long count(uint8_t colour) const {
    long n = 0;
    for (uint8_t p : s.pixels) n += p == colour;
    return n;
  }
};

struct LineCase {
  int x1, y1, x2, y2;
};

class LineTest : public SurfaceTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTest, DrawsBothEndsAndOnePixelPerStep) {
  const auto& c = GetParam();
  gfxSetColour(s, YELLOW);
  gfxLine(s, c.x1, c.y1, c.x2, c.y2);
  EXPECT_EQ(at(c.x1, c.y1), YELLOW) << "start end";
  EXPECT_EQ(at(c.x2, c.y2), YELLOW) << "far end";
  // A line lights one pixel per step along its longer axis. For example, (600,20)→(17,300) has dx
  // 583 and dy 280, so it lights 584 pixels.
  const long steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1;
  EXPECT_EQ(count(YELLOW), steps) << "pixels of the line";
}

// Covers a single point, a full-width row, a line drawn upward, an exact diagonal, and steep and
// shallow slopes in both directions.
INSTANTIATE_TEST_SUITE_P(Cases, LineTest,
                         ::testing::Values(LineCase{10, 10, 10, 10}, LineCase{0, 0, 639, 0},
                                           LineCase{5, 470, 5, 3}, LineCase{0, 0, 479, 479},
                                           LineCase{600, 20, 17, 300}, LineCase{3, 4, 7, 40}));

TEST_F(SurfaceTest, LineWithFarOffEndStopsAndDrawsTheVisiblePart) {
  gfxSetColour(s, WHITE);
  // The difference between the endpoints overflows int. The line must still cover exactly the 640
  // pixels of row 100.
  gfxLine(s, -2000000000, 100, 2000000000, 100);
  for (int x : {0, 320, 639}) EXPECT_EQ(at(x, 100), WHITE) << "x " << x;
  EXPECT_EQ(count(WHITE), SCREEN_WIDTH);
}

TEST_F(SurfaceTest, LineToDrawsFromThePositionAndMovesIt) {
  gfxSetColour(s, GREEN);
  gfxMoveTo(s, 10, 10);
  gfxLineTo(s, 20, 10);
  gfxLineTo(s, 20, 15);
  EXPECT_EQ(gfxGetX(s), 20);
  EXPECT_EQ(gfxGetY(s), 15);
  // x 10..20 gives 11 pixels. The second segment shares (20,10) and adds y 11..15, five more.
  EXPECT_EQ(count(GREEN), 11 + 5);
}

TEST_F(SurfaceTest, BarHasNoOutlineAndBarOutlinedHasOne) {
  gfxSetColour(s, WHITE);
  gfxSetFill(s, FillStyle::Solid, RED);
  gfxBar(s, 10, 10, 19, 14);
  EXPECT_EQ(at(10, 10), RED);
  EXPECT_EQ(at(19, 14), RED);
  EXPECT_EQ(at(20, 14), BLACK);
  // Corners are inclusive, giving 10 columns by 5 rows.
  EXPECT_EQ(count(RED), 10 * 5);
  EXPECT_EQ(count(WHITE), 0) << "a bar draws no outline";
  gfxBarOutlined(s, 30, 10, 39, 14);
  EXPECT_EQ(at(30, 10), WHITE);
  EXPECT_EQ(at(39, 14), WHITE);
  EXPECT_EQ(at(35, 12), RED);
  // The outline of a 10×5 box is two rows of 10 plus the remaining 3 pixels of each side column,
  // 26 in all. The fill colour stays inside it.
  EXPECT_EQ(count(WHITE), 2 * 10 + 2 * 3);
}

TEST_F(SurfaceTest, InterleaveRowsFollowTheScreenRowNotTheViewport) {
  gfxSetViewport(s, 0, 101, 639, 479, true);
  gfxSetFill(s, FillStyle::Solid, WHITE);
  gfxBar(s, 0, 0, 9, 3);
  gfxSetFill(s, FillStyle::Interleave, LIGHTCYAN);
  gfxBar(s, 0, 0, 9, 3);  // screen rows 101..104
  // Interleave lights only the even screen rows 102 and 104 and writes BLACK on the odd ones,
  // clearing the white bar there. Counted from the viewport, those lit rows would be rows 1 and 3.
  for (int y = 101; y <= 104; ++y)
    EXPECT_EQ(at(5, y), y % 2 == 0 ? LIGHTCYAN : BLACK) << "screen row " << y;
}

TEST_F(SurfaceTest, ViewportMakesCoordinatesRelativeAndClips) {
  gfxSetViewport(s, 100, 50, 199, 149, true);
  gfxPutPixel(s, 0, 0, RED);
  EXPECT_EQ(at(100, 50), RED) << "(0,0) is the viewport's corner";
  EXPECT_EQ(gfxGetPixel(s, 0, 0), RED);
  gfxPutPixel(s, -1, 0, RED);
  // x 100 is one past the viewport's right edge, 199 − 100 = 99.
  gfxPutPixel(s, 100, 0, RED);
  EXPECT_EQ(count(RED), 1) << "pixels outside the viewport are dropped";
  gfxSetColour(s, YELLOW);
  // Relative x −50..150 is cut to 0..99, which is screen x 100..199 on row 60.
  gfxLine(s, -50, 10, 150, 10);
  EXPECT_EQ(count(YELLOW), 100) << "the line is cut at both sides";
  EXPECT_EQ(at(100, 60), YELLOW);
  EXPECT_EQ(at(199, 60), YELLOW);
  gfxSetViewport(s, 100, 50, 199, 149, false);
  // With clipping off, coordinates stay relative, so −1 lands on screen x 99.
  gfxPutPixel(s, -1, 0, BLUE);
  EXPECT_EQ(at(99, 50), BLUE) << "without clipping the pixel lands outside";
}

TEST_F(SurfaceTest, FloodFillStopsAtTheBorderColour) {
  gfxSetColour(s, WHITE);
  gfxRectangle(s, 10, 10, 30, 30);
  gfxSetColour(s, RED);  // another colour inside is no border
  gfxLine(s, 15, 12, 15, 28);
  gfxSetFill(s, FillStyle::Solid, GREEN);
  // Only WHITE stops the fill, so the red line inside is overwritten. The interior 11..29 on both
  // axes, 19×19 = 361 pixels, turns green.
  gfxFloodFill(s, 20, 20, WHITE);
  EXPECT_EQ(at(11, 11), GREEN);
  EXPECT_EQ(at(15, 20), GREEN) << "pixels of other colours are filled over";
  EXPECT_EQ(at(10, 20), WHITE);
  EXPECT_EQ(at(9, 20), BLACK) << "nothing leaks past the border";
  EXPECT_EQ(count(GREEN), 19 * 19);
}

TEST_F(SurfaceTest, FloodFillStopsAtTheViewport) {
  gfxSetViewport(s, 200, 200, 299, 249, true);
  gfxSetFill(s, FillStyle::Interleave, BLUE);
  gfxFloodFill(s, 5, 5, WHITE);
  // No WHITE pixel exists, so the viewport edges bound the fill: 50 rows of 100 pixels, of which
  // the 25 on even screen rows get BLUE.
  EXPECT_EQ(count(BLUE), 100 * 25) << "half of the rows in the fill colour";
  EXPECT_EQ(at(199, 200), BLACK);
  EXPECT_EQ(at(300, 200), BLACK);
  // Screen row 250 is just below the viewport's last row, 249.
  EXPECT_EQ(at(250, 250), BLACK);
  EXPECT_EQ(at(200, 200), BLUE);
}

TEST_F(SurfaceTest, FloodFillOnTheBorderColourFillsNothing) {
  gfxPutPixel(s, 7, 7, WHITE);
  gfxSetFill(s, FillStyle::Solid, GREEN);
  // The seed pixel already has the border colour, so nothing is filled.
  gfxFloodFill(s, 7, 7, WHITE);
  EXPECT_EQ(count(GREEN), 0);
}

TEST_F(SurfaceTest, CircleIsRoundWithSquarePixels) {
  gfxSetColour(s, WHITE);
  gfxCircle(s, 100, 100, 20);
  // Radius 20 puts the four extreme points exactly 20 pixels from the centre along each axis.
  for (auto [x, y] : {std::pair{120, 100}, {80, 100}, {100, 80}, {100, 120}})
    EXPECT_EQ(at(x, y), WHITE) << x << "," << y;
  EXPECT_EQ(at(121, 100), BLACK);
  EXPECT_EQ(at(100, 100), BLACK) << "outline only";
  for (int y = 70; y <= 130; ++y)
    for (int x = 70; x <= 130; ++x)
      if (at(x, y) == WHITE) {
        // Every lit pixel has its mirror across x = 100, so the outline is symmetric left to
        // right.
        EXPECT_EQ(at(200 - x, y), WHITE) << "mirror of " << x << "," << y;
      }
}

TEST_F(SurfaceTest, FilledSectorIsAnOutlinedDiscInTheFill) {
  gfxSetColour(s, WHITE);
  gfxSetFill(s, FillStyle::Solid, RED);
  gfxFilledSector(s, 100, 100, 0, 360, 10);
  // With radius 10, pixels up to 9 from the centre carry the fill and the ring at 10 takes the
  // current colour. Distance 11 stays untouched.
  EXPECT_EQ(at(100, 100), RED);
  EXPECT_EQ(at(109, 100), RED);
  EXPECT_EQ(at(110, 100), WHITE);
  EXPECT_EQ(at(100, 90), WHITE);
  EXPECT_EQ(at(111, 100), BLACK);
}

TEST_F(SurfaceTest, TextCellsAreEightAndSixteenPixels) {
  const std::string_view blocks = "\xDB\xDB";  // full blocks
  gfxSetColour(s, YELLOW);
  gfxText(s, 8, 16, blocks);
  // At size 1 a full block fills 8×8 pixels, so two blocks cover x 8..23 and y 16..23.
  EXPECT_EQ(count(YELLOW), 2 * 8 * 8);
  EXPECT_EQ(at(8, 16), YELLOW);
  EXPECT_EQ(at(23, 23), YELLOW);
  EXPECT_EQ(at(24, 16), BLACK);
  gfxSetColour(s, CYAN);
  gfxSetTextSize(s, 2);
  gfxText(s, 100, 100, blocks);
  // Size 2 doubles both sides: 16×16 per block, covering x 100..131 and y 100..115.
  EXPECT_EQ(count(CYAN), 2 * 16 * 16);
  EXPECT_EQ(at(131, 115), CYAN);
  EXPECT_EQ(at(132, 100), BLACK);
  EXPECT_EQ(at(100, 116), BLACK);
}

TEST_F(SurfaceTest, TextLeavesTheBackground) {
  gfxSetFill(s, FillStyle::Solid, BLUE);
  gfxBar(s, 0, 0, 7, 7);
  gfxSetColour(s, WHITE);
  gfxText(s, 0, 0, "\xF8");  // °
  EXPECT_GT(count(WHITE), 0);
  // All 64 pixels under the glyph are either WHITE or the original BLUE. Text therefore draws only
  // its set pixels and leaves the rest alone.
  EXPECT_EQ(count(WHITE) + count(BLUE), 64);
}

TEST_F(SurfaceTest, RestoreOverwritesWithTheSavedPixels) {
  gfxPutPixel(s, 1, 1, RED);
  ScreenImage img;
  gfxSaveImage(s, 0, 0, 3, 2, img);
  // Corners are inclusive: columns 0..3 and rows 0..2.
  EXPECT_EQ(img.width, 4);
  EXPECT_EQ(img.height, 3);
  // The size counts the 12 pixels of the 4×3 piece plus 4 more.
  EXPECT_EQ(gfxImageSize(0, 0, 3, 2), 4u + 12u);
  gfxSetFill(s, FillStyle::Solid, WHITE);
  gfxBar(s, 50, 50, 60, 60);
  gfxRestoreImage(s, 50, 50, img);
  // The saved pixel at (0,0) was BLACK and still replaces the white bar, so restore copies every
  // pixel, not just lit ones.
  EXPECT_EQ(at(50, 50), BLACK) << "black pixels of the image overwrite";
  EXPECT_EQ(at(51, 51), RED);
  // The image spans x 50..53, so 54 is one past it.
  EXPECT_EQ(at(54, 50), WHITE) << "outside the image nothing changes";
}

TEST_F(SurfaceTest, SaveAndRestoreAreViewportRelativeAndClipped) {
  gfxPutPixel(s, 105, 55, GREEN);
  gfxSetViewport(s, 100, 50, 199, 149, true);
  ScreenImage img;
  // Viewport (5,5) is screen (105,55), where the GREEN pixel sits.
  gfxSaveImage(s, 5, 5, 5, 5, img);
  ASSERT_EQ(img.pixels.size(), 1u);
  EXPECT_EQ(img.pixels[0], GREEN);
  // At −1 the single pixel would fall on screen x 99, outside the clipped viewport.
  gfxRestoreImage(s, -1, 0, img);
  EXPECT_EQ(at(99, 50), BLACK) << "restore is clipped";
  gfxRestoreImage(s, 0, 0, img);
  EXPECT_EQ(at(100, 50), GREEN);
}

TEST_F(SurfaceTest, ClearDeviceBlanksAndResetsViewportAndPosition) {
  gfxSetViewport(s, 10, 10, 20, 20, true);
  gfxMoveTo(s, 3, 4);
  gfxPutPixel(s, 1, 1, RED);
  gfxClearDevice(s);
  EXPECT_EQ(count(BLACK), SCREEN_WIDTH * SCREEN_HEIGHT);
  // The viewport is back to the full screen and the position is back to 0.
  EXPECT_EQ(gfxGetViewport(s).x2, SCREEN_WIDTH - 1);
  EXPECT_EQ(gfxGetX(s), 0);
}

TEST_F(SurfaceTest, GetPixelOutsideTheScreenIsBlack) {
  s.pixels.fill(WHITE);
  // Reads off the screen return BLACK even though every real pixel is WHITE.
  EXPECT_EQ(gfxGetPixel(s, -1, 0), BLACK);
  EXPECT_EQ(gfxGetPixel(s, 640, 0), BLACK);
  EXPECT_EQ(gfxGetPixel(s, 0, 480), BLACK);
}

}  // namespace
}  // namespace umbrax
