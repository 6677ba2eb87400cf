// When the automatic rotator moves, where it points, and what happens when the
// port cannot be used.

#include "shell/rotator/rotator_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "rotator_fixture.h"
#include "ui/status_line.h"

namespace satwatch {
namespace {

// Copies the expected port bytes for a direction into a vector, to compare with what the headless
// port recorded.
std::vector<std::uint8_t> Writes(Real azimuth, Real elevation, bool south) {
  const PortWriteSequence w = PortWrites(azimuth, elevation, south);
  return {w.begin(), w.end()};
}

// The target is computed at the same clock time the step uses, so the sent direction must match it
// exactly. The default device is /dev/parport0.
TEST_F(RotatorTest, FirstStepMovesAtOnceToTheTargetsDirection) {
  const SatState expected = TargetNow();

  ASSERT_TRUE(AutoRotorStep(state, platform()));

  EXPECT_EQ(headless.port.Device(), "/dev/parport0");
  EXPECT_EQ(headless.port.Bytes(), Writes(expected.azimuth, expected.elevation, false));
  EXPECT_EQ(state.rotator.lastAzimuth, expected.azimuth);
  EXPECT_EQ(state.rotator.lastElevation, expected.elevation);
  EXPECT_EQ(state.rotator.lastUpdateTime, Now());
}

struct DueCase {
  const char* what;
  int mode;
  // A negative change means the last direction sent lay above the target.
  Real azimuthChange;    // target's azimuth minus the last one sent
  Real elevationChange;  // the same for the elevation
  double secondsSinceLast;
  bool due;
};

// Mode 1 is beam: due only when a change leaves the beam width, however old the last move. Mode 0
// is timer: due once the interval has passed, here between 29 and 31 seconds. Mode 2 is either. A
// -355 change is taken as 355, not as 5 across north.
TEST_F(RotatorTest, UpdateRulesOfTheThreeModes) {
  const DueCase cases[] = {
      {"beam: inside both beam widths, however long ago", 1, 9, -9, 86400, false},
      {"beam: azimuth left the beam", 1, 10.5, 0, 0, true},
      {"beam: elevation left the beam", 1, 0, -10.5, 0, true},
      {"beam: across north is a plain difference", 1, -355, 0, 0, true},
      {"timer: not yet", 0, 90, 90, 29, false},
      {"timer: interval passed", 0, 0, 0, 31, true},
      {"timer: a day back moves at once", 0, 0, 0, 86400, true},
      {"either: neither", 2, 5, 5, 29, false},
      {"either: the interval", 2, 5, 5, 31, true},
      {"either: the beam", 2, 15, 0, 1, true},
  };
  const SatState target = TargetNow();
  for (const auto& c : cases) {
    state.rotator.updateMode = c.mode;
    state.rotator.lastAzimuth = target.azimuth - c.azimuthChange;
    state.rotator.lastElevation = target.elevation - c.elevationChange;
    // Seconds become a day-number offset by dividing by 86400 in long double.
    state.rotator.lastUpdateTime = Now() - c.secondsSinceLast / 86400.0L;
    EXPECT_EQ(RotorUpdateDue(state, platform()), c.due) << c.what;
  }
}

// Counts the moves over ten minutes in 10-second passes, with beam widths so
// wide that the beam test never fires after the first move.
std::vector<double> MoveTimes(HeadlessPlatform& headless, ProgramState& state) {
  state.rotator.horizontal = 360;
  state.rotator.vertical = 180;
  state.rotator.updateInterval = 60;
  std::vector<double> times;
  for (int pass = 0; pass <= 60; ++pass) {
    if (AutoRotorStep(state, headless.platform())) times.push_back(pass * 10.0);
    headless.clock.Advance(10);
  }
  return times;
}

TEST_F(RotatorTest, BeamModeIgnoresTimeAndEitherModeMovesEveryInterval) {
  state.rotator.updateMode = 1;
  EXPECT_EQ(MoveTimes(headless, state), std::vector<double>{0});

  // The configuration goes back to its defaults, but the clock runs on from 610 seconds.
  state.rotator = RotatorConfig{};
  state.rotator.updateMode = 2;
  const std::vector<double> times = MoveTimes(headless, state);
  ASSERT_GE(times.size(), 9u);
  EXPECT_EQ(times.front(), 0);
  for (std::size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], 60);
    EXPECT_LE(times[i] - times[i - 1], 70);
  }
}

struct OffsetCase {
  const char* what;
  Real azimuthOffset, elevationOffset;
  bool south;
  Real azimuth, elevation;
  int elevationByte, azimuthByte;
};

