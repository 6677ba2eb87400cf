/*
 * A test clock keeping whole days since 1970 plus seconds into the day, both under one mutex.
 * SetDateTime sets midnight of a date and adds the time of day through Advance, and Sleep records
 * the milliseconds asked and advances by them.
 */
#include "platform/scripted_clock.h"

#include <cmath>

#include "platform/civil_date.h"

namespace satwatch {

ScriptedClock::ScriptedClock() { SetDateTime(2018, 1, 21, 18, 0, 0.0); }

void ScriptedClock::SetDateTime(int year, int month, int day, int hour, int minute, double second) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    days_ = DaysFromCivil(year, month, day);
    seconds_ = 0;
  }
  // Advance takes the same mutex, so the lock above must already be released.
  Advance(hour * 3600.0 + minute * 60.0 + second);
}

void ScriptedClock::Advance(double seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  seconds_ += seconds;
  // floor also folds back negative advances: seconds_ of -10 gives wholeDays -1, so one day less
  // and 86390 seconds.
  const double wholeDays = std::floor(seconds_ / 86400.0);
  days_ += static_cast<std::int64_t>(wholeDays);
  seconds_ -= wholeDays * 86400.0;
  if (seconds_ >= 86400.0) {  // rounding just below a day boundary
    seconds_ = 0;
    ++days_;
  }
}

CalendarDate ScriptedClock::Today() {
  std::lock_guard<std::mutex> lock(mutex_);
  return CivilFromDays(days_);
}

double ScriptedClock::SecondsOfDay() {
  std::lock_guard<std::mutex> lock(mutex_);
  return seconds_;
}

void ScriptedClock::Sleep(int ms) {
  if (ms < 0) ms = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    totalSleptMs_ += ms;
  }
  Advance(ms / 1000.0);
}

std::int64_t ScriptedClock::TotalSleptMs() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return totalSleptMs_;
}

long double ScriptedClock::EpochSeconds() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<long double>(days_) * 86400.0L + seconds_;
}

}  // namespace satwatch
