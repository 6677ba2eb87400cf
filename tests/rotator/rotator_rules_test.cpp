// The automatic rotator's rules as functions of ROTOR.INI and the last
// position: when MODE lets it move, and where on its scale it is sent.

#include "rotator/rotator_rules.h"

#include <gtest/gtest.h>

#include "core/day_number.h"

namespace satwatch {
namespace {

constexpr DayNumber kLastMove = 14631.75L;

RotatorConfig LastMovedTo(int mode, Real azimuth, Real elevation) {
  RotatorConfig config;
  config.updateMode = mode;
  config.updateInterval = 30;
  config.horizontal = config.vertical = 10;
  config.lastUpdateTime = kLastMove;
  config.lastAzimuth = azimuth;
  config.lastElevation = elevation;
  config.scaleSent = true;
  config.lastScale = {kLastMove, azimuth, elevation};
  return config;
}

TEST(RotatorRules, TheModesMoveAfterTheTimerTheBeamOrEither) {
  struct Case {
    int mode;
    double seconds;  // since the last move
    Real azimuth, elevation;
    bool due;
  } cases[] = {
      {0, 29, 180, 40, false},  // the timer alone, however far the satellite went
      {0, 30, 100, 10, true},  {1, 29, 109, 10, false},  // within the beam
      {1, 1, 111, 10, true},   {1, 1, 100, 21, true},   {1, 1, 359, 10, true},
      {2, 30, 100, 10, true},  {2, 29, 111, 10, true},  {2, 29, 105, 15, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "mode " << c.mode << " after " << c.seconds << " s to "
                 << static_cast<double>(c.azimuth) << "/" << static_cast<double>(c.elevation));
    const RotatorConfig config = LastMovedTo(c.mode, 100, 10);
    const DayNumber now = kLastMove + c.seconds / kSecondsPerDay;
    EXPECT_EQ(FollowUpdateDue(config, now, c.azimuth, c.elevation), c.due);
    EXPECT_EQ(PlanUpdateDue(config, {now, c.azimuth, c.elevation}, now), c.due);
  }
  RotatorConfig never = LastMovedTo(1, 100, 10);
  never.scaleSent = false;  // nothing sent yet: the plan's first position goes at once
  EXPECT_TRUE(PlanUpdateDue(never, {kLastMove, 100, 10}, kLastMove));
}

TEST(RotatorRules, TheScaleTakesTheBranchNearestTheLastPosition) {
  RotatorConfig config = LastMovedTo(1, 0, 0);
  config.rotctld = "127.0.0.1:4533";  // the port's bytes cover one turn only
  config.azimuthMax = 450;
  config.scaleSent = false;
  EXPECT_NEAR(static_cast<double>(ScaleCommandFor(config, 45, 20).azimuth), 45, 1e-9);
  config.scaleSent = true;
  config.lastScale = {kLastMove, 400, 20};  // past north on the second turn
  const RotatorCommand command = ScaleCommandFor(config, 45, 20);
  EXPECT_NEAR(static_cast<double>(command.azimuth), 405, 1e-9);
  EXPECT_NEAR(static_cast<double>(command.elevation), 20, 1e-9);
}

}  // namespace
}  // namespace satwatch
