/*
 * Draws the map screen's first picture once from a MapFrameInput. It uses the same calls the live
 * screen makes each pass, but with local images and overlays that are dropped on return. The sky
 * chart view and the world map view take separate paths. The world map path keeps the symbol,
 * terminator and footprint order of a world map pass.
 */
#include "map/map_frame.h"

namespace satwatch {

void DrawSatelliteTitle(MapCanvas& canvas, const std::string& name) {
  // The name is cut or padded to 11 characters, so the title always has 19 characters and its grey
  // bar is 152 pixels wide, at 8 per character.
  std::string padded = name.substr(0, 11);
  padded.resize(11, ' ');
  const std::string title = "--- " + padded + " ---";
  constexpr SurfacePoint at{19, 379};
  canvas.UseFill(kSlotPanel);
  canvas.surface.Bar(at.x, at.y, at.x + 8 * static_cast<int>(title.size()) - 1, at.y + 7);
  canvas.Text(kSlotYellow, at.x, at.y, title);
}

void DrawOpeningFrame(GraphicsSurface& surface, ColourTable& colours, const MapFrameInput& input) {
  // The table is rewritten before the canvas and images are made, so both use the monochrome
  // colours.
  if (input.monochrome) ApplyMonochromeRewrite(colours);
  MapCanvas canvas{surface, colours};
  surface.Clear();
  const MapImages images = BuildMapImages(canvas);
  MapOverlays overlays;

  if (!input.layout.mapView) {
    DrawSkyChart(canvas, input.layout, images, overlays, {-100, -100});
    if (input.horizonProfile) DrawHorizonProfile(canvas, *input.horizonProfile);
    DrawSatelliteTitle(canvas, input.satelliteName);
    if (input.satellite.elevation > -3.0) {
      DrawSkyTrackDot(canvas, input.satellite.azimuth, input.satellite.elevation);
    }
    MoveSkySun(canvas, images, overlays, input.sun.azimuth, input.sun.elevation);
    return;
  }

  DrawScreenLayout(canvas, input.layout);
  if (input.worldMap != nullptr) DrawMapOutlines(canvas, *input.worldMap, input.window);
  DrawGridAndSites(canvas, input.sites);
  DrawSatelliteTitle(canvas, input.satelliteName);

  const SurfacePoint pixel =
      ProjectGeographic(input.satellite.subLongitude, input.satellite.subLatitude);
  MoveSatellite(canvas, images, overlays, pixel, input.satellite.elevation, input.trackEnabled,
                input.monochrome, input.sites);
  std::vector<SurfacePoint> footprint;
  // The footprint is computed here but painted only after the terminator, so the colours it saves
  // include the terminator.
  if (input.footprintEnabled) footprint = FootprintPixels(input.satellite, input.mapPoints);
  if (input.terminatorEnabled) {
    MoveSunCross(canvas, images, overlays, input.sun);
    ReplaceTerminator(canvas, overlays, TerminatorPixels(input.sun),
                      TerminatorKey(input.monochrome));
  }
  if (input.footprintEnabled) DrawFootprint(canvas, overlays, footprint);
}

}  // namespace satwatch
