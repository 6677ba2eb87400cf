#pragma once
// All program-wide state, owned by main and passed by reference to every screen.
// Grouped by owner; no subsystem keeps mutable state of its own elsewhere.

#include "config/observer_list.h"
#include "config/settings.h"
#include "core/math_functions.h"
#include "core/sat_state.h"
#include "core/time_state.h"
#include "elements/element_set.h"
#include "map/world_map.h"
#include "rotator/rotator_config.h"
#include "state/editor_state.h"
#include "state/radio_state.h"
#include "state/run_state.h"
#include "state/station_link.h"
#include "state/ui_state.h"

namespace satwatch {

struct ProgramState {
  Settings settings;
  RunState run;
  PredictionParameters prediction;
  SatelliteTable satellites;
  TimeState clock;
  // The function set all orbit and geometry code calls through (COPRO387).
  const MathFunctions* math = &kSoftwareMathFunctions;
  SatState sunState;
  UiState ui;
  ObserverList observers;
  RotatorConfig rotator;
  RadioState radio;
  StationLink station;
  EditorState editor;
  // Read at the first opening of the map screen, kept for the rest of the run.
  WorldMap worldMap;
};

}  // namespace satwatch
