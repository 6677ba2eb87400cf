#include "shell/listing/prediction_control.h"

#include <algorithm>

#include "core/pass_search.h"
#include "core/time_base.h"
#include "dialogs/prediction_dialog.h"
#include "dialogs/setup_dialog.h"
#include "editor/run_editor.h"
#include "editor/text_buffer.h"
#include "platform/presenter.h"
#include "shell/listing/prediction_listing.h"
#include "shell/main_screen/main_layout.h"
#include "shell/main_screen/main_menu.h"
#include "shell/pass_pacer.h"
#include "state/program_clock.h"
#include "state/program_model.h"
#include "ui/colours.h"
#include "ui/mouse.h"
#include "ui/signals.h"
#include "ui/status_line.h"
#include "ui/windows.h"

namespace satwatch {

namespace {

constexpr int kCommandPauseMs = 200;
// The text area of the editor that shows a finished listing.
constexpr int kListingEditorWidth = 67;
constexpr int kListingEditorHeight = 20;

// The next pass of every satellite anew from now: the shown ones at once, the
// others when they come into view (their AOS time has run out).
void RenewNextPasses(ProgramState& state, Platform& platform) {
  const int count = state.satellites.count;
  for (int i = 1; i <= count; ++i) state.satellites[i].pass.Forget();
  const int listRows = CurrentMainLayout(platform.screen).listRows;
  const int first = count >= listRows ? state.run.firstVisible : 1;
  const int last = std::min(count, count >= listRows ? first + listRows - 1 : count);
  for (int i = first; i <= last; ++i)
    UpdateNextPass(state, platform, i, StatusLineReporter(state, platform));
}

void ShowPredictionLabel(ProgramState& state, Platform& platform) {
  DrawMenuBar(state, platform);
  HighlightMenuEntry(state, platform, 1);
}

// The finished listing in the editor; a changed text is saved back.
void ShowListingInEditor(ProgramState& state, Platform& platform) {
  SetColours(state, platform, Colour(state, kWhite), Colour(state, kBlue));
  TextWindow window;
  OpenTextWindow(platform, window, " Editor ", 8, 3, 76, 24);
  SetCursorShape(platform, CursorShape::kNormal);
  HideMousePointer(state, platform);
  const std::filesystem::path file = platform.files.PathFor(state.run.predictionFile);
  TextBuffer listing(&platform.heap);
  // A listing that cannot be read back whole is shown but never written over.
  if (!LoadTextBuffer(file, listing)) listing.SetLoss(TextLoss::kUnreadable);
  EditorCursor cursor{1, 1, 1};
  const EditorOutcome edited =
      RunEditor(state, platform, listing, cursor, kListingEditorWidth, kListingEditorHeight, true);
  if (edited.textChanged && !edited.memoryShort &&
      SaveTextBuffer(file, listing) == SaveResult::kFailed) {
    state.run.listingProblem =
        state.run.predictionFile + (state.settings.english ? " not saved!" : " nicht gespeichert!");
  }
  FreeTextBuffer(listing);
  ShowMousePointer(state, platform);
  SetCursorShape(platform, CursorShape::kHidden);
  CloseTextWindow(platform, window);
  platform.screen.SetFullWindow();
  SetColours(state, platform, Colour(state, kBlack), Colour(state, kLightGrey));
}

}  // namespace

void EndFilePrediction(ProgramState& state, Platform& platform) {
  RunState& run = state.run;
  ClearStatusLine(state, platform);
  // The end line and the rename, unless the listing's last step wrote them.
  const bool written = EndListingFile(state) && !run.predictionFile.empty();
  run.predictionToFile = false;
  state.satellites.RestoreNextPasses();
  ShortBeep(platform);
  LongBeep(platform);
  ShortBeep(platform);
  state.clock.override.active = false;
  run.predictionRunning = false;
  if (written && run.listingProblem.empty()) {
    const ClassicStage stage(state, platform);
    ShowListingInEditor(state, platform);
  }
  run.predictionFile.clear();
  ShowPredictionLabel(state, platform);
  UpdateNextPass(state, platform, run.predictionSatellite, StatusLineReporter(state, platform));
}

void StartPrediction(ProgramState& state, Platform& platform, int satellite) {
  if (!IsSatellite(state, satellite)) return;  // an empty table: nothing to predict
  RunState& run = state.run;
  state.clock.override.time = CurrentDayNumber(state, platform);
  bool started = false;
  {
    const ClassicStage stage(state, platform);
    started = RunPredictionDialog(state, platform, satellite);
  }
  if (!started) {
    // Cancelled: the table goes on in real time as before.
    state.clock.override.active = false;
    return;
  }
  SwitchPredictionOn(state);
  if (run.predictionToFile) StartListing(state);
  ShowPredictionLabel(state, platform);
  PauseWithInput(platform, kCommandPauseMs);
}

void StopPrediction(ProgramState& state, Platform& platform) {
  RunState& run = state.run;
  state.clock.override.active = false;
  run.predictionRunning = false;
  ShowPredictionLabel(state, platform);
  // The listing ends first: while it runs the pass search serves its
  // satellite only.
  if (run.predictionToFile) {
    CloseListingFile(state);
    run.predictionToFile = false;
    run.predictionFile.clear();
    ClearStatusLine(state, platform);
  }
  run.listingProblem.clear();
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
  // The table shows again at once, not only after the passes were searched,
  // and the main screen redraws it whole.
  RedrawMainScreen(state, platform);
  if (platform.presenter != nullptr) platform.presenter->Present();
  if (PassSearchOn(state)) RenewNextPasses(state, platform);
  // Keys typed meanwhile (an Enter again, while the box seemed to stay) are
  // no command to open it anew.
  while (platform.input.KeyPressed()) platform.input.ReadKey();
}

}  // namespace satwatch
