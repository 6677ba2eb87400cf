#include "platform/host_clock.h"

#include <cerrno>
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
  timespec left{ms / 1000, static_cast<long>(ms % 1000) * 1'000'000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    // A resize: show the screen again and sleep the rest.
    if (presenter_ != nullptr) presenter_->Present();
  }
}

}  // namespace satwatch
