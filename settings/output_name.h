// The base name shared by the three file outputs (".DAT", ".LIN", ".LST")
// and the Shift+F3 dialog that shows and changes it.
#pragma once

#include "graphics/program.h"

namespace umbrax {

constexpr std::size_t BASE_NAME_LENGTH = 79;

// Shows the base name in force; with lastKey not 0 it also asks for a new
// one, which is taken (its last component upper-cased, the directories as
// typed) only when a file of exactly that name can be created.
void EDIT_OUTPUT_BASE_NAME(Program& prog);

}  // namespace umbrax
