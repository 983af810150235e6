// The line inputs of the program's dialogs: the typing stays inside its
// field (a full field refuses with the falling beep, a longer one scrolls),
// and a field that is erased loses everything its echo drew.
#include <gtest/gtest.h>

#include <string>

#include "mainloop/tests/main_screen.h"
#include "mainloop/tests/scripted_run.h"

namespace umbrax::testing {
namespace {

// A field's cells on the screen.
struct Cells {
  int x1, y1, x2, y2;
};

// Whether the two pictures agree everywhere outside the rectangle.
bool sameOutside(const Surface& a, const Surface& b, const Cells& c) {
  for (int y = 0; y < SCREEN_HEIGHT; ++y)
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      if (x >= c.x1 && x <= c.x2 && y >= c.y1 && y <= c.y2) continue;
      const auto i = static_cast<std::size_t>(y * SCREEN_WIDTH + x);
      if (a.pixels[i] != b.pixels[i]) return false;
    }
  return true;
}

// A script that opens a field, then the field's cells and how many
// characters it takes.
struct FieldCase {
  const char* name;
  std::string opening;  // keys up to the field's input
  Cells cells;
  int takes;  // characters the field holds
};

const std::string STOPPED = "<Enter>1999<Enter><Enter>";  // at the eclipse of 16. 2. 1999

const FieldCase FIELDS[] = {
    {"Year", "<Enter>", {344, 336, 407, 351}, 8},
    {"DeltaT", "<Enter>1999<Enter>", {344, 368, 407, 383}, 8},
    {"ListFromYear", STOPPED + "<F9>", {344, 336, 407, 351}, 8},
    {"ListToYear", STOPPED + "<F9>1999<Enter>", {344, 352, 407, 367}, 8},
    {"ListDeltaT", STOPPED + "<F9>1999<Enter>1999<Enter>", {344, 368, 407, 383}, 8},
    {"CentralLineInterval", STOPPED + "<F7>", {384, 336, 439, 351}, 7},
    {"BaseName", STOPPED + "<Shift+F3>", {232, 368, 479, 383}, 79},
    {"PlaceName", STOPPED + "<Ctrl+Enter><F3>", {312, 336, 479, 351}, 20},
    {"PlaceLongitude", STOPPED + "<Ctrl+Enter><F3><Enter>", {160, 368, 231, 383}, 9},
    {"RegionLatitudeTo",
     STOPPED + "<Ctrl+Enter><Ctrl+Enter><F3><Enter>11<Enter>22<Enter>33<Enter>",
     {400, 368, 451, 383},
     6},
};

class TypedText : public ::testing::TestWithParam<FieldCase> {};

// Typing far more than the field holds: nothing outside the field changes,
// every character beyond its size is refused with the falling beep, and Esc
// clears only the field.
TEST_P(TypedText, StaysInsideItsField) {
  const FieldCase& c = GetParam();
  const int typed = c.takes + 12;
  std::string digits;
  for (int i = 0; i < typed; ++i) digits += static_cast<char>('1' + i % 9);
  ScriptedRun s;
  s.run(c.opening + "<shot:before>" + digits + "<shot:typed><Esc><shot:cleared>");
  const Surface& before = s.shot("before").screen;
  const Surface& full = s.shot("typed").screen;
  EXPECT_TRUE(sameOutside(before, full, c.cells));
  EXPECT_EQ(s.beepsBetween("before", "typed"), std::vector<int>(12, -1));
  const Surface& cleared = s.shot("cleared").screen;
  EXPECT_TRUE(sameOutside(before, cleared, c.cells));
  EXPECT_TRUE(allPixels(cleared, c.cells.x1, c.cells.y1, c.cells.x2, c.cells.y2, BLACK));
}

INSTANTIATE_TEST_SUITE_P(Fields, TypedText, ::testing::ValuesIn(FIELDS),
                         [](const ::testing::TestParamInfo<FieldCase>& info) {
                           return info.param.name;
                         });

// The field takes exactly what fits: a year of eight characters is read
// (and, out of range, asked again), a ninth character is refused.
TEST(TypedText, AFullYearFieldStillEndsWithEnter) {
  ScriptedRun s;
  s.run("<Enter>-0047130x<Enter><shot:again>1999<Enter><shot:deltaT>");
  EXPECT_EQ(s.beepsBetween("", "again"), std::vector<int>{-1});
  EXPECT_EQ(s.prog->engine.search.year, 1999);
}

// Whether the cells from (x, y) show `text` in the 8×16 font, in `colour`
// on black.
bool showsCells16(const Surface& s, int x, int y, const std::string& text, uint8_t colour) {
  for (std::size_t i = 0; i < text.size(); ++i)
    for (int row = 0; row < 16; ++row)
      for (int col = 0; col < 8; ++col) {
        const bool set = (FONT_8X16[static_cast<uint8_t>(text[i])][row] & (0x80 >> col)) != 0;
        const int px = x + 8 * static_cast<int>(i) + col;
        const uint8_t expected = set ? colour : static_cast<uint8_t>(BLACK);
        if (gfxGetPixel(s, px, y + row) != expected) return false;
      }
  return true;
}

// The base name's field shows 31 of its 79 characters: the end of a longer
// name, scrolled back by Backspace; the whole name is taken.
TEST(TypedText, TheBaseNameScrollsInsideItsField) {
  const std::string name = "abcdefghijklmnopqrstuvwxyz0123456789";  // 36 characters
  ScriptedRun s;
  s.run(STOPPED + "<Shift+F3><shot:before>" + name +
        "<shot:end><Backspace><Backspace><shot:back><Enter>");
  EXPECT_TRUE(showsCells16(s.shot("end").screen, 232, 368, name.substr(5), WHITE));
  EXPECT_TRUE(showsCells16(s.shot("back").screen, 232, 368, name.substr(3, 31), WHITE));
  EXPECT_TRUE(sameOutside(s.shot("before").screen, s.shot("end").screen, {232, 368, 479, 383}));
  EXPECT_TRUE(s.beepsBetween("before", "back").empty());
  EXPECT_EQ(s.prog->outputBaseName, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567");
}

// A field replaced by a value the program writes (the current year, the
// automatic Delta-T, the list's "AUTO", the central line's default
// interval) shows only that value: nothing of the typing stays, not even
// the dots of capital umlauts in the cells' top rows.
struct ReplacedCase {
  const char* name;
  std::string script;  // ends with the field replaced, at <shot:replaced> or the pause after
                       // the Delta-T prompt
  int x, y;            // the value's 8×8 text
  const char* value;   // as shown, padded to the field
};

class ReplacedField : public ::testing::TestWithParam<ReplacedCase> {};

TEST_P(ReplacedField, ShowsOnlyTheNewValue) {
  const ReplacedCase& c = GetParam();
  ScriptedRun s;
  s.run(c.script);
  ASSERT_FALSE(s.shots.empty());
  const bool shotTaken = s.shots.count("replaced") != 0;
  ASSERT_TRUE(shotTaken || !s.backend.pauses.empty());
  const Surface& shot = shotTaken ? s.shot("replaced").screen : s.backend.pauses[0].screen;
  const int cells = static_cast<int>(std::string(c.value).size());
  EXPECT_EQ(screenText(shot, c.x, c.y, cells, WHITE), c.value);
  // The cells' rows above and below the 8×8 text are black.
  EXPECT_TRUE(allPixels(shot, c.x, c.y - 4, c.x + 8 * cells - 1, c.y - 1, BLACK));
  EXPECT_TRUE(allPixels(shot, c.x, c.y + 8, c.x + 8 * cells - 1, c.y + 11, BLACK));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ReplacedField,
    ::testing::Values(
        ReplacedCase{"Year", "<Enter>ÄÖÜÄÖÜÄÖ<Enter><shot:replaced>", 344, 340, "2024    "},
        ReplacedCase{"DeltaT", "<Enter>1999<Enter>ÄÖÜÄÖÜÄÖ<Enter>", 344, 372, "63.5    "},
        ReplacedCase{"ListDeltaT",
                     STOPPED + "<F9>1999<Enter>1999<Enter>ÄÖÜÄÖÜÄÖ<Enter><shot:replaced>", 344, 372,
                     "AUTO    "},
        ReplacedCase{"CentralLineInterval", STOPPED + "<F7>ÄÖÜÄÖÜÄ<Enter><shot:replaced>", 384, 340,
                     "5      "}),
    [](const ::testing::TestParamInfo<ReplacedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace umbrax::testing
