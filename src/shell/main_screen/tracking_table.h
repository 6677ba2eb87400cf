#pragma once
// The live tracking table of the main screen: its frame and one list row, in
// the one-site form (every column of one observer) and the two-site form
// (azimuth, elevation and distance from both sites side by side). The tick of
// every pass (signals, rotator, prediction advance) is in shell/pass_tick.h.

#include "platform/platform.h"
#include "shell/pass_tick.h"
#include "state/program_state.h"
#include "state/tracked_row.h"

namespace satwatch {

// Clears the screen and writes title, header, rule, the names of up to 16
// satellites from first on and the scroll marks; restarts the range rate of
// the named satellites and hides the text cursor.
void DrawTableFrame(ProgramState& state, Platform& platform, int first);

// Computes satellite index and writes it on list row k (1..16): the mark in
// column 1 and the computed columns from column 13 on. Sounds the acquisition
// and loss signals and renews the next pass when the satellite rises or sets.
void RefreshRow(ProgramState& state, Platform& platform, TablePass pass, int k, int index);

}  // namespace satwatch
