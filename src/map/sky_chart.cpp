/*
 * Draws the sky chart view: the axes with their ticks and labels, the horizon profile parsed from
 * text, the satellite's track dots and the Sun. Positions go through ProjectSky or ProjectHorizon,
 * and the fixed axis pixels match those projections (north at x 310, horizon at y 320). The
 * profile is one pen path, and ClipToChart clips each segment in sky coordinates before it is
 * drawn. The Sun image is XORed, so MapOverlays records whether and where it stands, and both
 * DrawSkyChart and MoveSkySun draw against that record.
 */
#include "map/sky_chart.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/number_text.h"

namespace satwatch {
namespace {

// Equals ProjectSky's row for elevation 0.
constexpr int kHorizonY = 320;

// Two numbers separated by blanks or tabs; anything after them is ignored.
bool ReadPair(std::string_view line, double& azimuth, double& elevation) {
  double values[2];
  std::size_t at = 0;
  for (double& value : values) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    const auto number = ParseRealText(line.substr(start, at - start));
    // An empty field, where the line ran out before two numbers, fails the line whatever
    // ParseRealText returns.
    if (at == start || !number) return false;
    value = static_cast<double>(*number);
  }
  azimuth = values[0];
  elevation = values[1];
  return true;
}

// The chart's part of the sky a horizon line may run in.
constexpr double kLeftAzimuth = -180, kRightAzimuth = 180;
// The chart in sky coordinates: the azimuths ProjectHorizon maps onto x 10..610, from the horizon
// up to the zenith.
constexpr double kLowestElevation = 0, kHighestElevation = 90;

struct SkyPoint {
  double azimuth = 0, elevation = 0;
};

// The part of the segment a..b inside the chart (Liang-Barsky), or false when
// none of it is; a point that is no number has no part.
bool ClipToChart(SkyPoint& a, SkyPoint& b) {
  const double dx = b.azimuth - a.azimuth, dy = b.elevation - a.elevation;
  double from = 0, to = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.azimuth - kLeftAzimuth, kRightAzimuth - a.azimuth,
                       a.elevation - kLowestElevation, kHighestElevation - a.elevation};
  for (int k = 0; k < 4; ++k) {
    if (!std::isfinite(p[k]) || !std::isfinite(q[k])) return false;
    // A segment parallel to this edge lies either wholly on its inner side or, when q is negative,
    // wholly outside.
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double r = q[k] / p[k];
    // An entering edge raises `from` and a leaving edge lowers `to`; once they cross, nothing is
    // left. E.g. (-180, 0) to (0, 120) is cut at to = 90 / 120 = 0.75 and ends at (-45, 90).
    if (p[k] < 0) {
      if (r > to) return false;
      from = std::max(from, r);
    } else {
      if (r < from) return false;
      to = std::min(to, r);
    }
  }
  // a is overwritten first, so b is computed from a copy of the original start.
  const SkyPoint start = a;
  a = {start.azimuth + from * dx, start.elevation + from * dy};
  b = {start.azimuth + to * dx, start.elevation + to * dy};
  return true;
}

}  // namespace

void DrawSkyChart(MapCanvas& canvas, const LayoutOptions& options, const MapImages& images,
                  const MapOverlays& overlays, SurfacePoint pointer) {
  LayoutOptions sky = options;
  // A copy with mapView off makes the shared layout draw the sky view and leaves the caller's
  // options untouched.
  sky.mapView = false;
  DrawScreenLayout(canvas, sky);
  GraphicsSurface& s = canvas.surface;

  canvas.UseColour(kSlotAxis);
  s.Line(10, kHorizonY, 610, kHorizonY);
  // Long ticks mark azimuths 180, 270, 0, 90 and 180 where ProjectSky puts them, with the edge
  // ticks one pixel inward; the short ticks mark 225, 315, 45 and 135.
  for (const int x : {11, 160, 310, 460, 609}) s.Line(x, 315, x, 325);
  for (const int x : {85, 235, 385, 535}) s.Line(x, 317, x, 324);

  canvas.Text(kSlotWhite, 12, 335, "180\xF8");
  canvas.Text(kSlotWhite, 578, 335, "180\xF8");
  canvas.Text(kSlotWhite, 302, 335, "0\xF8");
  canvas.Text(kSlotWhite, 448, 335, "90\xF8");
  canvas.Text(kSlotWhite, 144, 335, "270\xF8");
  canvas.Text(kSlotWhite, 306, 345, "N");
  canvas.Text(kSlotWhite, 20, 345, "S");
  canvas.Text(kSlotWhite, 594, 345, "S");
  canvas.Text(kSlotWhite, 456, 345, options.english ? "E" : "O");
  canvas.Text(kSlotWhite, 152, 345, "W");

  canvas.UseColour(kSlotAxis);
  s.Line(310, kHorizonY, 310, 8);
  for (int k = 1; k <= 9; ++k) {
    // This is SkyRow's formula: k 9 (90 degrees) gives 5 + trunc(87.5 - 35) = 57 and k 1 gives
    // 290; each label sits two pixels above its tick.
    const int t = 5 + static_cast<int>((1.0 - k / 12.0) * 350 - 35);
    // Set again on each pass, since the label before it was written in another slot.
    canvas.UseColour(kSlotAxis);
    s.Line(305, t, 315, t);
    canvas.Text(kSlotWhite, 320, 5 + static_cast<int>((1.0 - k / 12.0) * 350 - 37),
                std::to_string(10 * k) + "\xF8");
  }

  // The pointer and Sun go on after the layout painted over them; the Sun is XORed, so it must be
  // drawn exactly once here.
  PutImageAt(s, images.pointer, pointer, kPointerHotSpot);
  if (overlays.skySunDrawn)
    s.PutImageXor(overlays.skySunCorner.x, overlays.skySunCorner.y, images.sun);
}

