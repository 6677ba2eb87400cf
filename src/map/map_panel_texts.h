#pragma once
// The texts of the map's panel fields, from values, and where each field
// stands: the live map writes them cell by cell as they change, a picture of
// one instant writes them all at once.

#include <array>
#include <string>

#include "core/day_number.h"
#include "map/map_canvas.h"

namespace satwatch {

// The corner of each field's first character cell.
namespace panel_field {
inline constexpr SurfacePoint kClock{520, 15};
inline constexpr SurfacePoint kDate{520, 25};
inline constexpr SurfacePoint kTitle{19, 379};
inline constexpr SurfacePoint kAzimuth{110, 389};
inline constexpr SurfacePoint kElevation{110, 399};
inline constexpr std::array<SurfacePoint, 3> kDoppler{{{285, 379}, {285, 389}, {285, 399}}};
inline constexpr SurfacePoint kAosLos{120, 426};
inline constexpr SurfacePoint kMaxElevation{120, 436};
inline constexpr SurfacePoint kMode{60, 446};
inline constexpr SurfacePoint kPhase{120, 446};
inline constexpr SurfacePoint kQrb{110, 456};
inline constexpr SurfacePoint kPointerLongitude{285, 426};
inline constexpr SurfacePoint kPointerLatitude{285, 436};
inline constexpr SurfacePoint kPointerLocator{285, 446};
inline constexpr SurfacePoint kPointerDistance{285, 456};
}  // namespace panel_field

// "  12.3°" then the trend arrow (up when the elevation rose since it was
// last shown) and the illumination letter.
std::string ElevationText(Real elevation, Real previousElevation, char illumination);
std::string AzimuthText(Real azimuth);             // "123.4°"
std::string RangeText(Real range, bool useMiles);  // "  1235km"
std::string MaxElevationText(Real maxElevation);   // "71.5°"
std::string PhaseText(Real phase);                 // " 123"
std::string DopplerText(Real shiftKhz);            // " -3.2"
// Azimuth and elevation fields are yellow while the satellite is up, blue below.
int ElevationSlot(Real elevation);

// The geographic position under a pointer inside the map.
Real PointerLongitude(SurfacePoint pointer);
Real PointerLatitude(SurfacePoint pointer);
std::string PointerLongitudeText(Real longitude);            // "-36.00"
std::string PointerLatitudeText(Real latitude);              // " 15.43"
std::string PointerLocatorText(const std::string& locator);  // "  HK75"
std::string DistanceText(Real distance, bool useMiles);      // " 5000km"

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
