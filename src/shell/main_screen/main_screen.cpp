#include "shell/main_screen/main_screen.h"

#include <algorithm>

#include "core/time_base.h"
#include "elements/element_age.h"
#include "shell/clock_line.h"
#include "shell/listing/prediction_control.h"
#include "shell/main_screen/element_watch.h"
#include "shell/main_screen/list_selection.h"
#include "shell/main_screen/main_input.h"
#include "shell/main_screen/main_layout.h"
#include "shell/main_screen/main_menu.h"
#include "shell/main_screen/main_screen_state.h"
#include "shell/main_screen/run_command.h"
#include "shell/main_screen/tracking_table.h"
#include "shell/pass_pacer.h"
#include "shell/pass_tick.h"
#include "shell/radio/doppler_panel.h"
#include "state/program_clock.h"
#include "ui/ask_yes_no.h"
#include "ui/key_reader.h"
#include "ui/mouse.h"
#include "ui/status_line.h"
#include "ui/windows.h"

namespace satwatch {

namespace {

// The list's rows as the screen is laid out now, the highlighted satellite
// kept in view.
void FitList(ProgramState& state, Platform& platform, MainScreen& screen) {
  RunState& run = state.run;
  screen.listRows = CurrentMainLayout(platform.screen).listRows;
  screen.visible = ShownRows(state, platform.screen);
  const int count = state.satellites.count;
  run.firstVisible = std::max(std::min(run.firstVisible, count - screen.listRows + 1), 1);
  if (run.selectedSatellite >= run.firstVisible + screen.listRows)
    run.firstVisible = run.selectedSatellite - screen.listRows + 1;
}

// A terminal resized while the screen runs: the screen is laid out anew.
void FollowTerminalSize(ProgramState& state, Platform& platform, MainScreen& screen) {
  if (!FitScreenToTerminal(platform)) return;
  platform.screen.UseWholeScreen();
  FitList(state, platform, screen);
  screen.renewPasses = true;  // rows new to the list
  RedrawMainScreen(state, platform);
}

void StartScreen(ProgramState& state, Platform& platform, MainScreen& screen) {
  RunState& run = state.run;
  FitScreenToTerminal(platform);
  platform.screen.UseWholeScreen();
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
  FitList(state, platform, screen);
  FlushKeyboard(platform);

  // One instant for the range-rate reference of every satellite, kept as the
  // override time too (the override stays off).
  const DayNumber now = CurrentDayNumber(state, platform);
  state.clock.override.time = now;
  state.run.elementNotice =
      StaleNoticeText(state.satellites, now, state.settings.staleDays, state.settings.english);
  for (int i = 1; i <= state.satellites.count; ++i) state.satellites[i].track.lastRangeTime = now;
}

// Passes without a key or a mouse action (half a minute) after which the
// live table rests, and the length of a resting pass of sixteen rows: one a
// second, the clock field's pace, so that the idle table wakes 16 times a
// second instead of 80.
constexpr int kQuietPasses = 150;
constexpr int kRestingPassMilliseconds = 1000;

// A listing written to a file runs unpaced while its satellite's row runs.
// A prediction keeps its five steps a second. Live, a taller list keeps the
// rate of rows of the classic screen: its passes take longer, so that the
// idle table costs no more than there.
int PassLength(const ProgramState& state, const MainScreen& screen) {
  const RunState& run = state.run;
  const bool listingShown = run.predictionToFile && run.predictionSatellite >= run.firstVisible &&
                            run.predictionSatellite < run.firstVisible + screen.visible;
  if (listingShown) return 0;
  if (PredictionRunning(state)) return kPassMilliseconds;
  // A taller list's passes are longer: as many rows, not passes, make the
  // half minute.
  const int rows = std::max(screen.visible, kListRows);
  const bool resting = screen.quietPasses >= kQuietPasses * kListRows / rows;
  return (resting ? kRestingPassMilliseconds : kPassMilliseconds) * rows / kListRows;
}

// One refresh pass: every shown row, the clock and the input after each.
void RefreshPass(ProgramState& state, Platform& platform, MainScreen& screen, PassPacer& pacer) {
  RunState& run = state.run;
  if (screen.renewPasses) {
    screen.pass.aosPass = true;
    screen.renewPasses = false;
  }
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
  if (screen.quietPasses < kQuietPasses) ++screen.quietPasses;
  if (screen.predictionStarted) {
    // The first pass of a prediction runs at its start.
    screen.predictionStarted = false;
    return;
  }
  EndOfPass(state, platform, screen.pass);
}

// The quit question, naming the keys that answer it. True when the user
// confirmed quitting.
bool AskQuit(ProgramState& state, Platform& platform, MainScreen& screen) {
  bool quit = false;
  {
    const ClassicStage stage(state, platform);
    quit =
        AskYesNo(state, platform,
                 state.settings.english ? "  Quit Program? (Y/N) " : "  Programm beenden? (J/N) ");
  }
  screen.pendingKey = 0;
  screen.quitAsked = false;
  if (quit) return true;
  // The box would stay where rows are not rewritten.
  RedrawMainScreen(state, platform);
  return false;
}

// Esc at the end of a pass: stops a prediction, else leaves two-site mode,
// else asks whether to quit. True when the user confirmed quitting.
bool HandleEscape(ProgramState& state, Platform& platform, MainScreen& screen) {
  RunState& run = state.run;
  if (PredictionRunning(state)) {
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
  return AskQuit(state, platform, screen);
}

}  // namespace

void RunMainScreen(ProgramState& state, Platform& platform) {
  MainScreen screen;
  StartScreen(state, platform, screen);
  PassPacer pacer(platform);
  for (;;) {
    FollowTerminalSize(state, platform, screen);
    StationStep(state, platform);
    screen.pendingKey = 0;
    RefreshPass(state, platform, screen, pacer);
    EndPass(state, platform, screen);
    WatchElementFile(state, platform.files);
    if (screen.quitAsked && AskQuit(state, platform, screen)) break;
    if (screen.pendingKey == keys::kEsc && HandleEscape(state, platform, screen)) break;
  }
  SetCursorShape(platform, CursorShape::kNormal);
}

}  // namespace satwatch