void DrawHorizonProfile(MapCanvas& canvas, std::string_view text) {
  GraphicsSurface& s = canvas.surface;
  canvas.UseColour(kSlotWhite);
  s.MoveTo(9, kHorizonY);
  // Each line is clipped to the chart, so that a point far outside (an
  // azimuth of 1e300, an elevation below the horizon) draws no line over the
  // scales and panels; the pen always stands inside the chart.
  std::optional<SkyPoint> previous;
  for (const std::string& line : Files::SplitLines(text)) {
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    double azimuth = 0, elevation = 0;
    // A bad line stops the profile, but the closing line to x 611 still runs from wherever the pen
    // stands.
    if (!ReadPair(line, azimuth, elevation)) break;
    const SkyPoint point{azimuth, elevation};
    // The first segment starts at the chart's left horizon corner, (-180, 0).
    SkyPoint a = previous.value_or(SkyPoint{kLeftAzimuth, kLowestElevation}), b = point;
    const bool fromStart = !previous;
    // previous is updated before clipping, so a point outside the chart still starts the next
    // segment.
    previous = point;
    if (!ClipToChart(a, b)) continue;
    const SurfacePoint start = ProjectHorizon(a.azimuth, a.elevation);
    const SurfacePoint end = ProjectHorizon(b.azimuth, b.elevation);
    // The pen stays at (9, 320) only when the first segment starts unclipped at that corner, so
    // the profile begins one pixel left of the chart; otherwise the pen moves to the clipped
    // start.
    if (!fromStart || a.azimuth != kLeftAzimuth || a.elevation != kLowestElevation)
      s.MoveTo(start.x, start.y);
    s.LineTo(end.x, end.y);
  }
  s.LineTo(611, kHorizonY);
}

void DrawSkyTrackDot(MapCanvas& canvas, double azimuth, double elevation) {
  const SurfacePoint p = ProjectSky(azimuth, elevation);
  // The ring's slot depends on the horizon, but the centre pixel is raw colour 14, not a slot.
  canvas.UseColour(elevation < 0 ? kSlotSkyBelow : kSlotSite);
  canvas.surface.Circle(p.x, p.y, 1);
  canvas.surface.PutPixel(p.x, p.y, 14);
}

void MoveSkySun(MapCanvas& canvas, const MapImages& images, MapOverlays& overlays, double azimuth,
                double elevation) {
  const bool shown = elevation >= 0.0;
  const SurfacePoint p = ProjectSky(azimuth, elevation);
  const SurfacePoint corner{p.x - kSkySunHotSpot.x, p.y - kSkySunHotSpot.y};
  // There is nothing to do when visibility is unchanged and the Sun is hidden or at the same
  // corner; XORing it there again would erase it.
  if (shown == overlays.skySunDrawn && (!shown || corner == overlays.skySunCorner)) return;
  // XOR at the remembered corner removes the old image before the new one is drawn.
  if (overlays.skySunDrawn)
    canvas.surface.PutImageXor(overlays.skySunCorner.x, overlays.skySunCorner.y, images.sun);
  if (shown) canvas.surface.PutImageXor(corner.x, corner.y, images.sun);
  overlays.skySunDrawn = shown;
  // While the Sun is hidden, the old corner is kept but never used, since skySunDrawn is false.
  if (shown) overlays.skySunCorner = corner;
}

}  // namespace satwatch
