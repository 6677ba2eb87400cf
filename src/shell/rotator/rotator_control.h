#pragma once
// The automatic rotator: when to move (after a time, after the satellite has
// left the antenna's beam, or either), and pointing the antenna with the
// rotator's zero offsets. The rotator follows the host's time, also while a
// prediction runs the views in simulated time.

#include "core/day_number.h"
#include "platform/platform.h"
#include "shell/rotator/rotator_status.h"
#include "state/program_state.h"

namespace satwatch {

// After a direction could not be delivered (port missing, server down), the
// next automatic attempt waits this long.
inline constexpr DayNumber kRotorRetryDelay = 2 * kOneSecond;

// Whether the automatic rotator is to move now.
bool RotorUpdateDue(ProgramState& state, Platform& platform);

// One automatic step: when due, points the rotator at rotorTarget's present
// direction and returns true.
// A direction that could not be delivered returns false and is tried again
// after kRotorRetryDelay. The callers report the move and sound the signal.
bool AutoRotorStep(ProgramState& state, Platform& platform);

// Applies the offsets and sends the direction to the rotctld server of
// ROTOR.INI or else to the printer port. Records it as the last direction
// (before the offsets) when it was delivered, and returns whether it was.
bool PositionRotator(ProgramState& state, Platform& platform, Real azimuth, Real elevation);

}  // namespace satwatch
