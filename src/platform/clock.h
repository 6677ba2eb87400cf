#pragma once
// The host clock as the program sees it: a calendar date and the time of day
// in UTC, and waiting.

#include <cstdint>

namespace satwatch {

struct CalendarDate {
  int year = 1978, month = 1, day = 1;  // four-digit year
  int weekday = 0;                      // 0 = Sunday
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual CalendarDate Today() = 0;
  // Seconds since midnight (UTC) of Today(), with fraction, 0 <= s < 86400.
  virtual double SecondsOfDay() = 0;
  // Waits ms milliseconds (the headless clock advances by that much instead).
  virtual void Sleep(int ms) = 0;
};

}  // namespace satwatch
