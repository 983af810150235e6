// The 80×25 text console of 8×16 cells in 16 colours, shown before graphics
// start and after they end. Everything written to it is mirrored to standard
// output as UTF-8 (with colours only when standard output is a terminal).
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace umbrax {

constexpr int CONSOLE_COLUMNS = 80;
constexpr int CONSOLE_ROWS = 25;

struct ConsoleCell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;  // low nibble foreground colour, bit 7 blink
};

struct TextConsole {
  std::array<ConsoleCell, CONSOLE_COLUMNS * CONSOLE_ROWS> cells{};
  int cursorColumn = 1, cursorRow = 1;  // both from 1
  uint8_t colour = 7;
  bool blink = false;
  bool mirrorToStdout = true;
  // The mirror: where it goes (null: standard output), whether it carries
  // ANSI colours (-1: only when that stream is a terminal), and where the
  // mirror's own cursor stands, so that cursor moves become line breaks and
  // blanks in the stream.
  std::FILE* mirrorStream = nullptr;
  int mirrorAnsi = -1;
  int mirrorColumn = 1, mirrorRow = 1;
  uint8_t mirrorAttr = 0x07;
};

void consoleClear(TextConsole& c);
void consoleGotoXY(TextConsole& c, int column, int row);
void consoleSetColour(TextConsole& c, uint8_t colour, bool blink = false);
// Writes code page 437 text at the cursor; '\n' starts a new line (scrolling
// at the bottom), '\b' moves the cursor back one cell, 7 (bell) is passed to
// the mirror only.
void consoleWrite(TextConsole& c, std::string_view cp437);
void consoleWriteLine(TextConsole& c, std::string_view cp437);
void consoleDeleteLine(TextConsole& c);  // deletes the cursor's row, rows below move up

// A console line of the program written while graphics may be on (the
// Chebyshev evaluation's message): to the console when graphics are off,
// else to standard error only. Routed to the running program's console;
// without one it goes to standard error.
void consoleMessage(std::string_view cp437);
void setConsoleMessageTarget(TextConsole* console, const bool* graphicsOn);

}  // namespace umbrax
