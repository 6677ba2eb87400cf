#pragma once
// The rotator interface settings of ROTOR.INI and the working values of the
// automatic rotator.

#include <string>

#include "core/day_number.h"
#include "rotator/rotator_pass.h"
#include "rotator/rotator_plan.h"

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
  // The rotator's reach on its own scale (after the zero offsets): AZMIN and
  // AZMAX are its azimuth end stops, ELMAX its highest elevation (180 for a
  // rotator that goes over the top); SPEED in degrees per second for planning.
  Real azimuthMin = 0, azimuthMax = 360, elevationMax = 90;
  Real speed = 0;              // 0: not given; planning then assumes kDefaultRotatorSpeed
  int prepositionMinutes = 0;  // PREPOSITION: turn to the pass's start this long before AOS
  bool parkSet = false;        // PARK = az,el: where the antenna rests between passes
  Real parkAzimuth = 0, parkElevation = 0;
  bool parkOnExit = false;  // PARKONEXIT: the antenna goes to PARK when the program ends
  bool maskFloor = false;   // MASKFLOOR: the antenna stays above the horizon profile
  // Programs started at the events of a pass (ONAOS, ONLOS, ONPREPOSITION),
  // with their arguments as the file writes them.
  std::string onAos, onLos, onPreposition;
  Real lastAzimuth = 1000, lastElevation = 1000;
  DayNumber lastUpdateTime = 0;

  // Working values of the output. A direction that could not be delivered is
  // not taken as sent: the next automatic attempt waits until retryAfter.
  DayNumber retryAfter = 0;
  // The last position sent, on the rotator's scale (valid once one was sent).
  bool scaleSent = false;
  RotatorCommand lastScale;
  // The pass of the rotator's target being planned or followed.
  RotatorPassState pass;
  bool portFailureShown = false;  // the port's open failure is reported once
  std::string failureShown;       // the failure text on the status line, if any
  double failureShownAt = 0;      // host seconds of day when it was shown
};

}  // namespace satwatch
