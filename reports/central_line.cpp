// The central line table (F7, Shift+F7, Alt+F7, Ctrl+F7).
#include "reports/central_line.h"

#include <cmath>

#include "eclipse/datetime.h"
#include "eclipse/paths.h"
#include "eclipse/shadow.h"
#include "graphics/program.h"
#include "graphics/status.h"
#include "lang/lang.h"
#include "platform/cp437.h"
#include "platform/numtext.h"
#include "platform/platform.h"
#include "reports/headers.h"
#include "reports/outputs.h"
#include "reports/result_text.h"

namespace umbrax {

namespace {

// Fallback intervals in seconds, used when the typed interval does not convert or lies outside
// 0..MAX_INTERVAL. The dialog then redraws the field as "5" or "1", the same values in minutes.
// MAX_INTERVAL (one hour) is the largest interval accepted.
constexpr int DEFAULT_GLOBAL_INTERVAL = 300;  // seconds, the whole Earth
constexpr int DEFAULT_REGION_INTERVAL = 60;   // seconds, a region
constexpr int MAX_INTERVAL = 3600;

// Words of the types Annular to TotalCentral in the table (13 characters
// each), from Annular on.
constexpr Msg ROW_TYPE_WORD[4] = {
    Msg::RowAnnular,
    Msg::RowTotal,
    Msg::RowAnnularCentral,
    Msg::RowTotalCentral,
};

// Truncates to the 79-character line width and leaves shorter text as it is.
std::string cut79(std::string s) {
  if (s.size() > 79) s.resize(79);
  return s;
}

// The lower panel below the header box gets the abort message.
void showAbort(Program& prog) {
  // Clears the lower panel (rows 377..479) and writes the message large in yellow. It then sets
  // text size 1 and white again, so later drawing looks as it did before.
  Surface& s = prog.platform->surface;
  ERASE_AREA(prog, 0, 377, 639, 479);
  gfxSetColour(s, YELLOW);
  gfxSetTextSize(s, 2);
  gfxText(s, 140, 420, MSG_TEXT(Msg::ScreenComputationStopped));
  gfxSetTextSize(s, 1);
  gfxSetColour(s, WHITE);
}

}  // namespace

// The seconds after the first ':' are converted first. Only when that conversion succeeds is the
// colon and its tail cut off. Otherwise the minutes text keeps the ':' and fails to convert, so ok
// turns false. Example: "2:30" gives 30 s and minutes "2", so 2*60+30 = 150; "5" gives 300.
int CENTRAL_LINE_INTERVAL(std::string_view text, bool& ok) {
  std::string s(text);
  long seconds = 0;
  const std::size_t colon = s.find(':');
  if (colon != std::string::npos) {
    int errorPos = 0;
    seconds = textToInt(std::string_view(s).substr(colon + 1), errorPos);
    if (errorPos == 0) s.erase(colon);
  }
  int errorPos = 0;
  const long minutes = textToInt(s, errorPos);
  ok = errorPos == 0;
  // Exact in 128 bits; values far outside 0..3600 are only clamped.
  constexpr __int128 FAR = 1000000;
  // The product is formed in 128 bits, so a huge typed minute count cannot overflow long. The
  // result is clamped to ±1000000, which the caller then rejects as above MAX_INTERVAL.
  const __int128 total = static_cast<__int128>(minutes) * 60 + seconds;
  if (total > FAR) return static_cast<int>(FAR);
  if (total < -FAR) return static_cast<int>(-FAR);
  return static_cast<int>(total);
}

// Builds fixed columns from the row. For a type that is not central, dash runs stand in for the
// coordinates and for the area, width and duration columns.
std::string CENTRAL_LINE_ROW_TEXT(const Program& prog, const CentralLineRow& r) {
  const EclipseType type = r.type;
  const bool central = isCentral(type);
  std::string row = " ";
  // Only the first 21 characters of the date/time text are shown.
  row += SHOWN_DATE_TIME(DATE_TIME_TEXT(prog.engine, r.time).substr(0, 21));
  row += "   ";
  if (central) {
    // Longitudes are west-positive: the sign picks the W or E mark and only the magnitude is
    // printed. Example: -12.5 prints as "12.50°" followed by the east mark.
    row += realToText(std::fabs(r.pointLongitude), 6, 2);
    row += "°"_cp;
    row += MSG_TEXT(r.pointLongitude >= 0 ? Msg::MarkWest : Msg::MarkEast);
    row += "  ";
    row += realToText(std::fabs(r.pointLatitude), 5, 2);
    row += "°"_cp;
    row += MSG_TEXT(r.pointLatitude >= 0 ? Msg::MarkNorth : Msg::MarkSouth);
    row += "   ";
  } else {
    row += "--------  -------   ";
  }
  // Only Annular..TotalCentral get a word, indexed by their offset from Annular. Any other type
  // adds nothing.
  row += type >= EclipseType::Annular && type <= EclipseType::TotalCentral
             ? MSG_TEXT(ROW_TYPE_WORD[static_cast<std::size_t>(type) -
                                      static_cast<std::size_t>(EclipseType::Annular)])
             : std::string_view();
  row += "  ";
  if (central) {
    row += intToText(roundHalfEven(r.areaPercent), 4);
    row += "%  ";
    row += realToText(r.pathWidth, 3, 0);
    row += MSG_TEXT(Msg::UnitKm);
    row += " ";
    // The duration is rounded half-even to whole seconds, then split into minutes and two-digit
    // seconds. Example: 125.5 rounds to 126, giving minutes 2 and "06s".
    const long d = roundHalfEven(r.centralDuration);
    row += intToText(d / 60, 2);
    row += "m";
    const long sec = d % 60;
    row += (sec < 10 ? "0" : "") + intToText(sec);
    row += "s";
  } else {
    row += " ----  -----  -----";
  }
  return cut79(std::move(row));
}

// Computes the row data at t with CENTRAL_LINE_ROW_OF and formats it like a table row.
std::string CENTRAL_LINE_ROW(const Program& prog, double t) {
  return CENTRAL_LINE_ROW_TEXT(prog, CENTRAL_LINE_ROW_OF(prog.engine, t));
}

void OUTPUT_CENTRAL_LINE(Program& prog, int16_t argument) {
  // lastKey is cleared before any check, so it is cleared even when the output is refused with a
  // beep below.
  prog.lastKey = LASTKEY_NONE;
  if (prog.platform == nullptr) return;
  Platform& p = *prog.platform;
  Surface& s = p.surface;
  if (prog.engine.circ.resultLineCount <= 0 || prog.engine.filter.visibility == Visibility::Place ||
      !isCentral(prog.engine.circ.maxType) || prog.engine.search.syzygyKind != EclipseKind::Solar) {
    BEEP(p, -1);
    return;
  }

  // The interval dialog.
  const int n = prog.engine.circ.resultLineCount;
  // Set only inside the dialog. START_REPORT_OUTPUT goes on past it only after the dialog returned
  // true, and by then interval is above zero.
  int interval = 0;
  const auto dialog = [&] {
    OPEN_PANEL_DIALOG(prog, SAME_CENTRE_X(268, Msg::DialogCentralLine),
                      MSG_TEXT(Msg::DialogCentralLine));
    gfxBarOutlined(s, 200, 332, 440, 354);
    gfxText(s, 220, 340, MSG_TEXT(Msg::DialogInterval));
    gfxText(s, 384, 340, "?");
    presentScreen(p, true);
    // The first key is only peeked, so a key that is not Esc stays queued as the first character
    // for readLine.
    const uint16_t first = peekKeyWord(p);
    if (first == KEY_ESC || p.inputClosed) {
      ERASE_AREA(prog, 0, 310, 639, 479);
      // Consumes the Esc that was only peeked.
      if (keyAvailable(p)) readKeyWord(p);
      return false;
    }
    // The field runs to the box's border at x = 440: 7 cells.
    LineField field;
    field.column = 49;
    field.row = 22;
    field.cells = 7;
    field.maxChars = 7;
    std::string typed = readLine(p, field);
    if (typed == "0") {
      ERASE_AREA(prog, 0, 310, 639, 479);
      return false;
    }
    bool minutesOk = false;
    interval = CENTRAL_LINE_INTERVAL(typed, minutesOk);
    if (!minutesOk || interval < 0 || interval > MAX_INTERVAL) {
      const bool region = prog.engine.filter.visibility == Visibility::Region;
      interval = region ? DEFAULT_REGION_INTERVAL : DEFAULT_GLOBAL_INTERVAL;
      ERASE_AREA(prog, 384, 336, 439, 351);  // the field's whole cells
      gfxText(s, 384, 340, region ? "1" : "5");
    }
    // Zero can still arrive from inputs other than "0", e.g. "00" or "0:0". That also cancels the
    // output.
    if (interval == 0) {
      ERASE_AREA(prog, 0, 310, 639, 479);
      return false;
    }
    // ASK_PAGING sets prog.pagePause from Space or Enter and returns false on Esc, which cancels
    // the output before the file is opened.
    return ASK_PAGING(prog, MSG_TEXT(Msg::PagingWholeLine));
  };

  // The output's start (banner) and the eclipse's block.
  bool writesOk = true;
  if (!START_REPORT_OUTPUT(prog, argument, ".LIN", prog.firstLinePrint, dialog, writesOk)) return;
  const std::string title = ECLIPSE_TITLE(
      prog, prog.engine.circ.maxType == EclipseType::AnnularCentral ? EclipseType::AnnularCentral
                                                                    : EclipseType::TotalCentral);
  // Each write is done before the earlier status is and-ed in, so a failed write never skips the
  // writes after it.
  writesOk = WRITE_ECLIPSE_BLOCK(prog, title, n) && writesOk;

  // The table's own header lines, made from the eclipse block's.
  const ReportHeaders block = REPORT_HEADERS(prog.engine);
  ReportHeaders headers;
  // The table's first header keeps the block header's text after its first `replaced` characters
  // and puts LineHeader in front. When the block header is no longer than that, only LineHeader
  // remains.
  const std::size_t replaced = MSG_TEXT(Msg::LineHeaderReplaces).size();
  headers.line1 =
      cut79(std::string(MSG_TEXT(Msg::LineHeader)) +
            (block.line1.size() > replaced ? block.line1.substr(replaced) : std::string()));
  headers.line2 = cut79(block.line2.substr(0, 45) + std::string(MSG_TEXT(Msg::LineColumns)));
  writesOk = WRITE_REPORT_LINE(prog, headers.line1) && writesOk;
  writesOk = WRITE_REPORT_LINE(prog, "") && writesOk;
  writesOk = WRITE_REPORT_LINE(prog, headers.line2) && writesOk;
  writesOk = WRITE_REPORT_LINE(prog, singleRuleLine()) && writesOk;

  gfxRectangle(s, 1, 326, 638, 347);
  // Centres the header at 8 pixels per character. Example: 40 characters give x = (632-320)/2+2 =
  // 158, and 79 characters give x = 2.
  gfxText(s, (632 - 8 * static_cast<int>(headers.line1.size())) / 2 + 2, 333, headers.line1);
  gfxText(s, 2, 357, headers.line2);
  gfxLine(s, 1, 369, 638, 369);
  // Starts one row above 377, so the first LIST_NEXT_ROW puts the first row at the panel's top
  // line.
  prog.textRow = 362;

  // The rows, shown and written as they come; Esc or a write error ends
  // the table with the abort line.
  CENTRAL_LINE_ROWS(prog.engine, interval, [&](const CentralLineRow& r) {
    bool aborted = false;
    const Region& region = prog.engine.region;
    const double lon = r.pointLongitude, lat = r.pointLatitude;
    // A region row is used only when longitudeTo ≤ lon ≤ longitudeFrom and latitudeTo ≤ lat ≤
    // latitudeFrom. Rows outside are skipped, but the key check below still runs for them.
    const bool used = prog.engine.filter.visibility != Visibility::Region ||
                      (region.longitudeTo <= lon && lon <= region.longitudeFrom &&
                       region.latitudeTo <= lat && lat <= region.latitudeFrom);
    // Esc at a full page leaves the panel to the abort message.
    if (used) {
      if (!LIST_NEXT_ROW(prog)) {
        aborted = true;
      } else {
        const std::string row = CENTRAL_LINE_ROW_TEXT(prog, r);
        gfxText(s, 2, prog.textRow, row);
        if (!WRITE_REPORT_LINE(prog, row)) {
          writesOk = false;
          aborted = true;
        }
      }
    }
    // Esc, or a closed window, cuts the table short; the file is closed
    // with what was written.
    if (keyAvailable(p) && (readKeyWord(p) == KEY_ESC || p.inputClosed)) aborted = true;
    if (aborted) {
      showAbort(prog);
      writesOk = WRITE_REPORT_LINE(prog, MSG_TEXT(Msg::ListAbort)) && writesOk;
      return false;
    }
    return true;
  });

  // The closing rule and the blank line are written after an abort too. CLOSE_REPORT_OUTPUT beeps
  // according to writesOk and the close.
  writesOk = WRITE_REPORT_LINE(prog, singleRuleLine()) && writesOk;
  writesOk = WRITE_REPORT_LINE(prog, "") && writesOk;
  presentScreen(p, true);
  CLOSE_REPORT_OUTPUT(prog, writesOk);
}

}  // namespace umbrax
