// The engine on its own thread while "screens" post commands, hand over
// snapshots and copy the view: the steps come from a lockstep ticker the test
// drives, so every step is one the test asked for, and ThreadSanitizer sees
// the screens and the engine meet only under the engine's lock.

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "recording_rigctld.h"
#include "station_fixture.h"

namespace satwatch {
namespace {

// Hands the engine's thread one instant at a time and waits until the step
// at that instant is done (the thread asks for the next).
class LockstepTicker : public StationTicker {
 public:
  std::optional<DayNumber> Next() override {
    std::unique_lock<std::mutex> lock(mutex_);
    ++asked_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return finished_ || given_; });
    if (finished_) return std::nullopt;
    const DayNumber t = *given_;
    given_.reset();
    return t;
  }
  void Finish() override {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
    changed_.notify_all();
  }
  // Gives one step and waits until the engine finished it.
  void StepAt(DayNumber t) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return asked_ > done_; });
    const long target = asked_ + 1;
    given_ = t;
    changed_.notify_all();
    changed_.wait(lock, [&] { return asked_ >= target; });
    done_ = asked_ - 1;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<DayNumber> given_;
  long asked_ = 0, done_ = 0;
  bool finished_ = false;
};

TEST(StationEngineThread, ScreensPostAndCopyWhileTheThreadTunesTheRadio) {
  RecordingRigctld radio;
  StationSnapshot snapshot = BaseSnapshot();
  snapshot.radio.rigctld = radio.Address();
  snapshot.radio.split = true;
  const RotatorPass pass = HighPass(snapshot, 40);
  ASSERT_TRUE(pass.found);

  RigctldClient down;
  StationEngine engine({&down});
  LockstepTicker ticker;
  engine.Update(Share(snapshot));
  engine.Post({StationCommand::Kind::kChooseRadio, kIss});
  engine.Post({StationCommand::Kind::kRadioTracking, 0, true});
  engine.Start(ticker);
  const DayNumber step = kStationStepMs / 1000.0L * kOneSecond;
  long lastSteps = 0;
  for (int i = 0; i < 300; ++i) {
    // What the screens do meanwhile: a key, a reload, a look.
    if (i % 50 == 25) engine.Post({StationCommand::Kind::kMovePassband, 0, false, 1000});
    if (i % 100 == 50) engine.Update(Share(snapshot));
    ticker.StepAt(pass.culmination + i * step);
    const StationView view = engine.View();
    EXPECT_EQ(view.steps, lastSteps + 1) << "one step for each instant given";
    lastSteps = view.steps;
  }
  const StationView view = engine.View();
  EXPECT_TRUE(view.radio.tracking);
  EXPECT_GT(view.radio.downlinkSends, 10);
  EXPECT_EQ(view.commandsTaken, 2 + 6);
  engine.Quit(pass.culmination + 300 * step);
  EXPECT_FALSE(engine.Running());
  EXPECT_EQ(radio.Commands().back(), "S 0 VFOB") << "split off at the quit";
}

TEST(StationEngineThread, IntervalTickerStepsOnTheHostClockUntilQuit) {
  StationEngine engine({});
  DayNumber now = DayNumberOfDate(21, 1, 2018);
  std::mutex mutex;  // the ticker reads `now` on the engine's thread
  IntervalTicker ticker([&] {
    std::lock_guard<std::mutex> lock(mutex);
    return now;
  });
  engine.Update(Share(BaseSnapshot()));
  engine.Start(ticker);
  // Waits for steps by looking, as a screen does: no time is asserted.
  while (engine.View().steps < 3) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  {
    std::lock_guard<std::mutex> lock(mutex);
    now += kOneSecond;
  }
  engine.Quit(now);
  EXPECT_FALSE(engine.Running());
  EXPECT_GE(engine.View().steps, 4);  // and the quit's own
}

}  // namespace
}  // namespace satwatch
