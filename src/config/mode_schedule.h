#pragma once
// SATMODE.DAT: per satellite, the orbit phases (0..255) at which its
// transponder modes begin, read once at start-up into the ModeSchedule of
// every ElementSet, and the mode a satellite is in at its current phase.

#include <optional>
#include <string>
#include <string_view>

#include "config/file_problem.h"
#include "core/day_number.h"

namespace satwatch {

struct SatelliteTable;
struct ModeSchedule;
class Files;

inline constexpr std::string_view kModeFileName = "satmode.dat";
inline constexpr std::string_view kNoMode = "---";

// Reads the schedules of every satellite of the table from the text. A start
// phase that is not a whole number of three characters is the problem
// "satmode.dat: line  <n> : wrong mode!!!" (German "Zeile <n> : Mode falsch!!!").
std::optional<FileProblem> ReadModeScheduleText(std::string_view text, SatelliteTable& table,
                                                bool english);

// The same from satmode.dat in the working directory; the file is optional.
std::optional<FileProblem> LoadModeSchedules(SatelliteTable& table, bool english,
                                             const Files& files);

// The mode (3 characters) of a satellite at its orbit phase (0..255): the name
// of the last entry in file order that starts at or below the phase; "---"
// without a schedule, or when the phase lies below every entry's start.
std::string CurrentMode(const ModeSchedule& modes, Real phase);

}  // namespace satwatch
