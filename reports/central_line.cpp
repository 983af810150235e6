// The central line table (F7, Shift+F7, Alt+F7, Ctrl+F7).
#include "reports/central_line.h"

#include <cmath>

#include "eclipse/datetime.h"
#include "eclipse/program.h"
#include "eclipse/shadow.h"
#include "platform/cp437.h"
#include "platform/numtext.h"
#include "platform/platform.h"
#include "reports/outputs.h"

namespace umbrax {

namespace {

constexpr int DEFAULT_GLOBAL_INTERVAL = 300;  // seconds, the whole Earth
constexpr int DEFAULT_REGION_INTERVAL = 60;   // seconds, a region
constexpr int MAX_INTERVAL = 3600;

// Words of the type codes 2 to 5 in the table (13 characters each).
constexpr std::string_view ROW_TYPE_WORD[6] = {
    "", "", "ringförmig   "_cp, "total        ", "ringf-zentral", "total-zentral",
};

std::string cut79(std::string s) {
  if (s.size() > 79) s.resize(79);
  return s;
}

// The lower panel below the header box gets the abort message.
void showAbort(Program& prog) {
  Surface& s = prog.platform->surface;
  ERASE_AREA(prog, 0, 377, 639, 479);
  gfxSetColour(s, YELLOW);
  gfxSetTextSize(s, 2);
  gfxText(s, 140, 420, "Berechnung abgebrochen!");
  gfxSetTextSize(s, 1);
  gfxSetColour(s, WHITE);
}

// The row's instants never leave the eclipse window of the fitted series by
// much; no table needs more steps than two days at its interval.
long stepLimit(int interval) {
  return 2L * 86400 / interval + 2;
}

}  // namespace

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
  const __int128 total = static_cast<__int128>(minutes) * 60 + seconds;
  if (total > FAR) return static_cast<int>(FAR);
  if (total < -FAR) return static_cast<int>(-FAR);
  return static_cast<int>(total);
}

