/*
 * Carries mode schedules between the satellite table and the schedule reader. Each entry's name,
 * catalogue number and current schedule are copied into parallel vectors. ReadModeSchedules works
 * on these vectors, and the results are moved back into the table. LoadModeSchedules first gets
 * the text from the file.
 */
#include "elements/table_modes.h"

#include <vector>

#include "config/mode_schedule.h"
#include "platform/files.h"

namespace satwatch {

std::optional<FileProblem> ReadModeScheduleText(std::string_view text, SatelliteTable& table,
                                                bool english) {
  std::vector<ModeScheduleOwner> owners;
  std::vector<ModeSchedule> schedules;
  // The table is indexed 1..count, and vector position index - 1 matches entry index.
  for (int index = 1; index <= table.count; ++index) {
    owners.push_back({table[index].name, table[index].catalogNumber});
    schedules.push_back(table[index].modes);
  }
  const std::optional<FileProblem> problem = ReadModeSchedules(text, owners, english, schedules);
  // Schedules are moved back whether or not a problem is reported.
  for (int index = 1; index <= table.count; ++index)
    table[index].modes = std::move(schedules[static_cast<std::size_t>(index - 1)]);
  return problem;
}

std::optional<FileProblem> LoadModeSchedules(SatelliteTable& table, bool english,
                                             const Files& files) {
  const Files::Text read = files.Read(kModeFileName);
  // The schedule may be missing; one that is there must be readable.
  if (read.missing) return std::nullopt;
  // A file that is present but cannot be read yields a problem that names the file and the reason.
  if (!read.text) return UnreadableFileProblem(english, kModeFileName, read.reason);
  return ReadModeScheduleText(*read.text, table, english);
}

}  // namespace satwatch
