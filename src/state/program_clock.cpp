/*
 * Adapters that hand the clock state with the platform's host clock, or the settings' language
 * flag, to the time-base functions of the same names; each forwards its call unchanged.
 */
#include "state/program_clock.h"

#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

void ReadCachedDate(ProgramState& state, Platform& platform) {
  ReadCachedDate(state.clock, platform.clock);
}

DayNumber CurrentDayNumber(ProgramState& state, Platform& platform) {
  return CurrentDayNumber(state.clock, platform.clock);
}

DayNumber HostDayNumber(ProgramState& state, Platform& platform) {
  return HostDayNumber(state.clock, platform.clock);
}

TimeOfDay CurrentTimeOfDay(ProgramState& state, Platform& platform) {
  return CurrentTimeOfDay(state.clock, platform.clock);
}

std::string FormatDateTime(const ProgramState& state, DayNumber x) {
  return FormatDateTime(state.settings.english, x);
}

std::string FormatDate(const ProgramState& state, DayNumber x) {
  return FormatDate(state.settings.english, x);
}

}  // namespace satwatch
