// Start-up, the main screen, the search with its stops and list lines, and
// the exit.
#include <memory>
#include <string>

#include "astro/astro.h"
#include "eclipse/datetime.h"
#include "eclipse/search.h"
#include "graphics/course.h"
#include "graphics/status.h"
#include "graphics/worldmap.h"
#include "lang/lang.h"
#include "mainloop/emblem.h"
#include "mainloop/list_dialog.h"
#include "mainloop/mainloop.h"
#include "platform/cp437.h"
#include "platform/numtext.h"
#include "reports/headers.h"
#include "reports/list_text.h"
#include "reports/outputs.h"
#include "reports/result_text.h"
#include "settings/delta_t_file.h"
#include "settings/settings_file.h"

namespace umbrax {

namespace {

constexpr int DELTA_T_PAUSE_MS = 1500;

void textAt(Surface& s, int x, int y, uint8_t colour, std::string_view t) {
  gfxSetColour(s, colour);
  gfxText(s, x, y, t);
}

// --- Main screen ----------------------------------------------------------

void filledDisc(Surface& s, int x, int y, int r, uint8_t colour) {
  gfxSetColour(s, colour);
  gfxSetFill(s, FillStyle::Solid, colour);
  gfxFilledSector(s, x, y, 0, 360, r);
}

// The Delta-T prompt under the year: a trailing "#" switches the model's
// corrections off, an empty or non-numeric text means the automatic value,
// which is then shown in the field.
void askDeltaT(Program& prog) {
  Platform& p = *prog.platform;
  Surface& s = p.surface;
  gfxText(s, 344, 372, "?");
  const std::string line = readLine(p, PROMPT_FIELD(24)).substr(0, 255);
  APPLY_DELTA_T_INPUT(prog.engine.deltaT, line);
  const int year =
      prog.engine.search.year < 0 ? prog.engine.search.year + 1 : prog.engine.search.year;
  prog.engine.circ.deltaT = DELTA_T(prog.engine.deltaT, (year - 2000) / 100.0);
  if (prog.engine.deltaT.automatic) {
    ERASE_PROMPT_FIELD(prog, 24);
    gfxText(s, 344, 372, realToText(prog.engine.deltaT.shownValue, 0, 1));
  }
}

// --- The search -------------------------------------------------------------

// Keys while the search runs: Esc stops a moving search, Insert and Delete
// set the counters, Ctrl+Backspace (not in a list) restores the standard
// selection; anything else is dropped. A closed window stops any search,
// a list too, as Esc would; the key loop then ends the program.
void pollSearchKeys(Program& prog) {
  Platform& p = *prog.platform;
  SearchState& st = prog.engine.search;
  if (!keyAvailable(p)) return;
  const uint16_t word = readKeyWord(p);
  if (p.inputClosed) {
    st.stopCode = StopCode::EscInSearch;
    return;
  }
  switch (word) {
    case KEY_ESC:
      if (st.direction != 0) st.stopCode = StopCode::EscInSearch;
      break;
    case KEY_INSERT:
      SET_NORMAL_MODE(prog);
      break;
    case KEY_DELETE:
      SET_TRACE_MODE(prog);
      break;
    case KEY_CTRL_BACKSPACE:
      if (!st.listMode) {
        RESTORE_STANDARD_SELECTION(prog);
        REFRESH_MAP(prog, true);
        DRAW_STATUS_INDICATORS(prog);
      }
      break;
    default:
      break;
  }
}

// The syzygy under way: its kind and its date and time below the map.
void showSyzygy(Program& prog) {
  Surface& s = prog.platform->surface;
  const SearchState& st = prog.engine.search;
  ERASE_AREA(prog, 148, 300, 494, 307);
  if (st.syzygyKind == EclipseKind::Solar)
    textAt(s, SAME_CENTRE_X(295, Msg::ScreenNewMoon), 300, LIGHTRED, MSG_TEXT(Msg::ScreenNewMoon));
  else
    textAt(s, SAME_CENTRE_X(291, Msg::ScreenFullMoon), 300, LIGHTRED,
           MSG_TEXT(Msg::ScreenFullMoon));
  const std::string when = SHOWN_DATE_TIME(DATE_TIME_TEXT(prog.engine, st.syzygyTime));
  textAt(s, 148, 300, LIGHTCYAN, std::string_view(when).substr(0, 11));
  gfxText(s, 407, 300, std::string_view(when).substr(13, 11));
}

void showHeaders(Program& prog) {
  Surface& s = prog.platform->surface;
  SearchState& st = prog.engine.search;
  const ReportHeaders headers = REPORT_HEADERS(prog.engine);
  gfxSetColour(s, WHITE);
  if (st.listMode || prog.engine.filter.visibility == Visibility::Place) {
    gfxRectangle(s, 1, 326, 638, 347);
    const int length = static_cast<int>(headers.line1.size());
    gfxText(s, (632 - 8 * length) / 2 + 2, 333, headers.line1);
    gfxText(s, 2, 357, headers.line2);
    gfxLine(s, 1, 369, 638, 369);
    prog.textRow = static_cast<int16_t>(st.listMode ? 362 : 377);
  } else {
    gfxText(s, 2, 325, headers.line2);
    gfxLine(s, 1, 337, 638, 337);
    prog.textRow = 345;
  }
  prog.headerDrawn = true;
}

// One line of a running list: on the screen, page by page, and to the list
// output. Esc at a full page or a failed write stops the list (stopCode Aborted).
void listLine(Program& prog, bool& writesOk) {
  SearchState& st = prog.engine.search;
  prog.lastKey = LASTKEY_NONE;
  if (!LIST_NEXT_ROW(prog)) {
    st.stopCode = StopCode::Aborted;
    return;
  }
  const std::string line = LIST_LINE(prog.engine);
  textAt(prog.platform->surface, 2, prog.textRow, LIGHTGRAY, line);
  if (st.syzygyKind == EclipseKind::Solar && prog.engine.circ.maxType > EclipseType::Partial &&
      prog.drawStep > 0)
    DRAW_ECLIPSE_COURSE(prog);
  if (!WRITE_REPORT_LINE(prog, line)) {
    writesOk = false;
    st.stopCode = StopCode::Aborted;
  }
}

// What the screen shows when the search has come to rest on a syzygy.
void showStop(Program& prog) {
  Surface& s = prog.platform->surface;
  SearchState& st = prog.engine.search;
  if (st.syzygyKind == EclipseKind::Solar)
    textAt(s, SAME_CENTRE_X(259, Msg::ScreenSolarEclipse), 310, LIGHTGREEN,
           MSG_TEXT(Msg::ScreenSolarEclipse));
  else
    textAt(s, SAME_CENTRE_X(267, Msg::ScreenLunarEclipse), 310, LIGHTGREEN,
           MSG_TEXT(Msg::ScreenLunarEclipse));
  if (st.accepted && !prog.headerDrawn) showHeaders(prog);
  if (st.accepted && !st.listMode) {
    gfxSetColour(s, LIGHTGRAY);
    for (int i = 1; i <= prog.engine.circ.resultLineCount; ++i)
      gfxText(s, 2, prog.textRow + 15 * (i - 1), RESULT_LINE_TEXT(prog.engine, i));
  }
  if (!st.accepted && !st.listMode) {
    gfxSetColour(s, YELLOW);
    gfxSetTextSize(s, 2);
    const Msg why = st.notSeenHere ? Msg::ScreenNotVisibleHere : Msg::ScreenInvalidEclipse;
    gfxText(s, SAME_CENTRE_X(165, why, 16), 370, MSG_TEXT(why));
    gfxSetTextSize(s, 1);
  }
}

// Runs the search until it stops: at an eclipse (with its course drawn), at
// the window's end, or on Esc; in a list, through every eclipse of the list.
void search(Program& prog, bool& listWritesOk) {
  SearchState& st = prog.engine.search;
  // A list writes one line per eclipse and searches on; the window bounds it.
  while (SEARCH_TO_CANDIDATE(prog)) {
    if (!st.listMode) {
      DRAW_ECLIPSE_COURSE(prog);
      return;
    }
    if (st.accepted) listLine(prog, listWritesOk);
    if (st.stopCode != StopCode::None) return;
  }
}

// The end of a search: signals, the end of a list, the counters and the key
// hints; then the key loop. Returns how the key loop ended.
KeyLoopEnd stop(Program& prog, bool& listWritesOk) {
  Platform& p = *prog.platform;
  Surface& s = p.surface;
  SearchState& st = prog.engine.search;
  if (isAbort(st.stopCode)) {
    if (st.listMode) ERASE_AREA(prog, 0, 377, 639, 479);
    gfxSetColour(s, YELLOW);
    gfxSetTextSize(s, 2);
    gfxText(s, 140, st.listMode ? 420 : 150, MSG_TEXT(Msg::ScreenComputationStopped));
    gfxSetTextSize(s, 1);
  }
  if (st.listMode) {
    bool ok = listWritesOk;
    for (const std::string& line : LIST_TAIL_LINES(prog.engine))
      ok = WRITE_REPORT_LINE(prog, line) && ok;
    CLOSE_REPORT_OUTPUT(prog, ok);
    listWritesOk = true;
  } else {
    BEEP(p, 0);
  }
  APPLY_STOP_STATE(prog.engine);
  DRAW_STEP_COUNTERS(prog, true);

  textAt(s, 10, 38, LIGHTGREEN, MSG_TEXT(Msg::StripEsc));
  gfxText(s, 608, 38, MSG_TEXT(Msg::StripEnter));
  gfxText(s, 19, 250, "-");
  gfxText(s, 16, 277, MSG_TEXT(Msg::StripBackspace));
  gfxText(s, 613, 250, "+");
  gfxText(s, 606, 277, MSG_TEXT(Msg::StripSpace));
  textAt(s, 10, 53, WHITE, MSG_TEXT(Msg::StripNew));
  gfxText(s, 608, 53, MSG_TEXT(Msg::StripRepeat));
  gfxLine(s, 3, 49, 38, 49);
  gfxLine(s, 601, 49, 636, 49);
  gfxLine(s, 3, 263, 38, 263);
  gfxLine(s, 3, 267, 38, 267);
  gfxLine(s, 0, 265, 8, 257);
  gfxLine(s, 0, 265, 8, 273);
  gfxLine(s, 601, 263, 636, 263);
  gfxLine(s, 601, 267, 636, 267);
  gfxLine(s, 639, 265, 631, 257);
  gfxLine(s, 639, 265, 631, 273);

  flushKeys(p);
  const KeyLoopEnd end = KEY_LOOP(prog);
  if (end == KeyLoopEnd::Exit) return end;

  REFRESH_MAP(prog, true);
  ERASE_AREA(prog, 0, 35, 39, 290);
  ERASE_AREA(prog, 600, 35, 639, 290);
  ERASE_AREA(prog, 0, 300, 639, 479);
  if (st.listMode) {
    textAt(s, 60, 300, LIGHTGRAY, "███████"_cp);
    gfxText(s, 527, 300, "███████"_cp);
    const std::string from = intToText(prog.engine.listFromYear);
    const std::string to = intToText(prog.engine.listToYear);
    textAt(s, 88 - 4 * static_cast<int>(from.size()), 300, BLUE, from);
    gfxText(s, 555 - 4 * static_cast<int>(to.size()), 300, to);
  }
  prog.headerDrawn = false;
  return end;
}

// The main screen and everything after it; returns whether the title is to
// be shown again (not after Alt+X or the end of the input).
bool mainScreens(Program& prog) {
  Platform& p = *prog.platform;
  bool listWritesOk = true;
  // Each pass asks for a year; Esc there or Alt+X ends the loop, and an
  // ended input makes every wait answer at once.
  for (;;) {
    DRAW_MAIN_SCREEN(prog);
    const int16_t year = ASK_YEAR(prog, 1);
    if (p.inputClosed) return false;
    if (year == 0) return true;
    prog.engine.search.year = year;
    askDeltaT(prog);
    if (p.inputClosed) return false;
    delayMs(p, DELTA_T_PAUSE_MS);
    ERASE_AREA(prog, 0, 300, 639, 479);
    DRAW_STATUS_INDICATORS(prog);
    SETUP_YEAR_SEARCH(prog.engine, year);
    prog.headerDrawn = false;
    KeyLoopEnd end = KeyLoopEnd::Resume;
    while (end == KeyLoopEnd::Resume) {
      search(prog, listWritesOk);
      end = stop(prog, listWritesOk);
    }
    if (end == KeyLoopEnd::Exit) return false;
  }
}

}  // namespace

bool SEARCH_TO_CANDIDATE(Program& prog) {
  SearchHooks hooks;
  hooks.pollKeys = [&prog](Engine&) { pollSearchKeys(prog); };
  hooks.showSyzygy = [&prog](Engine&) { showSyzygy(prog); };
  ERASE_AREA(prog, 259, 310, 386, 317);
  prog.lastKey = LASTKEY_NONE;  // what the key hook reads during this search
  if (RUN_SEARCH(prog.engine, hooks) == SearchOutcome::Stop) return false;
  showStop(prog);
  return true;
}

void DRAW_MAIN_SCREEN(Program& prog) {
  Surface& s = prog.platform->surface;
  gfxSetFill(s, FillStyle::Solid, MAGENTA);
  gfxSetColour(s, WHITE);
  gfxBarOutlined(s, 168, 0, 475, 16);
  gfxLine(s, 270, 0, 270, 16);
  gfxLine(s, 380, 0, 380, 16);
  gfxText(s, 176, 5, MSG_TEXT(Msg::TitleBarKinds));
  gfxText(s, 388, 5, "Ver.8.0-EU");
  textAt(s, 278, 5, YELLOW, MSG_TEXT(Msg::TitleBarEclipses));
  gfxText(s, 57, 6, "(C)");
  gfxText(s, 85, 6, "12/2024");
  gfxText(s, 492, 6, "UMBRAX-Team");

  gfxSetColour(s, DARKGRAY);
  gfxEllipseArc(s, 140, 360, 0, 360, 80, 25);
  gfxEllipseArc(s, 73, 370, 0, 360, 30, 10);
  filledDisc(s, 140, 360, 15, YELLOW);
  drawSunMoonEmblem(s);
  filledDisc(s, 100, 365, 3, BROWN);
  filledDisc(s, 73, 370, 8, BLUE);

  gfxSetFill(s, FillStyle::Solid, BLACK);
  gfxSetColour(s, WHITE);
  gfxBarOutlined(s, 230, 326, 410, 392);
  gfxLine(s, 230, 360, 410, 360);
  gfxText(s, 256, 340, MSG_TEXT(Msg::PromptYear));
  gfxText(s, 256, 372, MSG_TEXT(Msg::PromptDeltaT));
}

int RUN_PROGRAM(Platform& p, Program& prog) {
  prog.platform = &p;
  prog.titleWaits = true;
  p.soundOn = true;
  prog.firstDataPrint = prog.firstLinePrint = prog.firstListPrint = true;
  prog.engine.search.listMode = false;

  // An ended input at the title goes on as Enter would: without a display
  // the next step then reports the missing graphics.
  if (!TITLE_SCREEN(prog) && !p.inputClosed) {
    return 0;
  }
  if (!openGraphics(p)) {
    consoleWriteLine(p.console, std::string(MSG_TEXT(Msg::GraphicsError)) + "\a");
    presentScreen(p, true);
    return 0;
  }
  initProgram(prog);
  LAYOUT_MAP_VIEW(prog);
  const MapView& m = prog.map;
  const int middle = m.top + (m.bottom - m.top) / 2;
  prog.map.upperPicture.pixels.reserve(gfxImageSize(m.left, m.top, m.right, middle));
  prog.map.lowerPicture.pixels.reserve(gfxImageSize(m.left, middle, m.right, m.bottom));
  prog.helpBuffers[0].pixels.reserve(gfxImageSize(74, 44, 569, 156));
  prog.helpBuffers[1].pixels.reserve(gfxImageSize(74, 157, 569, 269));
  LOAD_SETTINGS(prog);
  LOAD_DELTA_T_FILE(prog.engine.deltaT, p.file);
  prog.titleWaits = false;
  prog.lastKey = LASTKEY_ESC;

  const bool titleAgain = mainScreens(prog);

  for (ScreenImage* image :
       {&prog.map.upperPicture, &prog.map.lowerPicture, &prog.helpBuffers[0], &prog.helpBuffers[1]})
    *image = ScreenImage{};
  closeGraphics(p);
  if (titleAgain) TITLE_SCREEN(prog);
  presentScreen(p, true);
  return 0;
}

int RUN_PROGRAM(Backend& backend) {
  // Both records are large (the framebuffer, the saved pictures): on the heap.
  auto p = std::make_unique<Platform>();
  auto prog = std::make_unique<Program>();
  initPlatform(*p, &backend);
  RUN_PROGRAM(*p, *prog);
  releasePlatform(*p);
  return 0;
}

}  // namespace umbrax
