// The eclipse list's dialog and start (F9 and its variants).
#include "mainloop/list_dialog.h"

#include <string>

#include "graphics/status.h"
#include "lang/lang.h"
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
  return {prog.engine.deltaT.automatic, prog.engine.deltaT.corrected, prog.engine.deltaT.shownValue,
          prog.engine.circ.deltaT};
}

void restoreDeltaT(Program& prog, const DeltaTState& kept) {
  prog.engine.deltaT.automatic = kept.automatic;
  prog.engine.deltaT.corrected = kept.corrected;
  prog.engine.deltaT.shownValue = kept.shownValue;
  prog.engine.circ.deltaT = kept.inUse;
}

}  // namespace

void START_ECLIPSE_LIST(Program& prog, int16_t argument) {
  prog.lastKey = LASTKEY_NONE;
  if (prog.platform == nullptr) return;
  Platform& p = *prog.platform;
  Surface& s = p.surface;
  const DeltaTState kept = keepDeltaT(prog);

  // The dialog in the lower panel.
  const auto dialog = [&] {
    OPEN_PANEL_DIALOG(prog, SAME_CENTRE_X(256, Msg::DialogList), MSG_TEXT(Msg::DialogList));
    gfxBarOutlined(s, 230, 332, 410, 386);
    gfxText(s, 256, 340, MSG_TEXT(Msg::DialogFrom));
    gfxText(s, 256, 356, MSG_TEXT(Msg::DialogTo));
    gfxText(s, 256, 372, MSG_TEXT(Msg::PromptDeltaT));
    presentScreen(p, true);
    prog.engine.listFromYear = ASK_YEAR(prog, 1);
    prog.engine.listToYear = ASK_YEAR(prog, 2);
    if (prog.engine.listFromYear == 0 || prog.engine.listToYear == 0) {
      ERASE_AREA(prog, 0, 310, 639, 479);
      return false;
    }

    // Delta-T, typed as on the main screen; empty or not a number: automatic.
    gfxSetColour(s, WHITE);
    gfxText(s, 344, 372, "?");
    std::string typed = readLine(p, PROMPT_FIELD(24));
    if (typed.size() > 255) typed.resize(255);
    APPLY_LIST_DELTA_T(prog.engine, typed);
    if (prog.engine.deltaT.automatic) {
      ERASE_PROMPT_FIELD(prog, 24);
      gfxText(s, 344, 372, MSG_TEXT(Msg::DeltaTAuto));
    }
    return ASK_PAGING(prog, MSG_TEXT(Msg::PagingWholeList));
  };

  // The output and its head. When no list starts, the Delta-T the dialog
  // took is put back.
  bool ok = true;
  if (!START_REPORT_OUTPUT(prog, argument, ".LST", prog.firstListPrint, dialog, ok)) {
    restoreDeltaT(prog, kept);
    prog.engine.search.listMode = false;
    return;
  }
  prog.engine.search.listMode = true;
  for (const std::string& line : LIST_HEAD_LINES(prog.engine))
    ok = WRITE_REPORT_LINE(prog, line) && ok;
  if (!ok) {
    // The list is abandoned: its output is closed with the falling beep.
    CLOSE_REPORT_OUTPUT(prog, false);
    restoreDeltaT(prog, kept);
    prog.engine.search.listMode = false;
    return;
  }

  // The search window and the start of the search.
  SET_LIST_RANGE(prog.engine);
  prog.lastKey = LASTKEY_ENTER;
}

}  // namespace umbrax
