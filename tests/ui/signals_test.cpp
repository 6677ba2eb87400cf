/*
 * Tests the signal patterns through the headless speaker and clock: each case records the tones
 * played and the time slept, and checks that the clock advanced by exactly their sum.
 */
#include "ui/signals.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "toolkit_fixture.h"

namespace satwatch {
namespace {

class SignalsTest : public ToolkitTest {};

// A tone is a frequency and a duration in ms: 1000 Hz for 50 or 150 ms.
constexpr RecordedTone kShort{1000, 50};
constexpr RecordedTone kLong{1000, 150};

TEST_F(SignalsTest, PatternsWithAndWithoutSound) {
  using Signal = void (*)(Platform&, bool);
  const struct {
    const char* name;
    Signal signal;
    bool sound;
    std::vector<RecordedTone> tones;
    // With sound off AOS and LOS play nothing and take no time, while both beeps play whatever
    // sound is passed; Tone sleeps nothing after itself.
    int silenceMs;
  } cases[] = {
      {"AOS", AosSignal, true, {kLong, kShort, kLong}, 150},
      {"LOS", LosSignal, true, {kShort, kShort, kShort, kLong, kShort, kLong}, 300},
      {"AOS silent", AosSignal, false, {}, 0},
      {"LOS silent", LosSignal, false, {}, 0},
      {"short beep", [](Platform& p, bool) { ShortBeep(p); }, false, {kShort}, 50},
      {"long beep", [](Platform& p, bool) { LongBeep(p); }, false, {kLong}, 50},
      {"tone", [](Platform& p, bool) { Tone(p, 440, 20); }, true, {{440, 20}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    headless.speaker.Clear();
    state.settings.soundEnabled = c.sound;
    const double start = headless.clock.EpochSeconds();
    const auto sleptBefore = headless.clock.TotalSleptMs();
    c.signal(platform(), state.settings.soundEnabled);
    EXPECT_EQ(headless.speaker.Tones(), c.tones);
    EXPECT_EQ(headless.clock.TotalSleptMs() - sleptBefore, c.silenceMs);
    int toneMs = 0;
    for (const RecordedTone& t : c.tones) toneMs += t.durationMs;
    // For AOS: tones 150 + 50 + 150 = 350 ms plus 150 ms silence, so the clock moves 0.5 s.
    EXPECT_NEAR(headless.clock.EpochSeconds() - start, (toneMs + c.silenceMs) / 1000.0, 1e-6);
  }
}

}  // namespace
}  // namespace satwatch
