// The radio as the station engine tunes it, against a recording rigctld
// stand-in, stepped on a scripted clock every 100 ms: over a whole high pass
// the dial stays on the corrected downlink, a radio that answers late still
// gets both links retuned every second, and split is switched on at the
// start and off at the end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "radio/doppler.h"
#include "radio/range_rate.h"
#include "recording_rigctld.h"
#include "station_fixture.h"

namespace satwatch {
namespace {

// One engine step expressed as a fraction of a day; dividing by 1000.0L keeps a sub-second step
// from truncating to zero.
constexpr DayNumber kStep = kStationStepMs / 1000.0L * kOneSecond;

// Computes the reference dial value independently of the engine: the ISS range rate seen from the
// site at t, fed with the centre of the first transponder's passband into the Doppler correction.
// Only the first transponder is used, and .at throws if the ISS is not in the snapshot.
Hertz CorrectedDownlink(const StationSnapshot& snapshot, DayNumber t) {
  const Transponder& transponder = snapshot.transponders.front();
  const Real rate =
      TuningRangeRate(*snapshot.math, snapshot.satellites.at(kIss).elements, snapshot.site, t);
  return ComputeDopplerNumbers(transponder, PassbandCentre(transponder), rate).downlink;
}

class RadioEngineTest : public ::testing::Test {
 protected:
  // The snapshot must be in the engine before the commands that name the ISS. The radio is chosen
  // before tracking is switched on, and the single Step applies both.
  void StartTracking(StationEngine& engine, DayNumber now) {
    engine.Update(Share(snapshot));
    engine.Post({StationCommand::Kind::kChooseRadio, kIss});
    engine.Post({StationCommand::Kind::kRadioTracking, 0, true});
    engine.Step(now);
  }

