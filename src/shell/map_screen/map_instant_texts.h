#pragma once
// The panel texts of the live map at one instant, as its first pass shows
// them: for a picture of that instant drawn without the screen.

#include "map/map_panel_texts.h"
#include "state/program_state.h"

namespace satwatch {

// The pointer stands here when the live map opens.
inline constexpr SurfacePoint kOpeningPointer{250, 150};

// Clock, date, azimuth, elevation (its trend over the second before t),
// range, phase, Doppler shifts, the next pass and the mode of satellite
// `index` seen from the own site at t; in the world map view also the
// position under the pointer. The satellite's next pass and range rate are
// brought up to date as the live map does.
PanelTexts MapInstantTexts(ProgramState& state, int index, DayNumber t, bool mapView,
                           SurfacePoint pointer = kOpeningPointer);

}  // namespace satwatch
