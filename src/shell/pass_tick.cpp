#include "shell/pass_tick.h"

#include "rotator/rotator_control.h"
#include "shell/main_layout.h"
#include "shell/main_menu.h"
#include "shell/prediction_control.h"
#include "ui/colours.h"
#include "ui/signals.h"
#include "ui/status_line.h"
#include "ui/windows.h"

namespace satwatch {

void SoundPassEvents(ProgramState& state, Platform& platform, const TrackedRow& tracked) {
  if (PredictionRunning(state)) return;
  if (tracked.rose) AosSignal(state, platform);
  if (tracked.set) LosSignal(state, platform);
}

bool RotatorTick(ProgramState& state, Platform& platform, const std::function<void()>& report) {
  if (!state.settings.rotorEnabled || !state.run.rotorTracking) return false;
  const bool overrideWasOn = state.clock.override.active;
  state.clock.override.active = false;
  const bool moved = AutoRotorStep(state, platform);
  if (moved) {
    if (report) report();
    if (state.settings.soundEnabled) ShortBeep(platform);
  }
  state.clock.override.active = overrideWasOn;
  return moved;
}

void RotatorStep(ProgramState& state, Platform& platform) {
  const bool overrideWasOn = state.clock.override.active;
  const bool moved = RotatorTick(state, platform, [&] {
    TextScreen& screen = platform.screen;
    const std::uint8_t kept = screen.Attribute();
    SetNormalColours(state, platform);
    if (!state.settings.monochrome) platform.screen.SetForeground(Colour(state, kYellow));
    WriteAt(platform, kRotorColumn, CurrentMainLayout(platform.screen).rotorRow, RotorLine(state));
    screen.SetAttribute(kept);
  });
  if (!moved) return;
  // The status line is drawn in real time, as the move was.
  state.clock.override.active = false;
  DrawStatusLine(state, platform);
  state.clock.override.active = overrideWasOn;
}

void AdvanceSimulatedClock(ProgramState& state) { state.clock.override.time += state.run.timeStep; }

void EndOfPass(ProgramState& state, Platform& platform, TablePass& pass) {
  if (pass.aosPass) pass.aosPass = false;
  if (pass.firstPass) {
    pass.firstPass = false;
    pass.aosPass = true;
  }
  AdvancePrediction(state, platform);
}

}  // namespace satwatch
