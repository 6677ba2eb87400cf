#pragma once

#include "core/day_number.h"

namespace satwatch {

// The published state of one body at one instant.
struct SatState {
  Real subLongitude = 0;  // degrees east, -180..180
  Real subLatitude = 0;   // degrees, geocentric
  Real height = 0;        // km (miles when useMiles)
  Real range = 0;         // km (miles when useMiles)
  Real orbitNumber = 0;
  Real elevation = 0;                                // degrees
  Real azimuth = 0;                                  // degrees, 0 <= az < 360
  Real phase = 0;                                    // 0..255
  Real inertialX = 0, inertialY = 0, inertialZ = 0;  // km
};

}  // namespace satwatch
