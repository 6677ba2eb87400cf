// Planned rotator paths over a table of passes: every commanded position
// within the range, no step faster than the rotator, end-stop turns only
// where no branch avoids them, and the antenna on the satellite whenever the
// plan says the pass is clear.

#include "rotator/rotator_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace satwatch {
namespace {

constexpr Real kRad = 3.14159265358979323846L / 180;
constexpr Real kEarthRadius = 6371;

// A satellite at `height` km crossing the sky in a straight line over a
// curved Earth: it passes `miss` km from the site at its closest (positive to
// the right of its heading) heading `heading` degrees, at 7 km/s, sampled
// every `step` seconds while it is above the horizon.
std::vector<PassSample> SyntheticPass(Real heading, Real miss, Real height = 500, Real step = 2) {
  std::vector<PassSample> samples;
  const Real h = heading * kRad;
  for (Real along = -4000; along <= 4000; along += 7 * step) {
    // East and north of the site.
    const Real east = along * std::sin(h) + miss * std::cos(h);
    const Real north = along * std::cos(h) - miss * std::sin(h);
    const Real ground = std::hypot(east, north);
    const Real up = height - ground * ground / (2 * kEarthRadius);
    const Real el = std::atan2(up, ground) / kRad;
    if (el < 0) continue;
    Real az = std::atan2(east, north) / kRad;
    if (az < 0) az += 360;
    samples.push_back({(along + 4000) / 7 / kSecondsPerDay, az, el});
  }
  return samples;
}

Real Separation(const PassSample& a, const PassSample& b) {
  const Real c = std::sin(a.elevation * kRad) * std::sin(b.elevation * kRad) +
                 std::cos(a.elevation * kRad) * std::cos(b.elevation * kRad) *
                     std::cos((a.azimuth - b.azimuth) * kRad);
  return std::acos(std::fmax(-1.0L, std::fmin(1.0L, c))) / kRad;
}

RotatorRange Range(Real azMin, Real azMax, Real elMax) {
  RotatorRange range;
  range.azimuthMin = azMin;
  range.azimuthMax = azMax;
  range.elevationMax = elMax;
  range.speed = 5;
  return range;
}

struct PlanCase {
  const char* name;
  std::vector<PassSample> pass;
  RotatorRange range;
  int turns;     // end-stop turns the plan needs
  bool clear;    // the antenna stays on the satellite
  bool flipped;  // over the top
};

TEST(PlanRotatorPass, TableOfPasses) {
  // Heading east 600 km north of the site: from about 300 through 0 to 60 degrees.
  const auto northCrossing = SyntheticPass(90, -600);
  const auto southCrossing = SyntheticPass(270, -600);
  const auto zenith = SyntheticPass(40, 0);
  const auto low = SyntheticPass(120, 1800);
  ASSERT_LT(northCrossing.front().azimuth, 360);
  ASSERT_GT(northCrossing.front().azimuth, 270);
  ASSERT_LT(northCrossing.back().azimuth, 90);
  const std::vector<PlanCase> cases = {
      {"north crossing on 0..450", northCrossing, Range(0, 450, 90), 0, true, false},
      {"north crossing on 0..360: one turn", northCrossing, Range(0, 360, 90), 1, false, false},
      {"north crossing on 0..360 over the top", northCrossing, Range(0, 360, 180), 0, true, true},
      {"south crossing on -180..180: one turn", southCrossing, Range(-180, 180, 90), 1, false,
       false},
      {"south crossing on -180..540", southCrossing, Range(-180, 540, 90), 0, true, false},
      {"zenith on 0..450, 90 degrees: the swing loses", zenith, Range(0, 450, 90), 0, false, false},
      {"zenith over the top", zenith, Range(0, 450, 180), 0, true, true},
      {"low pass", low, Range(0, 360, 90), 0, true, false},
      {"low pass, over-the-top rotator stays plain", low, Range(0, 360, 180), 0, true, false},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.pass.size(), 10u);
    const RotatorPlan plan = PlanRotatorPass(c.pass, c.range);
    ASSERT_EQ(plan.commands.size(), c.pass.size());
    EXPECT_EQ(plan.endStopTurns, c.turns);
    EXPECT_EQ(plan.Clear(), c.clear) << plan.lostSeconds << " s lost";
    EXPECT_EQ(plan.flipped, c.flipped);
    EXPECT_EQ(PlanEventText(plan, true).empty(), c.clear && !c.flipped);
    for (std::size_t i = 0; i < plan.commands.size(); ++i) {
      const RotatorCommand& command = plan.commands[i];
      ASSERT_GE(command.azimuth, c.range.azimuthMin) << i;
      ASSERT_LE(command.azimuth, c.range.azimuthMax) << i;
      ASSERT_GE(command.elevation, 0) << i;
      ASSERT_LE(command.elevation, c.range.elevationMax) << i;
      if (i > 0) {
        const Real most =
            c.range.speed * (command.time - plan.commands[i - 1].time) * kSecondsPerDay;
        ASSERT_LE(std::fabs(command.azimuth - plan.commands[i - 1].azimuth), most + 1e-9) << i;
        ASSERT_LE(std::fabs(command.elevation - plan.commands[i - 1].elevation), most + 1e-9) << i;
      }
      if (c.clear) {
        ASSERT_LE(Separation(TrueDirectionOf(c.range, command), c.pass[i]), c.range.tolerance) << i;
      }
    }
  }
}

