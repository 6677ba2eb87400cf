#include "platform/host_clock.h"

#include <algorithm>
#include <ctime>

#include "platform/civil_date.h"
#include "platform/number_text.h"
#include "platform/presenter.h"

namespace satwatch {
namespace {

constexpr std::int64_t kNsPerSecond = 1'000'000'000;
constexpr std::int64_t kNsPerDay = 86'400 * kNsPerSecond;

std::int64_t HostNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::int64_t>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

// A clock that never jumps, for the length of a sleep.
std::int64_t SteadyNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

}  // namespace

void HostClock::StartAt(std::int64_t epochSeconds) {
  offsetNs_ = epochSeconds * kNsPerSecond - HostNanoseconds();
}

std::int64_t HostClock::NowNanoseconds() const { return HostNanoseconds() + offsetNs_; }

CalendarDate HostClock::Today() { return CivilFromDays(FloorDiv(NowNanoseconds(), kNsPerDay)); }

double HostClock::SecondsOfDay() {
  const std::int64_t now = NowNanoseconds();
  const std::int64_t ofDay = now - FloorDiv(now, kNsPerDay) * kNsPerDay;
  return static_cast<double>(ofDay) / static_cast<double>(kNsPerSecond);
}

void HostClock::Sleep(int ms) {
  if (presenter_ != nullptr) presenter_->Present();
  if (ms <= 0) return;
  const std::int64_t end = SteadyNanoseconds() + static_cast<std::int64_t>(ms) * 1'000'000;
  for (;;) {
    std::int64_t left = end - SteadyNanoseconds();
    if (left <= 0) return;
    // A picture converted meanwhile is shown while the sleep goes on.
    const int slice = presenter_ != nullptr ? presenter_->DisplayPollMs() : -1;
    if (slice >= 0) left = std::min<std::int64_t>(left, std::max(slice, 1) * 1'000'000LL);
    timespec wait{static_cast<time_t>(left / kNsPerSecond), static_cast<long>(left % kNsPerSecond)};
    // Interrupted by a resize, or a slice over: show the screen again.
    nanosleep(&wait, nullptr);
    if (presenter_ != nullptr) presenter_->Present();
  }
}

}  // namespace satwatch
