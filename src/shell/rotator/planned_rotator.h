#pragma once
// The rotator along the planned path of its target's pass: before the pass it
// turns to the pass's start (PREPOSITION minutes ahead), rests at PARK between
// passes, follows the plan from rise to set with the update rule of MODE, and
// starts the programs ROTOR.INI names for the pass's events. Without a pass
// to plan, PARK or PREPOSITION it follows the satellite as it always did.
// Callers switch the clock override off: the rotator runs in real time.

#include <functional>
#include <string>

#include "core/day_number.h"
#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

// A pass that could not be planned (none within two days) is looked for
// again after this long.
inline constexpr DayNumber kRotatorPlanRetry = 30.0L / 1440;
inline constexpr char kHorizonProfileFile[] = "umgebung.dat";

// A line for the event list (and the main screen's status line).
using RotatorEventSink = std::function<void(const std::string& text)>;

// One automatic step; true after a move. What the rotator did beyond following (pre-position, park,
// a plan that loses the satellite, a program started or ended) goes to `event`.
bool PlannedRotorStep(ProgramState& state, Platform& platform, const RotatorEventSink& event);

// Reports the event programs that ended since the last look (exit status, and
// the first line of a failure's error output). Never waits.
void ReportEndedPrograms(Platform& platform, const RotatorEventSink& event);

}  // namespace satwatch
