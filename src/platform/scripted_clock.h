#pragma once
// A clock for tests: it stands still until the test or the program moves it.
// Sleep advances it by the time asked for, so timed loops run instantly.
// It may be read from another thread (the station engine's) while the
// screens move it.

#include <cstdint>
#include <mutex>

#include "platform/clock.h"

namespace satwatch {

class ScriptedClock : public Clock {
 public:
  // Starts at 2018-01-21 18:00:00 UTC, within the demo element sets' month.
  ScriptedClock();

  void SetDateTime(int year, int month, int day, int hour = 0, int minute = 0, double second = 0.0);
  void Advance(double seconds);

  CalendarDate Today() override;
  double SecondsOfDay() override;
  void Sleep(int ms) override;

  // Seconds since 1970-01-01 00:00 UTC.
  long double EpochSeconds() const;
  // Everything Sleep was asked to wait, in milliseconds.
  std::int64_t TotalSleptMs() const;

 private:
  mutable std::mutex mutex_;
  std::int64_t days_ = 0;  // since 1970-01-01
  double seconds_ = 0;     // of the day, 0 <= s < 86400
  std::int64_t totalSleptMs_ = 0;
};

}  // namespace satwatch
