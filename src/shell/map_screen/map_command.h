#pragma once
// Opening the live map from the main screen: command 3 (World map) for the
// highlighted satellite, and the sky chart view (Ctrl+Enter, H, or a click
// on a list row). The live next-pass values are kept in the save blocks
// while the map runs its own searches, and the table's shown satellites
// search theirs anew afterwards.

#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

// The main screen's key that opens the sky chart in every terminal, beside
// Ctrl+Enter (which many terminals send as plain Enter).
inline constexpr char kSkyChartLetter = 'H';

// Runs the map screen for satellite from the own site, in the world map view
// (worldMap) or the sky chart view. The caller redraws the main screen.
void OpenMapScreen(ProgramState& state, Platform& platform, int satellite, bool worldMap);

}  // namespace satwatch
