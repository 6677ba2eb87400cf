#include "shell/run_command.h"

#include "shell/list_selection.h"
#include "shell/main_menu.h"
#include "shell/observer_loading.h"
#include "shell/pass_pacer.h"
#include "shell/prediction_control.h"
#include "shell/second_site.h"

namespace satwatch {

namespace {

constexpr int kTwoSitesPauseMs = 500;

// Command 4: two-site mode on (with the choice of the second site from the
// observer list, read on first demand) or off again.
void ToggleTwoSites(ProgramState& state, Platform& platform) {
  RunState& run = state.run;
  if (run.twoSiteMode) {
    run.twoSiteMode = false;
  } else {
    run.twoSiteMode = true;
    if (state.observers.state == ObserverListState::kNotLoaded) LoadObserverList(state, platform);
    if (state.observers.state == ObserverListState::kLoaded) SelectSecondSite(state, platform);
  }
  DrawMenuBar(state, platform);
  HighlightMenuEntry(state, platform, 4);
  PauseWithInput(platform, kTwoSitesPauseMs);
}

}  // namespace

bool RunCommand(ProgramState& state, Platform& platform, int& command, int satellite) {
  switch (command) {
    case 1:
      if (PredictionRunning(state))
        StopPrediction(state, platform);
      else
        StartPrediction(state, platform, satellite);
      command = 1;
      return true;
    case 6:
      RunSetupCommand(state, platform);
      return true;
    case 4:
      ToggleTwoSites(state, platform);
      command = 4;
      return true;
    default:
      // Information, world map and locator: their screens are not part of
      // the program yet.
      return false;
  }
}

void RunMenuItem(ProgramState& state, Platform& platform, MainScreen& screen) {
  RunState& run = state.run;
  // A letter may have chosen another entry than the one lit.
  DrawMenuBar(state, platform);
  HighlightMenuEntry(state, platform, run.menuItem);
  // A command's screen shows the real sound setting, and a change made there
  // stays as chosen.
  EndMuting(state, screen);
  int command = run.menuItem;
  if (!RunCommand(state, platform, command, run.selectedSatellite)) return;
  run.menuItem = command;
  RedrawMainScreen(state, platform);
}

}  // namespace satwatch
