/*
 * Draws and undoes the moving parts of the world map on a MapCanvas, and keeps in MapOverlays what
 * each pass left so that the next pass can take it away. The satellite symbol, the Sun cross and
 * the terminator are removed by putting them with exclusive-or a second time at the same place, so
 * each must be undone while the pixels it changed are still as it left them. The footprint instead
 * saves the colour under each pixel and puts it back. DrawWorldMapChange fixes that order for one
 * pass, and MapMarks lists the same stored positions for coarse displays.
 */
#include "map/map_drawing.h"

#include <cmath>
#include <numbers>

namespace satwatch {
namespace {

// Sub-point longitudes and latitudes arrive in degrees, but the visibility circle is computed in
// radians.
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
// Shared by DrawGridAndSites and by MoveSatellite's repaint, so the title is written again at
// exactly the same spot.
constexpr SurfacePoint kSiteTitleAt{25, 345};

void FillOutlines(MapCanvas& canvas, const std::vector<MapObject>& objects, const MapWindow& window,
                  int slot) {
  canvas.UseColour(slot);
  // The fill colour changes, the pattern stays.
  canvas.surface.SetFillPattern(canvas.surface.GetFillPattern(), canvas.Slot(slot));
  // One buffer serves every object; clear keeps its capacity between outlines.
  std::vector<SurfacePoint> polygon;
  for (const MapObject& object : objects) {
    polygon.clear();
    for (const MapPoint& p : object.points) polygon.push_back(ProjectOutlinePoint(p, window));
    canvas.surface.FillPolygon(polygon);
  }
}

// Compares the actual colour values from the table, so any two slots that hold the same colour
// both match. An empty list gives false.
bool OneOfSlots(const MapCanvas& canvas, int colour, std::initializer_list<int> slots) {
  for (const int slot : slots) {
    if (canvas.Slot(slot) == colour) return true;
  }
  return false;
}

}  // namespace

void DrawMapOutlines(MapCanvas& canvas, const WorldMap& map, const MapWindow& window) {
  // Land goes first and water over it, so a lake polygon inside a land polygon paints over the
  // land.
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
  // Dotted lines across panel 1 (x 10..610, y 5..355) that cross at its middle, (310, 180).
  s.Line(10, 180, 610, 180);
  s.Line(310, 5, 310, 355);
  // The solid style is restored so that the site circles and any later lines are not dotted.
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
  // The old symbol is taken off before anything else is drawn. If a track dot landed under it
  // first, the second exclusive-or would flip the dot's pixels instead of restoring the map.
  if (overlays.satelliteDrawn) {
    PutImageAt(s, images.satellite, overlays.satellitePixel, kSatelliteHotSpot);
  }
  // At elevation exactly 0 with the track off, no dot is left; yet a dot left at 0 counts as up.
  if (trackEnabled || elevation > 0) {
    // Track dots stay until the next full redraw: the passes seen add up.
    canvas.UseColour(elevation >= 0 ? kSlotWhite : (monochrome ? kSlotBlack : kSlotTitle));
    s.Circle(pixel.x, pixel.y, 1);
    s.PutPixel(pixel.x, pixel.y, canvas.Slot(monochrome ? kSlotWhite : kSlotYellow));
    const TrackDot dot{pixel, elevation >= 0};
    // A dot is stored only if it differs from the last one, so a satellite that stays on one pixel
    // for many passes adds a single entry.
    if (overlays.track.empty() || !(overlays.track.back() == dot)) overlays.track.push_back(dot);
  }
  PutImageAt(s, images.satellite, pixel, kSatelliteHotSpot);
  overlays.satelliteDrawn = true;
  overlays.satellitePixel = pixel;
  // The symbol reaches 12 pixels left of its point and 9 below it (hot spot (12, 7) in a 17-pixel
  // square). Near the title line at y 345 it can therefore cover the text, which is written again
  // on top.
  if (pixel.x > 14 && pixel.x < 320 && pixel.y > 340) {
    canvas.Text(kSlotTitle, kSiteTitleAt.x, kSiteTitleAt.y, SiteTitle(sites));
  }
}

std::vector<SurfaceMark> MapMarks(const MapOverlays& overlays, const MapSites& sites,
                                  bool worldMap) {
  std::vector<SurfaceMark> marks;
  const auto add = [&marks](SurfacePoint at, SurfaceMarkKind kind) { marks.push_back({at, kind}); };
  const auto addTrack = [&](const std::vector<TrackDot>& dots) {
    for (const TrackDot& dot : dots)
      add(dot.at, dot.up ? SurfaceMarkKind::kTrack : SurfaceMarkKind::kTrackBelow);
  };
  // The sky chart gives only its track and, when shown, the Sun, placed 7 pixels right and down
  // from its stored corner.
  if (!worldMap) {
    addTrack(overlays.skyTrack);
    if (overlays.skySunDrawn)
      add({overlays.skySunCorner.x + 7, overlays.skySunCorner.y + 7}, SurfaceMarkKind::kSun);
    return marks;
  }
  // World map marks are appended in a fixed order: terminator, track, footprint, both sites, Sun
  // cross, satellite.
  for (const SurfacePoint& p : overlays.terminator) add(p, SurfaceMarkKind::kTerminator);
  addTrack(overlays.track);
  for (const FootprintPixel& p : overlays.footprint) add(p.at, SurfaceMarkKind::kFootprint);
  for (const MapPosition& site : {sites.own, sites.second})
    add(ProjectSite(site.longitude, site.latitude), SurfaceMarkKind::kSite);
  if (overlays.sunCrossDrawn) add(overlays.sunCrossPixel, SurfaceMarkKind::kSun);
  if (overlays.satelliteDrawn) add(overlays.satellitePixel, SurfaceMarkKind::kSatellite);
  return marks;
}

std::vector<SurfacePoint> ProjectCircle(const std::vector<CirclePoint>& circle) {
  std::vector<SurfacePoint> pixels;
  pixels.reserve(circle.size());
  for (const CirclePoint& p : circle) pixels.push_back(ProjectCirclePoint(p.longitude, p.latitude));
  return pixels;
}

std::vector<SurfacePoint> FootprintPixels(const MapBody& body, int mapPoints,
                                          const std::function<void()>& poll) {
  // The height becomes a distance from the Earth's centre; for example, 400 km gives
  // kEarthRadiusKm + 400. poll is handed on unchanged.
  return ProjectCircle(ComputeVisibilityCircle(body.subLongitude * kRadiansPerDegree,
                                               body.subLatitude * kRadiansPerDegree,
                                               kEarthRadiusKm + body.heightKm, mapPoints, poll));
}

void RemoveFootprint(MapCanvas& canvas, MapOverlays& overlays) {
  GraphicsSurface& s = canvas.surface;
  for (const FootprintPixel& p : overlays.footprint) {
    // A saved colour of black, light cyan or grid was never painted over by DrawFootprint, so
    // there is nothing to restore.
    if (OneOfSlots(canvas, p.under, {kSlotBlack, kSlotLightCyan, kSlotGrid})) continue;
    // A pixel that has since become one of those colours was redrawn by something else and is left
    // as it now is.
    if (OneOfSlots(canvas, s.GetPixel(p.at.x, p.at.y), {kSlotBlack, kSlotLightCyan, kSlotGrid}))
      continue;
    s.PutPixel(p.at.x, p.at.y, p.under);
  }
  // The record is emptied, so a second call restores nothing.
  overlays.footprint.clear();
}

void DrawFootprint(MapCanvas& canvas, MapOverlays& overlays,
                   const std::vector<SurfacePoint>& pixels) {
  GraphicsSurface& s = canvas.surface;
  // Any earlier record is dropped without being restored, so RemoveFootprint must come first
  // whenever a footprint is on the surface.
  overlays.footprint.clear();
  // Every colour is read before any pixel is painted. With a point listed twice, reading after
  // painting would save white and later restore white.
  for (const SurfacePoint& p : pixels) {
    overlays.footprint.push_back({p, static_cast<std::uint8_t>(s.GetPixel(p.x, p.y))});
  }
  for (const FootprintPixel& p : overlays.footprint) {
    // This is the same test RemoveFootprint uses to skip, so what is painted and what is restored
    // match.
    if (!OneOfSlots(canvas, p.under, {kSlotBlack, kSlotLightCyan, kSlotGrid})) {
      s.PutPixel(p.at.x, p.at.y, canvas.Slot(kSlotWhite));
    }
  }
}

bool TerminatorDue(long double clockDays, long double lastComputedDays) {
  // A millisecond of slack, so that a clock stepping by whole seconds finds
  // it due at 3 minutes in spite of the rounding of day fractions.
  constexpr long double kSlack = 1e-3L / 86400.0L;
  // The difference is taken as an absolute value, so setting the clock back by 3 minutes or more
  // also makes the terminator due.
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
      // Flipping twice with the same key restores any pixel that was not skipped.
      if (OneOfSlots(canvas, colour, {kSlotYellow, kSlotTitle, kSlotWhite})) continue;
      s.PutPixel(x, p.y, colour ^ key);
    }
  }
}

}  // namespace

