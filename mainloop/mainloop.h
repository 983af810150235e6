// The program's body: start-up, the main screen with its year and Delta-T
// prompts, the search over the lunations with its stops and list lines, the
// key commands of a stopped search, the title and key-help screens, and the
// exit. Everything runs on one thread through the platform's services, so
// the same code serves the window and the headless front end.
#pragma once

#include <cstdint>

#include "graphics/program.h"
#include "platform/backend.h"
#include "platform/platform.h"

namespace umbrax {

// Runs the whole program on a front end and returns its exit code (always 0).
int RUN_PROGRAM(Backend& backend);
// The same on a platform (set up with initPlatform) and a fresh program
// state that the caller owns, so that tests can look at the screen, the
// console and the records afterwards.
int RUN_PROGRAM(Platform& platform, Program& prog);

// The title screen on the text console. With titleWaits it waits for Enter,
// Space or Esc and returns false on Esc (the program ends); without, it only
// prints the box and the feature lines.
bool TITLE_SCREEN(Program& prog);

// The key-help box over the map; closes on any key, taking only Esc and F1
// from the buffer.
void HELP_SCREEN(Program& prog);

// The main screen's title bar, emblem and input box.
void DRAW_MAIN_SCREEN(Program& prog);

// One search with its screen, from the key that resumed it: the syzygies
// shown as they pass, the keys of a running search, and at a candidate the
// kind of eclipse, the header and result lines (or "Finsternis ungültig!").
// Does not draw the course. Returns false when the search stopped without a
// candidate (the window's end, or Esc).
bool SEARCH_TO_CANDIDATE(Program& prog);

// How the key loop of a stopped search ended.
enum class KeyLoopEnd : uint8_t {
  Resume,      // Backspace, Enter, Space, "+", "-", "=" (or a list started)
  MainScreen,  // Esc
  Exit,        // Alt+X, or the input has ended
};

// Reads and carries out key commands until one resumes the search, returns
// to the main screen or ends the program.
KeyLoopEnd KEY_LOOP(Program& prog);

}  // namespace umbrax
