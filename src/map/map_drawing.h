#pragma once
// What the world map view draws: the filled outlines, the grid and the
// observer sites, the satellite with its track, its footprint and the
// day/night terminator. The bodies come in as plain values, so the live map
// and the command line feed them from the model alike.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "map/map_canvas.h"
#include "map/map_images.h"
#include "map/map_projection.h"
#include "map/visibility_circle.h"
#include "map/world_map.h"

namespace satwatch {

// One body as the map needs it.
struct MapBody {
  double subLongitude = 0;  // degrees east
  double subLatitude = 0;   // degrees north
  double heightKm = 0;      // above the Earth's surface, kilometres
  double azimuth = 0;       // degrees, seen from the site
  double elevation = 0;     // degrees
};

struct MapSites {
  MapPosition own, second;
  std::string locator, secondLocator, secondName;
};

// A pixel of the footprint and the colour it had before.
struct FootprintPixel {
  SurfacePoint at;
  std::uint8_t under = 0;
};

// A track dot and whether the satellite was up when it was left.
struct TrackDot {
  SurfacePoint at;
  bool up = true;
  bool operator==(const TrackDot&) const = default;
};

// What the moving drawings left on the surface, kept between passes; empty
// when the screen starts.
struct MapOverlays {
  std::vector<TrackDot> track;     // the world map's track dots since the last full redraw
  std::vector<TrackDot> skyTrack;  // the sky chart's
  bool satelliteDrawn = false;
  SurfacePoint satellitePixel;
  std::vector<FootprintPixel> footprint;  // the footprint drawn last
  std::vector<SurfacePoint> terminator;   // the terminator drawn last
  bool sunCrossDrawn = false;
  SurfacePoint sunCrossPixel;
  bool skySunDrawn = false;         // the sky chart shows the Sun (it is up)
  SurfacePoint skySunCorner{0, 0};  // the sky chart Sun's top left corner
};

inline constexpr int kTerminatorPoints = 60;
inline constexpr long double kTerminatorInterval = 0.0020833333333333333L;  // 3 minutes, in days

// Land in slot 2, then the water areas in slot 9 on top, so lakes cut into
// the land; each outline closed from its last point to its first.
void DrawMapOutlines(MapCanvas& canvas, const WorldMap& map, const MapWindow& window);

// "<locator> - <secondLocator> (<second site's name>)".
std::string SiteTitle(const MapSites& sites);
// Dotted equator and zero meridian, the marks of both sites, the title line.
void DrawGridAndSites(MapCanvas& canvas, const MapSites& sites);

// Moves the satellite symbol to `pixel` (the sub-satellite point by the
// geographic projection), leaving a track dot when the track is on or the
// satellite is up, and repaints the site title when the symbol covers it.
void MoveSatellite(MapCanvas& canvas, const MapImages& images, MapOverlays& overlays,
                   SurfacePoint pixel, double elevation, bool trackEnabled, bool monochrome,
                   const MapSites& sites);

// The marks the picture shows, for displays too coarse for its pixels: the
// satellite, its footprint and track, the sites, the Sun and the terminator
// (world map), or the track and the Sun (sky chart).
std::vector<SurfaceMark> MapMarks(const MapOverlays& overlays, const MapSites& sites,
                                  bool worldMap);

// The circle's points as pixels.
std::vector<SurfacePoint> ProjectCircle(const std::vector<CirclePoint>& circle);
// The footprint of the body: mapPoints pixels of its visibility circle.
std::vector<SurfacePoint> FootprintPixels(const MapBody& body, int mapPoints,
                                          const std::function<void()>& poll = {});
// Puts back the colours under the footprint drawn last (leaving pixels that
// were, or have become, grid or terminator), then paints `pixels` in slot 15
// except over grid and terminator, remembering what each covered.
void RemoveFootprint(MapCanvas& canvas, MapOverlays& overlays);
void DrawFootprint(MapCanvas& canvas, MapOverlays& overlays,
                   const std::vector<SurfacePoint>& pixels);

// The terminator is due when the clock moved 3 minutes or more either way
// since it was last computed.
bool TerminatorDue(long double clockDays, long double lastComputedDays);
// The day/night boundary: 60 pixels of the Sun's visibility circle.
std::vector<SurfacePoint> TerminatorPixels(const MapBody& sun);
// Moves the Sun cross to the sub-solar point.
void MoveSunCross(MapCanvas& canvas, const MapImages& images, MapOverlays& overlays,
                  const MapBody& sun);
// Removes the terminator drawn last and draws `pixels` by exclusive-or with
// the key on each pixel and its left and right neighbour, leaving track dots
// and footprint (slots 14, 4, 15) alone.
void ReplaceTerminator(MapCanvas& canvas, MapOverlays& overlays,
                       const std::vector<SurfacePoint>& pixels, int key);
// What one pass of the world map changes: the satellite's symbol and track
// when it moved, a new footprint, a new terminator with the Sun cross.
struct WorldMapChange {
  bool moveSatellite = false;
  SurfacePoint satellitePixel;
  double elevation = 0;
  bool trackEnabled = true;
  bool monochrome = false;
  MapSites sites;
  std::optional<std::vector<SurfacePoint>> footprint;
  std::optional<std::vector<SurfacePoint>> terminator;
  MapBody sun;  // with a new terminator: where the Sun cross goes
};
// Draws the step in the order that leaves no trace behind: the old footprint
// is put back first, since the symbol or a track dot may come to stand on it
// (a new satellite on the old one's footprint); then the symbol and its
// track, the terminator and the new footprint.
void DrawWorldMapChange(MapCanvas& canvas, const MapImages& images, MapOverlays& overlays,
                        const WorldMapChange& step);

// Takes the terminator and the Sun cross away (the terminator switched off).
void RemoveTerminator(MapCanvas& canvas, const MapImages& images, MapOverlays& overlays, int key);
// After a full redraw: the terminator drawn last once more by the same rule,
// so that removing it in the next pass leaves the new map clean.
void ReapplyTerminator(MapCanvas& canvas, const MapOverlays& overlays, int key);

}  // namespace satwatch