std::string CENTRAL_LINE_ROW(const Program& prog, double t) {
  const EclipseCircumstances& c = prog.circ;
  const uint8_t type = c.typeCode;
  const bool central = type == 4 || type == 5;
  std::string row = " ";
  row += DATE_TIME_TEXT(prog, t).substr(0, 21);
  row += "   ";
  if (central) {
    row += realToText(std::fabs(c.pointLongitude), 6, 2);
    row += "°"_cp;
    row += c.pointLongitude >= 0 ? "W" : "O";
    row += "  ";
    row += realToText(std::fabs(c.pointLatitude), 5, 2);
    row += "°"_cp;
    row += c.pointLatitude >= 0 ? "N" : "S";
    row += "   ";
  } else {
    row += "--------  -------   ";
  }
  row += type < 6 ? ROW_TYPE_WORD[type] : std::string_view();
  row += "  ";
  if (central) {
    const double ratio = c.coverRadius / c.coveredRadius;
    row += intToText(roundHalfEven(ratio * ratio * 100), 4);
    row += "%  ";
    row += realToText(c.pathWidth, 3, 0);
    row += "km ";
    const long d = roundHalfEven(c.centralDuration);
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

void OUTPUT_CENTRAL_LINE(Program& prog, int16_t argument) {
  prog.search.lastKey = 0;
  if (prog.platform == nullptr) return;
  Platform& p = *prog.platform;
  Surface& s = p.surface;
  const bool validArgument = argument == OUTPUT_FILE || argument == OUTPUT_NEW_FILE ||
                             argument == OUTPUT_PRINTER || argument == OUTPUT_NEW_PRINT;
  if (!validArgument || prog.circ.resultLineCount <= 0 || prog.filter.visibility == 1 ||
      prog.circ.maxType < 4 || prog.search.syzygyKind != 1) {
    BEEP(p, -1);
    return;
  }

  // Target.
  std::string target;
  bool isNew = false;
  if (argument == OUTPUT_FILE || argument == OUTPUT_NEW_FILE) {
    target = prog.outputBaseName + ".LIN";
    isNew = argument == OUTPUT_NEW_FILE;
  } else {
    if (!PRINTER_CHECK(prog, argument)) return;
    target = "PRN";
    isNew = argument == OUTPUT_NEW_PRINT || prog.firstLinePrint;
    if (isNew) prog.firstLinePrint = false;
  }

  // From here on the eclipse counts as no longer shown.
  const int n = prog.circ.resultLineCount;
  prog.circ.resultLineCount = 0;

  // The interval dialog.
  ERASE_AREA(prog, 0, 310, 639, 479);
  gfxSetColour(s, YELLOW);
  gfxText(s, 268, 318, "ZENTRAL-LINIE");
  gfxSetColour(s, WHITE);
  gfxBarOutlined(s, 200, 332, 440, 354);
  gfxText(s, 220, 340, "Intervall (mm:ss) : ");
  gfxText(s, 384, 340, "?");
  presentScreen(p, true);
  const uint16_t first = peekKeyWord(p);
  if (first == KEY_ESC || p.inputClosed) {
    ERASE_AREA(prog, 0, 310, 639, 479);
    if (keyAvailable(p)) readKeyWord(p);
    return;
  }
  std::string typed = readLine(p, 49, 22);
  if (typed.size() > 255) typed.resize(255);
  if (typed == "0") {
    ERASE_AREA(prog, 0, 310, 639, 479);
    return;
  }
  bool minutesOk = false;
  int interval = CENTRAL_LINE_INTERVAL(typed, minutesOk);
  if (!minutesOk || interval < 0 || interval > MAX_INTERVAL) {
    const bool region = prog.filter.visibility == 2;
    interval = region ? DEFAULT_REGION_INTERVAL : DEFAULT_GLOBAL_INTERVAL;
    ERASE_AREA(prog, 384, 338, 439, 350);
    gfxText(s, 384, 340, region ? "1" : "5");
  }
  if (interval == 0) {
    ERASE_AREA(prog, 0, 310, 639, 479);
    return;
  }

  // Paging.
  gfxText(s, 10, 465, "<SPC> ... Einzel-Seiten");
  gfxText(s, 455, 465, "<RET> ... Gesamt-Linie");
  presentScreen(p, true);
  const uint16_t paging = WAIT_PAGE_KEY(prog);
  if (paging == KEY_SPACE) prog.search.pagePause = true;
  if (paging == KEY_ENTER) prog.search.pagePause = false;
  ERASE_AREA(prog, 0, 310, 639, 479);
  if (paging == KEY_ESC) return;

  // The output's start: banner and the eclipse's block.
  if (!OPEN_REPORT_OUTPUT(prog, target, isNew)) return;
  bool writesOk = true;
  if (isNew) writesOk = WRITE_REPORT_BANNER(prog);
  std::string title(prog.circ.maxType == 4 ? " Ringförmig"_cp : " Total");
  const std::string when = DATE_TIME_TEXT(prog, prog.search.syzygyTime);
  title += "-zentrale SONNEN-FINSTERNIS am ";
  title += when.substr(0, 11);
  title += " um ";
  title += when.size() > 13 ? when.substr(13, 11) : std::string();
  title += "  (Neumond)";
  writesOk = WRITE_ECLIPSE_BLOCK(prog, cut79(std::move(title)), n) && writesOk;

  // The table's own header lines.
  prog.reportHeader1 =
      cut79(" Zentral-Linie" +
            (prog.reportHeader1.size() > 14 ? prog.reportHeader1.substr(14) : std::string()));
  prog.reportHeader2 = cut79(prog.reportHeader2.substr(0, 45) +
                             std::string(" PHASE        Fläche  Größe  Dauer"_cp));
  writesOk = WRITE_REPORT_LINE(prog, prog.reportHeader1) && writesOk;
  writesOk = WRITE_REPORT_LINE(prog, "") && writesOk;
  writesOk = WRITE_REPORT_LINE(prog, prog.reportHeader2) && writesOk;
  writesOk = WRITE_REPORT_LINE(prog, prog.singleRule) && writesOk;

  gfxRectangle(s, 1, 326, 638, 347);
  gfxText(s, (632 - 8 * static_cast<int>(prog.reportHeader1.size())) / 2 + 2, 333,
          prog.reportHeader1);
  gfxText(s, 2, 357, prog.reportHeader2);
  gfxLine(s, 1, 369, 638, 369);
  prog.search.textRow = 362;

  // The grid: the minute nearest greatest eclipse, stepped back until the
  // shadow's core is off the Earth.
  const double step = interval / CENTURY_SECONDS;
  const long limit = stepLimit(interval);
  double t =
      static_cast<double>(roundHalfEven(prog.circ.maxTime * CENTURY_MINUTES)) / CENTURY_MINUTES;
  for (long i = 0; i < limit; ++i) {
    t -= step;
    ECLIPSE_AT(prog, true, true, t);
    if (prog.circ.typeCode <= 1) break;
  }

  // The rows.
  bool aborted = false;
  for (long i = 0; i < limit; ++i) {
    t += step;
    ECLIPSE_AT(prog, true, true, t);
    const uint8_t type = prog.circ.typeCode;
    if (type < 2 || type > 5) break;
    const std::string row = CENTRAL_LINE_ROW(prog, t);
    const Region& r = prog.region;
    const double lon = prog.circ.pointLongitude, lat = prog.circ.pointLatitude;
    const bool used =
        prog.filter.visibility != 2 || (r.longitudeTo <= lon && lon <= r.longitudeFrom &&
                                        r.latitudeTo <= lat && lat <= r.latitudeFrom);
    if (used) {
      prog.search.textRow = static_cast<int16_t>(prog.search.textRow + 15);
      if (prog.search.textRow >= 480) {
        if (prog.search.pagePause) {
          presentScreen(p, true);
          const uint16_t key = WAIT_PAGE_KEY(prog);
          if (key == KEY_ENTER) prog.search.pagePause = false;
          if (key == KEY_ESC) aborted = true;
        }
        prog.search.textRow = 377;
        ERASE_AREA(prog, 0, 377, 639, 479);
      }
      if (!aborted) {
        gfxText(s, 2, prog.search.textRow, row);
        if (!WRITE_REPORT_LINE(prog, row)) {
          writesOk = false;
          aborted = true;
        }
      }
    }
    if (keyAvailable(p) && readKeyWord(p) == KEY_ESC) aborted = true;
    if (aborted) {
      showAbort(prog);
      writesOk = WRITE_REPORT_LINE(prog, " *** A B B R U C H *** ") && writesOk;
      break;
    }
  }

  writesOk = WRITE_REPORT_LINE(prog, prog.singleRule) && writesOk;
  writesOk = WRITE_REPORT_LINE(prog, "") && writesOk;
  presentScreen(p, true);
  CLOSE_REPORT_OUTPUT(prog, writesOk);
}

}  // namespace umbrax
