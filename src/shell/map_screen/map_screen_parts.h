#pragma once
// The pieces of the live map screen, shared by its files: drawing helpers and
// the full redraw, the panel fields and the background scan, the clicks and
// keys.

#include <string>
#include <string_view>

#include "platform/platform.h"
#include "shell/map_screen/map_screen_state.h"
#include "state/program_state.h"

namespace satwatch {

inline MapCanvas CanvasOf(Platform& platform, MapScreen& map) {
  return MapCanvas{*platform.graphics, map.colours};
}

// map_screen_draw.cpp
// The pointer image put with exclusive-or at `at` (drawing it twice removes it).
void PutPointer(Platform& platform, MapScreen& map, SurfacePoint at);
void RedrawMapScreen(ProgramState& state, Platform& platform, MapScreen& map);
// The press animation of a button: drawn pressed, held at least 300 ms and
// until no mouse button is down, drawn raised again, a click for each.
void PressButton(ProgramState& state, Platform& platform, MapScreen& map, SurfacePoint at,
                 std::string_view label);
void DrawEventList(Platform& platform, MapScreen& map);
void AddEvent(Platform& platform, MapScreen& map, std::string_view text);
// The layout options of the screen as it stands.
LayoutOptions MapLayoutOptions(const ProgramState& state, const MapScreen& map);
MapSites MapSitesOf(const ProgramState& state);
// A name cut or blank-filled to 11 characters.
std::string Name11(const ProgramState& state, int index);

// map_panel.cpp
void ResetInfoFields(MapScreen& map);
void ShowSatelliteTitle(ProgramState& state, Platform& platform, MapScreen& map);
void UpdatePassFields(ProgramState& state, Platform& platform, MapScreen& map);
void UpdateInfoFields(ProgramState& state, Platform& platform, MapScreen& map);
// The Doppler panel's fields: the shifts of the three frequencies of
// SATELLIT.INI, or, while the radio side follows the satellite shown, its
// transponder's frequency on the satellite, corrected downlink and uplink.
void UpdateDopplerFields(ProgramState& state, Platform& platform, MapScreen& map);
void UpdatePointerFields(ProgramState& state, Platform& platform, MapScreen& map);
void ScanStep(ProgramState& state, Platform& platform, MapScreen& map);
// The geographic position of a point inside the map: the second site a click
// sets (locator, longitude, latitude).
void MoveSecondSite(ProgramState& state, SurfacePoint pointer);

// map_controls.cpp
void HandleMapClick(ProgramState& state, Platform& platform, MapScreen& map);
void HandleMapKey(ProgramState& state, Platform& platform, MapScreen& map, KeyWord key);
// The prediction switched on or off (the V key or the prediction button).
void ToggleMapPrediction(ProgramState& state, Platform& platform, MapScreen& map, bool button);
// The surface saved as satwatch-YYYYMMDD-HHMMSS.png in the working directory.
void SaveScreenshot(Platform& platform, MapScreen& map, bool english);

}  // namespace satwatch
