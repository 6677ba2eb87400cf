/*
 * Converts geographic positions, outline points, circle points and sky directions into pixels of
 * the 600 x 350 map area, and the pointer back into positions. Each forward projection adds
 * kMapLeft or kMapTop to a value bounded by PixelFrom. The inputs differ in units and longitude
 * convention, so each kind has its own routine.
 */
#include "map/map_projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace satwatch {
namespace {

// Latitude 90 lands on y 5, 0 on 5 + 175 = 180, and -90 on 355.
int MapRow(double latitude) { return kMapTop + PixelFrom((90.0 - latitude) * kMapHeight / 180.0); }

int SkyRow(double elevation) {
  // Elevation 0 gives 5 + 350 - 35 = 320, the horizon line; 90 gives 5 + trunc(87.5 - 35) = 57,
  // the zenith.
  return kMapTop + PixelFrom((1.0 - elevation / 120.0) * kMapHeight - 35.0);
}

}  // namespace

int PixelFrom(double value) {
  // The bounds are applied before the cast because converting a double outside int's range is
  // undefined behaviour.
  if (std::isnan(value)) return 0;
  if (value <= -32768.0) return -32768;
  if (value >= 32767.0) return 32767;
  return static_cast<int>(std::trunc(value));
}

double MapWindow::LongitudeSpan() const { return std::fabs(east - west); }

SurfacePoint ProjectGeographic(double longitude, double latitude) {
  // Longitude 0 gives x 310, -180 gives 10 and 180 gives 610.
  return {kMapLeft + PixelFrom(longitude * kMapWidth / 360.0 + 300.0), MapRow(latitude)};
}

SurfacePoint ProjectOutlinePoint(const MapPoint& point, const MapWindow& window) {
  const double span = window.LongitudeSpan();
  const double longitudeWest = point.longitude;
  // Only the window's span sets the scale. With span 360, a west-positive 0 gives x 310 and 90
  // west gives 10 + (180 - 90) · 600 / 360 = 160.
  return {kMapLeft + PixelFrom((span / 2.0 - longitudeWest) * kMapWidth / span),
          MapRow(point.latitude)};
}

SurfacePoint ProjectSite(double longitude, double latitude) {
  return {kMapLeft + PixelFrom((longitude + 180.0) * kMapWidth / 2.0 / 180.0), MapRow(latitude)};
}

SurfacePoint ProjectCirclePoint(double longitudeRadians, double latitudeRadians) {
  constexpr double pi = std::numbers::pi;
  return {kMapLeft + PixelFrom((longitudeRadians / pi / 2.0 + 0.5) * kMapWidth),
          kMapTop + PixelFrom(kMapHeight - (latitudeRadians / pi + 0.5) * kMapHeight)};
}

MapPosition PointerPosition(SurfacePoint pointer) {
  return {(pointer.x - kMapLeft) / static_cast<double>(kMapWidth) * 360.0 - 180.0,
          90.0 - (pointer.y - kMapTop) / static_cast<double>(kMapHeight) * 180.0};
}

bool InsideMap(SurfacePoint p) {
  return p.x > kMapLeft && p.x < kMapLeft + kMapWidth && p.y > kMapTop &&
         p.y < kMapTop + kMapHeight;
}

SurfacePoint ProjectSky(double azimuth, double elevation) {
  // Azimuths up to 180 run rightwards from x 310 (90 at 460, 180 at 610); larger ones restart at
  // the left edge (270 at 160), so south lies at both edges.
  const int x = azimuth <= 180.0
                    ? kMapLeft + PixelFrom(azimuth * kMapWidth / 2.0 / 180.0 + 300.0)
                    : kMapLeft + PixelFrom((azimuth - 180.0) * kMapWidth / 2.0 / 180.0);
  return {x, SkyRow(elevation)};
}

SkyDirection SkyDirectionAt(SurfacePoint pointer) {
  long double azimuth = (pointer.x - kMapLeft) / static_cast<long double>(kMapWidth) * 360;
  // Undoes ProjectSky's shift: x 310 gives 180, which becomes 0, and x 160 gives 90, which becomes
  // 270.
  azimuth = azimuth >= 180 ? azimuth - 180 : azimuth + 180;
  // The horizon lies 315 pixels below the top; 108 degrees take those pixels.
  constexpr int kHorizonRow = kMapTop + 315;
  // Only the top is capped; a pointer below y 320 gives a negative elevation.
  const long double elevation = std::min<long double>((kHorizonRow - pointer.y) / 315.0L * 108, 90);
  return {azimuth, elevation};
}

SurfacePoint ProjectHorizon(double azimuth, double elevation) {
  return {kMapLeft + PixelFrom(azimuth * kMapWidth / 360.0 + 300.0), SkyRow(elevation)};
}

}  // namespace satwatch
