#pragma once
// The sky chart view: azimuth against elevation seen from the site, with the
// local horizon profile, the satellite's track and the Sun.

#include <string_view>

#include "map/map_drawing.h"
#include "map/map_layout.h"

namespace satwatch {

inline constexpr char kHorizonFileName[] = "umgebung.dat";

// The layout of the sky chart view, the horizon line with its ticks and
// labels and the elevation axis; then the pointer and the Sun image at their
// places again (the layout wiped them).
void DrawSkyChart(MapCanvas& canvas, const LayoutOptions& options, const MapImages& images,
                  const MapOverlays& overlays, SurfacePoint pointer);

// The local horizon from the text of umgebung.dat: one azimuth (-180..180,
// negative west) and elevation per line, joined from (9, 320) to (611, 320).
// A line that does not hold two numbers ends the profile there; blank lines
// are passed over.
void DrawHorizonProfile(MapCanvas& canvas, std::string_view text);

// A track dot of the satellite at its azimuth and elevation: a ring in slot
// 12 (slot 13 below the horizon) around a centre of colour 14.
void DrawSkyTrackDot(MapCanvas& canvas, double azimuth, double elevation);
// Moves the Sun image to the Sun's place when that changed; the image shows
// only while the Sun is above the horizon, and is taken away when it sets.
void MoveSkySun(MapCanvas& canvas, const MapImages& images, MapOverlays& overlays, double azimuth,
                double elevation);

}  // namespace satwatch
