/*
 * Draws the map screen's parts: full redraws of the sky chart or the world map, the pointer image,
 * the press animation of a button and the event list. It also builds layout options, site data and
 * 11-character names from the program state. The pointer is put with exclusive-or, so every helper
 * that draws where the pointer may be puts it once before drawing, which erases it, and once
 * after, which shows it again.
 */
#include <algorithm>

#include "map/map_frame.h"
#include "map/map_layout.h"
#include "map/sky_chart.h"
#include "map/world_map.h"
#include "platform/presenter.h"
#include "shell/main_screen/main_menu.h"
#include "shell/map_screen/map_screen_parts.h"
#include "shell/pass_pacer.h"
#include "ui/mouse.h"
#include "ui/signals.h"

namespace satwatch {

namespace {

// Minimum time a button stays drawn pressed when no mouse button is down, as when a key triggered
// it.
constexpr int kButtonHoldMs = 300;

void Click(Platform& platform) { Tone(platform, 1000, 1); }

void RedrawSkyChart(ProgramState& state, Platform& platform, MapScreen& map) {
  MapCanvas canvas = CanvasOf(platform, map);
  // Stored sky track dots are dropped because the chart is drawn anew.
  map.overlays.skyTrack.clear();
  DrawSkyChart(canvas, MapLayoutOptions(state, map), map.images, map.overlays, map.pointerDrawn);
  if (map.horizonProfileExists) DrawHorizonProfile(canvas, map.horizonProfile);
  ResetInfoFields(map);
  UpdatePassFields(state, platform, map);
  ShowSatelliteTitle(state, platform, map);
}

void RedrawWorldMap(ProgramState& state, Platform& platform, MapScreen& map) {
  MapCanvas canvas = CanvasOf(platform, map);
  GraphicsSurface& surface = *platform.graphics;
  DrawScreenLayout(canvas, MapLayoutOptions(state, map));
  map.overlays.track.clear();  // the track dots are wiped
  // The pointer is put onto the freshly drawn layout, where it was not present.
  PutPointer(platform, map, map.pointerDrawn);
  // The world map is read again here if Close released it; the result is not checked.
  if (!state.worldMap.Loaded())
    ReadWorldMapFile(platform.files, state.worldMap, platform.heap, state.settings.english);
  DrawMapOutlines(canvas, state.worldMap, map.window);
  DrawGridAndSites(canvas, MapSitesOf(state));
  ShowSatelliteTitle(state, platform, map);

  MapOverlays& overlays = map.overlays;
  // There is no satellite image before the first WorldMapStep has given it a pixel.
  overlays.satelliteDrawn = !map.firstDraw;
  if (!map.firstDraw) {
    overlays.satellitePixel = map.satPixel;
    PutImageAt(surface, map.images.satellite, map.satPixel, kSatelliteHotSpot);
  }
  // Nothing sun-related is shown until WorldMapStep has run once and cleared sunFirst.
  const bool sunShown = state.settings.terminatorEnabled && !map.sunFirst;
  if (sunShown && overlays.sunCrossDrawn)
    PutImageAt(surface, map.images.sunCross, overlays.sunCrossPixel, kSunCrossHotSpot);
  ResetInfoFields(map);
  UpdatePassFields(state, platform, map);
  // The footprint is left for the next WorldMapStep to draw.
  if (state.settings.footprintEnabled) map.redrawFootprint = true;
  if (sunShown) {
    ReapplyTerminator(canvas, overlays, TerminatorKey(state.settings.monochrome));
  } else {
    // Neither the cross nor the terminator is on the new picture.
    overlays.sunCrossDrawn = false;
    overlays.terminator.clear();
  }
  // Lets the next WorldMapStep consider the terminator due again.
  map.lastTerminatorTime = 0;
}

}  // namespace

std::string Name11(const ProgramState& state, int index) {
  // A name longer than 11 characters is cut; a shorter one is padded with blanks, so "AO-7" gains
  // 7 spaces.
  std::string name = state.satellites[index].name.substr(0, 11);
  name.resize(11, ' ');
  return name;
}

LayoutOptions MapLayoutOptions(const ProgramState& state, const MapScreen& map) {
  LayoutOptions options;
  options.english = state.settings.english;
  options.mapView = state.run.mapView;
  options.predictionRunning = PredictionRunning(state);
  options.manualRotor = map.manualRotor;
  for (std::size_t k = 0; k < 3; ++k)
    options.dopplerFrequency[k] = static_cast<double>(state.settings.dopplerFrequency[k]);
  return options;
}

MapSites MapSitesOf(const ProgramState& state) {
  const Settings& s = state.settings;
  return {{static_cast<double>(s.ownSite.longitude), static_cast<double>(s.ownSite.latitude)},
          {static_cast<double>(s.secondSite.longitude), static_cast<double>(s.secondSite.latitude)},
          s.locator,
          s.secondLocator,
          s.secondSite.name};
}

void PutPointer(Platform& platform, MapScreen& map, SurfacePoint at) {
  PutImageAt(*platform.graphics, map.images.pointer, at, kPointerHotSpot);
  // The pointer is where the user looks: shown before the rest of a picture.
  if (platform.presenter != nullptr) {
    // The rectangle covers the pointer image: its top-left corner is the point minus the hot spot,
    // and it reaches the image's width and height from there.
    const int left = at.x - kPointerHotSpot.x, top = at.y - kPointerHotSpot.y;
    platform.presenter->ShowPromptly(left, top, left + map.images.pointer.width,
                                     top + map.images.pointer.height);
  }
}

void RedrawMapScreen(ProgramState& state, Platform& platform, MapScreen& map) {
  if (state.run.mapView)
    RedrawWorldMap(state, platform, map);
  else
    RedrawSkyChart(state, platform, map);
}

void PressButton(ProgramState& state, Platform& platform, MapScreen& map, SurfacePoint at,
                 std::string_view label) {
  (void)state;
  MapCanvas canvas = CanvasOf(platform, map);
  // Each button drawing sits between two pointer puts, so the pointer survives both the pressed
  // and the raised state.
  PutPointer(platform, map, map.pointerDrawn);
  DrawButton(canvas, at.x, at.y, label, true);
  Click(platform);
  PutPointer(platform, map, map.pointerDrawn);
  // The 300 ms pause applies only when no mouse button is down; a held mouse button is covered by
  // WaitForButtonsUp.
  if (platform.input.Mouse().buttons == 0) PauseWithInput(platform, kButtonHoldMs);
  // Held until the button is let go (or Esc); keys typed meanwhile are read.
  WaitForButtonsUp(platform.input);
  PutPointer(platform, map, map.pointerDrawn);
  DrawButton(canvas, at.x, at.y, label, false);
  Click(platform);
  PutPointer(platform, map, map.pointerDrawn);
}

void DrawEventList(Platform& platform, MapScreen& map) {
  MapCanvas canvas = CanvasOf(platform, map);
  PutPointer(platform, map, map.pointerDrawn);
  DrawEventLines(canvas, map.events);
  PutPointer(platform, map, map.pointerDrawn);
}

void AddEvent(Platform& platform, MapScreen& map, std::string_view text) {
  // Each added event redraws the whole list at once.
  map.events.Add(text);
  DrawEventList(platform, map);
}

}  // namespace satwatch
