#pragma once
// ROTOR.INI: which printer port (or which device, or which rotctld server)
// drives the rotator, when it moves, the antenna's beam widths, the rotator's
// zero offsets and whether its azimuth scale starts in the south.

#include <string_view>

#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

// Reads rotor.ini into state.rotator through the shared line scanner, then
// waits 500 ms and shows the antenna data screen when a key was pressed
// meanwhile. A missing file or an unreadable value stops the program
// (FatalFileError), whether or not the rotator is switched on. Keys it does
// not know are ignored.
void LoadRotorSettings(ProgramState& state, Platform& platform);

// Reads ROTOR.INI text already in memory (no wait, no screen unless an error
// is reported).
void ReadRotorSettings(ProgramState& state, Platform& platform, std::string_view text);

// The framed window with the rotator settings; waits for a key.
void ShowAntennaData(ProgramState& state, Platform& platform);

}  // namespace satwatch
