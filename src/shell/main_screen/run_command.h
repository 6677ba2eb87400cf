#pragma once
// The six commands of the main screen's menu bar.

#include "platform/platform.h"
#include "shell/main_screen/main_screen_state.h"
#include "state/program_state.h"

namespace satwatch {

// Runs menu command 1..6 for satellite: 1 prediction (start or stop), 2
// information, 3 world map, 4 two sites (on or off), 5 locator, 6 setup. A
// command may change `command` to the entry to highlight afterwards. Returns
// whether a command ran (the screen then needs redrawing); the commands whose
// screens this program does not have yet do nothing.
bool RunCommand(ProgramState& state, Platform& platform, int& command, int satellite);

// Enter: highlights menuItem, runs it for the highlighted satellite and
// redraws the main screen when the command ran.
void RunMenuItem(ProgramState& state, Platform& platform, MainScreen& screen);

}  // namespace satwatch
