/*
 * Checks the platform layer on a headless backend that types key scripts. The tests cover how keys
 * reach the read, peek and poll calls, what happens when the script ends or the window closes,
 * shift and lock state, and line editing with its echo on the surface. They also cover beeps,
 * graphics, the printer and console messages. The fixture initialises a Platform on the backend
 * before each test and releases it afterwards. A key typed by the script reaches the program only
 * at a wait, unless it is marked busy, in which case a poll also sees it.
 */
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/cp437.h"
#include "platform/headless_backend.h"

namespace umbrax {
namespace {

// A platform on a headless backend with a key script.
class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { initPlatform(p, &backend); }
  void TearDown() override { releasePlatform(p); }
  void script(const char* keys) {
    KeyScriptError error;
    ASSERT_TRUE(backend.addScript(keys, &error))
        << "key script fault at byte " << error.byte << " " << error.item;
  }

  HeadlessBackend backend;
  // owner is declared before p, so it exists when p is bound to it; backend is declared first, so
  // it outlives the Platform that points at it.
  std::unique_ptr<Platform> owner = std::make_unique<Platform>();
  Platform& p = *owner;
};

TEST_F(PlatformTest, ExtendedKeyReadsAsZeroThenScanCode) {
  script("<F1>a<Alt+X>");
  EXPECT_EQ(readKey(p), 0);
  // A key whose character byte is 0 reads as 0 and then its scan code, here 0x3B from 0x3B00.
  EXPECT_EQ(readKey(p), 0x3B);
  EXPECT_EQ(readKey(p), 'a');
  EXPECT_EQ(readKey(p), 0);
  EXPECT_EQ(readKey(p), 0x2D);
}

TEST_F(PlatformTest, PeekLeavesTheKeyWord) {
  script("<Shift+F3>x");
  EXPECT_EQ(peekKeyWord(p), KEY_SHIFT_F3);
  EXPECT_EQ(peekKeyWord(p), KEY_SHIFT_F3);
  EXPECT_EQ(readKeyWord(p), KEY_SHIFT_F3);
  // x comes as its full word: scan code 0x2D with character 0x78.
  EXPECT_EQ(readKeyWord(p), 0x2D78);
}

TEST_F(PlatformTest, KeyAvailableNeverTakesKeysTypedForAWait) {
  script("x<busy><Esc>");
  EXPECT_FALSE(keyAvailable(p)) << "x is typed when the program waits";
  EXPECT_EQ(readKey(p), 'x');
  EXPECT_TRUE(keyAvailable(p)) << "Esc is typed while the program works";
  EXPECT_EQ(readKeyWord(p), KEY_ESC);
}

TEST_F(PlatformTest, EndedInputDeliversAltXToEveryWait) {
  script("a");
  EXPECT_EQ(readKey(p), 'a');
  EXPECT_FALSE(p.inputClosed);
  // The script is used up, so this wait sets inputClosed and answers Alt+X. From then on every
  // read, peek and poll gets Alt+X, which readKey splits into 0 and 0x2D like any extended key.
  EXPECT_EQ(readKeyWord(p), KEY_ALT_X);
  EXPECT_TRUE(p.inputClosed);
  EXPECT_TRUE(keyAvailable(p));
  EXPECT_EQ(peekKeyWord(p), KEY_ALT_X);
  EXPECT_EQ(readKey(p), 0);
  EXPECT_EQ(readKey(p), 0x2D);
  EXPECT_EQ(readKeyWord(p), KEY_ALT_X);
}

// A closed window ends the input where it happens: at a poll that does not
// wait (when typed while the program works), or at the next wait. Nothing
// after it is typed, and every wait then answers Alt+X.
TEST_F(PlatformTest, ClosingTheWindowEndsTheInputAtOnce) {
  script("a<busy><close>b");
  EXPECT_EQ(readKey(p), 'a');
  EXPECT_FALSE(p.inputClosed);
  EXPECT_TRUE(keyAvailable(p));
  EXPECT_TRUE(p.inputClosed) << "the poll while the program works finds the window closed";
  EXPECT_EQ(readKeyWord(p), KEY_ALT_X);
  EXPECT_EQ(readKeyWord(p), KEY_ALT_X);
  EXPECT_TRUE(backend.windowClosed());
  EXPECT_EQ(backend.scriptItemsLeft(), 1u) << "b is never typed";

  // A second platform on its own backend shows a close that is not busy. It is released here
  // because the fixture releases only p.
  HeadlessBackend waiting;
  auto q = std::make_unique<Platform>();
  initPlatform(*q, &waiting);
  ASSERT_TRUE(waiting.addScript("x<close>y"));
  EXPECT_EQ(readKey(*q), 'x');
  EXPECT_FALSE(keyAvailable(*q)) << "a close not typed busy comes at the next wait";
  EXPECT_EQ(readKeyWord(*q), KEY_ALT_X);
  EXPECT_TRUE(q->inputClosed);
  EXPECT_EQ(waiting.scriptItemsLeft(), 1u);
  releasePlatform(*q);
}

TEST_F(PlatformTest, HookSeesShotsAndCanTypeMoreAtTheEnd) {
  std::vector<std::string> calls;
  // The hook gets each shot's name, and an empty name whenever the script has run out. On its
  // second call, the first empty one, it adds <Enter>, which the waiting read then types. The
  // third call adds nothing, so that read gets Alt+X.
  backend.setHook([&](HeadlessBackend& b, const std::string& name) {
    calls.push_back(name);
    if (name.empty() && calls.size() == 2) b.addScript("<Enter>");
  });
  script("<shot:first>1");
  EXPECT_EQ(readKey(p), '1');
  EXPECT_EQ(readKeyWord(p), KEY_ENTER);
  EXPECT_EQ(readKeyWord(p), KEY_ALT_X);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "", ""}));
}

