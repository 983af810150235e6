// The key commands of a stopped search.
#include "graphics/status.h"
#include "graphics/worldmap.h"
#include "lang/lang.h"
#include "mainloop/list_dialog.h"
#include "mainloop/mainloop.h"
#include "reports/central_line.h"
#include "reports/outputs.h"
#include "settings/output_name.h"
#include "settings/places.h"
#include "settings/settings_file.h"

namespace umbrax {

namespace {

// Only the two Shift bits count: with Caps Lock or Scroll Lock on and no Shift key down, the
// masked value is 0, so the result is false.
bool shiftHeld(Program& prog) {
  return (shiftState(*prog.platform) & (SHIFT_LEFT | SHIFT_RIGHT)) != 0;
}

// The map picture changed (projection or globe centre): draw it anew and
// mark the place or region again.
void redrawWorldMap(Program& prog) {
  // lastKey is cleared on purpose: after Shift+Enter it still holds '\r', and without the reset
  // KEY_LOOP would read it as a resume key and restart the search instead of staying at the
  // redrawn map.
  DRAW_WORLD_MAP(prog, 15, WHITE, BLUE, DARKGRAY, LIGHTGRAY, BLACK, YELLOW);
  REFRESH_MAP(prog, false);
  prog.engine.circ.resultLineCount = 0;
  prog.lastKey = LASTKEY_NONE;
}

// Shift with an arrow on the globe turns it by 30 degrees; returns whether
// it did (else the arrow is a counter key).
bool turnGlobe(Program& prog, uint8_t scan) {
  // Left gives -30 and Right +30 in longitude; Up gives -30 and Down +30 in latitude. Up, for
  // example, becomes (0, -30). Any non-arrow scan gives (0, 0) and returns before the mode check.
  const int longitudeStep = scan == scanOf(KEY_LEFT) ? -30 : scan == scanOf(KEY_RIGHT) ? 30 : 0;
  const int latitudeStep = scan == scanOf(KEY_UP) ? -30 : scan == scanOf(KEY_DOWN) ? 30 : 0;
  if (longitudeStep == 0 && latitudeStep == 0) return false;
  // In the flat map mode, or without Shift, the arrow is left to APPLY_COUNTER_KEY in
  // extendedCommand.
  if (prog.map.mode != Globe || !shiftHeld(prog)) return false;
  ROTATE_GLOBE(prog, longitudeStep, latitudeStep);
  redrawWorldMap(prog);
  return true;
}

// Cycles the visibility filter and shows the matching panel. A value other than Place or Region
// gets the whole-Earth dialog instead, and lastKey is cleared so KEY_LOOP does not redraw the
// indicators and counters over that dialog.
void nextVisibility(Program& prog) {
  Surface& s = prog.platform->surface;
  prog.engine.filter.visibility = nextInCycle(prog.engine.filter.visibility);
  switch (prog.engine.filter.visibility) {
    case Visibility::Place:
      SHOW_PLACE_PANEL(prog, true);
      DRAW_STATUS_INDICATORS(prog);
      break;
    case Visibility::Region:
      SHOW_REGION_PANEL(prog, true);
      DRAW_STATUS_INDICATORS(prog);
      break;
    default:
      REFRESH_MAP(prog, true);
      DRAW_STATUS_INDICATORS(prog);
      OPEN_PANEL_DIALOG(prog, SAME_CENTRE_X(236, Msg::DialogVisibility),
                        MSG_TEXT(Msg::DialogVisibility));
      gfxRectangle(s, 160, 332, 480, 354);
      gfxText(s, SAME_CENTRE_X(228, Msg::DialogWholeEarth), 340, MSG_TEXT(Msg::DialogWholeEarth));
      prog.engine.circ.resultLineCount = 0;
      prog.lastKey = LASTKEY_NONE;
      break;
  }
}

// Steps to the previous (-1) or next (+1) eclipse, refused with the falling
// beep when the last search already ran into the window's end that way.
void stepCommand(Program& prog, int16_t direction) {
  SearchState& st = prog.engine.search;
  // Example: after a forward search stopped at the window's end, '+' beeps and clears lastKey, so
  // the loop waits on. '-' sets direction -1 and keeps lastKey '-', so KEY_LOOP returns Resume.
  if (st.stopCode == StopCode::WindowEnd && st.direction == direction) {
    BEEP(*prog.platform, -1);
    prog.lastKey = LASTKEY_NONE;
  } else {
    st.direction = direction;
  }
}

// Returns false for Alt+X.
bool extendedCommand(Program& prog, uint8_t scan) {
  Platform& p = *prog.platform;
  SearchFilter& f = prog.engine.filter;
  // The counter key is passed as a key word with the scan code in the high byte and 0 in the low
  // byte; scan 0x48 becomes 0x4800. Arrows not used by turnGlobe end up here; only keys neither
  // call takes reach the switch.
  if (turnGlobe(prog, scan) || APPLY_COUNTER_KEY(prog, static_cast<uint16_t>(scan << 8)))
    return true;
  // Cases that leave lastKey set make KEY_LOOP redraw the indicators and counters.
  // START_ECLIPSE_LIST sets lastKey to Enter on success, and that ends the loop with Resume.
  switch (scan) {
    case scanOf(KEY_SHIFT_TAB):
      f.phase = nextInCycle(f.phase);
      break;
    case scanOf(KEY_ALT_Z):
      f.central = nextInCycle(f.central);
      break;
    case scanOf(KEY_F1):
      HELP_SCREEN(prog);
      break;
    case scanOf(KEY_SHIFT_F1):
      // The beep's direction tells the new state: rising when sound was switched on, falling when
      // it was switched off.
      p.soundOn = !p.soundOn;
      BEEP(p, p.soundOn ? +1 : -1);
      prog.lastKey = LASTKEY_NONE;
      break;
    case scanOf(KEY_ALT_F1):
      LOAD_SETTINGS(prog);
      break;
    case scanOf(KEY_CTRL_F1):
      SAVE_SETTINGS(prog);
      break;
    case scanOf(KEY_F3):
      EDIT_PLACE_OR_REGION(prog);
      break;
    case scanOf(KEY_SHIFT_F3):
      EDIT_OUTPUT_BASE_NAME(prog);
      break;
    case scanOf(KEY_F5):
      OUTPUT_ECLIPSE_DATA(prog, OUTPUT_FILE);
      break;
    case scanOf(KEY_SHIFT_F5):
      OUTPUT_ECLIPSE_DATA(prog, OUTPUT_NEW_FILE);
      break;
    case scanOf(KEY_ALT_F5):
      OUTPUT_ECLIPSE_DATA(prog, OUTPUT_PRINTER);
      break;
    case scanOf(KEY_CTRL_F5):
      OUTPUT_ECLIPSE_DATA(prog, OUTPUT_NEW_PRINT);
      break;
    case scanOf(KEY_CTRL_PRTSC):
      OUTPUT_ECLIPSE_DATA(prog, OUTPUT_HARDCOPY);
      break;
    case scanOf(KEY_F7):
      OUTPUT_CENTRAL_LINE(prog, OUTPUT_FILE);
      break;
    case scanOf(KEY_SHIFT_F7):
      OUTPUT_CENTRAL_LINE(prog, OUTPUT_NEW_FILE);
      break;
    case scanOf(KEY_ALT_F7):
      OUTPUT_CENTRAL_LINE(prog, OUTPUT_PRINTER);
      break;
    case scanOf(KEY_CTRL_F7):
      OUTPUT_CENTRAL_LINE(prog, OUTPUT_NEW_PRINT);
      break;
    case scanOf(KEY_F9):
      START_ECLIPSE_LIST(prog, OUTPUT_FILE);
      break;
    case scanOf(KEY_SHIFT_F9):
      START_ECLIPSE_LIST(prog, OUTPUT_NEW_FILE);
      break;
    case scanOf(KEY_ALT_F9):
      START_ECLIPSE_LIST(prog, OUTPUT_PRINTER);
      break;
    case scanOf(KEY_CTRL_F9):
      START_ECLIPSE_LIST(prog, OUTPUT_NEW_PRINT);
      break;
    case scanOf(KEY_ALT_X):
      return false;
    default:
      // Any unassigned extended key gets the neutral beep, and lastKey is cleared, so nothing is
      // redrawn.
      BEEP(p, 0);
      prog.lastKey = LASTKEY_NONE;
      break;
  }
  return true;
}

void ordinaryCommand(Program& prog, uint8_t ch) {
  SearchState& st = prog.engine.search;
  switch (ch) {
    // The area from y=318 down holds the header and result lines; it is erased, so the count of
    // shown result lines goes back to 0.
    case charOf(KEY_CTRL_BACKSPACE): {
      RESTORE_STANDARD_SELECTION(prog);
      REFRESH_MAP(prog, true);
      ERASE_AREA(prog, 0, 318, 639, 479);
      prog.engine.circ.resultLineCount = 0;
      break;
    }
    case '\t':
      prog.engine.filter.kind = nextInCycle(prog.engine.filter.kind);
      break;
    case charOf(KEY_CTRL_ENTER):
      nextVisibility(prog);
      break;
    // Backspace and '-' search backwards; Space and '+' search forwards.
    case '\b':
    case '-':
      stepCommand(prog, -1);
      break;
    case ' ':
    case '+':
      stepCommand(prog, +1);
      break;
    case '\r':
    case '=':
      // Shift+Enter switches the projection and, through redrawWorldMap, stays in the loop. Enter
      // or '=' repeats only after a stop with code None or Aborted; any other code, such as
      // WindowEnd, is refused with the falling beep. Otherwise direction 0 is set, and the kept
      // lastKey resumes the search.
      if (ch == '\r' && shiftHeld(prog)) {
        TOGGLE_PROJECTION(prog);
        redrawWorldMap(prog);
      } else if (st.stopCode != StopCode::None && st.stopCode != StopCode::Aborted) {
        BEEP(*prog.platform, -1);
        prog.lastKey = LASTKEY_NONE;
      } else {
        st.direction = 0;
      }
      break;
    case '?':
      HELP_SCREEN(prog);
      break;
    // lastKey keeps the Esc code, and KEY_LOOP answers it with MainScreen.
    case LASTKEY_ESC:
      break;  // Esc ends the loop
    // Unknown plain keys clear lastKey, so they neither redraw anything nor resume.
    default:
      prog.lastKey = LASTKEY_NONE;
      break;
  }
}

}  // namespace

KeyLoopEnd KEY_LOOP(Program& prog) {
  Platform& p = *prog.platform;
  // Each pass waits for a key; when the input has ended the waiting read
  // delivers Alt+X, which leaves.
  for (;;) {
    const uint8_t ch = readKey(p);
    // A first byte of 0 marks an extended key, whose scan code follows in a second read. Plain and
    // extended codes share lastKey, and commands set it to LASTKEY_NONE to mean "stay, nothing to
    // redraw".
    const bool extended = ch == 0;
    const uint8_t code = extended ? readKey(p) : ch;
    prog.lastKey = code;
    if (extended) {
      if (!extendedCommand(prog, code)) return KeyLoopEnd::Exit;
    } else {
      ordinaryCommand(prog, code);
    }
    // A command that waits for input, such as a dialog, may find the input ended; the loop then
    // leaves at once, before any redraw.
    if (p.inputClosed) return KeyLoopEnd::Exit;
    if (prog.lastKey != LASTKEY_NONE) {
      DRAW_STATUS_INDICATORS(prog);
      DRAW_STEP_COUNTERS(prog, false);
    }
    // The outcome is decided by lastKey as the command left it, not by the key read, so commands
    // can cancel or change it.
    switch (prog.lastKey) {
      case '\b':
      case '\r':
      case ' ':
      case '+':
      case '-':
      case '=':
        return KeyLoopEnd::Resume;
      case LASTKEY_ESC:
        return KeyLoopEnd::MainScreen;
      default:
        break;
    }
  }
}

}  // namespace umbrax
