// Pictures of the running program: the real main loop on the headless
// front end, driven by a key script, with the screen written as PNG at the
// script's <shot:NAME> points and wherever the program waits for a key
// with the script at its end (wait-001.png, wait-002.png, ...).
#pragma once

#include <string>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/keyscript.h"
#include "platform/surface.h"

namespace umbrax {

struct ShotOptions {
  std::string script;      // key script (see platform/keyscript.h)
  std::string outDir;      // where the PNGs go; created when missing
  std::string workDir;     // the program's current directory; "" keeps it
  bool fixedDate = false;  // the program's today: this date, else the system's
  CalendarDate date{};
};

// Takes "YYYY-MM-DD" (a date of the Gregorian calendar, years 1..9999);
// returns the date with its weekday, or false.
bool parseShotDate(const std::string& text, CalendarDate& date);

// The system's date today, in local time.
CalendarDate systemToday();

struct ShotResult {
  bool ok = false;
  std::string error;               // why not, when not ok
  int exitCode = 0;                // the program's
  std::vector<std::string> files;  // the PNGs written, in order
};

// Runs the program once with the options.
ShotResult RUN_SHOT_SESSION(const ShotOptions& options);

// Takes a fault of a key script; returns the message for it in the language
// chosen (UTF-8): "key script, byte 8: unknown key <Entr>".
std::string KEY_SCRIPT_MESSAGE(const KeyScriptError& error);

// The picture of the text console in the window's form: 80×25 cells of 8×16
// pixels, 640×400, centred in the 640×480 frame (blinking text shown).
void renderConsoleSurface(const TextConsole& console, Surface& out);

}  // namespace umbrax
