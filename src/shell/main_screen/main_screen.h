#pragma once
// The main screen: the live tracking table of all stored satellites, a
// scrollable list with one satellite highlighted, and the menu bar of six
// commands that act on it. Every other screen is opened from here.

#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

// Runs the main screen until the user confirms quitting.
void RunMainScreen(ProgramState& state, Platform& platform);

}  // namespace satwatch
