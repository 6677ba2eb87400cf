#include "shell/pass_pacer.h"

#include <algorithm>
#include <cmath>

namespace satwatch {

namespace {

constexpr double kSecondsPerDay = 86400.0;

// A wait asked of the input never exceeds this, so a clock set back while
// waiting cannot stall the loop.
constexpr int kLongestWaitMs = 1000;

int WholeMs(double ms) { return std::clamp(static_cast<int>(std::ceil(ms)), 1, kLongestWaitMs); }

}  // namespace

double HostTimer::NowMs() {
  const double seconds = platform_.clock.SecondsOfDay();
  // Midnight: the time of day starts again from 0.
  if (lastSeconds_ >= 0 && seconds < lastSeconds_ - kSecondsPerDay / 2)
    dayOffsetSeconds_ += kSecondsPerDay;
  lastSeconds_ = seconds;
  return (dayOffsetSeconds_ + seconds) * 1000.0;
}

void PassPacer::StartPass(int rows, int passMs) {
  rows_ = std::max(rows, 1);
  passMs_ = std::max(passMs, 0);
  passStartMs_ = timer_.NowMs();
}

void PassPacer::WaitAfterRow(int k) {
  if (passMs_ == 0) return;
  const double due = passStartMs_ + static_cast<double>(passMs_) * k / rows_;
  for (;;) {
    const double now = timer_.NowMs();
    // A clock that jumped back by more than a pass restarts the pass here.
    if (now < passStartMs_ - passMs_) {
      passStartMs_ = now;
      return;
    }
    const double remaining = due - now;
    if (remaining <= 0) return;
    if (platform_.input.WaitForEvent(WholeMs(remaining))) return;
  }
}

void PauseWithInput(Platform& platform, int ms) {
  HostTimer timer(platform);
  const double start = timer.NowMs();
  const double end = start + ms;
  for (;;) {
    const double now = timer.NowMs();
    const double remaining = end - now;
    if (remaining <= 0 || now < start) return;
    if (platform.input.KeyPressed()) {
      platform.clock.Sleep(WholeMs(remaining));
      return;
    }
    platform.input.WaitForEvent(WholeMs(remaining));
  }
}

}  // namespace satwatch
