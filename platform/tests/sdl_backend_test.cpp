// The window front end's pieces that need no window.
#include "platform/sdl_backend.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/console.h"
#include "platform/surface.h"

namespace umbrax {
namespace {

// One row of the key table. `what` labels the case in failure output, `key` and `mod` are the SDL
// inputs, and `word` is the expected result. A word of 0 means the key is left to text input
// rather than reported as a key.
struct SdlKeyCase {
  const char* what;
  SDL_Keycode key;
  uint16_t mod;
  uint16_t word;
};

class SdlKeyWordTest : public ::testing::TestWithParam<SdlKeyCase> {};

TEST_P(SdlKeyWordTest, MapsToTheBiosWord) {
  const auto& c = GetParam();
  EXPECT_EQ(sdlKeyWord(c.key, c.mod), c.word)
      << c.what << std::hex << ": got 0x" << sdlKeyWord(c.key, c.mod);
}

// Each expected word puts the scan code in the high byte and the character in the low byte, as the
// PC BIOS keyboard word does: Esc 0x011B is scan 0x01 with character 0x1B, and F1 0x3B00 has no
// character. Shift alone leaves Enter and Left unchanged, while Ctrl picks other codes, such as
// 0x1C0A for Ctrl+Enter.
INSTANTIATE_TEST_SUITE_P(
    Cases, SdlKeyWordTest,
    ::testing::Values(SdlKeyCase{"Esc", SDLK_ESCAPE, KMOD_NONE, 0x011B},
                      SdlKeyCase{"Enter", SDLK_RETURN, KMOD_NONE, 0x1C0D},
                      SdlKeyCase{"Shift+Enter is plain Enter", SDLK_RETURN, KMOD_LSHIFT, 0x1C0D},
                      SdlKeyCase{"Ctrl+Enter", SDLK_RETURN, KMOD_LCTRL, 0x1C0A},
                      SdlKeyCase{"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, 0x1C0D},
                      SdlKeyCase{"Backspace", SDLK_BACKSPACE, KMOD_NONE, 0x0E08},
                      SdlKeyCase{"Ctrl+Backspace", SDLK_BACKSPACE, KMOD_RCTRL, 0x0E7F},
                      SdlKeyCase{"Tab", SDLK_TAB, KMOD_NONE, 0x0F09},
                      SdlKeyCase{"Shift+Tab", SDLK_TAB, KMOD_RSHIFT, 0x0F00},
                      SdlKeyCase{"F1", SDLK_F1, KMOD_NONE, 0x3B00},
                      SdlKeyCase{"Shift+F3", SDLK_F3, KMOD_LSHIFT, 0x5600},
                      SdlKeyCase{"Ctrl+F5", SDLK_F5, KMOD_LCTRL, 0x6200},
                      SdlKeyCase{"Alt+F9", SDLK_F9, KMOD_LALT, 0x7000},
                      SdlKeyCase{"Ctrl+PrtSc", SDLK_PRINTSCREEN, KMOD_LCTRL, 0x7200},
                      SdlKeyCase{"PrtSc alone is the desktop's", SDLK_PRINTSCREEN, KMOD_NONE, 0},
                      SdlKeyCase{"Shift+Left is plain Left", SDLK_LEFT, KMOD_LSHIFT, 0x4B00},
                      SdlKeyCase{"Ctrl+Left", SDLK_LEFT, KMOD_LCTRL, 0x7300},
                      SdlKeyCase{"Ctrl+Right", SDLK_RIGHT, KMOD_LCTRL, 0x7400},
                      SdlKeyCase{"Delete", SDLK_DELETE, KMOD_NONE, 0x5300},
                      SdlKeyCase{"keypad 8 without Num Lock", SDLK_KP_8, KMOD_NONE, 0x4800},
                      SdlKeyCase{"keypad 8 with Num Lock is text", SDLK_KP_8, KMOD_NUM, 0},
                      SdlKeyCase{"Alt+X", SDLK_x, KMOD_LALT, 0x2D00},
                      SdlKeyCase{"Alt+Z", SDLK_z, KMOD_LALT, 0x2C00},
                      SdlKeyCase{"Alt+D", SDLK_d, KMOD_LALT, 0x2000},
                      SdlKeyCase{"Ctrl+C is a key", SDLK_c, KMOD_LCTRL, 0x2E03},
                      SdlKeyCase{"a alone is text", SDLK_a, KMOD_NONE, 0},
                      SdlKeyCase{"AltGr+q is text", SDLK_q, KMOD_RALT, 0}));

TEST(SdlShiftByte, FollowsTheBits) {
  EXPECT_EQ(shiftByteFromMods(KMOD_RSHIFT), 0x01);
  EXPECT_EQ(shiftByteFromMods(KMOD_LSHIFT), 0x02);
  // Left Ctrl and right Alt merge into 0x04 | 0x08 = 0x0C, so of these cases only Shift keeps its
  // left/right split.
  EXPECT_EQ(shiftByteFromMods(KMOD_LCTRL | KMOD_RALT), 0x0C);
  EXPECT_EQ(shiftByteFromMods(KMOD_SCROLL | KMOD_CAPS | KMOD_NUM), 0x50);
}

struct ScaleCase {
  int width, height, scale;
};

class WindowScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(WindowScaleTest, LargestWholeFactorThatFits) {
  const auto& c = GetParam();
  EXPECT_EQ(windowScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
}

// The factor is the smaller of width/640 and height/480, rounded down and never below 1. For
// example, 1920×1040 gives min(3, 2) = 2, 3840×2160 gives min(6, 4) = 4, and 800×400 still gives
// 1.
INSTANTIATE_TEST_SUITE_P(Cases, WindowScaleTest,
                         ::testing::Values(ScaleCase{1920, 1040, 2}, ScaleCase{1920, 1080, 2},
                                           ScaleCase{3840, 2160, 4}, ScaleCase{2560, 1400, 2},
                                           ScaleCase{1280, 720, 1}, ScaleCase{800, 400, 1}));

TEST(SdlConsole, CellsAreEightBySixteenAndBlinkingOnesHide) {
  TextConsole c;
  c.mirrorToStdout = false;
  // Console coordinates count from 1, so cell (2,3) starts at pixel x = (2-1)·8 = 8 and y = top +
  // (3-1)·16 = top + 32.
  consoleGotoXY(c, 2, 3);
  consoleSetColour(c, LIGHTRED);
  consoleWrite(c, "\xDB");  // full block: the whole cell lit
  // The third argument marks the colour as blinking; this block lands in the next cell, x 16..23.
  consoleSetColour(c, YELLOW, true);
  consoleWrite(c, "\xDB");
  // Parks the cursor in the bottom-right cell, at x = 79·8 = 632 and row top + 24·16.
  consoleGotoXY(c, 80, 25);
  std::vector<uint32_t> frame(SCREEN_WIDTH * SCREEN_HEIGHT);
  const int top = 40;  // 25 rows of 16 pixels, centred in 480
  auto at = [&](int x, int y) {
    // Only the low 24 bits are compared, so whatever the renderer puts in the top byte does not
    // matter.
    return frame[static_cast<std::size_t>(y) * SCREEN_WIDTH + x] & 0xFFFFFF;
  };
  // The second argument is the blink phase: true draws blinking cells and the cursor, false hides
  // both.
  renderConsole(c, true, frame.data());
  EXPECT_EQ(at(8, top + 32), 0xFF5555u) << "cell (2,3) top-left";
  EXPECT_EQ(at(15, top + 47), 0xFF5555u) << "cell (2,3) bottom-right";
  EXPECT_EQ(at(16, top + 32), 0xFFFF55u) << "blinking cell while shown";
  EXPECT_EQ(at(8, top + 31), 0u);
  // Row 13 of the cell's 16 carries the underline. It is drawn in the foreground colour of the
  // cell under the cursor.
  EXPECT_EQ(at(632, top + 24 * 16 + 13), PALETTE_RGB[LIGHTGRAY])
      << "cursor underline in the colour of its (empty, grey) cell";
  renderConsole(c, false, frame.data());
  EXPECT_EQ(at(8, top + 32), 0xFF5555u);
  EXPECT_EQ(at(16, top + 32), 0u) << "blinking cell while hidden";
  EXPECT_EQ(at(632, top + 24 * 16 + 13), 0u) << "cursor blinks too";
  consoleGotoXY(c, 1, 25);
  consoleSetColour(c, BLACK);
  consoleWrite(c, " \b");  // how the title screen hides the cursor
  consoleSetColour(c, LIGHTGRAY);
  renderConsole(c, true, frame.data());
  // The space was written in BLACK and the backspace moved the cursor back onto it. That cell now
  // has a black foreground, so the underline is invisible even while the cursor is shown.
  EXPECT_EQ(at(0, top + 24 * 16 + 13), 0u) << "cursor on a black cell is invisible";
}

}  // namespace
}  // namespace umbrax
