#pragma once
// The program's clock for the screens: the model's time base read through the
// clock state and the host clock of the program, and dates in its language.

#include <string>

#include "core/time_base.h"

namespace satwatch {

struct ProgramState;
struct Platform;

// Reads the calendar date of the host into the cached date (start-up).
void ReadCachedDate(ProgramState& state, Platform& platform);

// The present instant in UTC, or the override time while the override is on.
DayNumber CurrentDayNumber(ProgramState& state, Platform& platform);
// The present instant of the host, also while the override is on.
DayNumber HostDayNumber(ProgramState& state, Platform& platform);

// Hours, minutes and seconds (truncated) of the current or override time.
TimeOfDay CurrentTimeOfDay(ProgramState& state, Platform& platform);

// The date and time texts in the language of the settings.
std::string FormatDateTime(const ProgramState& state, DayNumber x);
std::string FormatDate(const ProgramState& state, DayNumber x);

}  // namespace satwatch