// Azimuth bytes are the direction times 256/360 and elevation bytes times 256/180, rounded down.
// For example, 10 minus an offset of 20 comes round to 350, giving byte 248. 55 minus 10 is 45,
// giving 64. The south scale turns 0 into 128, and 200 minus 20 into 0.
TEST_F(RotatorTest, OffsetsAndSouthScale) {
  const OffsetCase cases[] = {
      {"azimuth below the offset comes round", 20, 0, false, 10, 30, 42, 248},
      {"azimuth above the offset", 20, 0, false, 30, 30, 42, 7},
      {"elevation offset below the horizon sends 0", 0, 10, false, 90, 5, 0, 64},
      {"elevation offset", 0, 10, false, 90, 55, 64, 64},
      {"offset then south scale", 20, 0, true, 200, 0, 0, 0},
      {"south scale alone", 0, 0, true, 0, 0, 0, 128},
  };
  for (const auto& c : cases) {
    state.rotator.azimuthOffset = c.azimuthOffset;
    state.rotator.elevationOffset = c.elevationOffset;
    state.rotator.south = c.south;
    headless.port.Clear();
    ASSERT_TRUE(PositionRotator(state, platform(), c.azimuth, c.elevation)) << c.what;
    const auto& bytes = headless.port.Bytes();
    ASSERT_EQ(bytes.size(), 48u) << c.what;
    int e = 0, a = 0;
    for (int bit = 0; bit < 8; ++bit) {
      // The elevation bits start at byte 0 and the azimuth bits at byte 24, one bit in every three
      // bytes. A bit is set where the byte equals 0x55.
      e = e << 1 | (bytes[static_cast<std::size_t>(bit * 3)] == 0x55);
      a = a << 1 | (bytes[static_cast<std::size_t>(24 + bit * 3)] == 0x55);
    }
    EXPECT_EQ(e, c.elevationByte) << c.what;
    EXPECT_EQ(a, c.azimuthByte) << c.what;
    // The direction is remembered as asked for, before the offsets.
    EXPECT_EQ(state.rotator.lastAzimuth, c.azimuth) << c.what;
    EXPECT_EQ(state.rotator.lastElevation, c.elevation) << c.what;
  }
}

// Port number 2 opens /dev/parport1. The failure goes to the status line and to screen row 24.
TEST_F(RotatorTest, PortThatCannotBeOpenedIsReportedOnceAndTrackingGoesOn) {
  state.rotator.portNumber = 2;
  headless.port.FailOpenWith("No such device");

  EXPECT_FALSE(AutoRotorStep(state, platform()));
  EXPECT_EQ(headless.port.Device(), "/dev/parport1");
  EXPECT_EQ(state.ui.statusLine, "Rotator port /dev/parport1: No such device");
  EXPECT_NE(headless.screen.RowText(24).find("Rotator port /dev/parport1: No such device"),
            std::string::npos);
  // A move that did not happen is not taken as made: still due, tried again later.
  EXPECT_EQ(state.rotator.lastAzimuth, 1000);

  // Another status message replaces the failure. It must survive the retry, because the repeated
  // failure is not shown again.
  ShowStatus(state, platform(), "AOS-computation for ISS");
  headless.clock.Advance(1);
  EXPECT_FALSE(AutoRotorStep(state, platform()));  // within the retry delay
  headless.clock.Advance(5);
  EXPECT_FALSE(AutoRotorStep(state, platform()));  // tried again, but said only once
  EXPECT_EQ(state.ui.statusLine, "AOS-computation for ISS");
  EXPECT_TRUE(headless.port.Bytes().empty());

  // An empty failure text lets the open succeed, and the full 48 bytes go out.
  headless.port.FailOpenWith("");
  headless.clock.Advance(5);
  EXPECT_TRUE(AutoRotorStep(state, platform()));
  EXPECT_EQ(headless.port.Bytes().size(), 48u);
}

TEST_F(RotatorTest, DeliveredDirectionTakesBackTheFailureMessage) {
  headless.port.FailOpenWith("Permission denied");
  EXPECT_FALSE(PositionRotator(state, platform(), 100, 10));
  EXPECT_EQ(state.ui.statusLine, "Rotator port /dev/parport0: Permission denied");
  headless.port.FailOpenWith("");
  EXPECT_TRUE(PositionRotator(state, platform(), 100, 10));
  EXPECT_EQ(state.ui.statusLine, "");
}

// Without a printer port the step reports, here in German, instead of writing.
TEST_F(RotatorTest, WithoutAPortOrATargetNothingBreaks) {
  Platform noPort = platform();
  noPort.rotatorPort = nullptr;
  state.settings.english = false;
  EXPECT_FALSE(AutoRotorStep(state, noPort));
  EXPECT_EQ(state.ui.statusLine, "Rotor: kein Druckerport auf diesem System");

  // Target 2 lies beyond the table's one satellite, so it is neither due nor moved.
  state.run.rotorTarget = 2;  // only one satellite in the table
  EXPECT_FALSE(RotorUpdateDue(state, platform()));
  EXPECT_FALSE(AutoRotorStep(state, platform()));
}

// An address is set but the platform has no rotctld client: the step fails with a report and
// nothing reaches the printer port.
TEST_F(RotatorTest, NetworkRotatorWithoutClientIsReportedNotSentToThePort) {
  state.rotator.rotctld = "127.0.0.1:4533";
  EXPECT_FALSE(AutoRotorStep(state, platform()));
  EXPECT_TRUE(headless.port.Bytes().empty());
  EXPECT_EQ(state.ui.statusLine, "rotctld 127.0.0.1:4533: not available");
}

}  // namespace
}  // namespace satwatch
