#include "shell/main_screen/main_screen.h"

#include <algorithm>

#include "core/time_base.h"
#include "elements/element_age.h"
#include "shell/clock_line.h"
#include "shell/radio/doppler_panel.h"
#include "shell/main_screen/list_selection.h"
#include "shell/main_screen/main_input.h"
#include "shell/main_screen/main_layout.h"
#include "shell/main_screen/main_menu.h"
#include "shell/main_screen/main_screen_state.h"
#include "shell/main_screen/element_watch.h"
#include "shell/pass_pacer.h"
#include "shell/pass_tick.h"
#include "shell/listing/prediction_control.h"
#include "shell/main_screen/run_command.h"
#include "shell/main_screen/tracking_table.h"
#include "state/program_clock.h"
#include "ui/ask_yes_no.h"
#include "ui/key_reader.h"
#include "ui/mouse.h"
#include "ui/status_line.h"
#include "ui/windows.h"

namespace satwatch {

namespace {

void StartScreen(ProgramState& state, Platform& platform, MainScreen& screen) {
  RunState& run = state.run;
  run.selectedSatellite = run.firstVisible;
  DrawTableFrame(state, platform, run.firstVisible);
  run.menuItem = 1;
  DrawStatusLine(state, platform);
  DrawMenuBar(state, platform);
  DrawListName(state, platform, run.selectedSatellite, true);
  HighlightMenuEntry(state, platform, run.menuItem);

  screen = MainScreen{};
  ShowMousePointer(state, platform);
  int buttons = 0;
  GetMouseCell(state, platform, buttons, screen.lastMouseColumn, screen.lastMouseRow);
  screen.visible = ShownRows(state);
  FlushKeyboard(platform);

  // One instant for the range-rate reference of every satellite, kept as the
  // override time too (the override stays off).
  const DayNumber now = CurrentDayNumber(state, platform);
  state.clock.override.time = now;
  state.run.elementNotice =
      StaleNoticeText(state.satellites, now, state.settings.staleDays, state.settings.english);
  for (int i = 1; i <= state.satellites.count; ++i) state.satellites[i].track.lastRangeTime = now;
}

// A listing written to a file runs unpaced while its satellite's row runs.
int PassLength(const ProgramState& state, const MainScreen& screen) {
  const RunState& run = state.run;
  const bool listingShown = run.predictionToFile && run.predictionSatellite >= run.firstVisible &&
                            run.predictionSatellite < run.firstVisible + screen.visible;
  return listingShown ? 0 : kPassMilliseconds;
}

// One refresh pass: every shown row, the clock and the input after each.
void RefreshPass(ProgramState& state, Platform& platform, MainScreen& screen, PassPacer& pacer) {
  RunState& run = state.run;
  pacer.StartPass(std::max(screen.visible, 1), PassLength(state, screen));
  bool polled = false;
  for (int k = 1; k <= screen.visible; ++k) {
    const int satellite = run.firstVisible + k - 1;
    // While a listing is written only its satellite's row runs.
    if (run.predictionToFile && satellite != run.predictionSatellite) continue;
    RefreshRow(state, platform, screen.pass, k, satellite);
    DrawDopplerWindowIfShown(state, platform);  // over the row before it shows
    ShowClockLine(state, platform);
    pacer.WaitAfterRow(k);
    const bool wasRunning = PredictionRunning(state);
    PollMainInput(state, platform, screen);
    polled = true;
    // The rows after the command would show the start a pass early.
    if (!wasRunning && PredictionRunning(state)) {
      screen.predictionStarted = true;
      break;
    }
    if (!run.predictionToFile) ShowStatus(state, platform, MainStatusText(state, platform));
  }
  // No row ran (an empty table, or a listing whose satellite is out of
  // view): the pass still takes its time and the keys still answer.
  if (!polled) {
    pacer.WaitAfterRow(std::max(screen.visible, 1));
    PollMainInput(state, platform, screen);
  }
}

void EndPass(ProgramState& state, Platform& platform, MainScreen& screen) {
  EndMuting(state, screen);
  if (screen.predictionStarted) {
    // The first pass of a prediction runs at its start.
    screen.predictionStarted = false;
    return;
  }
  EndOfPass(state, platform, screen.pass);
}

// Esc at the end of a pass: stops a prediction, else leaves two-site mode,
// else asks whether to quit. True when the user confirmed quitting.
bool HandleEscape(ProgramState& state, Platform& platform, MainScreen& screen) {
  RunState& run = state.run;
  if (PredictionRunning(state)) {
    state.settings.aosEnabled = run.aosSaved;
    int command = 1;
    RunCommand(state, platform, command, run.selectedSatellite);
    return false;
  }
  if (run.twoSiteMode) {
    int command = 4;
    RunCommand(state, platform, command, run.selectedSatellite);
    run.menuItem = command;
    RedrawMainScreen(state, platform);
    return false;
  }
  if (AskYesNo(state, platform,
               state.settings.english ? "  Quit Program? " : "  Programm beenden? "))
    return true;
  // The box would stay where rows are not rewritten.
  RedrawMainScreen(state, platform);
  screen.pendingKey = 0;
  return false;
}

}  // namespace

void RunMainScreen(ProgramState& state, Platform& platform) {
  MainScreen screen;
  StartScreen(state, platform, screen);
  PassPacer pacer(platform);
  for (;;) {
    RotatorStep(state, platform);
    RadioStep(state, platform);
    screen.pendingKey = 0;
    RefreshPass(state, platform, screen, pacer);
    EndPass(state, platform, screen);
    WatchElementFile(state, platform.files);
    if (screen.pendingKey == keys::kEsc && HandleEscape(state, platform, screen)) break;
  }
  SetCursorShape(platform, CursorShape::kNormal);
}

}  // namespace satwatch
