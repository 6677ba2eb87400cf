#include "map/map_projection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "map/visibility_circle.h"

namespace satwatch {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

TEST(MapProjection, FixedPointsOfEveryRule) {
  struct Case {
    const char* name;
    SurfacePoint got, expected;
  };
  const MapWindow world;
  const Case cases[] = {
      {"lon 0 lat 0", ProjectGeographic(0, 0), {310, 180}},
      {"180 E 90 S", ProjectGeographic(180, -90), {610, 355}},
      {"180 W 90 N", ProjectGeographic(-180, 90), {10, 5}},
      {"just west of 0 truncates", ProjectGeographic(-0.1, 0.1), {309, 179}},
      {"outline point 9.5 W", ProjectOutlinePoint({9.5f, 43.0f}, world), {294, 96}},
      {"outline point 180 E", ProjectOutlinePoint({-180.0f, -90.0f}, world), {610, 355}},
      {"outline on a half-width window",
       ProjectOutlinePoint({0.0f, 0.0f}, MapWindow{90, 90, -90, -90}),
       {310, 180}},
      {"site", ProjectSite(-9.5, 43.0), {294, 96}},
      {"circle point 0 0", ProjectCirclePoint(0, 0), {310, 180}},
      {"circle point pi, -pi/2",
       ProjectCirclePoint(std::numbers::pi, -std::numbers::pi / 2),
       {610, 355}},
      {"sky north on the horizon", ProjectSky(0, 0), {310, 320}},
      {"sky east", ProjectSky(90, 0), {460, 320}},
      {"sky south (east side)", ProjectSky(180, 0), {610, 320}},
      {"sky west", ProjectSky(270, 0), {160, 320}},
      {"sky just past south", ProjectSky(180.5, 0), {10, 320}},
      {"sky zenith", ProjectSky(0, 90), {310, 57}},
      {"horizon south-west", ProjectHorizon(-180, 0), {10, 320}},
      {"horizon east at 30", ProjectHorizon(90, 30), {460, 232}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
}

TEST(MapProjection, PointerPositionAndTheMapInterior) {
  const MapPosition centre = PointerPosition({310, 180});
  EXPECT_DOUBLE_EQ(centre.longitude, 0.0);
  EXPECT_DOUBLE_EQ(centre.latitude, 0.0);
  const MapPosition corner = PointerPosition({610, 5});
  EXPECT_DOUBLE_EQ(corner.longitude, 180.0);
  EXPECT_DOUBLE_EQ(corner.latitude, 90.0);
  EXPECT_TRUE(InsideMap({11, 6}));
  EXPECT_TRUE(InsideMap({609, 354}));
  for (const SurfacePoint p : {SurfacePoint{10, 100}, SurfacePoint{610, 100}, SurfacePoint{300, 5},
                               SurfacePoint{300, 355}}) {
    EXPECT_FALSE(InsideMap(p)) << p.x << "," << p.y;
  }
}

TEST(MapProjection, WildValuesStayWithinSixteenBits) {
  EXPECT_EQ(ProjectGeographic(1e30, 0).x, 10 + 32767);
  EXPECT_EQ(ProjectGeographic(-1e30, 0).x, 10 - 32768);
  EXPECT_EQ(ProjectOutlinePoint({std::numeric_limits<float>::infinity(), 0}, MapWindow{}).x,
            10 - 32768);
  EXPECT_EQ(PixelFrom(std::nan("")), 0);
}

double MaxLatitude(const std::vector<CirclePoint>& c) {
  double m = -10;
  for (const auto& p : c) m = std::max(m, p.latitude);
  return m / kDeg;
}

// The pointer's direction in the sky chart leads back to the pixel it was
// read from (within a pixel), and stops at the zenith above the chart's top.
TEST(SkyChart, PointerDirectionIsTheInverseOfTheProjection) {
  const struct {
    SurfacePoint pointer;
    double azimuth, elevation;
  } cases[] = {
      {{310, 320}, 0, 0},                            // north on the horizon
      {{460, 320}, 90, 0},                           // east
      {{11, 320}, 180.6, 0},                         // south at the left edge
      {{160, 200}, 270, 41.14}, {{310, 57}, 0, 90},  // the zenith line
      {{310, 10}, 0, 90},                            // above it: held at the zenith
  };
  for (const auto& c : cases) {
    const SkyDirection d = SkyDirectionAt(c.pointer);
    EXPECT_NEAR(static_cast<double>(d.azimuth), c.azimuth, 0.05) << c.pointer.x;
    EXPECT_NEAR(static_cast<double>(d.elevation), c.elevation, 0.05) << c.pointer.y;
    if (d.elevation < 90) {
      const SurfacePoint back =
          ProjectSky(static_cast<double>(d.azimuth), static_cast<double>(d.elevation));
      EXPECT_NEAR(back.x, c.pointer.x, 1);
      EXPECT_NEAR(back.y, c.pointer.y, 1);
    }
  }
}

TEST(VisibilityCircle, At800KmTheAngularRadiusIsAbout27Degrees) {
  const auto circle = ComputeVisibilityCircle(0, 0, kEarthRadiusKm + 800.0, 60);
  ASSERT_EQ(circle.size(), 60u);
  double maxLongitude = 0;
  for (const auto& p : circle) maxLongitude = std::max(maxLongitude, p.longitude / kDeg);
  // arccos(6378.135 / 7178.135) = 27.31 degrees.
  EXPECT_NEAR(MaxLatitude(circle), 27.31, 0.05);
  EXPECT_NEAR(maxLongitude, 27.31, 0.5);
  // The last point closes the circle where it began: due north of the sub-point.
  EXPECT_NEAR(circle.back().longitude, 0.0, 1e-9);
}

TEST(VisibilityCircle, ACircleHoldingThePoleIsOneBandAroundIt) {
  const auto circle = ComputeVisibilityCircle(20 * kDeg, 80 * kDeg, kEarthRadiusKm + 800.0, 60);
  std::vector<double> longitudes;
  double minLatitude = 90;
  for (const auto& p : circle) {
    longitudes.push_back(p.longitude / kDeg);
    minLatitude = std::min(minLatitude, p.latitude / kDeg);
    EXPECT_LE(std::fabs(p.longitude), std::numbers::pi + 1e-12);
  }
  // The Earth's radius at 80 degrees (6357.6 km) gives an angular radius of
  // 27.67 degrees: from 80 - 27.67 on the near side to 90 - (27.67 - 10)
  // across the pole.
  EXPECT_NEAR(minLatitude, 52.33, 0.05);
  EXPECT_NEAR(MaxLatitude(circle), 72.33, 0.05);
  // The far half is turned by 180 degrees: the points go all the way round.
  std::sort(longitudes.begin(), longitudes.end());
  double largestGap = longitudes.front() + 360.0 - longitudes.back();
  for (std::size_t i = 1; i < longitudes.size(); ++i)
    largestGap = std::max(largestGap, longitudes[i] - longitudes[i - 1]);
  EXPECT_LT(largestGap, 30.0);
  // The southern mirror image.
  const auto south = ComputeVisibilityCircle(20 * kDeg, -80 * kDeg, kEarthRadiusKm + 800.0, 60);
  for (std::size_t i = 0; i < circle.size(); ++i)
    EXPECT_DOUBLE_EQ(south[i].latitude, -circle[i].latitude);
}

TEST(VisibilityCircle, PointCountPollingAndInputsOutsideTheFormulas) {
  for (const int n : {1, 25, 255}) {
    int polls = 0;
    const auto circle = ComputeVisibilityCircle(0.3, 0.2, 7000, n, [&] { ++polls; });
    EXPECT_EQ(circle.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(polls, n / 5);
  }
  // Below the surface, over the pole, on the equator with the pole inside:
  // finite numbers all the same.
  for (const auto& [lon, lat, r] :
       {std::tuple{0.0, 0.0, 6000.0}, std::tuple{0.0, std::numbers::pi / 2, 7000.0},
        std::tuple{1.0, 0.0, 1e9}}) {
    for (const auto& p : ComputeVisibilityCircle(lon, lat, r, 60)) {
      EXPECT_TRUE(std::isfinite(p.longitude) && std::isfinite(p.latitude)) << lat << " " << r;
    }
  }
}

}  // namespace
}  // namespace satwatch
