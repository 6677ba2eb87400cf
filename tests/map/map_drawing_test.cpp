#include "map/map_drawing.h"

#include <gtest/gtest.h>

#include <set>

#include "map/map_layout.h"
#include "map/sky_chart.h"

namespace satwatch {
namespace {

ColourTable Identity() { return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}; }

struct Fixture {
  explicit Fixture(bool monochrome = false) {
    if (monochrome) ApplyMonochromeRewrite(colours);
  }
  GraphicsSurface surface;
  ColourTable colours = Identity();
  MapCanvas canvas{surface, colours};
};

TEST(MapColours, MonochromeRewrite) {
  ColourTable table = Identity();
  ApplyMonochromeRewrite(table);
  const ColourTable expected{0, 0, 8, 8, 15, 5, 6, 7, 8, 7, 8, 11, 15, 13, 15, 15};
  EXPECT_EQ(table, expected);
  EXPECT_EQ(TerminatorKey(false), 2);
  EXPECT_EQ(TerminatorKey(true), 15);
}

TEST(MapLayout, ButtonHitIsStrictlyInsideTheButton) {
  EXPECT_EQ(ButtonWidth(" ()- "), 44);
  EXPECT_EQ(ButtonWidth("     (Q)uit      "), 140);
  struct Case {
    int x, y;
    bool hit;
  };
  const Case cases[] = {{413, 425, true},  {414, 425, false}, {370, 425, false}, {371, 425, true},
                        {400, 410, false}, {400, 411, true},  {400, 439, true},  {400, 440, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(ButtonHit(370, 410, " ()- ", {c.x, c.y}), c.hit) << c.x << "," << c.y;
  }
}

TEST(MapLayout, ButtonShowsItsHotKeyInYellowWithoutParentheses) {
  Fixture f;
  DrawButton(f.canvas, 370, 445, "(A)ll", false);
  // Raised: light top-left edge, dark bottom-right edge, grey face.
  EXPECT_EQ(f.surface.GetPixel(380, 445), 15);
  EXPECT_EQ(f.surface.GetPixel(371, 460), 15);
  EXPECT_EQ(f.surface.GetPixel(380, 475), 8);
  EXPECT_EQ(f.surface.GetPixel(370 + 44, 460), 8);
  EXPECT_EQ(f.surface.GetPixel(373, 448), 7);
  // "A" in yellow at x + 12, then "ll" in dark grey from x + 20: 'A' has its
  // top row at columns 2..4 of the glyph, and so has 'l'.
  EXPECT_EQ(f.surface.GetPixel(382 + 2, 455), 14);
  EXPECT_EQ(f.surface.GetPixel(390 + 2, 455), 8);
  EXPECT_EQ(f.surface.GetPixel(398 + 2, 455), 8);
  EXPECT_EQ(f.surface.GetPixel(406 + 2, 455), 7);  // no third letter
  DrawButton(f.canvas, 370, 445, "(A)ll", true);
  EXPECT_EQ(f.surface.GetPixel(380, 445), 8);
  EXPECT_EQ(f.surface.GetPixel(383 + 2, 456), 14);  // the label moves by one pixel
}

TEST(MapLayout, ScreenLayoutPanelsAndLabelsInColourAndMonochrome) {
  for (const bool mono : {false, true}) {
    Fixture f(mono);
    LayoutOptions options;
    options.dopplerFrequency = {145.9, 435.8, 0};
    DrawScreenLayout(f.canvas, options);
    EXPECT_EQ(f.surface.GetPixel(0, 0), mono ? 8 : 3) << mono;      // frame
    EXPECT_EQ(f.surface.GetPixel(300, 200), mono ? 7 : 9) << mono;  // map area: sea
    EXPECT_EQ(f.surface.GetPixel(8, 3), 8) << mono;                 // outer edge of panel 1
    EXPECT_EQ(f.surface.GetPixel(9, 4), 15) << mono;                // inner edge
    EXPECT_EQ(f.surface.GetPixel(300, 390), 7) << mono;             // Doppler panel
    EXPECT_EQ(f.surface.GetPixel(605, 380), 7) << mono;             // scroll bar track
    EXPECT_EQ(f.surface.GetPixel(600, 390), 8) << mono;             // its left lines
    EXPECT_EQ(f.surface.GetPixel(599, 390), 15) << mono;
  }
  // The pointer panel belongs to the world map view; the rotor button to the sky chart.
  Fixture map, sky;
  DrawScreenLayout(map.canvas, LayoutOptions{});
  LayoutOptions skyOptions;
  skyOptions.mapView = false;
  DrawScreenLayout(sky.canvas, skyOptions);
  EXPECT_EQ(map.surface.GetPixel(300, 424), 7);
  EXPECT_EQ(sky.surface.GetPixel(300, 424), 3);
  EXPECT_EQ(map.surface.GetPixel(345, 430), 7);
  EXPECT_EQ(sky.surface.GetPixel(345, 430), 3);
  EXPECT_EQ(sky.surface.GetPixel(216, 445), 15);
}

TEST(MapDrawing, OutlinesFillLandThenCutLakesIntoIt) {
  Fixture f;
  WorldMap map;
  // A square 10 degrees wide around (20 E, 10 N) with a lake in its middle.
  map.landAreas.push_back({{{-15, 15}, {-25, 15}, {-25, 5}, {-15, 5}}});
  map.waterAreas.push_back({{{-19, 11}, {-21, 11}, {-21, 9}, {-19, 9}}});
  f.canvas.UseFill(kSlotSea);
  f.surface.Bar(10, 5, 610, 355);
  DrawMapOutlines(f.canvas, map, MapWindow{});
  const SurfacePoint centre = ProjectGeographic(20, 10);
  const SurfacePoint land = ProjectGeographic(16, 6);
  EXPECT_EQ(f.surface.GetPixel(centre.x, centre.y), 9);
  EXPECT_EQ(f.surface.GetPixel(land.x, land.y), 2);
  EXPECT_EQ(f.surface.GetPixel(ProjectGeographic(30, 10).x, centre.y), 9);
}

TEST(MapDrawing, GridSitesAndTitle) {
  Fixture f;
  MapSites sites{{0, 0}, {-9.5, 43}, "JO40HC", "IN52PE", "Porto"};
  DrawGridAndSites(f.canvas, sites);
  EXPECT_EQ(SiteTitle(sites), "JO40HC - IN52PE (Porto)");
  EXPECT_EQ(f.surface.GetPixel(10, 180), 1);  // dotted: two set, two left
  EXPECT_EQ(f.surface.GetPixel(12, 180), 0);
  EXPECT_EQ(f.surface.GetPixel(310, 5), 1);
  // The own site's mark sits on the grid crossing: yellow centre, light red ring.
  EXPECT_EQ(f.surface.GetPixel(310, 180), 14);
  EXPECT_EQ(f.surface.GetPixel(311, 180), 12);
  EXPECT_EQ(f.surface.GetPixel(294, 96), 14);
  EXPECT_EQ(f.surface.GetPixel(294, 95), 12);
  EXPECT_EQ(f.surface.GetPixel(295, 95), 0);
  EXPECT_EQ(f.surface.GetLineStyle(), LineStyle::kSolid);
  bool titleRed = false;
  for (int x = 25; x < 25 + 8 * 6; ++x) titleRed |= f.surface.GetPixel(x, 348) == 4;
  EXPECT_TRUE(titleRed);
}

TEST(MapDrawing, SatelliteMovesAndLeavesTrackDots) {
  for (const bool mono : {false, true}) {
    Fixture f(mono);
    const MapImages images = BuildMapImages(f.canvas);
    f.canvas.UseFill(kSlotSea);
    f.surface.Bar(10, 5, 610, 355);
    const std::vector<std::uint8_t> sea = f.surface.Pixels();
    MapOverlays overlays;
    MapSites sites;
    MoveSatellite(f.canvas, images, overlays, {100, 100}, -5, false, mono, sites);
    EXPECT_EQ(f.surface.GetPixel(102, 100), f.colours[9] ^ 15);            // the symbol's disc
    EXPECT_EQ(f.surface.GetPixel(100, 100), f.colours[9] ^ f.colours[2]);  // its centre
    MoveSatellite(f.canvas, images, overlays, {200, 100}, -5, true, mono, sites);
    // The first place is clean again: no track while it was off and the satellite down.
    for (int y = 90; y < 110; ++y)
      for (int x = 85; x < 110; ++x)
        ASSERT_EQ(f.surface.GetPixel(x, y), sea[static_cast<std::size_t>(y) * 640 + x]) << x;
    MoveSatellite(f.canvas, images, overlays, {300, 100}, 5, false, mono, sites);
    // Below the horizon: a red ring (black in monochrome) round a yellow
    // (white) centre; above it a white ring.
    EXPECT_EQ(f.surface.GetPixel(201, 100), mono ? 0 : 4) << mono;
    EXPECT_EQ(f.surface.GetPixel(200, 100), mono ? 15 : 14) << mono;
    PutImageAt(f.surface, images.satellite, {300, 100}, kSatelliteHotSpot);
    EXPECT_EQ(f.surface.GetPixel(301, 100), 15) << mono;
    EXPECT_EQ(f.surface.GetPixel(300, 100), mono ? 15 : 14) << mono;
  }
}

TEST(MapDrawing, FootprintHasMapPointsPixelsAndLeavesGridAndTerminatorAlone) {
  for (const int n : {25, 255}) {
    const MapBody satellite{0, 0, 800, 0, 0};
    const auto pixels = FootprintPixels(satellite, n);
    EXPECT_EQ(pixels.size(), static_cast<std::size_t>(n));
    Fixture f;
    f.canvas.UseFill(kSlotSea);
    f.surface.Bar(10, 5, 610, 355);
    MapOverlays overlays;
    DrawFootprint(f.canvas, overlays, pixels);
    std::set<std::pair<int, int>> distinct;
    for (const SurfacePoint& p : pixels) distinct.insert({p.x, p.y});
    int white = 0;
    for (auto v : f.surface.Pixels()) white += v == 15;
    EXPECT_EQ(white, static_cast<int>(distinct.size())) << n;
  }

  Fixture f;
  f.canvas.UseFill(kSlotSea);
  f.surface.Bar(10, 5, 610, 355);
  const std::vector<std::uint8_t> sea = f.surface.Pixels();
  f.surface.PutPixel(50, 50, 1);  // a grid pixel
  MapOverlays overlays;
  DrawFootprint(f.canvas, overlays, {{50, 50}, {60, 60}, {70, 70}});
  EXPECT_EQ(f.surface.GetPixel(50, 50), 1);
  EXPECT_EQ(f.surface.GetPixel(60, 60), 15);
  f.surface.PutPixel(70, 70, 11);  // since become terminator over the sea
  RemoveFootprint(f.canvas, overlays);
  EXPECT_TRUE(overlays.footprint.empty());
  EXPECT_EQ(f.surface.GetPixel(50, 50), 1);
  EXPECT_EQ(f.surface.GetPixel(60, 60), 9);
  EXPECT_EQ(f.surface.GetPixel(70, 70), 11);
}

TEST(MapDrawing, ANewSatelliteOnTheOldFootprintLeavesNothingBehindWhenItMoves) {
  Fixture f;
  f.canvas.UseFill(kSlotSea);
  f.surface.Bar(0, 0, 639, 479);
  const std::vector<std::uint8_t> sea = f.surface.Pixels();
  const MapImages images = BuildMapImages(f.canvas);
  f.canvas.UseFill(kSlotSea);
  f.surface.Bar(0, 0, 639, 479);
  MapOverlays overlays;
  const auto step = [&](double longitude, double latitude) {
    WorldMapChange change;
    change.moveSatellite = true;
    change.satellitePixel = ProjectGeographic(longitude, latitude);
    change.elevation = -10;
    change.trackEnabled = false;
    change.footprint = FootprintPixels({longitude, latitude, 800, 0, 0}, 50);
    DrawWorldMapChange(f.canvas, images, overlays, change);
    return change.footprint;
  };
  // The first satellite, then (the next one chosen) one standing right on
  // the first one's footprint, then that one moving on.
  const std::vector<SurfacePoint> ring = *step(0, 0);
  const SurfacePoint onRing = ring[10];
  const double longitude = (onRing.x - 10) / 600.0 * 360 - 180;
  const double latitude = 90 - (onRing.y - 5) / 350.0 * 180;
  step(longitude, latitude);
  const std::vector<SurfacePoint> last = *step(longitude + 60, latitude);
  // Around the second satellite's first place: only sea, and the newest
  // footprint where it passes.
  std::set<std::pair<int, int>> footprint;
  for (const SurfacePoint& p : last) footprint.insert({p.x, p.y});
  int stale = 0;
  for (int y = onRing.y - 12; y <= onRing.y + 12; ++y)
    for (int x = onRing.x - 16; x <= onRing.x + 8; ++x)
      if (!footprint.contains({x, y}) &&
          f.surface.GetPixel(x, y) != sea[static_cast<std::size_t>(y * 640 + x)])
        ++stale;
  EXPECT_EQ(stale, 0);
}

TEST(MapDrawing, TerminatorIsDueAfterThreeMinutesEitherWay) {
  // The clock as the map sees it: a day number advanced by whole seconds.
  const long double second = 1.0L / 86400.0L;
  struct Case {
    long double now, last;
    bool due;
  };
  const long double start = 14630.75L;
  long double stepped = start;
  for (int i = 0; i < 18; ++i) stepped += 10 * second;  // 18 passes of 10 s
  const Case cases[] = {{stepped, start, true},
                        {start + 179 * second, start, false},
                        {start - 180 * second, start, true},
                        {start, start, false},
                        {start, 0, true}};
  for (const Case& c : cases)
    EXPECT_EQ(TerminatorDue(c.now, c.last), c.due) << static_cast<double>(c.now - c.last);
}

TEST(MapDrawing, TerminatorDarkensLandLightensSeaAndComesOffAgain) {
  Fixture f;
  f.canvas.UseFill(kSlotSea);
  f.surface.Bar(0, 0, 99, 10);
  f.canvas.UseFill(kSlotLand);
  f.surface.Bar(0, 11, 99, 20);
  f.surface.PutPixel(21, 15, 14);  // a track dot's centre
  const std::vector<std::uint8_t> before = f.surface.Pixels();
  MapOverlays overlays;
  ReplaceTerminator(f.canvas, overlays, {{10, 5}, {20, 15}}, TerminatorKey(false));
  EXPECT_EQ(f.surface.GetPixel(9, 5), 11);
  EXPECT_EQ(f.surface.GetPixel(11, 5), 11);
  EXPECT_EQ(f.surface.GetPixel(12, 5), 9);
  EXPECT_EQ(f.surface.GetPixel(20, 15), 0);
  EXPECT_EQ(f.surface.GetPixel(21, 15), 14);
  ReplaceTerminator(f.canvas, overlays, {{50, 5}}, TerminatorKey(false));
  EXPECT_EQ(f.surface.GetPixel(10, 5), 9);
  EXPECT_EQ(f.surface.GetPixel(20, 15), 2);
  EXPECT_EQ(f.surface.GetPixel(50, 5), 11);
  ReplaceTerminator(f.canvas, overlays, {}, TerminatorKey(false));
  EXPECT_EQ(f.surface.Pixels(), before);

  // The Sun's circle lies 90 degrees from the sub-solar point.
  const auto pixels = TerminatorPixels(MapBody{0, 0, 149.6e6, 0, 0});
  ASSERT_EQ(pixels.size(), 60u);
  for (const SurfacePoint& p : pixels) {
    EXPECT_TRUE(p.x <= 161 || p.x >= 459 || p.y <= 6 || p.y >= 353) << p.x << "," << p.y;
  }
}

TEST(SkyChart, AxesLabelsTrackDotsAndTheSunImage) {
  Fixture f;
  const MapImages images = BuildMapImages(f.canvas);
  MapOverlays overlays;
  DrawSkyChart(f.canvas, LayoutOptions{}, images, overlays, {250, 150});
  EXPECT_EQ(f.surface.GetPixel(200, 320), 10);      // horizon line
  EXPECT_EQ(f.surface.GetPixel(310, 100), 10);      // elevation axis
  EXPECT_EQ(f.surface.GetPixel(160, 315), 10);      // major tick
  EXPECT_EQ(f.surface.GetPixel(85, 316), 9);        // minor ticks are shorter
  EXPECT_EQ(f.surface.GetPixel(305, 5 + 256), 10);  // the 20 degree tick
  // No Sun image until the Sun is known to be up: nothing in the corner.
  EXPECT_EQ(f.surface.GetPixel(7, 7), 3);

  DrawSkyTrackDot(f.canvas, 90, 30);
  EXPECT_EQ(f.surface.GetPixel(461, 232), 12);
  EXPECT_EQ(f.surface.GetPixel(460, 232), 14);
  DrawSkyTrackDot(f.canvas, 100, -2);
  const SurfacePoint low = ProjectSky(100, -2);
  EXPECT_EQ(f.surface.GetPixel(low.x + 1, low.y), 13);

  MoveSkySun(f.canvas, images, overlays, 180 - 60, 20);
  const SurfacePoint sun = ProjectSky(120, 20);
  EXPECT_EQ(f.surface.GetPixel(7, 7), 3);
  EXPECT_EQ(f.surface.GetPixel(sun.x - 3, sun.y + 2), 14);  // yellow on the light blue chart
  // Redrawn, the chart shows the Sun where it stands.
  DrawSkyChart(f.canvas, LayoutOptions{}, images, overlays, {250, 150});
  EXPECT_EQ(f.surface.GetPixel(sun.x - 3, sun.y + 2), 14);
}

TEST(SkyChart, TheSunShowsOnlyWhileItIsAboveTheHorizon) {
  Fixture f;
  const MapImages images = BuildMapImages(f.canvas);
  MapOverlays overlays;
  DrawSkyChart(f.canvas, LayoutOptions{}, images, overlays, {-100, -100});
  const std::vector<std::uint8_t> clean = f.surface.Pixels();
  const auto changed = [&] {
    int n = 0;
    for (std::size_t i = 0; i < clean.size(); ++i) n += f.surface.Pixels()[i] != clean[i];
    return n;
  };
  // Below the horizon (set, twilight, night): nothing drawn anywhere.
  for (const double elevation : {-0.5, -5.0, -8.0, -40.0}) {
    MoveSkySun(f.canvas, images, overlays, 200, elevation);
    EXPECT_EQ(changed(), 0) << elevation;
  }
  // Risen: the image at its place; set again: gone without a trace.
  MoveSkySun(f.canvas, images, overlays, 120, 3);
  EXPECT_GT(changed(), 50);
  const SurfacePoint sun = ProjectSky(120, 3);
  EXPECT_EQ(f.surface.GetPixel(sun.x - 3, sun.y + 2), 14);
  MoveSkySun(f.canvas, images, overlays, 121, -1);
  EXPECT_EQ(changed(), 0);
}

TEST(SkyChart, HorizonProfileEndsAtABadLine) {
  Fixture f;
  DrawHorizonProfile(f.canvas,
                     "-180 0\n"
                     "-90 30\n"
                     "\n"
                     "0 x\n"
                     "90 60\n");
  const SurfacePoint west = ProjectHorizon(-90, 30);
  EXPECT_EQ(f.surface.GetPixel(9, 320), 15);
  EXPECT_EQ(f.surface.GetPixel(west.x, west.y), 15);
  // After the bad line the profile goes straight back down to the end.
  EXPECT_EQ(f.surface.GetPixel(611, 320), 15);
  EXPECT_EQ(f.surface.GetPixel(460, ProjectHorizon(90, 60).y), 0);
  const SurfacePoint middle{(west.x + 611) / 2, (west.y + 320) / 2};
  int near = 0;
  for (int dy = -1; dy <= 1; ++dy) near += f.surface.GetPixel(middle.x, middle.y + dy) == 15;
  EXPECT_EQ(near, 1);
}

// Lines to points far outside the chart are clipped to it: nothing of the
// profile lands below the horizon (the scales) or beside the chart.
TEST(SkyChart, HorizonProfileStaysInsideTheChart) {
  const char* profiles[] = {
      "-90 30\n1e300 1e300\n90 10\n",
      "-90 -1e300\n0 45\n",
      "-400 20\n400 20\n",
      "0 200\n10 -50\n20 30\n",
  };
  const int top = ProjectHorizon(0, 90).y;
  for (const char* profile : profiles) {
    SCOPED_TRACE(profile);
    Fixture f;
    DrawHorizonProfile(f.canvas, profile);
    int drawn = 0;
    for (int y = 0; y < kSurfaceHeight; ++y) {
      for (int x = 0; x < kSurfaceWidth; ++x) {
        if (f.surface.GetPixel(x, y) != 15) continue;
        ++drawn;
        EXPECT_TRUE(x >= 9 && x <= 611 && y >= top && y <= 320) << x << "," << y;
      }
    }
    EXPECT_GT(drawn, 100);  // the part inside is drawn
  }
}

}  // namespace
}  // namespace satwatch
