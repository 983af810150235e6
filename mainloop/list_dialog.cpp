// The eclipse list's dialog and start (F9 and its variants).
#include "mainloop/list_dialog.h"

#include <string>

#include "graphics/status.h"
#include "platform/platform.h"
#include "reports/list_text.h"
#include "reports/outputs.h"

namespace umbrax {

namespace {

// The Delta-T state the dialog may change, to be put back when no list
// runs. The value in use (circ.deltaT) goes back too, so that the eclipse
// shown again computes as before.
struct DeltaTState {
  bool automatic = true;
  bool corrected = true;
  double shownValue = 0;
  double inUse = 0;
};

DeltaTState keepDeltaT(const Program& prog) {
  return {prog.deltaT.automatic, prog.deltaT.corrected, prog.deltaT.shownValue, prog.circ.deltaT};
}

void restoreDeltaT(Program& prog, const DeltaTState& kept) {
  prog.deltaT.automatic = kept.automatic;
  prog.deltaT.corrected = kept.corrected;
  prog.deltaT.shownValue = kept.shownValue;
  prog.circ.deltaT = kept.inUse;
}

}  // namespace

void START_ECLIPSE_LIST(Program& prog, int16_t argument) {
  prog.search.lastKey = 0;
  if (prog.platform == nullptr) return;
  Platform& p = *prog.platform;
  Surface& s = p.surface;
  const DeltaTState kept = keepDeltaT(prog);
  const bool validArgument = argument == OUTPUT_FILE || argument == OUTPUT_NEW_FILE ||
                             argument == OUTPUT_PRINTER || argument == OUTPUT_NEW_PRINT;
  if (!validArgument) {
    BEEP(p, -1);
    return;
  }

  // Target.
  std::string target;
  bool isNew = false;
  if (argument == OUTPUT_FILE || argument == OUTPUT_NEW_FILE) {
    target = prog.outputBaseName + ".LST";
    isNew = argument == OUTPUT_NEW_FILE;
  } else {
    if (!PRINTER_CHECK(prog, argument)) {
      restoreDeltaT(prog, kept);
      prog.search.listMode = false;
      return;
    }
    target = "PRN";
    isNew = argument == OUTPUT_NEW_PRINT || prog.firstListPrint;
    if (isNew) prog.firstListPrint = false;
  }

  prog.circ.resultLineCount = 0;

  // The dialog in the lower panel.
  ERASE_AREA(prog, 0, 310, 639, 479);
  gfxSetColour(s, YELLOW);
  gfxText(s, 256, 318, "FINSTERNIS-LISTE");
  gfxSetColour(s, WHITE);
  gfxBarOutlined(s, 230, 332, 410, 386);
  gfxText(s, 256, 340, "von     :");
  gfxText(s, 256, 356, "bis     :");
  gfxText(s, 256, 372, "Delta-T :");
  presentScreen(p, true);
  prog.listFromYear = ASK_YEAR(prog, 1);
  prog.listToYear = ASK_YEAR(prog, 2);
  if (prog.listFromYear == 0 || prog.listToYear == 0) {
    ERASE_AREA(prog, 0, 310, 639, 479);
    return;
  }

  // Delta-T, typed as on the main screen; empty or not a number: automatic.
  gfxSetColour(s, WHITE);
  gfxText(s, 344, 372, "?");
  std::string typed = readLine(p, PROMPT_FIELD(24));
  if (typed.size() > 255) typed.resize(255);
  APPLY_LIST_DELTA_T(prog, typed);
  if (prog.deltaT.automatic) {
    ERASE_PROMPT_FIELD(prog, 24);
    gfxText(s, 344, 372, "AUTO");
  }

  // Paging.
  gfxText(s, 10, 465, "<SPC> ... Einzel-Seiten");
  gfxText(s, 455, 465, "<RET> ... Gesamt-Liste");
  presentScreen(p, true);
  const uint16_t paging = WAIT_PAGE_KEY(prog);
  if (paging == KEY_SPACE) prog.search.pagePause = true;
  if (paging == KEY_ENTER) prog.search.pagePause = false;
  ERASE_AREA(prog, 0, 310, 639, 479);
  if (paging == KEY_ESC) {
    restoreDeltaT(prog, kept);
    return;
  }

  // The output and its head.
  prog.search.listMode = true;
  if (!OPEN_REPORT_OUTPUT(prog, target, isNew)) {
    restoreDeltaT(prog, kept);
    prog.search.listMode = false;
    return;
  }
  bool ok = true;
  if (isNew) ok = WRITE_REPORT_BANNER(prog);
  for (const std::string& line : LIST_HEAD_LINES(prog)) ok = WRITE_REPORT_LINE(prog, line) && ok;
  if (!ok) {
    // The list is abandoned; its output is closed without a further signal.
    fileClose(p.file);
    fileError(p.file);
    restoreDeltaT(prog, kept);
    prog.search.listMode = false;
    BEEP(p, -1);
    return;
  }

  // The search window and the start of the search.
  SET_LIST_RANGE(prog);
  prog.search.lastKey = LASTKEY_ENTER;
}

bool LIST_NEXT_ROW(Program& prog) {
  prog.search.textRow = static_cast<int16_t>(prog.search.textRow + 15);
  if (prog.search.textRow < 480) return true;
  if (prog.search.pagePause) {
    presentScreen(*prog.platform, true);
    const uint16_t key = WAIT_PAGE_KEY(prog);
    if (key == KEY_ESC) return false;
    if (key == KEY_ENTER) prog.search.pagePause = false;
  }
  prog.search.textRow = 377;
  ERASE_AREA(prog, 0, 377, 639, 479);
  return true;
}

}  // namespace umbrax