TEST_F(PlatformTest, ShiftedKeysAndLocksShowInTheShiftState) {
  script("<Shift+Left><Left><ScrollLock:on><CapsLock:on>x");
  EXPECT_EQ(readKeyWord(p), KEY_LEFT);
  // Shift bits hold only while their key is the latest one read; the plain Left after it clears
  // them.
  EXPECT_EQ(shiftState(p), SHIFT_LEFT);
  EXPECT_EQ(readKeyWord(p), KEY_LEFT);
  EXPECT_EQ(shiftState(p), 0);
  // Reading x first applies the two lock items that come before it.
  readKey(p);
  EXPECT_EQ(shiftState(p), SHIFT_SCROLL_LOCK | SHIFT_CAPS_LOCK);
  clearLockBits(p, SHIFT_SCROLL_LOCK | SHIFT_CAPS_LOCK);
  EXPECT_EQ(shiftState(p), 0);
}

TEST_F(PlatformTest, LocksAtTheScriptsStartHoldBeforeTheFirstKey) {
  // Lock items at the head of the script take effect before the first key is read.
  script("<CapsLock:on><Enter><ScrollLock:on>x");
  EXPECT_EQ(shiftState(p), SHIFT_CAPS_LOCK) << "a run started with Caps Lock on";
  EXPECT_EQ(readKeyWord(p), KEY_ENTER);
  EXPECT_EQ(shiftState(p), SHIFT_CAPS_LOCK) << "later lock items wait for their turn";
  readKey(p);
  EXPECT_EQ(shiftState(p), SHIFT_SCROLL_LOCK | SHIFT_CAPS_LOCK);
}

TEST_F(PlatformTest, FlushDropsWaitingKeysButNotOnesStillToBeTyped) {
  script("ab");
  // Peeking brings a into the waiting keys, which the flush drops; b is still in the script, so it
  // is typed next.
  EXPECT_EQ(peekKeyWord(p), 0x1E61);
  flushKeys(p);
  EXPECT_EQ(readKey(p), 'b');
}

struct LineCase {
  const char* keys;
  const char* line;  // UTF-8
};

