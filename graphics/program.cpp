#include "graphics/program.h"

namespace umbrax {

void initProgram(Program& prog) {
  initReportState(prog);
}

}  // namespace umbrax
