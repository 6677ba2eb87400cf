#pragma once
// Geographic and sky positions to pixels of the 640 x 480 surface and back.
// Pixel results are truncated toward zero (and held within 16-bit range, so a
// wild value cannot overflow); longitudes east-positive unless said otherwise.

#include "map/world_map.h"
#include "platform/graphics_surface.h"

namespace satwatch {

// The map area (panel 1): x 10..610, y 5..355.
inline constexpr int kMapLeft = 10, kMapTop = 5, kMapWidth = 600, kMapHeight = 350;

// The east, north, west and south bounds of the drawn map, degrees.
struct MapWindow {
  double east = 180, north = 90, west = -180, south = -90;
  double LongitudeSpan() const;  // |east - west|, 360 for the whole Earth
};

struct MapPosition {
  double longitude = 0;  // degrees east
  double latitude = 0;   // degrees north
};

// Sub-satellite and sub-solar points.
SurfacePoint ProjectGeographic(double longitude, double latitude);
// A world map outline point (longitude held west-positive).
SurfacePoint ProjectOutlinePoint(const MapPoint& point, const MapWindow& window);
// Observer sites.
SurfacePoint ProjectSite(double longitude, double latitude);
// A visibility circle point, longitude and latitude in radians.
SurfacePoint ProjectCirclePoint(double longitudeRadians, double latitudeRadians);
// The geographic position under the pointer; meaningful inside the map.
MapPosition PointerPosition(SurfacePoint pointer);
bool InsideMap(SurfacePoint pointer);  // 10 < x < 610 and 5 < y < 355
// The sky chart: azimuth 0..360 (north at x 310, east 460, south at both
// edges), elevation 0 at y 320, the zenith at y 57.
SurfacePoint ProjectSky(double azimuth, double elevation);
// The direction under the pointer in the sky chart, the inverse of
// ProjectSky: azimuth 0..360, elevation at most 90 (the chart reaches above
// the zenith).
struct SkyDirection {
  long double azimuth = 0;
  long double elevation = 0;
};
SkyDirection SkyDirectionAt(SurfacePoint pointer);
// A horizon profile point, azimuth -180..180 (negative west).
SurfacePoint ProjectHorizon(double azimuth, double elevation);

// The pixel coordinate for a value: truncated, within -32768..32767 (NaN 0).
int PixelFrom(double value);

}  // namespace satwatch
