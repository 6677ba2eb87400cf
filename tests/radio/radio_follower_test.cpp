#include "radio/radio_follower.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "sample_transponders.h"

namespace satwatch {
namespace {

TEST(RadioFollower, StepByModeUnlessSet) {
  Transponder fm = LinearTransponder(false);
  fm.mode = "FM";
  EXPECT_EQ(TuningStep(0, LinearTransponder(false)), kSsbStep);
  EXPECT_EQ(TuningStep(0, fm), kFmStep);
  EXPECT_EQ(TuningStep(25, fm), 25);
}

TEST(RadioFollower, SendsWhenMovedMoreThanTheStepAtMostTenTimesASecond) {
  const Transponder t = LinearTransponder(false);
  RadioFollower follower;
  follower.Start(t, 435'850'000);
  RadioCommands first = follower.Tick(t, 5.0L, 100.0, std::nullopt, 10, false);
  ASSERT_TRUE(first.downlink && first.uplink);
  EXPECT_EQ(*first.downlink, ComputeDopplerNumbers(t, 435'850'000, 5.0L).downlink);

  // The same rate: nothing has moved.
  EXPECT_FALSE(follower.Tick(t, 5.0L, 101.0, std::nullopt, 10, false).Any());
  // A rate change worth less than the step on both links.
  const Real smallChange = 5.0L - 0.005L;  // about 7 Hz at 435 MHz
  EXPECT_FALSE(follower.Tick(t, smallChange, 102.0, std::nullopt, 10, false).Any());
  // Worth more than the step, but within a tenth of a second of the last send.
  EXPECT_FALSE(follower.Tick(t, 4.9L, 100.05, std::nullopt, 10, false).Any());
  const RadioCommands later = follower.Tick(t, 4.9L, 103.0, std::nullopt, 10, false);
  ASSERT_TRUE(later.downlink);
  EXPECT_EQ(*later.downlink, ComputeDopplerNumbers(t, 435'850'000, 4.9L).downlink);
  EXPECT_EQ(follower.PassbandPoint(), 435'850'000);
}

TEST(RadioFollower, UndeliveredCommandsAreSentAgain) {
  const Transponder t = LinearTransponder(false);
  RadioFollower follower;
  follower.Start(t, 435'850'000);
  const RadioCommands lost = follower.Tick(t, 1.0L, 0.0, std::nullopt, 10, false);
  follower.Undelivered(lost);
  const RadioCommands again = follower.Tick(t, 1.0L, 1.0, std::nullopt, 10, false);
  EXPECT_EQ(again.downlink, lost.downlink);
  EXPECT_EQ(again.uplink, lost.uplink);
}

// The user turns the receiver's knob: the passband point follows the dial and
// the uplink is retuned so that the own signal lands where the user listens.
TEST(RadioFollower, KnobMovesThePassbandPointAndRetunesTheUplink) {
  for (const bool inverting : {false, true}) {
    SCOPED_TRACE(inverting ? "inverting" : "non-inverting");
    const Transponder t = LinearTransponder(inverting);
    RadioFollower follower;
    follower.Start(t, 435'850'000);
    const Real rate = -3.0L;
    const RadioCommands first = follower.Tick(t, rate, 0.0, std::nullopt, 10, false);
    // The radio reads back what it was given: no knob.
    EXPECT_FALSE(follower.Tick(t, rate, 1.0, first.downlink, 10, false).Any());
    EXPECT_EQ(follower.PassbandPoint(), 435'850'000);

    const Hertz turned = *first.downlink + 2'000;
    const RadioCommands after = follower.Tick(t, rate, 2.0, turned, 10, false);
    EXPECT_FALSE(after.downlink) << "the dial stands where the user put it";
    ASSERT_TRUE(after.uplink);
    const Hertz point = follower.PassbandPoint();
    EXPECT_LE(std::llabs(point - (435'850'000 + 2'000)), 2);  // 2 kHz on the dial, Doppler undone
    EXPECT_EQ(*after.uplink, ComputeDopplerNumbers(t, point, rate).uplink);
    const Hertz uplinkMove = *after.uplink - *first.uplink;
    EXPECT_NEAR(static_cast<double>(uplinkMove), inverting ? -2'000.0 : 2'000.0, 5.0);

    // The radio switched to another VFO or band: not the knob; the downlink
    // is put back where the follower wants it.
    const RadioCommands elsewhere = follower.Tick(t, rate, 3.0, 146'000'000, 10, false);
    EXPECT_EQ(follower.PassbandPoint(), point);
    EXPECT_EQ(elsewhere.downlink, ComputeDopplerNumbers(t, point, rate).downlink);
    EXPECT_FALSE(elsewhere.uplink);
  }
}

// With the downlink held the receiver is never retuned; the uplink is
// corrected for whatever the dial shows.
TEST(RadioFollower, HoldDownlinkCorrectsOnlyTheUplink) {
  const Transponder t = LinearTransponder(true);
  RadioFollower follower;
  follower.Start(t, 435'850'000);
  const Hertz dial = 435'851'000;
  int uplinkSends = 0;
  for (int second = 0; second < 120; ++second) {
    const Real rate = -6.0L + 0.1L * second;
    const RadioCommands c = follower.Tick(t, rate, second, dial, 10, true);
    EXPECT_FALSE(c.downlink);
    const Hertz point = PassbandPointForDial(t, dial, rate);
    EXPECT_EQ(follower.PassbandPoint(), point);
    if (c.uplink) {
      ++uplinkSends;
      EXPECT_EQ(*c.uplink, ComputeDopplerNumbers(t, point, rate).uplink);
    }
    ASSERT_TRUE(follower.LastUplink());
    EXPECT_LE(std::llabs(*follower.LastUplink() - *ComputeDopplerNumbers(t, point, rate).uplink),
              10);
  }
  EXPECT_GT(uplinkSends, 10);
}

TEST(RadioFollower, PassbandPointMovedByKeysStaysInside) {
  const Transponder t = LinearTransponder(false);
  RadioFollower follower;
  follower.Start(t, 435'899'000);
  follower.MovePassbandPoint(t, 5'000);
  EXPECT_EQ(follower.PassbandPoint(), 435'900'000);
  follower.MovePassbandPoint(t, -1'000);
  EXPECT_EQ(follower.PassbandPoint(), 435'899'000);
}

}  // namespace
}  // namespace satwatch
