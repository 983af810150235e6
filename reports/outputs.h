// The report outputs' common ground and the eclipse data output.
//
// Every output (eclipse data, central line, eclipse list) takes the same
// argument: 1 append to the file `outputBaseName` + extension (created when
// it cannot be appended to), -1 the same file created new, 2 the printer
// "PRN" (a new print with the banner only the first time), -2 the printer
// as a new print; the eclipse data output also takes 0, the screen
// hardcopy. The steps below are shared by the three outputs. They all go
// through the program's one text file handle, so one output is open at a
// time, and each step checks the handle's error code right after it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "eclipse/codes.h"
#include "lang/lang.h"

namespace umbrax {

struct Program;

// Output arguments.
constexpr int16_t OUTPUT_FILE = 1;
constexpr int16_t OUTPUT_NEW_FILE = -1;
constexpr int16_t OUTPUT_PRINTER = 2;
constexpr int16_t OUTPUT_NEW_PRINT = -2;
constexpr int16_t OUTPUT_HARDCOPY = 0;

// The three box lines that start a new file or print (code page 437, 79
// characters each), in the language given or chosen.
const std::array<std::string, 3>& reportBanner(Language language);
const std::array<std::string, 3>& reportBanner();

// For the printer arguments (±2) and the hardcopy (0): the printer's ready
// test. When it fails the falling beep sounds and the result is false (the
// output ends, nothing written). Other arguments pass.
bool PRINTER_CHECK(Program& prog, int16_t argument);

// Binds `target` (a file name or "PRN") and creates it empty when `isNew`,
// else opens it for appending. When that fails it is created instead and
// `isNew` becomes true. When creating fails too: the falling beep, false.
bool OPEN_REPORT_OUTPUT(Program& prog, std::string_view target, bool& isNew);

// One line and its CR LF on the open output; false when the handle reports
// an error.
bool WRITE_REPORT_LINE(Program& prog, std::string_view cp437);

// Two empty lines, the three banner lines, an empty line. False on a write
// error (the remaining lines are still tried).
bool WRITE_REPORT_BANNER(Program& prog);

// The block of one eclipse: an empty line, the title, the double rule, an
// empty line, the first header line (rebuilt now), an empty line, the second
// header line, the single rule, result lines 1 to n, the single rule and an
// empty line. False on a write error.
bool WRITE_ECLIPSE_BLOCK(Program& prog, std::string_view title, int n);

// Closes the output. The rising beep when neither the closing nor any write
// before it (`writesOk` false) failed, else the falling one. Returns whether
// everything went well.
bool CLOSE_REPORT_OUTPUT(Program& prog, bool writesOk);

// The title of the eclipse on display, e.g.
// " Total-zentrale SONNEN-FINSTERNIS am 11. 8. 1999 um hh:mm:ss UT  (Neumond)"
// (English " Central total SOLAR ECLIPSE of 11 Aug 1999 (new Moon hh:mm:ss UT)"):
// the type at greatest eclipse (a hybrid's in English: " Hybrid"), the kind,
// date and time of the new or full moon; at most 79 characters.
std::string ECLIPSE_TITLE(const Program& prog);
// The same with the type given (the central line names its central type).
std::string ECLIPSE_TITLE(const Program& prog, EclipseType type);

// F5 and its variants (argument 1, -1, 2, -2) and Ctrl+PrtSc (0). Needs
// result lines on display; afterwards `lastKey` is 0.
void OUTPUT_ECLIPSE_DATA(Program& prog, int16_t argument);

// The start every output command (F5, F7, F9 and their variants) shares,
// up to the first line of its own. The argument must be 1, -1, 2 or -2,
// else the falling beep. The target is the file `outputBaseName` +
// `extension`, created new for -1 and appended to for 1, or the printer
// after its ready test, as a new print for -2 and for the command's first
// print (`firstPrint`, which is cleared at once). Then `dialog`, when given,
// asks the command's questions in the lower panel (`resultLineCount` is 0
// from then on); it returns false when the user cancelled, and nothing is
// opened. The target is then opened (see OPEN_REPORT_OUTPUT)
// and a new file or print starts with the banner. Returns true with the
// output open, `writesOk` telling whether the banner's lines were written;
// false when the command ends here (each error has sounded the falling
// beep).
bool START_REPORT_OUTPUT(Program& prog, int16_t argument, std::string_view extension,
                         bool& firstPrint, const std::function<bool()>& dialog, bool& writesOk);

// Helpers of the outputs' dialogs in the lower panel (used by the central
// line and the list dialog too).
// Erases a screen rectangle to black (solid black fill is left current).
void ERASE_AREA(Program& prog, int x1, int y1, int x2, int y2);
// Waits for Enter, Space or Esc; other keys, extended ones read whole, are
// dropped. When the input has ended it answers Esc.
uint16_t WAIT_PAGE_KEY(Program& prog);
// The paging choice at the foot of the central line's and the list's
// dialog: "<SPC> ... Einzel-Seiten" sets `pagePause` (a wait at every full
// page), "<RET> ... " + `whole` clears it (all rows at once). The lower
// panel is cleared afterwards. False when the user chose Esc.
bool ASK_PAGING(Program& prog, std::string_view whole);
// The next row of a table shown page by page in the lower panel (the
// central line, the eclipse list), for the row about to be shown:
// `textRow` moves down by 15; past the screen's bottom, with `pagePause`
// set, keys are read until Enter (no more waiting), Space or Esc, and the
// rows start again at 377 on an erased panel. Returns false when the user
// stopped the table with Esc (the row is not to be shown).
bool LIST_NEXT_ROW(Program& prog);

}  // namespace umbrax
