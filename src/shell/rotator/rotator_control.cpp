#include "shell/rotator/rotator_control.h"

#include <cmath>

#include "core/observer.h"
#include "core/time_base.h"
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

// The update rule at `now` for the target seen at `target`.
bool UpdateDueAt(const ProgramState& state, DayNumber now, const SatState& target) {
  const RotatorConfig& config = state.rotator;
  const bool timeUp = now - config.lastUpdateTime >= config.updateInterval / kSecondsPerDay;
  if (config.updateMode == 0) return timeUp;

  // A plain difference of degrees: passing north (359 to 1) counts as 358.
  const bool beamLeft = std::fabs(config.lastAzimuth - target.azimuth) > config.horizontal ||
                        std::fabs(config.lastElevation - target.elevation) > config.vertical;
  if (config.updateMode == 1) return beamLeft;
  return timeUp || beamLeft;
}

}  // namespace

bool RotorUpdateDue(ProgramState& state, Platform& platform) {
  if (!TargetExists(state)) return false;
  const DayNumber now = HostDayNumber(state, platform);
  return UpdateDueAt(state, now, TargetAt(state, now));
}

bool AutoRotorStep(ProgramState& state, Platform& platform) {
  if (!TargetExists(state)) return false;
  RotatorConfig& config = state.rotator;
  const DayNumber now = HostDayNumber(state, platform);
  if (now < config.retryAfter) return false;
  const SatState target = TargetAt(state, now);
  if (!UpdateDueAt(state, now, target)) return false;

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
  const RotatorRange range = OutputRange(config);
  // On a rotator that turns further than once round, the branch nearest the
  // last position; before the first, the plain one (0..360 on the scale).
  Real near = std::fmod(azimuth - range.azimuthZero, 360.0L);
  if (near < 0) near += 360;
  if (config.scaleSent) near = config.lastScale.azimuth;
  const RotatorCommand position = ScalePositionFor(range, azimuth, elevation, near);
  if (!SendScalePosition(state, platform, position)) return false;
  config.lastAzimuth = azimuth;
  config.lastElevation = elevation;
  config.scaleSent = true;
  config.lastScale = position;
  return true;
}

}  // namespace satwatch
