/*
 * Drives the rotator through one pass of rotorTarget at a time. Each PlannedRotorStep clears the
 * pass state when the target changes or the planned LOS has passed, plans the next pass when due,
 * and then does one of three things: it follows the plan from AOS on, turns to the plan's first
 * command ahead of AOS, or falls back to IdleStep (park, or plain following). All of this state
 * lives in state.rotator and its pass member, which AutoRotorStep also uses. A failed Send sets
 * retryAfter, which holds off planning and moves until it passes. ONAOS, ONLOS and ONPREPOSITION
 * go through the platform launcher, and ReportEndedPrograms reports how they ended.
 */
#include "shell/rotator/planned_rotator.h"

#include <algorithm>
#include <cmath>

#include "core/observer.h"
#include "core/time_base.h"
#include "platform/number_text.h"
#include "platform/process_launcher.h"
#include "rotator/hook_command.h"
#include "rotator/rotator_output.h"
#include "rotator/rotator_rules.h"
#include "shell/rotator/rotator_control.h"
#include "shell/rotator/rotator_status.h"
#include "state/program_clock.h"
#include "state/program_model.h"

namespace satwatch {
namespace {

constexpr char kDegree = '\xF8';

// rotorTarget is a 1-based table index, so 0 or anything past the count means there is no target.
bool TargetExists(const ProgramState& state) {
  return state.run.rotorTarget >= 1 && state.run.rotorTarget <= state.satellites.count;
}

// Each axis is rounded to whole degrees: azimuth 123.6 and elevation 4.4 give "124" and "4", each
// followed by kDegree.
std::string Direction(const RotatorCommand& position) {
  return std::to_string(std::lround(static_cast<double>(position.azimuth))) + kDegree + "/" +
         std::to_string(std::lround(static_cast<double>(position.elevation))) + kDegree;
}

// Hours and minutes of the day number, two digits each, as in 09:05.
std::string ClockText(DayNumber t) {
  const TimeOfDay time = TimeOfDayOf(t);
  return TwoDigits(time.hours) + ":" + TwoDigits(time.minutes);
}

// An empty sink or an empty text is dropped, so callers can pass a possibly empty first line of
// output without checking it.
void Say(const RotatorEventSink& event, const std::string& text) {
  if (event && !text.empty()) event(text);
}

// Starts the program of an event of the pass, if ROTOR.INI names one.
void StartProgram(ProgramState& state, Platform& platform, const std::string& label,
                  const std::string& command, std::string_view eventName,
                  const RotatorEventSink& event) {
  // Nothing starts when no command is configured or when the platform has no launcher.
  if (command.empty() || !platform.launcher) return;
  const auto argv = SplitHookCommand(command);
  if (!argv) return;  // the reader refuses such a command
  // ps.target indexes the table, and the hook's environment carries the event name and the facts
  // of the planned pass.
  const ElementSet& entry = state.satellites[state.rotator.pass.target];
  const PassFacts facts = FactsOf(entry.name, entry.catalogNumber, state.rotator.pass.pass);
  std::string error;
  // A zero return from Launch means the program did not start, and its error goes to the sink
  // after the label, as in "ONAOS: ...".
  if (platform.launcher->Launch(label, *argv, HookEnvironment(eventName, facts), error) == 0)
    Say(event, label + ": " + error);
}

// Sends a planned position; a failure waits kRotorRetryDelay for the next try.
bool Send(ProgramState& state, Platform& platform, const RotatorCommand& position, DayNumber now) {
  // Unlike PositionRotator, lastAzimuth and lastElevation are taken back from the scale position
  // through OutputRange rather than from a direction given by the caller.
  RotatorConfig& config = state.rotator;
  if (!SendScalePosition(state, platform, position)) {
    config.retryAfter = now + kRotorRetryDelay;
    return false;
  }
  config.retryAfter = 0;
  config.lastUpdateTime = now;
  config.scaleSent = true;
  config.lastScale = position;
  const PassSample seen = TrueDirectionOf(OutputRange(config), position);
  config.lastAzimuth = seen.azimuth;
  config.lastElevation = seen.elevation;
  return true;
}

void PlanPass(ProgramState& state, Platform& platform, DayNumber now,
              const RotatorEventSink& event) {
  RotatorConfig& config = state.rotator;
  RotatorPassState& ps = config.pass;
  const ElementSet& entry = state.satellites[ps.target];
  // Just after a set the satellite may still sit on the horizon: the next
  // pass is looked for from a second after it.
  const DayNumber from = std::max(now, ps.previousLos + kOneSecond);
  // A pass that is not found leaves planned false, so the step falls to IdleStep until
  // searchAgainAt.
  ps.pass = FindRotatorPass(*state.math, entry, state.settings.ownSite, from);
  if (!ps.pass.found) {
    ps.searchAgainAt = now + kRotatorPlanRetry;
    return;
  }
  RotatorRange range = OutputRange(config);
  // With maskFloor set, the horizon profile gives the plan a floor; a missing file only turns the
  // floor off for this plan.
  if (config.maskFloor) {
    const Files::Text profile = platform.files.Read(kHorizonProfileFile);
    range.useFloor = profile.text.has_value();
    if (profile.text) range.floor = ReadHorizonProfile(*profile.text);
  }
  ps.plan = PlanRotatorPass(ps.pass.samples, range);
  // While planned is true no new search runs; only a target change or a passed LOS clears it.
  ps.planned = true;
  Say(event, PlanEventText(ps.plan, state.settings.english));
}

// Between passes: at PARK when one is given, else following the satellite.
bool IdleStep(ProgramState& state, Platform& platform, DayNumber now,
              const RotatorEventSink& event) {
  RotatorConfig& config = state.rotator;
  // Without PARK the idle rotator follows the satellite under AutoRotorStep's own update rule and
  // retry.
  if (!config.parkSet) return AutoRotorStep(state, platform);
  // parked is cleared only when the pass state is reset, so the park position is sent once per
  // idle spell.
  if (config.pass.parked) return false;
  const RotatorRange range = OutputRange(config);
  // Before any move the plain branch (0..360 on the scale), else the nearest.
  Real near = std::fmod(config.parkAzimuth - range.azimuthZero, 360.0L);
  if (near < 0) near += 360;
  if (config.scaleSent) near = config.lastScale.azimuth;
  RotatorCommand park = ScalePositionFor(range, config.parkAzimuth, config.parkElevation, near);
  park.time = now;
  // A failed send leaves parked false, so the park is tried again once retryAfter has passed.
  if (!Send(state, platform, park, now)) return false;
  config.pass.parked = true;
  Say(event, (state.settings.english ? "Rotor parked " : "Rotor geparkt ") + Direction(park));
  return true;
}

}  // namespace

// For each program that ended: "label: exit N", plus the first line of its output when N is not 0.
void ReportEndedPrograms(Platform& platform, const RotatorEventSink& event) {
  if (!platform.launcher) return;
  for (const ProcessEnd& end : platform.launcher->Reap()) {
    Say(event, end.label + ": exit " + std::to_string(end.exitStatus));
    if (end.exitStatus != 0) Say(event, end.firstLine);
  }
}

bool PlannedRotorStep(ProgramState& state, Platform& platform, const RotatorEventSink& event) {
  if (!TargetExists(state)) return false;
  RotatorConfig& config = state.rotator;
  RotatorPassState& ps = config.pass;
  const int target = state.run.rotorTarget;
  const DayNumber now = HostDayNumber(state, platform);
  if (ps.target != target) {
    ps = RotatorPassState{};
    ps.target = target;
  }
  // ONLOS runs only for a pass whose ONAOS ran. The LOS is kept as previousLos so that the next
  // search starts after it.
  if (ps.planned && now > ps.pass.los) {
    if (ps.aosDone) StartProgram(state, platform, "ONLOS", config.onLos, "LOS", event);
    const DayNumber los = ps.pass.los;
    ps = RotatorPassState{};
    ps.target = target;
    ps.previousLos = los;
  }
  // A failed delivery holds off everything below, planning included, until retryAfter.
  if (now < config.retryAfter) return false;
  if (!ps.planned && now >= ps.searchAgainAt) PlanPass(state, platform, now, event);
  if (!ps.planned) return IdleStep(state, platform, now, event);

  // ONAOS starts once, on the first step at or after AOS, even when the send that follows fails.
  // PlanUpdateDue then decides from the planned position whether this step moves.
  if (now >= ps.pass.aos) {
    if (!ps.aosDone) {
      ps.aosDone = true;
      StartProgram(state, platform, "ONAOS", config.onAos, "AOS", event);
    }
    const RotatorCommand position = PlannedPosition(ps.plan, now);
    if (!PlanUpdateDue(config, position, now)) return false;
    return Send(state, platform, position, now);
  }
  // The lead is converted from minutes to days: 10 minutes give 10/1440, about 0.0069 day, so the
  // window runs from AOS minus that to AOS.
  const DayNumber lead = config.prepositionMinutes / 1440.0L;
  if (config.prepositionMinutes > 0 && now >= ps.pass.aos - lead) {
    // Once pre-positioned, or with an empty plan, the window returns without idling, so the
    // rotator neither parks nor follows until AOS.
    if (ps.prepositioned || ps.plan.commands.empty()) return false;
    RotatorCommand start = ps.plan.commands.front();
    start.time = now;
    if (!Send(state, platform, start, now)) return false;
    ps.prepositioned = true;
    Say(event, "Rotor " + Direction(start) +
                   (state.settings.english ? " for AOS " : " f\x81r AOS ") +
                   ClockText(ps.pass.aos));
    StartProgram(state, platform, "ONPREPOSITION", config.onPreposition, "PREPOSITION", event);
    return true;
  }
  // Before the pre-position window, or without PREPOSITION, the rotator parks or follows.
  return IdleStep(state, platform, now, event);
}

}  // namespace satwatch
