/*
 * Decides from the rotator settings and the last position sent whether the rotator should move
 * now, and turns a true direction into a command on the rotator's own scale. In both update tests,
 * mode 0 uses the timer alone, mode 1 the beam test alone, and any other mode either one.
 */
#include "rotator/rotator_rules.h"

#include <cmath>

#include "core/time_base.h"
#include "rotator/rotator_output.h"

namespace satwatch {

bool FollowUpdateDue(const RotatorConfig& config, DayNumber now, Real azimuth, Real elevation) {
  // updateInterval is in seconds while DayNumber counts days, so the interval is divided by
  // kSecondsPerDay before it is compared with the elapsed day fraction.
  const bool timeUp = now - config.lastUpdateTime >= config.updateInterval / kSecondsPerDay;
  if (config.updateMode == 0) return timeUp;
  const bool beamLeft = std::fabs(config.lastAzimuth - azimuth) > config.horizontal ||
                        std::fabs(config.lastElevation - elevation) > config.vertical;
  if (config.updateMode == 1) return beamLeft;
  return timeUp || beamLeft;
}

bool PlanUpdateDue(const RotatorConfig& config, const RotatorCommand& position, DayNumber now) {
  // Until a first scale position has been sent there is nothing to compare with, so the move is
  // due at once, whatever the mode.
  if (!config.scaleSent) return true;
  const bool timeUp = now - config.lastUpdateTime >= config.updateInterval / kSecondsPerDay;
  const bool beamLeft =
      std::fabs(config.lastScale.azimuth - position.azimuth) > std::fabs(config.horizontal) ||
      std::fabs(config.lastScale.elevation - position.elevation) > std::fabs(config.vertical);
  if (config.updateMode == 0) return timeUp;
  if (config.updateMode == 1) return beamLeft;
  return timeUp || beamLeft;
}

RotatorCommand ScaleCommandFor(const RotatorConfig& config, Real azimuth, Real elevation) {
  const RotatorRange range = OutputRange(config);
  // The starting branch is the azimuth measured from the range's azimuth zero and folded into
  // 0..360; fmod keeps the sign, so -10 gives -10 and then 350.
  Real near = std::fmod(azimuth - range.azimuthZero, 360.0L);
  if (near < 0) near += 360;
  // Once a position has been sent, the last scale azimuth replaces the folded value as the
  // reference whose nearest branch ScalePositionFor picks.
  if (config.scaleSent) near = config.lastScale.azimuth;
  return ScalePositionFor(range, azimuth, elevation, near);
}

}  // namespace satwatch
