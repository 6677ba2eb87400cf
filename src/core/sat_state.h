#pragma once

#include "core/day_number.h"

namespace satwatch {

// The published state of one body at one instant.
struct SatState {
  Real subLongitude = 0;  // degrees east, -180..180
  Real subLatitude = 0;   // degrees, geocentric
  Real height = 0;        // km
  Real range = 0;         // km
  Real orbitNumber = 0;
  Real elevation = 0;                                // degrees
  Real azimuth = 0;                                  // degrees, 0 <= az < 360
  Real phase = 0;                                    // 0..255
  Real inertialX = 0, inertialY = 0, inertialZ = 0;  // km
  // The SGP4/SDP4 model gives the velocity too: the range rate at this
  // instant (km/s, positive when the distance grows). The Kepler model does
  // not, and the table takes it from two range samples instead.
  bool rangeRateKnown = false;
  Real rangeRate = 0;
  // The SGP4/SDP4 model cannot place the satellite at this instant (decayed,
  // elements out of its range): the position stands at the Earth's centre,
  // and the numbers are not to be shown.
  bool modelFailed = false;
};

}  // namespace satwatch
