#pragma once
// The window the setup and prediction dialogs stand in, from (10, 7) to
// (70, 22), black on cyan (on light grey in monochrome).

#include <string_view>

#include "platform/platform.h"
#include "state/program_state.h"
#include "ui/windows.h"

namespace satwatch {

// The dialog's interior, the active window while its form runs.
inline constexpr ScreenRect kDialogInterior{11, 8, 69, 21};

// Sets the dialog colours and opens the framed window with its title.
void OpenDialogWindow(ProgramState& state, Platform& platform, TextWindow& window,
                      std::string_view title);

// Puts back what the window covered, makes the whole screen the active window
// and, in colour, leaves black writing for the caller's screen.
void CloseDialogWindow(ProgramState& state, Platform& platform, TextWindow& window);

}  // namespace satwatch
