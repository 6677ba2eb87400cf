#pragma once
// The frame of the map screen: panels, fixed labels, buttons and the event
// list's scroll bar.

#include <array>
#include <string_view>

#include "map/map_canvas.h"

namespace satwatch {

struct PanelRect {
  int x, y, w, h;
};

// 1 map area or sky chart, 2 pass, 3 pointer, 4 satellite, 5 Doppler, 6 event list.
inline constexpr std::array<PanelRect, 6> kPanels{{
    {10, 5, 600, 350},
    {10, 421, 165, 45},
    {185, 421, 165, 45},
    {10, 374, 165, 36},
    {185, 374, 165, 36},
    {370, 364, 240, 37},
}};

inline constexpr int kButtonHeight = 30;

// Where the buttons stand.
inline constexpr SurfacePoint kQuitButton{420, 445};
inline constexpr SurfacePoint kPredictionButton{420, 410};
inline constexpr SurfacePoint kFasterButton{570, 410};
inline constexpr SurfacePoint kSlowerButton{370, 410};
inline constexpr SurfacePoint kRedrawButton{570, 445};
inline constexpr SurfacePoint kAllButton{370, 445};
inline constexpr SurfacePoint kRotorButton{215, 445};
// The lines of the panels: the labels the frame draws and the fields the
// screen writes behind them share these rows and columns.
inline constexpr int kPanelTitleRow = 379, kPanelAzimuthRow = 389, kPanelElevationRow = 399;
inline constexpr int kPanelAosRow = 426, kPanelMaxElevationRow = 436, kPanelModeRow = 446,
                     kPanelQrbRow = 456;
inline constexpr int kPanelDopplerRow = 379;  // and every 10 pixels below for the next frequency
inline constexpr int kPanelPointerRow = 426;  // longitude, then latitude, locator, distance
inline constexpr int kPanelLabelColumn = 15, kPanelPointerLabelColumn = 190;
inline constexpr int kPanelValueColumn = 110, kPanelPassValueColumn = 120,
                     kPanelModeValueColumn = 60;
inline constexpr int kPanelPointerValueColumn = 285;
// The event list's scroll bar.
inline constexpr int kScrollX1 = 600, kScrollY1 = 364, kScrollX2 = 610, kScrollY2 = 401;

struct LayoutOptions {
  bool english = true;
  bool mapView = true;  // world map (true) or sky chart
  bool predictionRunning = false;
  bool manualRotor = false;                  // sky chart view: the rotor button's label
  std::array<double, 3> dopplerFrequency{};  // MHz
};

// The labels of the buttons whose text depends on the state.
std::string_view PredictionButtonLabel(bool english, bool running);
std::string_view RotorButtonLabel(bool manualRotor);

// Fills panel n (1..6) with a solid bar in `fillSlot`, then a rectangle 2
// pixels outside it in slot 8 and one 1 pixel outside it in slot 15.
void DrawPanel(MapCanvas& canvas, int panel, int fillSlot);
// Clears the surface and draws the frame, panels, fixed labels and buttons.
void DrawScreenLayout(MapCanvas& canvas, const LayoutOptions& options);

// A button is 30 pixels high and (label length - 2) x 8 + 20 wide: the
// parentheses around the hot key take no room; they show it in yellow.
int ButtonWidth(std::string_view label);
void DrawButton(MapCanvas& canvas, int x, int y, std::string_view label, bool pressed);
// True when the pointer lies strictly inside the button's rectangle.
bool ButtonHit(int x, int y, std::string_view label, SurfacePoint pointer);

void DrawScrollBar(MapCanvas& canvas, int x1, int y1, int x2, int y2);
void DrawScrollThumb(MapCanvas& canvas, int total, int position, int x1, int y1, int x2, int y2);
// 0 none, 1 the upper arrow, 2 the lower arrow.
int ScrollBarHit(int x1, int y1, int x2, int y2, SurfacePoint pointer);

}  // namespace satwatch
