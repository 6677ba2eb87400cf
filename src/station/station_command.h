#pragma once
// What the screens ask of the station engine. Commands wait in a small queue
// and are taken, in order, at the start of the engine's next step.

#include "core/day_number.h"
#include "radio/transponder.h"

namespace satwatch {

struct StationCommand {
  enum class Kind {
    kFollowRotator,    // catalog: the antenna follows this satellite
    kStopRotator,      // the antenna stops following
    kPointRotator,     // azimuth, elevation: turn there (manual pointing)
    kChooseRadio,      // catalog: the satellite of the radio side (its first transponder)
    kRadioTracking,    // on: tune the radio, or stop
    kNextTransponder,  // the next transponder of the radio's satellite
    kMovePassband,     // hz: the passband point moves
    kCalibrate,        // hz: the calibration offset of the downlink (on: the uplink)
    kCalibrateUplink,  // on: the calibration keys move the uplink's offset
    kQuit,             // the program ends: the pass is closed, PARK when asked, calibration saved
  };
  Kind kind = Kind::kStopRotator;
  int catalog = 0;
  bool on = false;
  Hertz hz = 0;
  Real azimuth = 0, elevation = 0;
};

}  // namespace satwatch
