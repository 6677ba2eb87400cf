#pragma once
// The date and time in the top row of the text screens.

#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

// Writes the date and time of now (the override time while a prediction runs)
// at the right end of the terminal's top row (also behind a centred dialog),
// column 57 of the classic screen, and leaves the window, cursor and colours as
// they were.
void ShowClockLine(ProgramState& state, Platform& platform);

}  // namespace satwatch
