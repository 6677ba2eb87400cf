#pragma once
// An instant: days and fractions of a day in UTC since 31 December 1977 00:00
// (1 January 1978 00:00 is 1.0). Element epochs and the clock share the origin.

namespace satwatch {

using DayNumber = long double;
using Real = long double;  // the model's reals: 80-bit extended on x86-64

inline constexpr DayNumber kSecondsPerDay = 86400.0L;
inline constexpr DayNumber kOneSecond = 1.0L / 86400.0L;
inline constexpr DayNumber kOneMinute = 1.0L / 1440.0L;

// While active, every request for the current time returns `time`.
struct ClockOverride {
  bool active = false;
  DayNumber time = 0;
};

}  // namespace satwatch
