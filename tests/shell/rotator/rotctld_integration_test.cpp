// The automatic rotator driving Hamlib's rotctld (dummy rotator) through two
// steps of a pass of the ISS: after every move the position the server reports
// back is the satellite's direction, less the azimuth offset.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/rotctld_client.h"
#include "rotator_fixture.h"
#include "rotctld_server.h"
#include "shell/rotator/rotator_control.h"

namespace satwatch {
namespace {

// Polls "p" until the rotator stands at the direction or the deadline passes;
// the dummy rotator turns about 6 degrees a second.
bool WaitUntilAt(RotctldClient& client, const RotctldAddress& address, double azimuth,
                 double elevation, double& reportedAzimuth, double& reportedElevation) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    if (client.GetPosition(address, reportedAzimuth, reportedElevation).Ok() &&
        std::fabs(reportedAzimuth - azimuth) < 0.02 &&
        std::fabs(reportedElevation - elevation) < 0.02)
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return false;
}

TEST_F(RotatorTest, RotctldFollowsTheSatellite) {
  const auto program = FindRotctld();
  if (!program) GTEST_SKIP() << "rotctld is not installed (Debian package libhamlib-utils)";
  RotctldServer server(*program);
  ASSERT_TRUE(server.Start()) << "rotctld did not start";

  // A generous budget: the test machine may be busy; the program uses 100 ms.
  RotctldClient client(std::chrono::milliseconds(1000));
  Platform withServer = platform();
  withServer.rotctld = &client;
  const RotctldAddress address{"127.0.0.1", server.port()};
  state.rotator.rotctld = "127.0.0.1:" + std::to_string(server.port());
  state.rotator.updateMode = 1;
  state.rotator.horizontal = 2;
  state.rotator.vertical = 2;
  // An offset that brings the first turn close to where the dummy rotator
  // rests, so the two moves take seconds, not the half minute of a long turn.
  constexpr double kOffset = 75;
  state.rotator.azimuthOffset = kOffset;

  // 2018-01-21 22:22 UTC: the ISS sinks in the east-northeast, at about 77
  // degrees azimuth and 9 degrees elevation, and 30 s later 3 degrees lower.
  headless.clock.Advance(262 * 60);
  for (int step = 0; step < 2; ++step, headless.clock.Advance(30)) {
    ASSERT_TRUE(AutoRotorStep(state, withServer)) << "step " << step;
    const SatState satellite = ComputeState(state, Now(), state.run.rotorTarget, 1, false);
    const double azimuth = static_cast<double>(satellite.azimuth) - kOffset;
    const double elevation = std::max(0.0, static_cast<double>(satellite.elevation));
    double reportedAzimuth = 0, reportedElevation = 0;
    ASSERT_TRUE(
        WaitUntilAt(client, address, azimuth, elevation, reportedAzimuth, reportedElevation))
        << "step " << step << ": wanted " << azimuth << "/" << elevation << ", rotator at "
        << reportedAzimuth << "/" << reportedElevation;
  }
  EXPECT_EQ(state.ui.statusLine, "");  // no failure was reported
}

TEST_F(RotatorTest, StoppedRotctldIsReportedAndTriedAgain) {
  const auto program = FindRotctld();
  if (!program) GTEST_SKIP() << "rotctld is not installed (Debian package libhamlib-utils)";
  RotctldServer server(*program);
  ASSERT_TRUE(server.Start()) << "rotctld did not start";
  RotctldClient client(std::chrono::milliseconds(1000));
  Platform withServer = platform();
  withServer.rotctld = &client;
  const std::string address = "127.0.0.1:" + std::to_string(server.port());
  state.rotator.rotctld = address;

  ASSERT_TRUE(AutoRotorStep(state, withServer));
  server.Stop();
  state.rotator.lastAzimuth = 1000;  // due again
  EXPECT_FALSE(AutoRotorStep(state, withServer));
  EXPECT_EQ(state.ui.statusLine.rfind("rotctld " + address + ": ", 0), 0u) << state.ui.statusLine;

  ASSERT_TRUE(server.Start());  // a new server on another port
  state.rotator.rotctld = "127.0.0.1:" + std::to_string(server.port());
  headless.clock.Advance(1);
  EXPECT_FALSE(AutoRotorStep(state, withServer));  // waits out the retry delay
  headless.clock.Advance(2);
  EXPECT_TRUE(AutoRotorStep(state, withServer));
  EXPECT_EQ(state.ui.statusLine, "");
}

}  // namespace
}  // namespace satwatch
