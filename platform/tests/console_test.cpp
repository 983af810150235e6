/*
 * Checks the text console's grid of character and attribute cells, its cursor, and the copy of
 * everything written that it mirrors to a stream. The fixture points that mirror at a temporary
 * file. Its helpers read back the mirror text, one row of cells with trailing blanks cut, and the
 * attribute of one cell. Rows and columns count from 1 in the helpers and in consoleGotoXY.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/cp437.h"

namespace umbrax {
namespace {

// A console whose mirror goes to a temporary stream that the test reads back.
class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    // A mirrorAnsi of 0 keeps colour sequences out of the mirror; the test that wants them sets it
    // to 1 itself.
    c.mirrorStream = stream;
    c.mirrorAnsi = 0;
  }
  void TearDown() override { std::fclose(stream); }

  std::string mirror() {
    // Flushes so that every byte the console wrote is in the file before it is read again from the
    // start.
    std::fflush(stream);
    std::string s;
    std::rewind(stream);
    for (int ch; (ch = std::fgetc(stream)) != EOF;) s += static_cast<char>(ch);
    return s;
  }
  std::string row(int r) {
    std::string s;
    for (int col = 0; col < CONSOLE_COLUMNS; ++col)
      s += static_cast<char>(c.cells[static_cast<std::size_t>((r - 1) * CONSOLE_COLUMNS + col)].ch);
    // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
    // empty.
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  uint8_t attrAt(int col, int r) {
    return c.cells[static_cast<std::size_t>((r - 1) * CONSOLE_COLUMNS + col - 1)].attr;
  }

  std::FILE* stream = nullptr;
  TextConsole c;
};

TEST_F(ConsoleTest, WritesCellsAtTheCursorAndMirrorsUtf8) {
  consoleGotoXY(c, 3, 2);
  consoleSetColour(c, 14, true);
  // The literal is split so that the e after \xE1 is not read as one more hex digit of that
  // escape.
  consoleWrite(c,
               "Gr\x94\xE1"
               "e \xF8");
  EXPECT_EQ(row(2),
            "  Gr\x94\xE1"
            "e \xF8");
  EXPECT_EQ(attrAt(3, 2), 0x8E) << "yellow with blink";
  // Seven bytes written from column 3 leave the cursor at column 10.
  EXPECT_EQ(c.cursorColumn, 10);
  EXPECT_EQ(mirror(), "\n  Größe °") << "no ANSI colours when not a terminal";
}

TEST_F(ConsoleTest, CursorMovesBecomeLineBreaksAndBlanksInTheMirror) {
  consoleGotoXY(c, 10, 3);
  consoleWrite(c, "A");
  consoleGotoXY(c, 15, 3);
  consoleWrite(c, "B");
  consoleGotoXY(c, 1, 1);
  consoleWriteLine(c, "C");
  // Row 3 gives two line breaks and column 10 nine blanks. After A the cursor is at 11, so four
  // blanks reach column 15. The move back to row 1 yields a single line break.
  EXPECT_EQ(mirror(), "\n\n         A    B\nC\n");
}

TEST_F(ConsoleTest, AnsiColoursWhenForcedOn) {
  c.mirrorAnsi = 1;
  consoleSetColour(c, 12);
  consoleWriteLine(c, "x");
  EXPECT_EQ(mirror(), "\x1b[0;91mx\x1b[0m\n");
}

TEST_F(ConsoleTest, BellReachesOnlyTheMirror) {
  consoleWriteLine(c, "VGA-Grafik-Fehler!\a");
  EXPECT_EQ(row(1), "VGA-Grafik-Fehler!");
  EXPECT_EQ(mirror(), "VGA-Grafik-Fehler!\a\n");
}

TEST_F(ConsoleTest, WrapsAtTheRightEdgeAndScrollsAtTheBottom) {
  // Writing b past the last cell of the last row scrolls the screen up one row, which takes a up
  // to row 24.
  consoleGotoXY(c, 80, 25);
  consoleWrite(c, "ab");
  EXPECT_EQ(row(24), std::string(79, ' ') + "a");
  EXPECT_EQ(row(25), "b");
  EXPECT_EQ(c.cursorRow, 25);
  EXPECT_EQ(c.cursorColumn, 2);
}

TEST_F(ConsoleTest, DeleteLineMovesRowsBelowUp) {
  for (int r = 1; r <= 4; ++r) {
    consoleGotoXY(c, 1, r);
    consoleWrite(c, std::string(1, static_cast<char>('0' + r)));
  }
  consoleGotoXY(c, 5, 2);
  consoleDeleteLine(c);
  EXPECT_EQ(row(1), "1");
  EXPECT_EQ(row(2), "3");
  EXPECT_EQ(row(3), "4");
  EXPECT_EQ(row(25), "");
}

TEST_F(ConsoleTest, ClearBlanksEverythingAndHomesTheCursor) {
  consoleGotoXY(c, 7, 7);
  consoleWrite(c, "x");
  consoleClear(c);
  EXPECT_EQ(row(7), "");
  EXPECT_EQ(c.cursorColumn, 1);
  EXPECT_EQ(c.cursorRow, 1);
}

TEST_F(ConsoleTest, MessageGoesToTheConsoleOnlyWhileGraphicsAreOff) {
  bool graphicsOn = false;
  setConsoleMessageTarget(&c, &graphicsOn);
  consoleMessage(" T_EVAL : x nicht in [a,b]");
  graphicsOn = true;
  consoleMessage("second");
  // Clears the target so that no later message reaches this fixture's console once it is gone.
  setConsoleMessageTarget(nullptr, nullptr);
  EXPECT_EQ(row(1), " T_EVAL : x nicht in [a,b]");
  EXPECT_EQ(row(2), "") << "with graphics on the line goes to standard error";
}

}  // namespace
}  // namespace umbrax
