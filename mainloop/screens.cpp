// The title screen on the text console and the key-help box over the map.
#include <array>
#include <string>
#include <string_view>

#include "lang/lang.h"
#include "mainloop/mainloop.h"
#include "platform/cp437.h"
#include "platform/platform.h"

namespace umbrax {

namespace {

// The title box: its frame; the lines with words (empty here) take them
// from the catalogue in titleBoxLine.
constexpr std::array<std::string_view, 10> TITLE_BOX = {
    " ╔═══════════════╤════════════════════════════════════════════╤═══════════════╗"_cp,
    {},  // titleBoxLine
    " ╟───────────────┴────────┬──────────────────────────┬────────┴───────────────╢"_cp,
    " ║        (C) 2024        │       UMBRAX-Team        │   umbrax@example.org   ║"_cp,
    " ╟────────────────────────┴──────────────────────────┴────────────────────────╢"_cp,
    {},  // titleBoxLine
    " ╟────────────────────────────────────────────────────────────────────────────╢"_cp,
    {},  // titleBoxLine
    {},  // titleBoxLine
    " ╚════════════════════════════════════════════════════════════════════════════╝"_cp,
};

// Rows 1, 5, 7 and 8 are built around catalogue texts; the right border lines up with the fixed
// rows only if each text is exactly as wide as the space it fills. Every other index copies the
// fixed frame row, so i must be below TITLE_BOX.size().
std::string titleBoxLine(std::size_t i) {
  const auto framed = [](Msg id) {
    return std::string(" ║"_cp) + std::string(MSG_TEXT(id)) + std::string("║"_cp);
  };
  switch (i) {
    case 1:
      return std::string(" ║  U M B R A X  │"_cp) + std::string(MSG_TEXT(Msg::TitleBoxLine1)) +
             std::string("│  Ver. 8.0-EU  ║"_cp);
    case 5:
      return framed(Msg::TitleBoxLine5);
    case 7:
      return framed(Msg::TitleBoxLine7);
    case 8:
      return framed(Msg::TitleBoxLine8);
    default:
      return std::string(TITLE_BOX[i]);
  }
}

// Feature lines with their console colours.
struct ColouredLine {
  // A console colour number, passed as is to consoleSetColour.
  uint8_t colour;
  Msg text;
};
constexpr std::array<ColouredLine, 10> TITLE_FEATURES = {{
    {10, Msg::TitleFeature1},
    {10, Msg::TitleFeature2},
    {10, Msg::TitleFeature3},
    {12, Msg::TitleFeature4},
    {12, Msg::TitleFeature5},
    {12, Msg::TitleFeature6},
    {10, Msg::TitleFeature7},
    {10, Msg::TitleFeature8},
    {10, Msg::TitleFeature9},
    {10, Msg::TitleFeature10},
}};

// Both locks give the combined warning, one lock its own warning, and neither an empty text, so
// TITLE_SCREEN writes nothing visible at column 26.
std::string_view lockWarning(uint8_t shift) {
  const bool scroll = (shift & SHIFT_SCROLL_LOCK) != 0;
  const bool caps = (shift & SHIFT_CAPS_LOCK) != 0;
  if (scroll && caps) return MSG_TEXT(Msg::LockWarningBoth);
  if (scroll) return MSG_TEXT(Msg::LockWarningScroll);
  if (caps) return MSG_TEXT(Msg::LockWarningCaps);
  return "";
}

// A text of the help box at (x, y), relative to the box.
struct HelpText {
  // Coordinates relative to the help box, whose viewport begins at screen (74, 44): (10, 24) lands
  // at (84, 68).
  int x, y;
  Msg text;
};

// Keys sit in a left column at x=10 and a right column at x 266 to 352, in rows 13 to 17 pixels
// apart; the separator lines at y 87, 130 and 197 in HELP_SCREEN fall between the groups.
constexpr std::array<HelpText, 25> HELP_KEYS = {{
    {10, 24, Msg::HelpKeyAltF1},
    {274, 24, Msg::HelpKeyCtrlF1},
    {10, 37, Msg::HelpKeyF3},
    {278, 37, Msg::HelpKeyShiftF3},
    {10, 50, Msg::HelpKeyF5},
    {352, 50, Msg::HelpKeyShift},
    {10, 63, Msg::HelpKeyF7},
    {348, 63, Msg::HelpKeyAlt},
    {10, 76, Msg::HelpKeyF9},
    {348, 76, Msg::HelpKeyCtrl},
    {10, 93, Msg::HelpKeyTab},
    {10, 106, Msg::HelpKeyShiftTab},
    {10, 119, Msg::HelpKeyCtrlEnter},
    {10, 135, Msg::HelpKeyArrows},
    {10, 148, Msg::HelpKeyUpDown},
    {10, 161, Msg::HelpKeyInsDel},
    {266, 161, Msg::HelpKeyCtrlBackspace},
    {10, 174, Msg::HelpKeyPrevious},
    {266, 174, Msg::HelpKeyNext},
    {10, 187, Msg::HelpKeyEsc},
    {266, 187, Msg::HelpKeySame},
    {10, 202, Msg::HelpKeyScrollLock},
    {266, 202, Msg::HelpKeyShiftEnter},
    {10, 215, Msg::HelpKeyCapsLock},
    {266, 215, Msg::HelpKeyShiftArrows},
}};

// Each description stands right of its key (or key pair), on the same y as its row in HELP_KEYS.
constexpr std::array<HelpText, 15> HELP_DESCRIPTIONS = {{
    {86, 24, Msg::HelpLoadSave},
    {54, 37, Msg::HelpPlaceName},
    {54, 50, Msg::HelpDataFile},
    {54, 63, Msg::HelpLineFile},
    {54, 76, Msg::HelpListFile},
    {86, 93, Msg::HelpKind},
    {86, 106, Msg::HelpPhase},
    {86, 119, Msg::HelpVisibility},
    {150, 135, Msg::HelpTimeStep},
    {150, 148, Msg::HelpDrawStep},
    {94, 161, Msg::HelpModeDefaults},
    {94, 174, Msg::HelpPreviousNext},
    {94, 187, Msg::HelpStopSame},
    {134, 202, Msg::HelpOutlineGlobe},
    {134, 215, Msg::HelpPauseTurn},
}};

}  // namespace

// Draws the box and the feature lines. Only with titleWaits does it add the key prompt and lock
// warning on row 25 and wait; without it, it returns true at once.
bool TITLE_SCREEN(Program& prog) {
  Platform& p = *prog.platform;
  TextConsole& c = p.console;
  consoleSetColour(c, 7);
  consoleClear(c);
  consoleGotoXY(c, 1, 1);
  consoleSetColour(c, 11);
  for (std::size_t i = 0; i < TITLE_BOX.size(); ++i) consoleWriteLine(c, titleBoxLine(i));
  consoleWriteLine(c, "");
  for (const ColouredLine& line : TITLE_FEATURES) {
    consoleSetColour(c, line.colour);
    consoleWriteLine(c, MSG_TEXT(line.text));
  }
  if (!prog.titleWaits) {
    consoleSetColour(c, 7);
    return true;
  }

  consoleSetColour(c, 14);
  consoleGotoXY(c, 2, 25);
  consoleWrite(c, MSG_TEXT(Msg::TitleKeyEnd));
  consoleGotoXY(c, 65, 25);
  consoleWrite(c, MSG_TEXT(Msg::TitleKeyStart));
  consoleSetColour(c, 14, true);
  consoleGotoXY(c, 26, 25);
  consoleWrite(c, lockWarning(shiftState(p)));
  // A blank and a backspace in colour 0 leave the cursor at column 1 of row 25 without visible
  // text.
  consoleSetColour(c, 0);
  consoleGotoXY(c, 1, 25);
  consoleWrite(c, " \b");
  consoleSetColour(c, 7);
  presentScreen(p, true);

  uint8_t key = 0;
  // Every read waits for a key; an ended input delivers Alt+X, which leaves.
  while (!p.inputClosed) {
    // An extended key's scan code is read and dropped, so it cannot be taken for Enter, Esc or
    // Space.
    key = readKey(p);
    if (key == 0) {
      readKey(p);  // the scan code of an extended key, ignored
      continue;
    }
    if (key == charOf(KEY_ENTER) || key == charOf(KEY_ESC) || key == charOf(KEY_SPACE)) break;
  }
  if (p.inputClosed) return false;
  // The prompt row is removed and the cursor set to row 24, so the console ends below the title.
  if (key == charOf(KEY_ESC)) {
    consoleDeleteLine(c);
    consoleGotoXY(c, 1, 24);
    return false;
  }
  // Starting clears Scroll Lock and Caps Lock, but only when one of them is set.
  if (shiftState(p) & (SHIFT_SCROLL_LOCK | SHIFT_CAPS_LOCK))
    clearLockBits(p, SHIFT_SCROLL_LOCK | SHIFT_CAPS_LOCK);
  return true;
}

void HELP_SCREEN(Program& prog) {
  Platform& p = *prog.platform;
  Surface& s = p.surface;
  // Two halves of the area under the box are saved into the buffers that RUN_PROGRAM sized for
  // exactly these rectangles.
  gfxSaveImage(s, 74, 44, 569, 156, prog.helpBuffers[0]);
  gfxSaveImage(s, 74, 157, 569, 269, prog.helpBuffers[1]);
  gfxSetViewport(s, 74, 44, 569, 269, true);
  gfxSetFill(s, FillStyle::Interleave, MAGENTA);
  // The bar covers the whole viewport, 496 by 226 pixels.
  gfxBarOutlined(s, 0, 0, 495, 225);
  gfxSetFill(s, FillStyle::Solid, BLACK);
  gfxLine(s, 0, 19, 495, 19);
  gfxSetColour(s, LIGHTGRAY);
  for (int y : {87, 130, 197}) gfxLine(s, 0, y, 495, y);

  gfxSetColour(s, YELLOW);
  gfxText(s, 27, 7, MSG_TEXT(Msg::HelpTitle));
  for (const HelpText& t : HELP_KEYS) gfxText(s, t.x, t.y, MSG_TEXT(t.text));
  gfxSetColour(s, WHITE);
  for (const HelpText& t : HELP_DESCRIPTIONS) gfxText(s, t.x, t.y, MSG_TEXT(t.text));
  gfxSetColour(s, LIGHTGRAY);
  // The "L" beside the "G" of the visibility line, which may start with blanks.
  const std::size_t lead = MSG_TEXT(Msg::HelpVisibility).find_first_not_of(' ');
  // Each character is 8 pixels wide: with two leading blanks, x = 103 + 16 = 119. The second
  // character of the status text is drawn there.
  gfxText(s, 103 + 8 * static_cast<int>(lead), 119, MSG_TEXT(Msg::StatusVisibility).substr(1, 1));

  // Only Esc and F1 are taken; any other key stays for the key loop.
  const uint16_t key = peekKeyWord(p);
  if (key == KEY_ESC || key == KEY_F1) readKeyWord(p);

  // The viewport must be the full screen again before restoring, because the restore uses screen
  // coordinates.
  gfxSetViewport(s, 0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, true);
  gfxRestoreImage(s, 74, 44, prog.helpBuffers[0]);
  gfxRestoreImage(s, 74, 157, prog.helpBuffers[1]);
  // Cleared so that the key loop neither redraws the indicators nor reads F1 or '?' as anything
  // further.
  prog.lastKey = LASTKEY_NONE;
}

}  // namespace umbrax
