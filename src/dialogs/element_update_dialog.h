#pragma once
// The update of all element sets from a file while the program runs: the
// user names the file (the last one named in this run, else UPDATE of
// SATELLIT.INI, is offered), every satellite of ELEMENTE.DAT whose newer set
// is in it gets that set, in the file and in the running table, and the
// report shows in a box that scrolls.

#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

// The number of table entries that took a new set (0 when the user gave no
// name, nothing was newer, or a file could not be read or written; the table
// and ELEMENTE.DAT are then as they were).
int RunElementUpdate(ProgramState& state, Platform& platform);

}  // namespace satwatch