class ReadLineTest : public PlatformTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ReadLineTest, Editing) {
  script(GetParam().keys);
  // Graphics are opened first because readLine echoes what is typed onto the surface.
  ASSERT_TRUE(openGraphics(p));
  EXPECT_EQ(readLine(p, 44, 22), utf8ToCp437(GetParam().line)) << "keys " << GetParam().keys;
}

// Backspace on an empty line does nothing, Esc clears the line, and Shift+Enter ends it like
// Enter. The other named keys here are ignored. When the input ends, the text typed so far is
// returned. The result is in code page 437.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadLineTest,
    ::testing::Values(LineCase{"1999<Enter>", "1999"}, LineCase{"ab<Backspace>c<Enter>", "ac"},
                      LineCase{"<Backspace><Backspace>x<Enter>", "x"},
                      LineCase{"20<Esc>-44<Enter>", "-44"}, LineCase{"<Enter>", ""},
                      LineCase{"<F1>a<Tab>b<Ctrl+Enter><Ctrl+Backspace><Delete><Ctrl+C><Enter>",
                               "ab"},
                      LineCase{"Größe 12° <Shift+Enter>", "Größe 12° "},
                      LineCase{"abc", "abc"}  // the input ends: what was typed
                      ));

TEST_F(PlatformTest, ReadLineKeepsAtMost126Characters) {
  // 130 characters are typed, but only 126 come back.
  script((std::string(130, 'x') + "<Enter>").c_str());
  ASSERT_TRUE(openGraphics(p));
  EXPECT_EQ(readLine(p, 1, 1), std::string(126, 'x'));
}

TEST_F(PlatformTest, ReadLineEchoesWholeCellsOnTheFullScreenAndErases) {
  script("A██<Backspace><Enter>");
  ASSERT_TRUE(openGraphics(p));
  Surface& s = p.surface;
  gfxSetFill(s, FillStyle::Solid, BLUE);
  gfxBar(s, 16, 16, 47, 31);  // cells 3..6 of row 2, a prompt drawn under them
  // The viewport, colour and text size set here change the surface state that readLine must put
  // back after drawing its echo in 8x16 cells on the whole screen.
  gfxSetViewport(s, 100, 100, 200, 200, true);
  gfxSetColour(s, YELLOW);
  gfxSetTextSize(s, 2);
  // Backspace erases the second block, so the line holds A and one block.
  EXPECT_EQ(readLine(p, 3, 2), "A\xDB");
  auto at = [&](int x, int y) { return s.pixels[static_cast<std::size_t>(y) * SCREEN_WIDTH + x]; };
  int yellowInA = 0, blueInA = 0;
  for (int y = 16; y < 32; ++y)
    for (int x = 16; x < 24; ++x) {
      yellowInA += at(x, y) == YELLOW;
      blueInA += at(x, y) == BLUE;
    }
  EXPECT_GT(yellowInA, 10) << "the A at pixel (16, 16)";
  EXPECT_EQ(blueInA, 0) << "the echo covers its whole 8x16 cell";
  for (int y = 16; y < 32; ++y)
    for (int x = 24; x < 32; ++x) ASSERT_EQ(at(x, y), YELLOW) << "block at " << x << "," << y;
  for (int y = 16; y < 32; ++y)
    for (int x = 32; x < 40; ++x) ASSERT_EQ(at(x, y), BLACK) << "erased at " << x << "," << y;
  EXPECT_EQ(at(40, 16), BLUE) << "only the erased cell is touched";
  EXPECT_EQ(at(24, 32), BLACK) << "the row below the cell is untouched";
  EXPECT_EQ(gfxGetViewport(s).x1, 100) << "viewport restored";
  EXPECT_EQ(s.textSize, 2) << "text size restored";
  EXPECT_EQ(s.fillColour, BLUE) << "fill restored";
}

struct BeepCase {
  int sign;
  bool soundOn;
  std::size_t tones;
  int firstHz, lastHz, eachMs;
  uint64_t totalMs;
};

