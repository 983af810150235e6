/*
 * Prepares a program state by initialising only its engine record.
 */
#include "graphics/program.h"

namespace umbrax {

void initProgram(Program& prog) {
  initEngine(prog.engine);
}

}  // namespace umbrax
