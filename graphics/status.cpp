/*
 * Draws the search status and the step counters on the main screen and turns counter keys into
 * step changes. The selection is normalised before its letters are lit, so the title bar shows the
 * normalised selection. The two counters live in different records: timeStep in the engine and
 * drawStep in the program. Keys only step the counters, and DRAW_STEP_COUNTERS clamps them when it
 * shows them, so between a key and the next draw a value can lie outside its range. ASK_YEAR
 * builds on the prompt field helpers and may reset the selection and redraw the map before its
 * input starts.
 */
#include "graphics/status.h"

#include <algorithm>
#include <string>

#include "astro/year_range.h"
#include "eclipse/search.h"
#include "graphics/world_map.h"
#include "lang/lang.h"
#include "platform/cp437.h"
#include "platform/numtext.h"
#include "platform/platform.h"

namespace umbrax {

namespace {

// Sets the colour first because the later plain gfxText calls draw in whatever colour was left
// here.
void text(Surface& s, int x, int y, uint8_t colour, std::string_view t) {
  gfxSetColour(s, colour);
  gfxText(s, x, y, t);
}

// Leaves solid black as the fill style, which callers then inherit.
void erase(Surface& s, int x1, int y1, int x2, int y2) {
  gfxSetFill(s, FillStyle::Solid, BLACK);
  gfxBar(s, x1, y1, x2, y2);
}

// The counter keys that step a counter: which one (timeStep or drawStep)
// and by how much.
struct CounterStep {
  uint16_t key;
  bool drawStep;
  int by;
};
// APPLY_COUNTER_KEY searches this table in order; every key appears once, so the first match is
// the only one.
constexpr CounterStep COUNTER_STEPS[] = {
    {KEY_LEFT, false, -1},       {KEY_RIGHT, false, 1}, {KEY_END, false, -10},
    {KEY_CTRL_LEFT, false, -10}, {KEY_HOME, false, 10}, {KEY_CTRL_RIGHT, false, 10},
    {KEY_DOWN, true, -1},        {KEY_UP, true, 1},     {KEY_PGDN, true, -10},
    {KEY_PGUP, true, 10},
};

}  // namespace

void DRAW_STATUS_INDICATORS(Program& prog) {
  SearchFilter& f = prog.engine.filter;
  NORMALISE_FILTER(f);
  Surface& s = prog.platform->surface;
  // The block row blanks the whole cell, through x = 264, before the grey letters are drawn, so no
  // letter from an earlier selection stays lit.
  text(s, 176, 5, MAGENTA, "███████████"_cp);
  text(s, 176, 5, LIGHTGRAY, MSG_TEXT(Msg::StatusLetters));
  // The lit letters are the selection letters' own (StatusLetters: kind at 0
  // and 1, phase at 4..6), taken from them so that they always agree.
  const std::string_view letters = MSG_TEXT(Msg::StatusLetters);
  const std::string_view visibility = MSG_TEXT(Msg::StatusVisibility);
  // Still grey from the letters above, because the colour only turns white afterwards.
  if (f.central == CentralCondition::Any) gfxText(s, 248, 5, visibility);
  gfxSetColour(s, WHITE);
  gfxLine(s, 200, 0, 200, 16);
  gfxLine(s, 240, 0, 240, 16);
  // Both lights the two kind letters; Lunar leaves out the first and Solar the second.
  if (f.kind != EclipseKind::Lunar) gfxText(s, 176, 5, letters.substr(0, 1));
  if (f.kind != EclipseKind::Solar) gfxText(s, 184, 5, letters.substr(1, 1));
  if (f.phase == PhaseClass::All || f.phase == PhaseClass::Partial)
    gfxText(s, 208, 5, letters.substr(4, 1));
  if (f.phase == PhaseClass::All || f.phase == PhaseClass::Annular ||
      f.phase == PhaseClass::AnnularOrTotal)
    gfxText(s, 216, 5, letters.substr(5, 1));
  if (f.phase == PhaseClass::All || f.phase == PhaseClass::Total ||
      f.phase == PhaseClass::AnnularOrTotal)
    gfxText(s, 224, 5, letters.substr(6, 1));
  // A central condition takes the place of the visibility letters, so the function returns before
  // them.
  if (f.central != CentralCondition::Any) {
    gfxText(s, 248, 5,
            MSG_TEXT(f.central == CentralCondition::NonCentral ? Msg::StatusNonCentral
                                                               : Msg::StatusCentral));
    return;
  }
  if (f.visibility != Visibility::Place) gfxText(s, 248, 5, visibility.substr(0, 1));
  if (f.visibility != Visibility::Global) gfxText(s, 256, 5, visibility.substr(1, 1));
}

void DRAW_STEP_COUNTERS(Program& prog, bool withLabels) {
  // Clamped here and not when a key steps them: Ctrl+Left from 5 gives −5, which is kept as 1, and
  // Ctrl+Right from 595 gives 605, which becomes 600.
  prog.engine.timeStep = std::clamp<int16_t>(prog.engine.timeStep, 1, 600);
  prog.drawStep = std::clamp<int16_t>(prog.drawStep, 0, 600);
  Surface& s = prog.platform->surface;
  if (withLabels) {
    text(s, 3, 144, LIGHTGREEN, "←"_cp);
    gfxText(s, 32, 144, "→"_cp);
    gfxText(s, 603, 144, "↓"_cp);
    gfxText(s, 632, 144, "↑"_cp);
    text(s, 15, 144, WHITE, MSG_TEXT(Msg::StepTimeMark));
    gfxLine(s, 3, 157, 38, 157);
    gfxText(s, 613, 144, MSG_TEXT(Msg::StepDrawMark));
    gfxLine(s, 601, 157, 636, 157);
  }
  // Erases the value cells so that no digit of the previous value remains under the new one.
  erase(s, 5, 164, 28, 171);
  erase(s, 605, 164, 628, 171);
  text(s, 5, 164, WHITE, intToText(prog.engine.timeStep, 3));
  gfxText(s, 605, 164, intToText(prog.drawStep, 3));
}

void SET_NORMAL_MODE(Program& prog) {
  prog.engine.timeStep = 10;
  prog.drawStep = 10;
}

void SET_TRACE_MODE(Program& prog) {
  prog.engine.timeStep = 30;
  prog.drawStep = 0;
}

bool APPLY_COUNTER_KEY(Program& prog, uint16_t keyWord) {
  if (keyWord == KEY_INSERT) {
    SET_NORMAL_MODE(prog);
    return true;
  }
  if (keyWord == KEY_DELETE) {
    SET_TRACE_MODE(prog);
    return true;
  }
  for (const CounterStep& step : COUNTER_STEPS) {
    if (step.key != keyWord) continue;
    // The rule applies only to +10. PgDn from 5 gives −5, which stays until the clamp in
    // DRAW_STEP_COUNTERS.
    int16_t& counter = step.drawStep ? prog.drawStep : prog.engine.timeStep;
    // Ten more from 1 gives 10, so that the tens stay round.
    counter = static_cast<int16_t>(step.by == 10 && counter == 1 ? 10 : counter + step.by);
    return true;
  }
  return false;
}

void RESTORE_STANDARD_SELECTION(Program& prog) {
  SET_NORMAL_MODE(prog);
  prog.engine.filter.kind = EclipseKind::Both;
  prog.engine.filter.phase = PhaseClass::All;
  prog.engine.filter.visibility = Visibility::Global;
}

// Column and row are 1-based: column 44 starts at x = 8 × 43 = 344, and eight cells end at x =
// 407.
LineField PROMPT_FIELD(int textRow) {
  LineField field;
  field.column = 44;
  field.row = textRow;
  field.cells = 8;
  field.maxChars = 8;
  return field;
}

void ERASE_PROMPT_FIELD(Program& prog, int textRow) {
  const LineField field = PROMPT_FIELD(textRow);
  // Converts cells to pixels: text row 22 gives y = 16 × 21 = 336, erased through y = 351.
  const int x = 8 * (field.column - 1), y = 16 * (field.row - 1);
  erase(prog.platform->surface, x, y, x + 8 * field.cells - 1, y + 15);
}

void OPEN_PANEL_DIALOG(Program& prog, int titleX, std::string_view title) {
  Surface& s = prog.platform->surface;
  erase(s, 0, 310, 639, 479);
  text(s, titleX, 318, YELLOW, title);
  gfxSetColour(s, WHITE);
}

int16_t ASK_YEAR(Program& prog, int row) {
  Platform& p = *prog.platform;
  Surface& s = p.surface;
  const int y = 16 * row;
  // Bounded: each pass waits for a typed line, and an ended input leaves.
  for (int attempt = 0; attempt < 1000000; ++attempt) {
    ERASE_PROMPT_FIELD(prog, 21 + row);
    // The mark sits at y = 16·row + 324, inside the field of text row 21 + row (row 1: 340, within
    // 336..351).
    gfxText(s, 344, y + 324, "?");
    // The key is only peeked. Esc is removed here, and any other key stays for the checks below
    // and for the line input.
    const uint16_t first = peekKeyWord(p);
    if (p.inputClosed) return 0;
    if (first == KEY_ESC) {
      readKeyWord(p);
      return 0;
    }
    // At the main screen three keys act before the input starts; Insert and
    // Delete stay in the buffer, where the line input ignores them.
    if (prog.lastKey == LASTKEY_ESC) {
      if (first == KEY_INSERT) {
        SET_NORMAL_MODE(prog);
      } else if (first == KEY_DELETE) {
        SET_TRACE_MODE(prog);
      } else if (first == KEY_CTRL_BACKSPACE) {
        // Unlike Insert and Delete, Ctrl+Backspace is taken out of the buffer here.
        readKeyWord(p);
        RESTORE_STANDARD_SELECTION(prog);
        REFRESH_MAP(prog, true);
      }
    }
    const std::string line = readLine(p, PROMPT_FIELD(21 + row)).substr(0, 25);
    if (p.inputClosed) return 0;
    int errorPos = 0;
    const long value = textToInt(line, errorPos);
    // The range test comes first, so a non-numeric entry whose value falls outside −4713..10000
    // prompts again. Only an in-range value from empty or faulty text falls back to today's year.
    if (value < FIRST_YEAR || value > LAST_YEAR) continue;
    if (line.empty() || errorPos != 0) {
      const int16_t thisYear = static_cast<int16_t>(today(p).year);
      ERASE_PROMPT_FIELD(prog, 21 + row);
      // The substituted year is echoed in the freshly erased field.
      gfxText(s, 344, y + 324, intToText(thisYear));
      return thisYear;
    }
    return static_cast<int16_t>(value);
  }
  // Reached only when the attempt limit runs out, and it returns 0 as Esc does.
  return 0;
}

}  // namespace umbrax