TEST(PlanRotatorPass, WithoutAKnownSpeedTheDirectionsGoOutAsTheyCome) {
  RotatorRange range = Range(0, 450, 90);
  range.limitCommands = false;
  const auto zenith = SyntheticPass(40, 0);
  const RotatorPlan plan = PlanRotatorPass(zenith, range);
  EXPECT_FALSE(plan.Clear());  // the swing is still announced
  Real largest = 0;
  for (std::size_t i = 0; i < plan.commands.size(); ++i) {
    EXPECT_LE(Separation(TrueDirectionOf(range, plan.commands[i]), zenith[i]), 1e-6) << i;
    if (i > 0)
      largest =
          std::fmax(largest, std::fabs(plan.commands[i].azimuth - plan.commands[i - 1].azimuth));
  }
  EXPECT_GT(largest, 90);  // the swing over the zenith in one step
}

TEST(PlanRotatorPass, NorthCrossingTakesTheBranchPastOneTurn) {
  const RotatorPlan plan = PlanRotatorPass(SyntheticPass(90, -600), Range(0, 450, 90));
  // 300..420 on the scale: the antenna turns through north without the stop.
  EXPECT_GT(plan.commands.front().azimuth, 270);
  EXPECT_GT(plan.commands.back().azimuth, 360);
}

TEST(PlanRotatorPass, OffsetsAndSouthScaleAreOnTheRotatorsScale) {
  RotatorRange range = Range(0, 360, 90);
  range.azimuthZero = 180;  // a scale that starts in the south
  range.elevationZero = 2;
  const auto pass = SyntheticPass(90, -600);  // across the north: the middle of that scale
  const RotatorPlan plan = PlanRotatorPass(pass, range);
  EXPECT_EQ(plan.endStopTurns, 0);
  EXPECT_TRUE(plan.Clear());
  EXPECT_NEAR(plan.commands.front().azimuth, pass.front().azimuth - 180, 1e-6);
  const std::size_t middle = pass.size() / 2;
  EXPECT_NEAR(plan.commands[middle].elevation, pass[middle].elevation - 2, 1e-6);
}

TEST(PlanRotatorPass, HorizonFloorHoldsTheElevation) {
  RotatorRange range = Range(0, 360, 90);
  range.useFloor = true;
  range.floor = ReadHorizonProfile("-180 12\n0 12\n180 12\n");
  const auto low = SyntheticPass(120, 1800);
  const RotatorPlan plan = PlanRotatorPass(low, range);
  for (std::size_t i = 0; i < plan.commands.size(); ++i) {
    // Pre-positioned at the floor, the antenna stays there.
    EXPECT_NEAR(plan.commands[i].elevation, std::fmax(12.0L, low[i].elevation), 1e-9) << i;
  }
  EXPECT_TRUE(plan.Clear());
}

TEST(PlanRotatorPass, PlannedPositionJoinsTheCommands) {
  RotatorPlan plan;
  plan.commands = {{0, 10, 0}, {1, 20, 10}, {3, 40, 30}};
  EXPECT_EQ(PlannedPosition(plan, -5).azimuth, 10);
  EXPECT_EQ(PlannedPosition(plan, 0.5L).azimuth, 15);
  EXPECT_EQ(PlannedPosition(plan, 2).elevation, 20);
  EXPECT_EQ(PlannedPosition(plan, 9).azimuth, 40);
}

TEST(ScalePositionFor, BranchNearestTheLastPosition) {
  const RotatorRange range = Range(0, 450, 90);
  EXPECT_EQ(ScalePositionFor(range, 10, 5, 400).azimuth, 370);
  EXPECT_EQ(ScalePositionFor(range, 10, 5, 100).azimuth, 10);
  // Beyond the stops of a short rotator the nearest stop.
  EXPECT_EQ(ScalePositionFor(Range(0, 270, 90), 300, 5, 200).azimuth, 270);
  EXPECT_EQ(ScalePositionFor(range, 10, -4, 0).elevation, 0);
  EXPECT_EQ(ScalePositionFor(range, 10, 95, 0).elevation, 90);
}

TEST(HorizonElevationAt, JoinsThePointsAsTheChartDraws) {
  const auto profile = ReadHorizonProfile("-90 10\n0 4\n\n90 20\nnot a point\n120 50\n");
  ASSERT_EQ(profile.size(), 3u);
  struct Case {
    Real azimuth, elevation;
  };
  for (const Case c : {Case{0, 4}, Case{45, 12}, Case{315, 7}, Case{270, 10}, Case{90, 20},
                       Case{135, 10}, Case{180, 0}, Case{-45, 7}, Case{225, 5}}) {
    EXPECT_NEAR(HorizonElevationAt(profile, c.azimuth), c.elevation, 1e-9) << c.azimuth;
  }
  EXPECT_EQ(HorizonElevationAt({}, 100), 0);
}

}  // namespace
}  // namespace satwatch
