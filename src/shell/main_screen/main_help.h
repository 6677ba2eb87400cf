#pragma once
// F1 on the main screen: its keys in a box, until a key.

#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

void ShowMainKeys(ProgramState& state, Platform& platform);

// F2: the element sets refused at start, with their reasons, until a key;
// with none, the status line says so.
void ShowRefusedSets(ProgramState& state, Platform& platform);

}  // namespace satwatch
