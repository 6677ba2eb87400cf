#pragma once
// The picture the live map shows right after it opens, from plain values: the
// frame, the world map or the sky chart, the sites, the satellite with its
// footprint and the terminator. The command line draws it into a PNG file.

#include <optional>
#include <string>

#include "map/map_drawing.h"
#include "map/map_layout.h"
#include "map/sky_chart.h"

namespace satwatch {

struct MapFrameInput {
  LayoutOptions layout;  // layout.mapView chooses the world map or the sky chart
  const WorldMap* worldMap = nullptr;
  MapWindow window;
  MapSites sites;
  std::string satelliteName;  // as the element file names it
  MapBody satellite;          // seen from the site the map is drawn for
  MapBody sun;
  bool trackEnabled = true;
  bool footprintEnabled = true;
  bool terminatorEnabled = false;
  bool monochrome = false;
  int mapPoints = 50;
  std::optional<std::string> horizonProfile;  // the text of umgebung.dat, if there is one
};

// "--- <name in 11 characters> ---" on the satellite panel, yellow on grey.
void DrawSatelliteTitle(MapCanvas& canvas, const std::string& name);

// Draws the opening picture. `colours` is the colour table; with monochrome
// it is rewritten first, as the map screen does when it starts.
void DrawOpeningFrame(GraphicsSurface& surface, ColourTable& colours, const MapFrameInput& input);

}  // namespace satwatch
