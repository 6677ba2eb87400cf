#pragma once
// When the automatic rotator moves and where it is told to go: the update
// rule of MODE (after TIMER seconds, when the satellite has left the
// antenna's beam, or either) and the command on the rotator's own scale for a
// direction. Functions of the settings and the last position alone.

#include "core/day_number.h"
#include "rotator/rotator_config.h"
#include "rotator/rotator_plan.h"

namespace satwatch {

// Whether the rotator following the satellite moves at `now`, the satellite
// standing at azimuth and elevation. A plain difference of degrees: passing
// north (359 to 1) counts as 358.
bool FollowUpdateDue(const RotatorConfig& config, DayNumber now, Real azimuth, Real elevation);

// The same rule on the rotator's scale for a position of a planned path.
// Before the first position sent it is always due.
bool PlanUpdateDue(const RotatorConfig& config, const RotatorCommand& position, DayNumber now);

// The command on the rotator's scale for a true direction: on a rotator that
// turns further than once round, the branch nearest the last position sent;
// before the first, the plain one (0..360 on the scale).
RotatorCommand ScaleCommandFor(const RotatorConfig& config, Real azimuth, Real elevation);

}  // namespace satwatch
