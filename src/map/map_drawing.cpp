#include "map/map_drawing.h"

#include <cmath>
#include <numbers>

namespace satwatch {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr SurfacePoint kSiteTitleAt{25, 345};

void FillOutlines(MapCanvas& canvas, const std::vector<MapObject>& objects, const MapWindow& window,
                  int slot) {
  canvas.UseColour(slot);
  // The fill colour changes, the pattern stays.
  canvas.surface.SetFillPattern(canvas.surface.GetFillPattern(), canvas.Slot(slot));
  std::vector<SurfacePoint> polygon;
  for (const MapObject& object : objects) {
    polygon.clear();
    for (const MapPoint& p : object.points) polygon.push_back(ProjectOutlinePoint(p, window));
    canvas.surface.FillPolygon(polygon);
  }
}

bool OneOfSlots(const MapCanvas& canvas, int colour, std::initializer_list<int> slots) {
  for (const int slot : slots) {
    if (canvas.Slot(slot) == colour) return true;
  }
  return false;
}

}  // namespace

void DrawMapOutlines(MapCanvas& canvas, const WorldMap& map, const MapWindow& window) {
  FillOutlines(canvas, map.landAreas, window, kSlotLand);
  FillOutlines(canvas, map.waterAreas, window, kSlotSea);
}

std::string SiteTitle(const MapSites& sites) {
  return sites.locator + " - " + sites.secondLocator + " (" + sites.secondName + ")";
}

void DrawGridAndSites(MapCanvas& canvas, const MapSites& sites) {
  GraphicsSurface& s = canvas.surface;
  canvas.UseColour(kSlotGrid);
  s.SetLineStyle(LineStyle::kDotted);
  s.Line(10, 180, 610, 180);
  s.Line(310, 5, 310, 355);
  s.SetLineStyle(LineStyle::kSolid);
  for (const MapPosition& site : {sites.own, sites.second}) {
    const SurfacePoint p = ProjectSite(site.longitude, site.latitude);
    s.PutPixel(p.x, p.y, canvas.Slot(kSlotYellow));
    canvas.UseColour(kSlotSite);
    s.Circle(p.x, p.y, 1);
  }
  canvas.Text(kSlotTitle, kSiteTitleAt.x, kSiteTitleAt.y, SiteTitle(sites));
}

void MoveSatellite(MapCanvas& canvas, const MapImages& images, MapOverlays& overlays,
                   SurfacePoint pixel, double elevation, bool trackEnabled, bool monochrome,
                   const MapSites& sites) {
  GraphicsSurface& s = canvas.surface;
  if (overlays.satelliteDrawn) {
    PutImageAt(s, images.satellite, overlays.satellitePixel, kSatelliteHotSpot);
  }
  if (trackEnabled || elevation > 0) {
    // Track dots stay until the next full redraw: the passes seen add up.
    canvas.UseColour(elevation >= 0 ? kSlotWhite : (monochrome ? kSlotBlack : kSlotTitle));
    s.Circle(pixel.x, pixel.y, 1);
    s.PutPixel(pixel.x, pixel.y, canvas.Slot(monochrome ? kSlotWhite : kSlotYellow));
  }
  PutImageAt(s, images.satellite, pixel, kSatelliteHotSpot);
  overlays.satelliteDrawn = true;
  overlays.satellitePixel = pixel;
  if (pixel.x > 14 && pixel.x < 320 && pixel.y > 340) {
    canvas.Text(kSlotTitle, kSiteTitleAt.x, kSiteTitleAt.y, SiteTitle(sites));
  }
}

std::vector<SurfacePoint> ProjectCircle(const std::vector<CirclePoint>& circle) {
  std::vector<SurfacePoint> pixels;
  pixels.reserve(circle.size());
  for (const CirclePoint& p : circle) pixels.push_back(ProjectCirclePoint(p.longitude, p.latitude));
  return pixels;
}

