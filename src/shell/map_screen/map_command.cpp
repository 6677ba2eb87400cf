/*
 * Opens the live map from the main screen and puts the main table back in order afterwards.
 * Outside a prediction the live next passes are saved before the map runs and restored after it.
 * The mouse then gets the whole screen again, and each shown table row searches its next pass
 * anew, reporting on the status line.
 */
#include "shell/map_screen/map_command.h"

#include <algorithm>

#include "config/observer_list_file.h"
#include "core/pass_search.h"
#include "shell/main_screen/main_layout.h"
#include "shell/main_screen/main_menu.h"
#include "shell/map_screen/map_screen.h"
#include "state/program_model.h"
#include "ui/mouse.h"
#include "ui/status_line.h"

namespace satwatch {

namespace {
// When the largest free heap block is smaller than this many bytes, the observer list is dropped
// before the map starts.
constexpr std::size_t kObserverListMemory = 100000;
}  // namespace

void OpenMapScreen(ProgramState& state, Platform& platform, int satellite, bool worldMap) {
  if (!IsSatellite(state, satellite)) return;  // an empty table
  RunState& run = state.run;
  // While a prediction runs the blocks already hold the live values.
  const bool keepLiveValues = !PredictionRunning(state);
  if (keepLiveValues) state.satellites.SaveNextPasses();
  if (platform.heap.LargestFreeBlock() < kObserverListMemory)
    DropObserverList(state.observers, platform.heap);
  run.mapView = worldMap;
  RunMapScreen(state, platform, satellite, 1, MapWindow{});

  SetMouseCellRange(state, platform, 1, 1, platform.screen.Columns(), platform.screen.Rows());
  if (keepLiveValues) state.satellites.RestoreNextPasses();
  // The last shown row is clamped to the count: with firstVisible 10, 16 rows shown and 20
  // satellites, rows 10 to 20 are searched.
  const int last =
      std::min(state.satellites.count, run.firstVisible + ShownRows(state, platform.screen) - 1);
  for (int i = run.firstVisible; i <= last; ++i)
    UpdateNextPass(state, platform, i, StatusLineReporter(state, platform));
}

}  // namespace satwatch
