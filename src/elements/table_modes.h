#pragma once
// The table's satellites and SATMODE.DAT: each entry gets the schedule of the
// block its name or catalogue number heads (config/mode_schedule.h).

#include <optional>
#include <string_view>

#include "config/file_problem.h"
#include "elements/element_set.h"

namespace satwatch {

class Files;

// Reads the schedules of every satellite of the table from the text. A bad
// block is the reader's problem; the entries from the one it serves on keep
// the schedules they had.
std::optional<FileProblem> ReadModeScheduleText(std::string_view text, SatelliteTable& table,
                                                bool english);

// The same from satmode.dat in the working directory; the file is optional.
std::optional<FileProblem> LoadModeSchedules(SatelliteTable& table, bool english,
                                             const Files& files);

}  // namespace satwatch
