#pragma once
// The texts of the map's panel fields, from values, and where each field
// stands: the live map writes them cell by cell as they change, a picture of
// one instant writes them all at once.

#include <array>
#include <string>

#include "core/day_number.h"
#include "map/map_canvas.h"
#include "map/map_layout.h"

namespace satwatch {

// The corner of each field's first character cell.
namespace panel_field {
inline constexpr SurfacePoint kClock{520, 15};
inline constexpr SurfacePoint kDate{520, 25};
inline constexpr SurfacePoint kTitle{kPanelLabelColumn + 4, kPanelTitleRow};
inline constexpr SurfacePoint kAzimuth{kPanelValueColumn, kPanelAzimuthRow};
inline constexpr SurfacePoint kElevation{kPanelValueColumn, kPanelElevationRow};
inline constexpr std::array<SurfacePoint, 3> kDoppler{
    {{kPanelPointerValueColumn, kPanelDopplerRow},
     {kPanelPointerValueColumn, kPanelDopplerRow + 10},
     {kPanelPointerValueColumn, kPanelDopplerRow + 20}}};
inline constexpr SurfacePoint kAosLos{kPanelPassValueColumn, kPanelAosRow};
inline constexpr SurfacePoint kMaxElevation{kPanelPassValueColumn, kPanelMaxElevationRow};
inline constexpr SurfacePoint kMode{kPanelModeValueColumn, kPanelModeRow};
inline constexpr SurfacePoint kPhase{kPanelPassValueColumn, kPanelModeRow};
inline constexpr SurfacePoint kQrb{kPanelValueColumn, kPanelQrbRow};
inline constexpr SurfacePoint kPointerLongitude{kPanelPointerValueColumn, kPanelPointerRow};
inline constexpr SurfacePoint kPointerLatitude{kPanelPointerValueColumn, kPanelPointerRow + 10};
inline constexpr SurfacePoint kPointerLocator{kPanelPointerValueColumn, kPanelPointerRow + 20};
inline constexpr SurfacePoint kPointerDistance{kPanelPointerValueColumn, kPanelPointerRow + 30};
}  // namespace panel_field

// "  12.3°" then the trend arrow (up when the elevation rose since it was
// last shown) and the illumination letter.
std::string ElevationText(Real elevation, Real previousElevation, char illumination);
std::string AzimuthText(Real azimuth);               // "123.4°"
std::string RangeText(Real rangeKm, bool useMiles);  // "  1235km" (or miles)
std::string MaxElevationText(Real maxElevation);     // "71.5°"
std::string PhaseText(Real phase);                   // " 123"
std::string DopplerText(Real shiftKhz);              // " -3.2"
// Azimuth and elevation fields are yellow while the satellite is up, blue below.
int ElevationSlot(Real elevation);

// The geographic position under a pointer inside the map.
Real PointerLongitude(SurfacePoint pointer);
Real PointerLatitude(SurfacePoint pointer);
std::string PointerLongitudeText(Real longitude);            // "-36.00"
std::string PointerLatitudeText(Real latitude);              // " 15.43"
std::string PointerLocatorText(const std::string& locator);  // "  HK75"
std::string DistanceText(Real distanceKm, bool useMiles);    // " 5000km" (or miles)

// One field's text and colours; an empty text leaves the field as it is.
struct PanelText {
  std::string text;
  int foreground = kSlotGrid;
  int background = kSlotPanel;
};

// Every field of the panels and the clock corner at one instant.
struct PanelTexts {
  PanelText clock, date, azimuth, elevation;
  std::array<PanelText, 3> doppler;
  PanelText aosLos, maxElevation, mode, phase, qrb;
  PanelText pointerLongitude, pointerLatitude, pointerLocator, pointerDistance;
};

// Writes every field that has a text, each cell on its background.
void DrawPanelTexts(MapCanvas& canvas, const PanelTexts& texts);

}  // namespace satwatch
