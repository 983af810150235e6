/*
 * Runs the program once on the headless backend under a key script, saving a PNG of the screen
 * whenever the backend's hook fires: the graphics screen when it is shown, else the text console
 * drawn by renderConsoleSurface. RUN_SHOT_SESSION makes the output directory, gives the backend
 * its date and script, optionally enters the work directory, runs the main loop and then restores
 * the directory. The date helpers check a YYYY-MM-DD text and derive its weekday.
 */
#include "mainloop/shot.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

#include "lang/lang.h"
#include "mainloop/mainloop.h"
#include "platform/headless_backend.h"
#include "platform/platform.h"

namespace umbrax {

namespace {

constexpr int CONSOLE_TOP = (SCREEN_HEIGHT - 16 * CONSOLE_ROWS) / 2;  // 40

// Zero-pads to three digits, so 1 gives "wait-001".
std::string waitName(int n) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "wait-%03d", n);
  return buffer;
}

bool leapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Days since 1 January 1970 of a Gregorian date.
long daysFromCivil(int y, int m, int d) {
  // Counts years from March, so the leap day ends the year; an era is 400 years of 146097 days,
  // floored for negative years. Worked: 1970-01-01 gives era 4, yoe 369, doy 306 and doe 135080,
  // and 4 × 146097 + 135080 − 719468 = 0.
  y -= m <= 2 ? 1 : 0;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

// Falls back to the unknown-key text; the outer message adds the fault's byte offset.
std::string KEY_SCRIPT_MESSAGE(const KeyScriptError& error) {
  Msg what = Msg::KeyScriptUnknownKey;
  switch (error.fault) {
    case KeyScriptFault::NulByte:
      what = Msg::KeyScriptNulByte;
      break;
    case KeyScriptFault::NotCodePage437:
      what = Msg::KeyScriptNotCodePage437;
      break;
    case KeyScriptFault::UnclosedBracket:
      what = Msg::KeyScriptUnclosedBracket;
      break;
    case KeyScriptFault::ShotWithoutName:
      what = Msg::KeyScriptShotWithoutName;
      break;
    case KeyScriptFault::ShotNameWithSlash:
      what = Msg::KeyScriptShotNameWithSlash;
      break;
    case KeyScriptFault::BadClick:
      what = Msg::KeyScriptBadClick;
      break;
    case KeyScriptFault::BadLockState:
      what = Msg::KeyScriptBadLockState;
      break;
    case KeyScriptFault::BusyWithoutKey:
      what = Msg::KeyScriptBusyWithoutKey;
      break;
    case KeyScriptFault::UnknownKey:
    case KeyScriptFault::None:  // a script that does not parse always has a fault
      break;
  }
  return MSG_UTF8(Msg::KeyScriptAt, {std::to_string(error.byte), MSG_UTF8(what, {error.item})});
}

bool parseShotDate(const std::string& text, CalendarDate& date) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  int fields[3] = {0, 0, 0};
  const std::size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
  for (int f = 0; f < 3; ++f)
    for (std::size_t i = starts[f]; i < starts[f] + lengths[f]; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      fields[f] = fields[f] * 10 + (text[i] - '0');
    }
  const int y = fields[0], m = fields[1], d = fields[2];
  constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Year 0000 and zero months or days are refused; "2023-02-29" fails, while "2024-02-29" passes.
  if (y < 1 || m < 1 || m > 12 || d < 1) return false;
  if (d > DAYS[m - 1] + (m == 2 && leapYear(y) ? 1 : 0)) return false;
  const long days = daysFromCivil(y, m, d);  // 1 January 1970 was a Thursday
  // Sunday is 0, as in tm_wday: day 0 gives 4, Thursday, and 1999-08-11 is day 10814, giving 3,
  // Wednesday. The outer + 7 keeps days before 1970 non-negative.
  date = {y, m, d, static_cast<int>(((days + 4) % 7 + 7) % 7)};
  return true;
}

CalendarDate systemToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday};
}

void renderConsoleSurface(const TextConsole& console, Surface& out) {
  // Clears the frame so the bands outside the console and each glyph's unset pixels stay black.
  // Only the attribute's low nibble is used, as the foreground colour, and bit 7 of a font row is
  // the leftmost pixel.
  out.pixels.fill(BLACK);
  for (int row = 0; row < CONSOLE_ROWS; ++row)
    for (int col = 0; col < CONSOLE_COLUMNS; ++col) {
      const ConsoleCell& cell =
          console.cells[static_cast<std::size_t>(row * CONSOLE_COLUMNS + col)];
      const uint8_t colour = cell.attr & 0x0F;
      for (int y = 0; y < 16; ++y) {
        const uint8_t bits = FONT_8X16[cell.ch][y];
        for (int x = 0; x < 8; ++x)
          if (bits & (0x80 >> x))
            out.pixels[static_cast<std::size_t>((CONSOLE_TOP + 16 * row + y) * SCREEN_WIDTH +
                                                8 * col + x)] = colour;
      }
    }
}

ShotResult RUN_SHOT_SESSION(const ShotOptions& options) {
  namespace fs = std::filesystem;
  ShotResult result;
  std::error_code ec;
  // Made absolute before any change of directory, so a relative outDir stays relative to the
  // caller's directory, not to workDir.
  const fs::path outDir = fs::absolute(options.outDir.empty() ? "." : options.outDir, ec);
  fs::create_directories(outDir, ec);
  if (ec || !fs::is_directory(outDir)) {
    result.error = MSG_UTF8(Msg::ShotCannotMakeOut, {outDir.string()});
    return result;
  }
  auto backend = std::make_unique<HeadlessBackend>();
  backend->date = options.fixedDate ? options.date : systemToday();
  KeyScriptError fault;
  if (!backend->addScript(options.script, &fault)) {
    result.error = KEY_SCRIPT_MESSAGE(fault);
    return result;
  }

  int waits = 0;
  bool writeFailed = false;
  // Captures locals by reference, so it is only valid while this call runs; an empty name takes
  // the next wait number, and the first one is wait-001.png.
  backend->setHook([&](HeadlessBackend& b, const std::string& name) {
    const std::string file =
        (outDir / ((name.empty() ? waitName(++waits) : name) + ".png")).string();
    auto picture = std::make_unique<Surface>();
    if (b.graphicsShown() && b.screen() != nullptr)
      *picture = *b.screen();
    else if (b.console() != nullptr)
      renderConsoleSurface(*b.console(), *picture);
    // A failed write does not stop the run: the file is left out of result.files, and the failure
    // is reported after the program ends.
    if (writeScreenPng(*picture, file))
      result.files.push_back(file);
    else
      writeFailed = true;
  });

  const fs::path previous = fs::current_path(ec);
  if (!options.workDir.empty()) {
    fs::create_directories(options.workDir, ec);
    fs::current_path(options.workDir, ec);
    if (ec) {
      result.error = MSG_UTF8(Msg::ShotCannotEnterDir, {options.workDir});
      return result;
    }
  }
  // The console's copy on standard output is left out: the tool's output is
  // the list of pictures.
  auto platform = std::make_unique<Platform>();
  auto prog = std::make_unique<Program>();
  initPlatform(*platform, backend.get());
  platform->console.mirrorToStdout = false;
  result.exitCode = RUN_PROGRAM(*platform, *prog);
  releasePlatform(*platform);
  if (!options.workDir.empty()) fs::current_path(previous, ec);
  if (writeFailed) {
    result.error = MSG_UTF8(Msg::ShotCannotWrite, {outDir.string()});
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace umbrax
