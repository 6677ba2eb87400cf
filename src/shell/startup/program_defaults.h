#pragma once
// The program-wide defaults that depend on nothing but a date: what the
// interactive start sets before it reads the data files, and what the batch
// commands start from without a screen, a keyboard or a clock.

#include "platform/clock.h"
#include "state/program_state.h"

namespace satwatch {

// Every default before anything is read from disk: run state, settings,
// prediction parameters starting on today, colour table, observer list not
// loaded, clock override off. Touches no screen and reads no clock.
void SetStateDefaults(ProgramState& state, const CalendarDate& today);

// The model's part of the start-up order: the software function set and the
// rotator defaults (after the defaults above).
void SetStartModel(ProgramState& state);

// SetStateDefaults, then SetStartModel: the state the batch commands read
// their data files into.
void InitialiseModel(ProgramState& state, const CalendarDate& today);

}  // namespace satwatch
