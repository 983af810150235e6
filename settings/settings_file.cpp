#include "settings/settings_file.h"

#include <limits>
#include <string>

#include "graphics/worldmap.h"
#include "platform/numtext.h"
#include "platform/platform.h"

namespace umbrax {

namespace {

constexpr std::size_t NAME_KEPT = 20;
constexpr std::size_t BASE_NAME_KEPT = 79;

// The filter's codes are kept in the file as their numbers; what the file
// gives is taken as it is (the filter normalisation wraps it into range).
template <typename Code>
long fileNumber(Code c) {
  return static_cast<long>(c);
}

template <typename Code>
Code codeFromFile(long v) {
  return static_cast<Code>(static_cast<int16_t>(v));
}

// East longitude of a west-positive one; never "-0".
double east(double westLongitude) {
  return 0.0 - westLongitude;
}

std::string joined(std::initializer_list<std::string> parts) {
  std::string line;
  for (const std::string& part : parts) {
    if (!line.empty()) line += ' ';
    line += part;
  }
  return line;
}

std::string realText(double v, int decimals) {
  return realToText(v, 0, decimals);
}
std::string intText(long v) {
  return intToText(v, 0);
}

// The seven lines of the file, without line ends.
std::array<std::string, 7> settingsLines(const Settings& v) {
  const Place& p = v.place;
  const Region& r = v.region;
  return {
      p.name,
      joined({realText(east(p.longitude), 3), realText(p.latitude, 3), realText(p.zone, 1)}),
      r.name,
      joined({realText(east(r.longitudeFrom), 2), realText(east(r.longitudeTo), 2),
              realText(r.latitudeFrom, 2), realText(r.latitudeTo, 2), realText(r.zone, 1)}),
      joined({intText(v.mode), intText(v.centreLongitude), intText(v.centreLatitude)}),
      joined({intText(v.kind), intText(v.phase), intText(v.visibility), intText(v.timeStep),
              intText(v.drawStep)}),
      v.outputBaseName,
  };
}

// Writes the file; returns the first error code (0 on success). The lines
// go to a temporary file that replaces the old one only when everything was
// written, so a failed save leaves the old file as it was.
int writeSettingsFile(TextFile& f, const Settings& v) {
  fileBind(f, settingsFileName());
  fileRewriteReplacing(f);
  int error = fileError(f);
  if (error != 0) return error;
  for (const std::string& line : settingsLines(v)) {
    fileWriteLine(f, line);
    error = fileError(f);
    if (error != 0) break;
  }
  fileClose(f);
  const int closeError = fileError(f);
  return error != 0 ? error : closeError;
}

// True when the text holds a control character (none can be typed).
bool holdsControlCharacter(std::string_view text) {
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return true;
  }
  return false;
}

// More than a settings file ever holds; what lies beyond is not read.
constexpr std::size_t MAX_SETTINGS_BYTES = 1 << 20;

// Reads the seven lines from a handle open for reading (a file or bytes in
// memory) into v and closes it; true when everything was readable (v may
// be half filled otherwise).
bool readSettingsLines(TextFile& f, Settings& v) {
  bool ok = true;
  // Each step runs only while everything before it succeeded.
  auto check = [&] { ok = ok && fileError(f) == 0; };
  // A name line: the whole line is read and must be free of control
  // characters; the first `kept` characters are the name.
  auto readLine = [&](std::string& out, std::size_t kept) {
    if (!ok) return;
    out = fileReadLine(f);
    check();
    if (holdsControlCharacter(out)) ok = false;
    if (out.size() > kept) out.resize(kept);
  };
  auto readReal = [&](double& out) {
    if (!ok) return;
    out = fileReadReal(f);
    check();
  };
  // 16-bit fields: a value outside their range counts as unreadable.
  auto readInt = [&](long& out) {
    if (!ok) return;
    out = fileReadInt(f);
    check();
    if (out < std::numeric_limits<int16_t>::min() || out > std::numeric_limits<int16_t>::max())
      ok = false;
  };
  auto skipLine = [&] {
    if (!ok) return;
    fileSkipLine(f);
    check();
  };

  readLine(v.place.name, NAME_KEPT);
  double eastLongitude = 0;
  readReal(eastLongitude);
  v.place.longitude = east(eastLongitude);
  readReal(v.place.latitude);
  readReal(v.place.zone);
  skipLine();

  readLine(v.region.name, NAME_KEPT);
  double eastFrom = 0, eastTo = 0;
  readReal(eastFrom);
  readReal(eastTo);
  v.region.longitudeFrom = east(eastFrom);
  v.region.longitudeTo = east(eastTo);
  readReal(v.region.latitudeFrom);
  readReal(v.region.latitudeTo);
  readReal(v.region.zone);
  skipLine();

  readInt(v.mode);
  readInt(v.centreLongitude);
  readInt(v.centreLatitude);
  skipLine();

  readInt(v.kind);
  readInt(v.phase);
  readInt(v.visibility);
  readInt(v.timeStep);
  readInt(v.drawStep);
  skipLine();

  readLine(v.outputBaseName, BASE_NAME_KEPT);

  fileClose(f);
  check();
  fileError(f);
  return ok;
}

// A globe centre coordinate limited to ±180 and otherwise rounded to the
// nearest multiple of 30 (halves to even).
int16_t normalisedCentre(long degrees) {
  if (degrees > 180) return 180;
  if (degrees < -180) return -180;
  return static_cast<int16_t>(roundHalfEven(static_cast<double>(degrees) / 30.0) * 30);
}

}  // namespace

