#include "shell/prediction_control.h"

#include <algorithm>

#include "core/pass_search.h"
#include "core/time_base.h"
#include "dialogs/prediction_dialog.h"
#include "dialogs/setup_dialog.h"
#include "shell/main_layout.h"
#include "shell/main_menu.h"
#include "shell/pass_pacer.h"
#include "ui/signals.h"
#include "ui/status_line.h"

namespace satwatch {

namespace {

constexpr int kCommandPauseMs = 200;

// The next pass of every satellite anew from now: the shown ones at once, the
// others when they come into view (their AOS time has run out).
void RenewNextPasses(ProgramState& state, Platform& platform) {
  const int count = state.satellites.count;
  for (int i = 1; i <= count; ++i) state.satellites[i].pass.Forget();
  const int first = count >= kListRows ? state.run.firstVisible : 1;
  const int last = std::min(count, count >= kListRows ? first + kListRows - 1 : count);
  for (int i = first; i <= last; ++i)
    UpdateNextPass(state, platform, i, StatusLineReporter(state, platform));
}

void ShowPredictionLabel(ProgramState& state, Platform& platform) {
  DrawMenuBar(state, platform);
  HighlightMenuEntry(state, platform, 1);
}

// A prediction written to a file is over: the live values come back and the
// end is signalled.
void EndFilePrediction(ProgramState& state, Platform& platform) {
  RunState& run = state.run;
  ClearStatusLine(state, platform);
  run.predictionToFile = false;
  run.predictionFile.clear();
  if (!run.passListForm) state.settings.aosEnabled = run.aosSaved;
  state.satellites.RestoreNextPasses();
  ShortBeep(platform);
  LongBeep(platform);
  ShortBeep(platform);
  state.clock.override.active = false;
  run.predictionRunning = false;
  ShowPredictionLabel(state, platform);
  UpdateNextPass(state, platform, run.predictionSatellite, StatusLineReporter(state, platform));
}

}  // namespace

void StartPrediction(ProgramState& state, Platform& platform, int satellite) {
  if (!IsSatellite(state, satellite)) return;  // an empty table: nothing to predict
  RunState& run = state.run;
  run.aosSaved = state.settings.aosEnabled;
  state.clock.override.time = CurrentDayNumber(state, platform);
  RunPredictionDialog(state, platform, satellite);
  state.clock.override.active = true;
  run.predictionRunning = true;
  state.satellites.SaveNextPasses();
  if (run.predictionToFile && !run.passListForm) state.settings.aosEnabled = true;
  ShowPredictionLabel(state, platform);
  PauseWithInput(platform, kCommandPauseMs);
}

void StopPrediction(ProgramState& state, Platform& platform) {
  RunState& run = state.run;
  state.clock.override.active = false;
  run.predictionRunning = false;
  ShowPredictionLabel(state, platform);
  // A listing may have switched the search on; the user's setting comes back
  // however the prediction is stopped.
  state.settings.aosEnabled = run.aosSaved;
  // The listing ends first: while it runs the pass search serves its
  // satellite only.
  if (run.predictionToFile) {
    run.predictionToFile = false;
    run.predictionFile.clear();
    ClearStatusLine(state, platform);
  }
  state.satellites.RestoreNextPasses();
  RenewNextPasses(state, platform);
  for (int i = 1; i <= state.satellites.count; ++i) state.satellites[i].track.listElevation1 = 0;
  PauseWithInput(platform, kCommandPauseMs);
}

void AdvancePrediction(ProgramState& state, Platform& platform) {
  if (!PredictionRunning(state)) return;
  if (state.run.predictionToFile && state.clock.override.time > state.prediction.periodEnd) {
    EndFilePrediction(state, platform);
    return;
  }
  state.clock.override.time += state.run.timeStep;
}

void RunSetupCommand(ProgramState& state, Platform& platform) {
  RunSetupDialog(state, platform);
  state.run.aosSaved = state.settings.aosEnabled;
  if (state.settings.aosEnabled) RenewNextPasses(state, platform);
}

}  // namespace satwatch
