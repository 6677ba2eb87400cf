#include "platform/host_clock.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/host_speaker.h"
#include "platform/presenter.h"

namespace satwatch {
namespace {

constexpr std::int64_t kDemoInstant = 1516557600;  // 2018-01-21 18:00:00 UTC, a Sunday

// The host's own clock, which the host clock runs with.
double HostSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

TEST(HostClock, StartsAtTheGivenInstantAndRunsOn) {
  HostClock clock;
  const double before = HostSeconds();
  clock.StartAt(kDemoInstant);
  const CalendarDate today = clock.Today();
  EXPECT_EQ(today.year, 2018);
  EXPECT_EQ(today.month, 1);
  EXPECT_EQ(today.day, 21);
  EXPECT_EQ(today.weekday, 0);
  const double start = clock.SecondsOfDay();
  // At the instant given, and on by no more than the host's own clock went.
  EXPECT_GE(start, 64800.0);
  EXPECT_LE(start - 64800.0, HostSeconds() - before + 0.001);
  clock.Sleep(30);
  EXPECT_GE(clock.SecondsOfDay() - start, 0.029);
}

TEST(HostClock, CrossesMidnight) {
  HostClock clock;
  const double before = HostSeconds();
  clock.StartAt(kDemoInstant + 6 * 3600 - 1);  // 23:59:59
  EXPECT_EQ(clock.Today().day, 21);
  clock.Sleep(1100);
  EXPECT_EQ(clock.Today().day, 22);
  // The seconds of the new day count from midnight, as far as the host's
  // clock went past it.
  EXPECT_LE(clock.SecondsOfDay(), HostSeconds() - before - 1.0 + 0.001);
}

TEST(HostClock, WithoutStartFollowsTheHost) {
  HostClock clock;
  const auto host = std::chrono::duration_cast<std::chrono::seconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
  EXPECT_NEAR(static_cast<double>(clock.NowNanoseconds()) / 1e9, static_cast<double>(host), 2.0);
}

// Counts the bells the speaker rings where it has no sound card.
class BellCounter : public Presenter {
 public:
  void Present() override {}
  void Bell() override { ++bells; }
  bool Active() const override { return true; }
  void ShowGraphics(const GraphicsSurface*) override {}
  bool TerminalHasMouse() const override { return false; }
  void SetMouseReporting(bool) override {}
  int OriginColumn() const override { return 0; }
  int OriginRow() const override { return 0; }
  int bells = 0;
};

// Without a sound card the speaker rings the terminal's bell and still keeps
// the tone's duration, so the signals keep their rhythm.
TEST(HostSpeaker, KeepsTheDuration) {
  BellCounter presenter;
  HostSpeaker speaker(&presenter);
  const auto start = std::chrono::steady_clock::now();
  speaker.Tone(1000, 150);
  speaker.Tone(1000, 50);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(elapsed, std::chrono::milliseconds(200));
  if (!speaker.UsesSoundCard()) {
    EXPECT_EQ(presenter.bells, 2);
  }
}

}  // namespace
}  // namespace satwatch
