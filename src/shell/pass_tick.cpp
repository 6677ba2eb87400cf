/*
 * Carries out the per-pass work shared by the live views: the rise and set signals, the rotator's
 * planned step with its news sent to a caller's sink or to the status line, the station engine's
 * news turned into screen updates, and the end-of-pass flags with the prediction's advance. The
 * main screen calls StationStep and the map screen calls StationStepTo with its own callbacks.
 * Both read the engine's view after SyncStation and compare it with what was seen before.
 * EndOfPass has to run once at the end of each pass so that the flags step on in order.
 */
#include "shell/pass_tick.h"

#include "shell/listing/prediction_control.h"
#include "shell/main_screen/main_layout.h"
#include "shell/main_screen/main_menu.h"
#include "shell/radio/radio_control.h"
#include "shell/rotator/rotator_control.h"
#include "shell/rotator/rotator_status.h"
#include "shell/station_pass.h"
#include "state/program_clock.h"
#include "state/program_model.h"
#include "ui/colours.h"
#include "ui/signals.h"
#include "ui/status_line.h"
#include "ui/windows.h"

namespace satwatch {

void SoundPassEvents(ProgramState& state, Platform& platform, const TrackedRow& tracked) {
  // A running prediction stays silent, since its rises and sets happen at simulated times.
  if (PredictionRunning(state)) return;
  if (tracked.rose) AosSignal(state, platform);
  if (tracked.set) LosSignal(state, platform);
}

bool RotatorTick(ProgramState& state, Platform& platform, const RotatorMoveReport& report,
                 const RotatorEventSink& event) {
  // Without a list of its own the rotator's news goes to the status line.
  RotatorStatusNews statusNews(state, platform);
  const RotatorEventSink news = event ? event : statusNews.Sink();
  // Ended event programs are reported even when the rotator is off or not tracking, because this
  // comes before the check below.
  ReportEndedPrograms(platform, news);
  if (!state.settings.rotorEnabled || !state.run.rotorTracking) return false;
  const bool moved = PlannedRotorStep(state, platform, news);
  if (moved) {
    if (report)
      report(ComputeState(state, HostDayNumber(state, platform), state.run.rotorTarget, 1, false));
    if (state.settings.soundEnabled) ShortBeep(platform);
  }
  return moved;
}

void StationStepTo(ProgramState& state, Platform& platform, const RotatorMoveReport& moved,
                   const RotatorEventSink& event) {
  StationLink& link = state.station;
  // Taken before SyncStation so that a change of the radio's problem during this sync can be
  // detected below.
  const std::string problemBefore = link.view.radio.problem;
  SyncStation(state, platform);
  for (const std::string& line : TakeStationNews(state)) event(line);
  const StationRotatorView& rotator = link.view.rotator;
  // The engine counts its moves, so a different count means at least one move since the last look.
  // movesSeen is updated even when tracking is off, so those moves are never reported later.
  if (rotator.moves != link.movesSeen) {
    link.movesSeen = rotator.moves;
    if (rotator.tracking && moved) {
      SatState target;
      target.azimuth = rotator.azimuth;
      target.elevation = rotator.elevation;
      moved(target);
    }
    if (rotator.tracking && state.settings.soundEnabled) ShortBeep(platform);
  }
  // Reported only on a change: an empty problem after a non-empty one gives "Radio: OK", and a new
  // one gives "Radio: " followed by its text.
  if (link.view.radio.problem != problemBefore)
    event(link.view.radio.problem.empty() ? std::string("Radio: OK")
                                          : "Radio: " + link.view.radio.problem);
}

void StationStep(ProgramState& state, Platform& platform) {
  RotatorStatusNews news(state, platform);
  const RotatorEventSink sink = news.Sink();
  bool redraw = false;
  StationStepTo(
      state, platform,
      [&](const SatState&) {
        TextScreen& screen = platform.screen;
        // The screen's attribute is saved and restored so that the rotor line's yellow does not
        // leak into later writes.
        const std::uint8_t kept = screen.Attribute();
        SetNormalColours(state, platform);
        if (!state.settings.monochrome) platform.screen.SetForeground(Colour(state, kYellow));
        WriteAt(platform, kRotorColumn, CurrentMainLayout(platform.screen).rotorRow,
                RotorLine(state));
        screen.SetAttribute(kept);
        redraw = true;
      },
      [&](const std::string& line) {
        // The radio's state shows through the status line's own text.
        if (line.rfind("Radio: ", 0) == 0) {
          redraw = true;
          return;
        }
        sink(line);
      });
  // A single status line redraw covers any number of moves and radio lines in this step.
  if (redraw) DrawStatusLine(state, platform);
}

// Added whether or not the override is active.
void AdvanceSimulatedClock(ProgramState& state) { state.clock.override.time += state.run.timeStep; }

void EndOfPass(ProgramState& state, Platform& platform, TablePass& pass) {
  // aosPass is thus true for exactly one pass, the one after the first, because it is cleared
  // before firstPass can set it.
  if (pass.aosPass) pass.aosPass = false;
  if (pass.firstPass) {
    pass.firstPass = false;
    pass.aosPass = true;
  }
  AdvancePrediction(state, platform);
}

}  // namespace satwatch