std::vector<SurfacePoint> FootprintPixels(const MapBody& body, int mapPoints,
                                          const std::function<void()>& poll) {
  return ProjectCircle(ComputeVisibilityCircle(body.subLongitude * kRadiansPerDegree,
                                               body.subLatitude * kRadiansPerDegree,
                                               kEarthRadiusKm + body.heightKm, mapPoints, poll));
}

void RemoveFootprint(MapCanvas& canvas, MapOverlays& overlays) {
  GraphicsSurface& s = canvas.surface;
  for (const FootprintPixel& p : overlays.footprint) {
    if (OneOfSlots(canvas, p.under, {kSlotBlack, kSlotLightCyan, kSlotGrid})) continue;
    if (OneOfSlots(canvas, s.GetPixel(p.at.x, p.at.y), {kSlotBlack, kSlotLightCyan, kSlotGrid}))
      continue;
    s.PutPixel(p.at.x, p.at.y, p.under);
  }
  overlays.footprint.clear();
}

void DrawFootprint(MapCanvas& canvas, MapOverlays& overlays,
                   const std::vector<SurfacePoint>& pixels) {
  GraphicsSurface& s = canvas.surface;
  overlays.footprint.clear();
  for (const SurfacePoint& p : pixels) {
    overlays.footprint.push_back({p, static_cast<std::uint8_t>(s.GetPixel(p.x, p.y))});
  }
  for (const FootprintPixel& p : overlays.footprint) {
    if (!OneOfSlots(canvas, p.under, {kSlotBlack, kSlotLightCyan, kSlotGrid})) {
      s.PutPixel(p.at.x, p.at.y, canvas.Slot(kSlotWhite));
    }
  }
}

bool TerminatorDue(long double clockDays, long double lastComputedDays) {
  // A millisecond of slack, so that a clock stepping by whole seconds finds
  // it due at 3 minutes in spite of the rounding of day fractions.
  constexpr long double kSlack = 1e-3L / 86400.0L;
  return std::fabs(clockDays - lastComputedDays) >= kTerminatorInterval - kSlack;
}

std::vector<SurfacePoint> TerminatorPixels(const MapBody& sun) {
  return FootprintPixels(sun, kTerminatorPoints);
}

void MoveSunCross(MapCanvas& canvas, const MapImages& images, MapOverlays& overlays,
                  const MapBody& sun) {
  if (overlays.sunCrossDrawn) {
    PutImageAt(canvas.surface, images.sunCross, overlays.sunCrossPixel, kSunCrossHotSpot);
  }
  overlays.sunCrossPixel = ProjectGeographic(sun.subLongitude, sun.subLatitude);
  PutImageAt(canvas.surface, images.sunCross, overlays.sunCrossPixel, kSunCrossHotSpot);
  overlays.sunCrossDrawn = true;
}

namespace {

// Each point and its left and right neighbour exclusive-or the key, except
// over track dots and footprint.
void FlipTerminator(MapCanvas& canvas, const std::vector<SurfacePoint>& points, int key) {
  GraphicsSurface& s = canvas.surface;
  for (const SurfacePoint& p : points) {
    for (const int x : {p.x, p.x + 1, p.x - 1}) {
      const int colour = s.GetPixel(x, p.y);
      if (OneOfSlots(canvas, colour, {kSlotYellow, kSlotTitle, kSlotWhite})) continue;
      s.PutPixel(x, p.y, colour ^ key);
    }
  }
}

}  // namespace

void ReplaceTerminator(MapCanvas& canvas, MapOverlays& overlays,
                       const std::vector<SurfacePoint>& pixels, int key) {
  FlipTerminator(canvas, overlays.terminator, key);
  FlipTerminator(canvas, pixels, key);
  overlays.terminator = pixels;
}

void ReapplyTerminator(MapCanvas& canvas, const MapOverlays& overlays, int key) {
  FlipTerminator(canvas, overlays.terminator, key);
}

}  // namespace satwatch
