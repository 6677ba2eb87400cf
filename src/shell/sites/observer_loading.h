#pragma once
// Reading OBSERVER.DAT on demand, in its loading window: the status line, the
// count every 32 entries, Esc cancels, and a bad value stops the program.

#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

// Reads OBSERVER.DAT into state.observers with its loading window. Afterwards
// the list is loaded (2 or more entries), not loaded (cancelled, or exactly
// one entry) or missing (no file, or no entry). A bad value is reported at the
// cursor and stops the program (FatalFileError).
void LoadObserverList(ProgramState& state, Platform& platform);

}  // namespace satwatch
