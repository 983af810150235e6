// The settings file "UMBRAX.INI": seven text lines that carry the place, the
// region, the projection and globe centre, the search filter with the two
// drawing counters, and the output base name from one run to the next.
#pragma once

#include <string>
#include <string_view>

#include "graphics/program.h"
#include "platform/textfile.h"

namespace umbrax {

// Everything the settings file carries, in file order, as the file gives it:
// the codes and counters as numbers (APPLY_SETTINGS brings them into range).
struct Settings {
  Place place = defaultPlace();
  Region region = defaultRegion();
  long mode = Map, centreLongitude = 0, centreLatitude = 0;
  long kind = 0, phase = 0, visibility = 0, timeStep = 10, drawStep = 10;
  std::string outputBaseName = "UMBRAX";
};

// Read: the text held seven readable lines. Missing: there is no file of
// that name. Unreadable: it exists but cannot be opened as a file, or a read
// fails, or the text is malformed (a number that is not one or outside the
// 16-bit fields' range, a name line with a control character, too few lines).
enum class SettingsStatus { Read, Missing, Unreadable };

struct SettingsRead {
  Settings settings;  // the defaults unless status is Read
  SettingsStatus status = SettingsStatus::Missing;
};

// Takes the bytes of a settings file; returns the settings they hold and
// Read, or the defaults and Unreadable. Works in memory: no file, no screen.
SettingsRead PARSE_SETTINGS(std::string_view bytes);

// The bytes of the settings file for the settings: seven lines with CR LF.
std::string SETTINGS_TEXT(const Settings& settings);

// Reads "UMBRAX.INI" through the handle (the first MiB; the parser never
// needs as much) and parses it; draws and writes nothing.
SettingsRead READ_SETTINGS_FILE(TextFile& f);

// The settings in force in the program (engine and screen).
Settings CURRENT_SETTINGS(const Program& prog);

// The one place that puts settings into force: the place and region, the
// filter codes and time step into the engine; the projection (its lowest
// bit), the globe centre (within ±180, else rounded to 30°), the draw step
// and the output base name into the program; the place and region also as
// homePlace and homeRegion. Draws nothing.
void APPLY_SETTINGS(Program& prog, const Settings& settings);

std::string_view settingsFileName();    // "UMBRAX.INI"
std::string_view settingsBackupName();  // "UMBRAX.INI.BAK"

// Writes the file. Outside start-up (titleWaits false) the result is
// signalled with the rising or falling beep and lastKey becomes 0.
void SAVE_SETTINGS(Program& prog);

// Reads the file, or takes the defaults when it is missing or unreadable
// (and at start-up writes them at once, silently, after keeping an
// unreadable file as "UMBRAX.INI.BAK"); puts them into force
// (APPLY_SETTINGS), clears the result lines, draws the world map anew and
// marks the place or region. Makes no sound.
void LOAD_SETTINGS(Program& prog);

}  // namespace umbrax