void ReplaceTerminator(MapCanvas& canvas, MapOverlays& overlays,
                       const std::vector<SurfacePoint>& pixels, int key) {
  // Flipping the old points a second time restores them; the new points are then flipped once and
  // stored for the next call.
  FlipTerminator(canvas, overlays.terminator, key);
  FlipTerminator(canvas, pixels, key);
  overlays.terminator = pixels;
}

void DrawWorldMapChange(MapCanvas& canvas, const MapImages& images, MapOverlays& overlays,
                        const WorldMapChange& step) {
  if (step.footprint) RemoveFootprint(canvas, overlays);
  if (step.moveSatellite) {
    MoveSatellite(canvas, images, overlays, step.satellitePixel, step.elevation, step.trackEnabled,
                  step.monochrome, step.sites);
  }
  if (step.terminator) {
    MoveSunCross(canvas, images, overlays, step.sun);
    ReplaceTerminator(canvas, overlays, *step.terminator, TerminatorKey(step.monochrome));
  }
  // Drawn last, the footprint saves the colours of the symbol, dots and terminator beneath it.
  // Next pass it is restored first, so the symbol's exclusive-or removal finds its own pixels
  // again.
  if (step.footprint) DrawFootprint(canvas, overlays, *step.footprint);
}

void RemoveTerminator(MapCanvas& canvas, const MapImages& images, MapOverlays& overlays, int key) {
  // An empty new list removes the old terminator and leaves none stored.
  ReplaceTerminator(canvas, overlays, {}, key);
  if (overlays.sunCrossDrawn) {
    PutImageAt(canvas.surface, images.sunCross, overlays.sunCrossPixel, kSunCrossHotSpot);
    overlays.sunCrossDrawn = false;
  }
}

void ReapplyTerminator(MapCanvas& canvas, const MapOverlays& overlays, int key) {
  // overlays is left unchanged, so the following ReplaceTerminator flips these same points back.
  FlipTerminator(canvas, overlays.terminator, key);
}

}  // namespace satwatch