class BeepTest : public PlatformTest, public ::testing::WithParamInterface<BeepCase> {};

TEST_P(BeepTest, TonesAndPause) {
  const auto& c = GetParam();
  p.soundOn = c.soundOn;
  BEEP(p, c.sign);
  ASSERT_EQ(backend.tones.size(), c.tones) << "sign " << c.sign;
  if (c.tones > 0) {
    EXPECT_EQ(backend.tones.front().frequencyHz, c.firstHz);
    EXPECT_EQ(backend.tones.back().frequencyHz, c.lastHz);
    for (const ToneEvent& t : backend.tones) EXPECT_EQ(t.durationMs, uint64_t(c.eachMs));
  }
  EXPECT_EQ(backend.ticksMs(), c.totalMs) << "including the 25 ms pause";
}

// Sweeps of sign +1 and -1 play 51 tones of 5 ms each, even with sound off. Sign 0 plays one 925
// Hz tone of 125 ms, and only with sound on. Each case adds a 25 ms pause, so +1 takes 51 * 5 + 25
// = 280 ms on the backend clock.
INSTANTIATE_TEST_SUITE_P(Cases, BeepTest,
                         ::testing::Values(BeepCase{+1, true, 51, 500, 1000, 5, 51 * 5 + 25},
                                           BeepCase{-1, false, 51, 1000, 500, 5, 51 * 5 + 25},
                                           BeepCase{0, true, 1, 925, 925, 125, 150},
                                           BeepCase{0, false, 0, 0, 0, 0, 25}));

TEST_F(PlatformTest, GraphicsOpenCleanAndFailWithoutADisplay) {
  // The surface is filled white first, so the check below shows that openGraphics clears it to
  // black.
  p.surface.pixels.fill(WHITE);
  ASSERT_TRUE(openGraphics(p));
  EXPECT_EQ(p.surface.pixels[0], BLACK);
  EXPECT_TRUE(backend.graphicsShown());
  closeGraphics(p);
  EXPECT_FALSE(backend.graphicsShown());
  // With no display, openGraphics fails and graphicsOn stays false.
  backend.graphicsAvailable = false;
  EXPECT_FALSE(openGraphics(p));
  EXPECT_FALSE(p.graphicsOn);
}

TEST_F(PlatformTest, PrinterReadinessHardcopyAndTextJob) {
  backend.printerIsReady = false;
  EXPECT_FALSE(printerReady(p));
  backend.printerIsReady = true;
  EXPECT_TRUE(printerReady(p));
  ASSERT_TRUE(printScreen(p));
  ASSERT_EQ(backend.printedImages.size(), 1u);
  // Byte 1 of the PNG signature is P.
  EXPECT_EQ(backend.printedImages[0][1], 'P') << "a PNG";
  // A file bound to PRN reaches the printer as one text job, its line ended by CR LF.
  fileBind(p.file, "PRN");
  fileRewrite(p.file);
  fileWriteLine(p.file, "Finsternis");
  fileClose(p.file);
  EXPECT_EQ(fileError(p.file), FILE_OK);
  EXPECT_EQ(backend.printedTexts, std::vector<std::string>{"Finsternis\r\n"});
  backend.printerWorks = false;
  EXPECT_FALSE(printScreen(p));
}

TEST_F(PlatformTest, ConsoleMessagesReachTheConsoleOnlyWithoutGraphics) {
  p.console.mirrorToStdout = false;
  consoleMessage(" T_EVAL : x nicht in [a,b]");
  // initPlatform made this console the message target. The message begins with a blank, so its T
  // lands in the second cell of row 1; cells[80] is the first cell of row 2, where the second
  // message would have gone.
  EXPECT_EQ(p.console.cells[1].ch, 'T');
  ASSERT_TRUE(openGraphics(p));
  consoleMessage("zweite");
  EXPECT_EQ(p.console.cells[80].ch, ' ') << "with graphics on: standard error only";
}

}  // namespace
}  // namespace umbrax
