#pragma once
// The live map screen: one satellite followed in real time on the graphics
// surface, on the world map (state.run.mapView on) or on the sky chart, with
// its information panels and the event list; a prediction in fast forward,
// cycling through the marked satellites, the rotator automatic or pointed by
// hand. Left with Esc, Q, the Quit button or the right mouse button; the text
// screen then comes back exactly as it was.

#include "map/map_projection.h"
#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

// A pass of the map lasts this long: 25 passes a second, so a prediction
// advances by timeStep 25 times a second. Between passes the loop waits for
// input with a timeout; the pointer follows the mouse meanwhile.
inline constexpr int kMapPassMilliseconds = 40;

// Runs the screen for satellite (1..count) seen from site (1 own, 2 second)
// until the user leaves it. Without a world map (WELT.MAP missing or memory
// short) it shows an error box and returns at once.
void RunMapScreen(ProgramState& state, Platform& platform, int satellite, int site,
                  const MapWindow& window);

}  // namespace satwatch
