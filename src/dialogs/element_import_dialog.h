#pragma once
// The update of one satellite's elements from a file of two-line sets: the
// user names the file, the satellite's pair is taken from it into the table
// and into ELEMENTE.DAT (the previous file kept as ELEMENTE.OLD).

#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

// satellite is 1..count. Every problem (no such file, no such satellite, a bad
// pair, ELEMENTE.DAT not written) is shown for a second in the input window;
// the entry and ELEMENTE.DAT then stay as they were.
void ImportElementSet(ProgramState& state, Platform& platform, int satellite);

}  // namespace satwatch
