// The shared steps of the report outputs and the eclipse data output (F5,
// Shift+F5, Alt+F5, Ctrl+F5) with the screen hardcopy (Ctrl+PrtSc).
#include "reports/outputs.h"

#include <algorithm>

#include "eclipse/datetime.h"
#include "graphics/program.h"
#include "graphics/status.h"
#include "lang/lang.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "reports/headers.h"
#include "reports/result_text.h"

namespace umbrax {

namespace {

// Cell texts of the banner: credit with the version's month and year (16),
// program title with version (43), author (15).
constexpr std::string_view BANNER_CREDIT = "(C) UMBRAX 12/24";
// (The title is the catalogue's BannerTitle.)
constexpr std::string_view BANNER_AUTHOR = "  UMBRAX-Team  ";
// The credit and author texts must fill the 16- and 15-wide cells that the banner's rules are
// drawn for.
static_assert(BANNER_CREDIT.size() == 16 && BANNER_AUTHOR.size() == 15);

// n copies of a one-character code page 437 text.
std::string repeat(std::string_view ch, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += ch;
  return s;
}

// Draws the top and bottom rules with ╤ and ╧ at the cell borders (16, 43 and 15 wide). The middle
// row holds credit, title and author between │ marks, and it lines up with the rules when the
// catalogue's title is 43 characters.
std::array<std::string, 3> buildBanner(Language language) {
  const std::string_view dbl = "═"_cp;
  std::array<std::string, 3> b;
  b[0] = std::string(" ╔"_cp) + repeat(dbl, 16) + std::string("╤"_cp) + repeat(dbl, 43) +
         std::string("╤"_cp) + repeat(dbl, 15) + std::string("╗"_cp);
  b[1] = std::string(" ║"_cp) + std::string(BANNER_CREDIT) + std::string("│"_cp) +
         std::string(MSG_TEXT(Msg::BannerTitle, language)) + std::string("│"_cp) +
         std::string(BANNER_AUTHOR) + std::string("║"_cp);
  b[2] = std::string(" ╚"_cp) + repeat(dbl, 16) + std::string("╧"_cp) + repeat(dbl, 43) +
         std::string("╧"_cp) + repeat(dbl, 15) + std::string("╝"_cp);
  return b;
}

// Words of the type at greatest eclipse in the data title (index = type).
constexpr std::array<Msg, 5> TITLE_TYPE_WORD = {
    Msg::TitlePartial,        Msg::TitleAnnular,      Msg::TitleTotal,
    Msg::TitleAnnularCentral, Msg::TitleTotalCentral,
};

std::string cut79(std::string s) {
  if (s.size() > 79) s.resize(79);
  return s;
}

// Screen hardcopy: the title bar's status cell shows the program's title,
// the step indicators are taken off the side strips, the screen goes to the
// printer, and everything is put back.
void hardcopy(Program& prog) {
  Platform& p = *prog.platform;
  Surface& s = p.surface;
  gfxSetFill(s, FillStyle::Solid, MAGENTA);
  gfxBar(s, 176, 1, 264, 15);
  gfxSetFill(s, FillStyle::Solid, BLACK);
  gfxSetColour(s, WHITE);
  gfxText(s, 176, 5, MSG_TEXT(Msg::TitleBarKinds));

  gfxSaveImage(s, 0, 30, 39, 320, prog.helpBuffers[0]);
  gfxSaveImage(s, 600, 30, 639, 320, prog.helpBuffers[1]);
  gfxBar(s, 0, 35, 39, 290);
  gfxBar(s, 600, 35, 639, 290);

  const bool printed = printScreen(p);

  DRAW_STATUS_INDICATORS(prog);
  gfxRestoreImage(s, 0, 30, prog.helpBuffers[0]);
  gfxRestoreImage(s, 600, 30, prog.helpBuffers[1]);
  BEEP(p, printed ? 1 : -1);
}

}  // namespace

const std::array<std::string, 3>& reportBanner(Language language) {
  // Made once per language.
  static const std::array<std::array<std::string, 3>, LANGUAGE_COUNT> banners = [] {
    std::array<std::array<std::string, 3>, LANGUAGE_COUNT> all;
    for (Language l : ALL_LANGUAGES) all[static_cast<std::size_t>(l)] = buildBanner(l);
    return all;
  }();
  return banners[static_cast<std::size_t>(language)];
}

const std::array<std::string, 3>& reportBanner() {
  return reportBanner(CURRENT_LANGUAGE());
}

void ERASE_AREA(Program& prog, int x1, int y1, int x2, int y2) {
  Surface& s = prog.platform->surface;
  // Leaves the fill set to solid black for later bars.
  gfxSetFill(s, FillStyle::Solid, BLACK);
  gfxBar(s, x1, y1, x2, y2);
}

uint16_t WAIT_PAGE_KEY(Program& prog) {
  Platform& p = *prog.platform;
  // Only the user's keys move this loop; an ended input (which would deliver
  // Alt+X for ever) answers Esc, and so does an absurd run of other keys.
  constexpr long MAX_IGNORED_KEYS = 1000000L;
  for (long i = 0; i < MAX_IGNORED_KEYS; ++i) {
    const uint16_t word = readKeyWord(p);
    // Keys are told apart by their low (character) byte only.
    const uint8_t ch = static_cast<uint8_t>(word & 0xFF);
    if (ch == charOf(KEY_ENTER)) return KEY_ENTER;
    if (ch == charOf(KEY_ESC)) return KEY_ESC;
    if (ch == charOf(KEY_SPACE)) return KEY_SPACE;
    if (p.inputClosed) return KEY_ESC;
  }
  return KEY_ESC;
}

// Space turns on the pause at each full page and Enter turns it off. Esc leaves pagePause as it
// was and returns false. The panel is erased in every case.
bool ASK_PAGING(Program& prog, std::string_view whole) {
  Surface& s = prog.platform->surface;
  gfxText(s, 10, 465, MSG_TEXT(Msg::PagingSingle));
  gfxText(s, 455, 465, std::string(MSG_TEXT(Msg::PagingWhole)) + std::string(whole));
  presentScreen(*prog.platform, true);
  const uint16_t paging = WAIT_PAGE_KEY(prog);
  if (paging == KEY_SPACE) prog.pagePause = true;
  if (paging == KEY_ENTER) prog.pagePause = false;
  ERASE_AREA(prog, 0, 310, 639, 479);
  return paging != KEY_ESC;
}

bool LIST_NEXT_ROW(Program& prog) {
  // Rows are 15 pixels apart. From 362 the rows run 377, 392, …, 467 (seven per page), and the
  // next step, 482, starts a new page.
  prog.textRow = static_cast<int16_t>(prog.textRow + 15);
  if (prog.textRow < 480) return true;
  if (prog.pagePause) {
    presentScreen(*prog.platform, true);
    const uint16_t key = WAIT_PAGE_KEY(prog);
    if (key == KEY_ESC) return false;
    // Space at the pause keeps pausing and Enter lets the remaining pages run without stopping.
    // Either way the panel is cleared for the next page.
    if (key == KEY_ENTER) prog.pagePause = false;
  }
  prog.textRow = 377;
  ERASE_AREA(prog, 0, 377, 639, 479);
  return true;
}

bool PRINTER_CHECK(Program& prog, int16_t argument) {
  // File outputs always pass. The printer outputs and the hardcopy need printerReady.
  if (argument != OUTPUT_PRINTER && argument != OUTPUT_NEW_PRINT && argument != OUTPUT_HARDCOPY)
    return true;
  if (printerReady(*prog.platform)) return true;
  BEEP(*prog.platform, -1);
  return false;
}

bool OPEN_REPORT_OUTPUT(Program& prog, std::string_view target, bool& isNew) {
  TextFile& f = prog.platform->file;
  fileBind(f, target);
  if (isNew) {
    fileRewrite(f);
  } else {
    fileAppend(f);
  }
  // fileError also clears the code, so the rewrite below starts without the append's error. A
  // failed append (e.g. a missing file) falls back to a fresh file and marks it new, so the banner
  // gets written.
  if (fileError(f) == FILE_OK) return true;
  fileRewrite(f);
  isNew = true;
  if (fileError(f) == FILE_OK) return true;
  BEEP(*prog.platform, -1);
  return false;
}

bool START_REPORT_OUTPUT(Program& prog, int16_t argument, std::string_view extension,
                         bool& firstPrint, const std::function<bool()>& dialog, bool& writesOk) {
  // Reset here, so a caller's earlier value never carries over.
  writesOk = true;
  std::string target;
  bool isNew = false;
  if (argument == OUTPUT_FILE || argument == OUTPUT_NEW_FILE) {
    target = prog.outputBaseName + std::string(extension);
    isNew = argument == OUTPUT_NEW_FILE;
  } else if (argument == OUTPUT_PRINTER || argument == OUTPUT_NEW_PRINT) {
    if (!PRINTER_CHECK(prog, argument)) return false;
    target = "PRN";
    // The first print of a session is always new, so it gets the banner. firstPrint is cleared
    // only then.
    isNew = argument == OUTPUT_NEW_PRINT || firstPrint;
    if (isNew) firstPrint = false;
  } else {
    BEEP(*prog.platform, -1);
    return false;
  }
  if (dialog) {
    // The dialog takes the panel of the result lines: from here on the
    // eclipse counts as no longer shown.
    prog.engine.circ.resultLineCount = 0;
    if (!dialog()) return false;
  }
  if (!OPEN_REPORT_OUTPUT(prog, target, isNew)) return false;
  // Only a new output gets the banner; an appended one continues the existing text.
  if (isNew) writesOk = WRITE_REPORT_BANNER(prog);
  return true;
}

bool WRITE_REPORT_LINE(Program& prog, std::string_view cp437) {
  TextFile& f = prog.platform->file;
  fileWriteLine(f, cp437);
  // Fetching the error also clears it, so each line's result stands on its own.
  return fileError(f) == FILE_OK;
}

bool WRITE_REPORT_BANNER(Program& prog) {
  bool ok = WRITE_REPORT_LINE(prog, "");
  ok = WRITE_REPORT_LINE(prog, "") && ok;
  for (const std::string& line : reportBanner()) ok = WRITE_REPORT_LINE(prog, line) && ok;
  ok = WRITE_REPORT_LINE(prog, "") && ok;
  return ok;
}

bool WRITE_ECLIPSE_BLOCK(Program& prog, std::string_view title, int n) {
  bool ok = WRITE_REPORT_LINE(prog, "");
  ok = WRITE_REPORT_LINE(prog, title) && ok;
  ok = WRITE_REPORT_LINE(prog, doubleRuleLine()) && ok;
  ok = WRITE_REPORT_LINE(prog, "") && ok;
  const ReportHeaders headers = REPORT_HEADERS(prog.engine);
  ok = WRITE_REPORT_LINE(prog, headers.line1) && ok;
  ok = WRITE_REPORT_LINE(prog, "") && ok;
  ok = WRITE_REPORT_LINE(prog, headers.line2) && ok;
  ok = WRITE_REPORT_LINE(prog, singleRuleLine()) && ok;
  const int last = std::min(n, EclipseCircumstances::MAX_RESULT_LINES);
  for (int i = 1; i <= last; ++i)
    ok = WRITE_REPORT_LINE(prog, RESULT_LINE_TEXT(prog.engine, i)) && ok;
  ok = WRITE_REPORT_LINE(prog, singleRuleLine()) && ok;
  ok = WRITE_REPORT_LINE(prog, "") && ok;
  return ok;
}

bool CLOSE_REPORT_OUTPUT(Program& prog, bool writesOk) {
  TextFile& f = prog.platform->file;
  fileClose(f);
  // The output counts as good only when the close and every earlier write succeeded.
  const bool ok = fileError(f) == FILE_OK && writesOk;
  BEEP(*prog.platform, ok ? 1 : -1);
  return ok;
}

std::string ECLIPSE_TITLE(const Program& prog, EclipseType type) {
  // The hybrid word replaces the type word only for a hybrid eclipse with a central type, and only
  // when the catalogue has a hybrid word.
  const bool hybrid = prog.engine.circ.hybrid && !MSG_TEXT(Msg::TitleHybrid).empty() &&
                      (type == EclipseType::AnnularCentral || type == EclipseType::TotalCentral);
  const std::string typeWord(hybrid ? MSG_TEXT(Msg::TitleHybrid)
                             : type >= EclipseType::Partial && type <= EclipseType::TotalCentral
                                 ? MSG_TEXT(TITLE_TYPE_WORD[static_cast<std::size_t>(type) - 1])
                                 : std::string_view());
  const bool solar = prog.engine.search.syzygyKind == EclipseKind::Solar;
  const std::string kindWord(MSG_TEXT(solar ? Msg::TitleSolarEclipse : Msg::TitleLunarEclipse));
  // The language puts the type before the kind or after it.
  std::string title = FILL_MARKS(MSG_TEXT(Msg::TitleTypeAndKind), {typeWord, kindWord});
  const std::string when =
      SHOWN_DATE_TIME(DATE_TIME_TEXT(prog.engine, prog.engine.search.syzygyTime));
  std::string date = when.substr(0, 11);
  // The time is taken from index 13 on, and only when the text is longer than 13 characters.
  std::string time = when.size() > 13 ? when.substr(13, 11) : std::string();
  // A date in words (month names) stands in the sentence without the
  // padding of its column; the German numbers keep theirs.
  if (!MSG_TEXT(Msg::MonthNames).empty()) {
    // Leading blanks are stripped. A blank-only text has no non-blank position, so the clamp to
    // size empties it.
    date.erase(0, std::min(date.find_first_not_of(' '), date.size()));
    time.erase(0, std::min(time.find_first_not_of(' '), time.size()));
  }
  const Msg whenWords = solar ? Msg::TitleWhenNewMoon : Msg::TitleWhenFullMoon;
  title += FILL_MARKS(MSG_TEXT(whenWords), {date, time});
  return cut79(std::move(title));
}

std::string ECLIPSE_TITLE(const Program& prog) {
  return ECLIPSE_TITLE(prog, prog.engine.circ.maxType);
}

void OUTPUT_ECLIPSE_DATA(Program& prog, int16_t argument) {
  prog.lastKey = LASTKEY_NONE;
  if (prog.platform == nullptr) return;
  if (prog.engine.circ.resultLineCount <= 0) {
    BEEP(*prog.platform, -1);
    return;
  }
  // The hardcopy prints the screen and opens no file.
  if (argument == OUTPUT_HARDCOPY) {
    if (PRINTER_CHECK(prog, argument)) hardcopy(prog);
    return;
  }
  bool ok = true;
  // No dialog is passed, so resultLineCount is kept and the eclipse still counts as shown.
  if (!START_REPORT_OUTPUT(prog, argument, ".DAT", prog.firstDataPrint, nullptr, ok)) return;
  ok = WRITE_ECLIPSE_BLOCK(prog, ECLIPSE_TITLE(prog), prog.engine.circ.resultLineCount) && ok;
  CLOSE_REPORT_OUTPUT(prog, ok);
}

}  // namespace umbrax
