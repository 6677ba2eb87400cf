#pragma once
// The small error box of the dialogs that names the value the user must
// correct.

#include <string_view>

#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

// Beeps, shows name (at most 30 characters) + " wrong!!!" in a box from (20, 9)
// to (60, 11) until a key or a mouse button, then closes the box and makes the
// interior of the calling dialog, (11, 8) to (69, 21), the active window again
// with the dialog's colours.
void ShowFieldError(ProgramState& state, Platform& platform, std::string_view name);

// The same box with a whole message (at most 39 characters) centred in it.
void ShowFieldMessage(ProgramState& state, Platform& platform, std::string_view message);

}  // namespace satwatch
