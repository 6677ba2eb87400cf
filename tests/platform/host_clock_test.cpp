#include "platform/host_clock.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/host_speaker.h"

namespace satwatch {
namespace {

constexpr std::int64_t kDemoInstant = 1516557600;  // 2018-01-21 18:00:00 UTC, a Sunday

TEST(HostClock, StartsAtTheGivenInstantAndRunsOn) {
  HostClock clock;
  clock.StartAt(kDemoInstant);
  const CalendarDate today = clock.Today();
  EXPECT_EQ(today.year, 2018);
  EXPECT_EQ(today.month, 1);
  EXPECT_EQ(today.day, 21);
  EXPECT_EQ(today.weekday, 0);
  const double start = clock.SecondsOfDay();
  EXPECT_GE(start, 64800.0);
  EXPECT_LT(start, 64802.0);
  clock.Sleep(30);
  EXPECT_GE(clock.SecondsOfDay() - start, 0.029);
}

TEST(HostClock, CrossesMidnight) {
  HostClock clock;
  clock.StartAt(kDemoInstant + 6 * 3600 - 1);  // 23:59:59
  EXPECT_EQ(clock.Today().day, 21);
  clock.Sleep(1100);
  EXPECT_EQ(clock.Today().day, 22);
  EXPECT_LT(clock.SecondsOfDay(), 2.0);
}

TEST(HostClock, WithoutStartFollowsTheHost) {
  HostClock clock;
  const auto host = std::chrono::duration_cast<std::chrono::seconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
  EXPECT_NEAR(static_cast<double>(clock.NowNanoseconds()) / 1e9, static_cast<double>(host), 2.0);
}

// Without a sound card and without a terminal the speaker still keeps the
// tone's duration, so the signals keep their rhythm.
TEST(HostSpeaker, KeepsTheDuration) {
  HostSpeaker speaker;
  const auto start = std::chrono::steady_clock::now();
  speaker.Tone(1000, 150);
  speaker.Tone(1000, 50);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(elapsed, std::chrono::milliseconds(200));
  EXPECT_LT(elapsed, std::chrono::milliseconds(1500));
}

}  // namespace
}  // namespace satwatch
