#pragma once
// The host's UTC clock. Started at a given instant (--time), it shows that
// instant at start and runs on from there at the host clock's pace.

#include <cstdint>

#include "platform/clock.h"

namespace satwatch {

class Presenter;

class HostClock : public Clock {
 public:
  // With a presenter, Sleep shows the screen before it waits.
  explicit HostClock(Presenter* presenter = nullptr) : presenter_(presenter) {}

  // From now on the clock reads epochSeconds (since 1970-01-01 00:00 UTC) and runs on.
  void StartAt(std::int64_t epochSeconds);

  CalendarDate Today() override;
  double SecondsOfDay() override;
  void Sleep(int ms) override;

  // Nanoseconds since 1970-01-01 00:00 UTC as the program sees them.
  std::int64_t NowNanoseconds() const;

 private:
  Presenter* presenter_;
  std::int64_t offsetNs_ = 0;
};

}  // namespace satwatch
