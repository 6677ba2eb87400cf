#pragma once
// The keys and the mouse of the main screen, read once after every list row.

#include "platform/platform.h"
#include "shell/main_screen/main_screen_state.h"
#include "state/program_state.h"

namespace satwatch {

// Handles one key word of the main screen (Esc is kept as the pass's pending
// key and handled at the end of the pass).
void HandleMainKey(ProgramState& state, Platform& platform, MainScreen& screen, KeyWord key);

// Reads the mouse and acts on it: scroll marks, list rows and the menu bar
// with the left button, Esc with the right one, and the highlight following
// the pointer over the names and the bar.
void HandleMainMouse(ProgramState& state, Platform& platform, MainScreen& screen);

// A key if one is waiting (none once Esc is pending: the keys typed after it
// are left for the end of the pass), then the mouse.
void PollMainInput(ProgramState& state, Platform& platform, MainScreen& screen);

}  // namespace satwatch
