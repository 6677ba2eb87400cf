#pragma once

#include "core/day_number.h"
#include "platform/clock.h"

namespace satwatch {

// The clock as the model reads it: the override, the cached calendar date and
// the time of day of the previous reading (to notice a midnight passed).
struct TimeState {
  ClockOverride override;
  CalendarDate cachedDate;
  bool dateRead = false;  // the cached date is read at the first reading at the latest
  double lastSecondsOfDay = 0;
};

}  // namespace satwatch