  StationSnapshot snapshot = BaseSnapshot();
  // Handed to every engine as the first StationIo entry, so all tests share one client object per
  // fixture.
  RigctldClient down;
};

TEST_F(RadioEngineTest, DialStaysOnTheCorrectedDownlinkEvery100msOfAHighPass) {
  RecordingRigctld radio;
  snapshot.radio.rigctld = radio.Address();
  snapshot.radio.step = 10;
  const RotatorPass pass = HighPass(snapshot, 60);
  ASSERT_TRUE(pass.found);
  StationEngine engine({&down});
  DayNumber t = pass.aos;
  StartTracking(engine, t);
  long steps = 0;
  Hertz worst = 0;
  // The first Step after StartTracking is at aos plus one step, so steps counts only the checks
  // made inside the pass.
  for (t += kStep; t < pass.los; t += kStep, ++steps) {
    engine.Step(t);
    const Hertz wanted = CorrectedDownlink(snapshot, t);
    // How fast the downlink runs here, in Hz per second.
    const Hertz rate = std::llabs(CorrectedDownlink(snapshot, t + kOneSecond / 2) -
                                  CorrectedDownlink(snapshot, t - kOneSecond / 2));
    // The tolerance is a fifth of a second's drift, floored at 10 Hz, plus 5 Hz. For example, 2000
    // Hz/s allows 405 Hz, while 30 Hz/s allows 15 Hz.
    const Hertz allowed = std::max<Hertz>(10, rate / 5) + 5;
    const Hertz off = std::llabs(radio.Frequency() - wanted);
    worst = std::max(worst, off);
    ASSERT_LE(off, allowed) << "at step " << steps << ", " << rate << " Hz/s";
  }
  EXPECT_GT(steps, 3000);  // a whole pass of several minutes
  const StationView view = engine.View();
  EXPECT_TRUE(view.radio.problem.empty()) << view.radio.problem;
  EXPECT_EQ(view.radio.model, "Kepler");
  // The dial was read no more often than the link may be sent.
  const auto commands = radio.Commands();
  const long reads = std::count(commands.begin(), commands.end(), std::string("f"));
  EXPECT_LE(reads, steps + 2);
}

TEST_F(RadioEngineTest, LateRadioRetunesBothLinksEverySecondAndSplitGoesOnAndOff) {
  RecordingRigctld radio(30);  // each answer 30 ms late
  snapshot.radio.rigctld = radio.Address();
  snapshot.radio.split = true;
  snapshot.radio.step = 10;
  const RotatorPass pass = HighPass(snapshot, 60);
  ASSERT_TRUE(pass.found);
  StationEngine engine({&down});
  // 200 steps from ten seconds before culmination span about 20 s around the pass's highest point.
  const DayNumber start = pass.culmination - 10 * kOneSecond;
  StartTracking(engine, start);
  // One bucket per second: i / 10 maps steps 1..199 to seconds 0..19, so bucket 0 holds only nine
  // steps.
  std::vector<int> downPerSecond(20), upPerSecond(20);
  for (int i = 1; i < 200; ++i) {
    // Only the commands added by this step are counted, not the whole history.
    const std::size_t before = radio.Commands().size();
    engine.Step(start + i * kStep);
    const auto commands = radio.Commands();
    for (std::size_t k = before; k < commands.size(); ++k) {
      // In rigctld's protocol, "F " sets the main (downlink) frequency and "I " sets the split
      // (uplink) frequency.
      if (commands[k].rfind("F ", 0) == 0) ++downPerSecond[static_cast<std::size_t>(i / 10)];
      if (commands[k].rfind("I ", 0) == 0) ++upPerSecond[static_cast<std::size_t>(i / 10)];
    }
  }
  for (std::size_t s = 0; s < downPerSecond.size(); ++s) {
    EXPECT_GE(downPerSecond[s], 1) << "second " << s;
    EXPECT_GE(upPerSecond[s], 1) << "second " << s;
    // At most ten per second means no more than one retune of each link per step.
    EXPECT_LE(downPerSecond[s], 10) << "second " << s;
    EXPECT_LE(upPerSecond[s], 10) << "second " << s;
  }
  // Switching tracking off and stepping once lets the engine send its closing split command, which
  // must be the last one recorded.
  engine.Post({StationCommand::Kind::kRadioTracking, 0, false});
  engine.Step(start + 200 * kStep);
  const auto commands = radio.Commands();
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands.front(), "S 1 VFOB");
  EXPECT_EQ(commands.back(), "S 0 VFOB");
  EXPECT_EQ(std::count(commands.begin(), commands.end(), std::string("S 1 VFOB")), 1);
}

TEST_F(RadioEngineTest, ModesAndToneAreSetOnceBeforeTheFirstFrequency) {
  RecordingRigctld radio;
  snapshot.radio.rigctld = radio.Address();
  snapshot.radio.split = true;
  Transponder& t = snapshot.transponders.front();
  t.downlinkMode = "USB";
  t.uplinkMode = "LSB";
  t.toneTenthsHz = 670;
  const RotatorPass pass = HighPass(snapshot, 30);
  StationEngine engine({&down});
  StartTracking(engine, pass.aos);
  for (int i = 1; i < 30; ++i) engine.Step(pass.aos + i * kStep);
  const auto commands = radio.Commands();
  // In rigctld's protocol these set split on VFO B, the receive mode, the transmit mode and the
  // CTCSS tone in tenths of a hertz, each sent only once over 30 steps.
  for (const char* once : {"S 1 VFOB", "M USB 0", "X LSB 0", "C 670"})
    EXPECT_EQ(std::count(commands.begin(), commands.end(), std::string(once)), 1) << once;
  // They come before the first frequency.
  const auto firstF = std::find_if(commands.begin(), commands.end(),
                                   [](const std::string& c) { return c.rfind("F ", 0) == 0; });
  // An index above 3 leaves room for all four setup commands before the first frequency.
  EXPECT_GT(firstF - commands.begin(), 3);
}

TEST_F(RadioEngineTest, RemovedSatelliteStopsTheRadioWithAMessage) {
  RecordingRigctld radio;
  snapshot.radio.rigctld = radio.Address();
  const RotatorPass pass = HighPass(snapshot, 30);
  StationEngine engine({&down});
  StartTracking(engine, pass.aos);
  engine.Step(pass.aos + kStep);
  ASSERT_TRUE(engine.View().radio.tracking);
  StationSnapshot without = snapshot;
  without.satellites.clear();
  engine.Update(Share(without));
  // The step after the update stops tracking. The count taken afterwards shows that a further step
  // sends the radio nothing.
  engine.Step(pass.aos + 2 * kStep);
  const std::size_t sent = radio.Commands().size();
  engine.Step(pass.aos + 3 * kStep);
  const StationView view = engine.View();
  EXPECT_FALSE(view.radio.tracking);
  EXPECT_EQ(radio.Commands().size(), sent);
  ASSERT_FALSE(view.news.empty());
  EXPECT_NE(view.news.back().find("25544 no longer in the element file"), std::string::npos)
      << view.news.back();
}

}  // namespace
}  // namespace satwatch
