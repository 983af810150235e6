#include "settings/output_name.h"

#include "graphics/status.h"
#include "lang/lang.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "settings/place_files.h"

namespace umbrax {

namespace {

// The base name as it is kept: the typed line cut to 79 characters, its
// last component (after the last '/') in capitals and the directories
// before it as typed, since directory names are case-sensitive.
std::string storedName(const std::string& line) {
  const std::string name = line.substr(0, BASE_NAME_LENGTH);
  const std::size_t slash = name.rfind('/');
  const std::size_t fileStart = slash == std::string::npos ? 0 : slash + 1;
  return name.substr(0, fileStart) + UPCASE_GERMAN(name.substr(fileStart));
}

// True when a file of the name with ".~~~" appended can be created; the
// test file is removed again.
bool canCreate(TextFile& f, const std::string& name) {
  fileBind(f, name + ".~~~");
  fileRewrite(f);
  if (fileError(f) != 0) return false;
  fileClose(f);
  fileError(f);
  fileErase(f);
  fileError(f);
  return true;
}

void showName(Program& prog) {
  Surface& s = prog.platform->surface;
  OPEN_PANEL_DIALOG(prog, SAME_CENTRE_X(198, Msg::DialogFileName), MSG_TEXT(Msg::DialogFileName));
  gfxRectangle(s, 160, 332, 480, 354);
  const int length = static_cast<int>(prog.outputBaseName.size());
  gfxText(s, 314 - 4 * length, 340, prog.outputBaseName + ".*");
}

}  // namespace

void EDIT_OUTPUT_BASE_NAME(Program& prog) {
  Platform& p = *prog.platform;
  for (;;) {
    showName(prog);
    if (prog.lastKey == LASTKEY_NONE) return;
    gfxRectangle(p.surface, 160, 364, 480, 386);
    gfxText(p.surface, 176, 372, MSG_TEXT(Msg::DialogName));
    // The field runs to the rectangle's border at x = 480 (31 cells) and
    // scrolls a longer name.
    LineField field;
    field.column = 30;
    field.row = 24;
    field.cells = 31;
    field.maxChars = BASE_NAME_LENGTH;
    const std::string line = readLine(p, field);
    if (!line.empty()) {
      const std::string name = storedName(line);
      if (canCreate(p.file, name)) {
        prog.outputBaseName = name;
      } else {
        BEEP(p, -1);
      }
    }
    prog.engine.circ.resultLineCount = 0;
    prog.lastKey = LASTKEY_NONE;
  }
}

}  // namespace umbrax
