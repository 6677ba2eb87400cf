#pragma once
// The rotator interface settings of ROTOR.INI and the working values of the
// automatic rotator.

#include <string>

#include "core/day_number.h"

namespace satwatch {

struct RotatorConfig {
  std::string portName = "LPT1";
  int portNumber = 1;
  Real horizontal = 10, vertical = 10;  // beam widths, degrees
  Real azimuthOffset = 0, elevationOffset = 0;
  int updateMode = 1;       // 0 timer, 1 beam, 2 either
  int updateInterval = 30;  // seconds
  bool south = false;
  std::string device;   // DEVICE: overrides the ppdev device
  std::string rotctld;  // ROTCTLD: host:port of a Hamlib rotctld server
  Real lastAzimuth = 1000, lastElevation = 1000;
  DayNumber lastUpdateTime = 0;

  // Working values of the output. A direction that could not be delivered is
  // not taken as sent: the next automatic attempt waits until retryAfter.
  DayNumber retryAfter = 0;
  bool portFailureShown = false;  // the port's open failure is reported once
  std::string failureShown;       // the failure text on the status line, if any
  double failureShownAt = 0;      // host seconds of day when it was shown
};

}  // namespace satwatch
