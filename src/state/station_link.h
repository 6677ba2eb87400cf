#pragma once
// The screens' side of the station engine: the engine (owned by the
// program's run; none in a test that runs a screen alone), what was handed
// to it last, and the view copied on the last pass.

#include <cstddef>

#include "station/station_view.h"

namespace satwatch {

class StationEngine;

struct StationLink {
  StationEngine* engine = nullptr;
  std::size_t inputs = 0;  // a fingerprint of the inputs of the snapshot last handed over
  bool snapshotSent = false;
  long posted = 0;     // commands posted so far
  long newsSeen = 0;   // news lines shown so far
  long movesSeen = 0;  // rotator moves shown so far
  StationView view;    // as copied on the last pass
};

}  // namespace satwatch
