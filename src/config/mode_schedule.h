#pragma once
// SATMODE.DAT: per satellite, the orbit phases (0..255) at which its
// transponder modes begin, read once at start-up into the ModeSchedule of
// every ElementSet, and the mode a satellite is in at its current phase.

#include <string>
#include <string_view>

namespace satwatch {

struct ProgramState;
struct Platform;

inline constexpr std::string_view kModeFileName = "satmode.dat";
inline constexpr std::string_view kNoMode = "---";

// Reads satmode.dat from the working directory for every satellite of the
// table (the file is optional). A start phase that is not a whole number of
// three characters stops the program with a FatalFileError.
void LoadModeSchedules(ProgramState& state, Platform& platform);

// The same on text already in memory.
void ReadModeScheduleText(ProgramState& state, Platform& platform, std::string_view text);

// The mode (3 characters) of satellite index at the phase of currentState, so
// the caller computes the satellite's state first: the name of the last entry
// in file order that starts at or below the phase; "---" without a schedule,
// or when the phase lies below every entry's start.
std::string CurrentMode(const ProgramState& state, int index);

}  // namespace satwatch
