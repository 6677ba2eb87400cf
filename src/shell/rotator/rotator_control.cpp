/*
 * Points the rotator at rotorTarget's present direction from the own site, at the host's time.
 * AutoRotorStep checks retryAfter and FollowUpdateDue, then PositionRotator turns the direction
 * into a scale command with ScaleCommandFor and sends it through SendScalePosition. A failed send
 * restores the previous update time and delays the next try. The last direction and scale position
 * stay in state.rotator, which the planned rotator shares.
 */
#include "shell/rotator/rotator_control.h"

#include "core/observer.h"
#include "core/time_base.h"
#include "rotator/rotator_rules.h"
#include "state/program_clock.h"
#include "state/program_model.h"

namespace satwatch {
namespace {

constexpr int kOwnSite = 1;

bool TargetExists(const ProgramState& state) {
  return state.run.rotorTarget >= 1 && state.run.rotorTarget <= state.satellites.count;
}

SatState TargetAt(ProgramState& state, DayNumber now) {
  return ComputeState(state, now, state.run.rotorTarget, kOwnSite, false);
}

}  // namespace

bool RotorUpdateDue(ProgramState& state, Platform& platform) {
  if (!TargetExists(state)) return false;
  const DayNumber now = HostDayNumber(state, platform);
  const SatState target = TargetAt(state, now);
  return FollowUpdateDue(state.rotator, now, target.azimuth, target.elevation);
}

bool AutoRotorStep(ProgramState& state, Platform& platform) {
  if (!TargetExists(state)) return false;
  RotatorConfig& config = state.rotator;
  const DayNumber now = HostDayNumber(state, platform);
  if (now < config.retryAfter) return false;
  const SatState target = TargetAt(state, now);
  if (!FollowUpdateDue(config, now, target.azimuth, target.elevation)) return false;

  // lastUpdateTime is restored when the send fails, so a failed attempt does not count as an
  // update.
  const DayNumber previousUpdate = config.lastUpdateTime;
  config.lastUpdateTime = now;
  if (!PositionRotator(state, platform, target.azimuth, target.elevation)) {
    config.lastUpdateTime = previousUpdate;
    config.retryAfter = now + kRotorRetryDelay;
    return false;
  }
  config.retryAfter = 0;
  return true;
}

bool PositionRotator(ProgramState& state, Platform& platform, Real azimuth, Real elevation) {
  RotatorConfig& config = state.rotator;
  const RotatorCommand position = ScaleCommandFor(config, azimuth, elevation);
  if (!SendScalePosition(state, platform, position)) return false;
  // The direction is stored before the offsets, not the scale value that was sent.
  config.lastAzimuth = azimuth;
  config.lastElevation = elevation;
  config.scaleSent = true;
  config.lastScale = position;
  return true;
}

}  // namespace satwatch