std::string_view settingsFileName() {
  return "UMBRAX.INI";
}

std::string_view settingsBackupName() {
  return "UMBRAX.INI.BAK";
}

SettingsRead PARSE_SETTINGS(std::string_view bytes) {
  TextFile f;
  fileOpenMemory(f, bytes);
  SettingsRead r;
  if (fileError(f) == 0 && readSettingsLines(f, r.settings)) {
    r.status = SettingsStatus::Read;
  } else {
    r.settings = Settings{};
    r.status = SettingsStatus::Unreadable;
  }
  return r;
}

std::string SETTINGS_TEXT(const Settings& settings) {
  std::string text;
  for (const std::string& line : settingsLines(settings)) text += line + "\r\n";
  return text;
}

SettingsRead READ_SETTINGS_FILE(TextFile& f) {
  fileBind(f, settingsFileName());
  fileReset(f);
  const int openError = fileError(f);
  if (openError == FILE_NOT_FOUND) return {Settings{}, SettingsStatus::Missing};
  if (openError != 0) return {Settings{}, SettingsStatus::Unreadable};
  const std::string bytes = fileReadAll(f, MAX_SETTINGS_BYTES);
  const int readError = fileError(f);
  fileClose(f);
  const int closeError = fileError(f);
  if (readError != 0 || closeError != 0) return {Settings{}, SettingsStatus::Unreadable};
  return PARSE_SETTINGS(bytes);
}

Settings CURRENT_SETTINGS(const Program& prog) {
  Settings v;
  v.place = prog.engine.place;
  v.region = prog.engine.region;
  v.mode = prog.map.mode;
  v.centreLongitude = prog.map.centreLongitude;
  v.centreLatitude = prog.map.centreLatitude;
  v.kind = fileNumber(prog.engine.filter.kind);
  v.phase = fileNumber(prog.engine.filter.phase);
  v.visibility = fileNumber(prog.engine.filter.visibility);
  v.timeStep = prog.engine.timeStep;
  v.drawStep = prog.drawStep;
  v.outputBaseName = prog.outputBaseName;
  return v;
}

void APPLY_SETTINGS(Program& prog, const Settings& v) {
  prog.engine.place = v.place;
  prog.engine.region = v.region;
  prog.map.mode = static_cast<uint8_t>(v.mode & 1);
  prog.map.centreLongitude = normalisedCentre(v.centreLongitude);
  prog.map.centreLatitude = normalisedCentre(v.centreLatitude);
  prog.engine.filter.kind = codeFromFile<EclipseKind>(v.kind);
  prog.engine.filter.phase = codeFromFile<PhaseClass>(v.phase);
  prog.engine.filter.visibility = codeFromFile<Visibility>(v.visibility);
  prog.engine.timeStep = static_cast<int16_t>(v.timeStep);
  prog.drawStep = static_cast<int16_t>(v.drawStep);
  prog.outputBaseName = v.outputBaseName;
  prog.homePlace = prog.engine.place;
  prog.homeRegion = prog.engine.region;
}

void SAVE_SETTINGS(Program& prog) {
  Platform& p = *prog.platform;
  const int error = writeSettingsFile(p.file, CURRENT_SETTINGS(prog));
  if (!prog.titleWaits) {
    BEEP(p, error == 0 ? +1 : -1);
    prog.lastKey = LASTKEY_NONE;
  }
}

void LOAD_SETTINGS(Program& prog) {
  Platform& p = *prog.platform;
  const SettingsRead read = READ_SETTINGS_FILE(p.file);
  if (read.status != SettingsStatus::Read && prog.titleWaits) {
    // The user's unreadable file is kept as the backup (replacing an older
    // one) before the defaults take its place; if it cannot be kept, it
    // stays where it is and nothing is written.
    bool keep = true;
    if (read.status == SettingsStatus::Unreadable) {
      fileBind(p.file, settingsFileName());
      fileRename(p.file, settingsBackupName());
      keep = fileError(p.file) == 0;
    }
    if (keep) writeSettingsFile(p.file, read.settings);
  }

  APPLY_SETTINGS(prog, read.settings);
  prog.engine.circ.resultLineCount = 0;

  DRAW_WORLD_MAP(prog, 15, WHITE, BLUE, DARKGRAY, LIGHTGRAY, BLACK, YELLOW);
  REFRESH_MAP(prog, false);
}

}  // namespace umbrax
