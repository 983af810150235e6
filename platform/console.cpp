// The 80×25 text console and its mirror on standard output.
//
// The cells are what a front end shows in its window. The mirror is a plain
// stream: text as UTF-8, cursor moves turned into line breaks and blanks, and
// colours as ANSI sequences only when the stream is a terminal, so that the
// title stays readable in the terminal or a log after the program ends.
#include "platform/console.h"

#include <unistd.h>

#include <string>

#include "platform/cp437.h"

namespace umbrax {

namespace {

// ANSI foreground codes of the 16 colours, by colour index.
constexpr int ANSI_FOREGROUND[16] = {30, 34, 32, 36, 31, 35, 33, 37,
                                     90, 94, 92, 96, 91, 95, 93, 97};

std::FILE* mirrorOf(const TextConsole& c) {
  return c.mirrorStream != nullptr ? c.mirrorStream : stdout;
}

bool mirrorUsesAnsi(TextConsole& c) {
  if (c.mirrorAnsi < 0) c.mirrorAnsi = isatty(fileno(mirrorOf(c))) ? 1 : 0;
  return c.mirrorAnsi == 1;
}

uint8_t currentAttr(const TextConsole& c) {
  return static_cast<uint8_t>((c.colour & 0x0F) | (c.blink ? 0x80 : 0));
}

void mirrorPut(TextConsole& c, std::string_view utf8) {
  if (!c.mirrorToStdout || utf8.empty()) return;
  std::fwrite(utf8.data(), 1, utf8.size(), mirrorOf(c));
}

// Switches the mirror's colour to the console's current one (terminals only).
void mirrorSyncColour(TextConsole& c) {
  if (!c.mirrorToStdout || !mirrorUsesAnsi(c)) return;
  const uint8_t attr = currentAttr(c);
  if (attr == c.mirrorAttr) return;
  std::string seq = "\x1b[0;" + std::to_string(ANSI_FOREGROUND[attr & 0x0F]);
  if (attr & 0x80) seq += ";5";
  seq += "m";
  mirrorPut(c, seq);
  c.mirrorAttr = attr;
}

// Ends a line in the mirror, leaving the terminal's colours as they were.
void mirrorNewline(TextConsole& c) {
  if (c.mirrorToStdout && mirrorUsesAnsi(c) && c.mirrorAttr != 0x07) {
    mirrorPut(c, "\x1b[0m");
    c.mirrorAttr = 0x07;
  }
  mirrorPut(c, "\n");
  c.mirrorColumn = 1;
  ++c.mirrorRow;
}

// Brings the mirror to the console's cursor: later rows by line breaks, a
// later column by blanks, anything earlier by a fresh line.
void mirrorFollowCursor(TextConsole& c) {
  if (c.cursorRow == c.mirrorRow && c.cursorColumn == c.mirrorColumn) return;
  if (c.cursorRow > c.mirrorRow) {
    for (int k = c.mirrorRow; k < c.cursorRow && k < CONSOLE_ROWS; ++k) mirrorNewline(c);
  } else if (c.cursorRow < c.mirrorRow || c.cursorColumn < c.mirrorColumn) {
    mirrorNewline(c);
  }
  c.mirrorRow = c.cursorRow;
  if (c.cursorColumn > c.mirrorColumn) {
    mirrorPut(c, std::string(static_cast<std::size_t>(c.cursorColumn - c.mirrorColumn), ' '));
  }
  c.mirrorColumn = c.cursorColumn;
}

ConsoleCell& cellAt(TextConsole& c, int column, int row) {
  return c.cells[static_cast<std::size_t>((row - 1) * CONSOLE_COLUMNS + (column - 1))];
}

// Moves every row up by one and blanks the last one.
void scrollUp(TextConsole& c) {
  for (int row = 1; row < CONSOLE_ROWS; ++row)
    for (int col = 1; col <= CONSOLE_COLUMNS; ++col) cellAt(c, col, row) = cellAt(c, col, row + 1);
  for (int col = 1; col <= CONSOLE_COLUMNS; ++col) cellAt(c, col, CONSOLE_ROWS) = ConsoleCell{};
}

// Cursor to the start of the next row, scrolling at the bottom.
void newLine(TextConsole& c) {
  c.cursorColumn = 1;
  if (c.cursorRow < CONSOLE_ROWS) {
    ++c.cursorRow;
  } else {
    scrollUp(c);
    --c.mirrorRow;  // the mirror's row moved up with the text
  }
}

}  // namespace

// Blanks every cell in the current colour and puts the cursor home. The
// mirror only starts a fresh line: a log keeps what was written before.
void consoleClear(TextConsole& c) {
  for (auto& cell : c.cells) cell = ConsoleCell{' ', currentAttr(c)};
  if (c.mirrorColumn != 1) mirrorNewline(c);
  c.cursorColumn = c.cursorRow = 1;
  c.mirrorColumn = c.mirrorRow = 1;
}

// Takes a column 1..80 and a row 1..25; out-of-range values are clamped.
void consoleGotoXY(TextConsole& c, int column, int row) {
  c.cursorColumn = column < 1 ? 1 : (column > CONSOLE_COLUMNS ? CONSOLE_COLUMNS : column);
  c.cursorRow = row < 1 ? 1 : (row > CONSOLE_ROWS ? CONSOLE_ROWS : row);
}

void consoleSetColour(TextConsole& c, uint8_t colour, bool blink) {
  c.colour = colour & 0x0F;
  c.blink = blink;
}

// Writes code page 437 text at the cursor in the current colour: '\n' starts
// a new line (CR is ignored, so CR LF counts once), '\b' moves back one
// cell, bell goes to the mirror only; other bytes are glyphs, wrapping at the
// right edge.
void consoleWrite(TextConsole& c, std::string_view cp437) {
  for (char ch : cp437) {
    const auto b = static_cast<uint8_t>(ch);
    if (b == '\n') {
      newLine(c);
      mirrorNewline(c);
      c.mirrorRow = c.cursorRow;
      continue;
    }
    if (b == '\r') continue;
    if (b == 7) {
      mirrorPut(c, "\a");
      continue;
    }
    if (b == '\b') {
      if (c.cursorColumn > 1) --c.cursorColumn;
      continue;
    }
    mirrorFollowCursor(c);
    mirrorSyncColour(c);
    cellAt(c, c.cursorColumn, c.cursorRow) = ConsoleCell{b, currentAttr(c)};
    mirrorPut(c, cp437ToUtf8(std::string_view(&ch, 1)));
    if (c.cursorColumn < CONSOLE_COLUMNS) {
      ++c.cursorColumn;
      ++c.mirrorColumn;
    } else {
      // Past the last column: the console wraps; the mirror breaks the line.
      newLine(c);
      mirrorNewline(c);
      c.mirrorRow = c.cursorRow;
    }
  }
  if (c.mirrorToStdout) std::fflush(mirrorOf(c));
}

void consoleWriteLine(TextConsole& c, std::string_view cp437) {
  consoleWrite(c, cp437);
  consoleWrite(c, "\n");
}

// Removes the cursor's row; the rows below move up and a blank row enters
// at the bottom. A terminal mirror on that row has the row erased too.
void consoleDeleteLine(TextConsole& c) {
  for (int row = c.cursorRow; row < CONSOLE_ROWS; ++row)
    for (int col = 1; col <= CONSOLE_COLUMNS; ++col) cellAt(c, col, row) = cellAt(c, col, row + 1);
  for (int col = 1; col <= CONSOLE_COLUMNS; ++col)
    cellAt(c, col, CONSOLE_ROWS) = ConsoleCell{' ', currentAttr(c)};
  if (c.mirrorToStdout && mirrorUsesAnsi(c) && c.mirrorRow == c.cursorRow) {
    mirrorPut(c, "\r\x1b[2K");
    c.mirrorColumn = 1;
    std::fflush(mirrorOf(c));
  }
}

namespace {
TextConsole* messageConsole = nullptr;
const bool* messageGraphicsOn = nullptr;
}  // namespace

// Takes a program console line (code page 437): to the console while
// graphics are off, else (or without a console) to standard error as UTF-8.
void consoleMessage(std::string_view cp437) {
  const bool graphics = messageGraphicsOn != nullptr && *messageGraphicsOn;
  if (messageConsole != nullptr && !graphics) {
    consoleWriteLine(*messageConsole, cp437);
    return;
  }
  const std::string line = cp437ToUtf8(cp437) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void setConsoleMessageTarget(TextConsole* console, const bool* graphicsOn) {
  messageConsole = console;
  messageGraphicsOn = graphicsOn;
}

}  // namespace umbrax
