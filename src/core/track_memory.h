#pragma once
// What the live table remembers of one satellite between two showings: the
// range sample behind the range rate, and the elevation and trend of each
// site as the row showed them last.

#include "core/day_number.h"
#include "core/orbit_scratch.h"

namespace satwatch {

struct TrackMemory {
  Real lastRange = 0;  // km, 0 = no sample yet
  DayNumber lastRangeTime = 0;
  Real rangeRate = 0;                           // km/s, positive when the distance grows
  Real listElevation1 = 0, listElevation2 = 0;  // 0 = no previous showing
  char listTrend1 = ' ', listTrend2 = ' ';
  // What the model keeps between the live table's states.
  OrbitScratch scratch;

  // Restarts the range rate: the next sample gives 0.
  void RestartRangeRate() {
    lastRange = 0;
    lastRangeTime = 0;
  }
};

}  // namespace satwatch
