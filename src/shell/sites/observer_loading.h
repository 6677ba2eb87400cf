#pragma once
// Reading OBSERVER.DAT on demand, in its loading window: the status line, the
// count every 32 entries, Esc cancels, and a bad value is shown.

#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

// Reads OBSERVER.DAT into state.observers with its loading window. Afterwards
// the list is loaded (2 or more entries), not loaded (cancelled, or exactly
// one entry) or missing (no file, or no entry). A bad value is shown in the
// loading window until a key or a click; the list is then not loaded, and the
// program goes on.
// False after such a problem.
bool LoadObserverList(ProgramState& state, Platform& platform);

}  // namespace satwatch
