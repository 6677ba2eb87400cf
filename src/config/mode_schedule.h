#pragma once
// SATMODE.DAT: per satellite, the orbit phases (0..255) at which its
// transponder modes begin, read once at start-up (the table's entries get
// theirs through elements/table_modes.h), and the mode a satellite is in at
// its current phase.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/file_problem.h"
#include "core/day_number.h"

namespace satwatch {

inline constexpr std::string_view kModeFileName = "satmode.dat";
inline constexpr std::string_view kNoMode = "---";
inline constexpr int kMaxModes = 10;

struct ModeSchedule {
  bool modesLoaded = false;
  int modeCount = 0;                                // 0..10
  std::array<std::uint8_t, kMaxModes> modeStart{};  // start phase 0..255
  std::array<std::string, kMaxModes> modeName{};    // 3 characters each
};

// A satellite as the schedule's headers name it: its table name (a blank
// matching any character) or its catalogue number.
struct ModeScheduleOwner {
  std::string_view name;
  std::int32_t catalogNumber = 0;
};

// Reads the schedule of each owner from the text into `schedules` (one per
// owner, in the same order; an owner without a block gets none). A start
// phase that is not a whole number of three characters is the problem
// "satmode.dat: line  <n> : wrong mode!!!" (German "Zeile <n> : Mode falsch!!!");
// the owners from the one whose block it is on keep the schedules they had.
std::optional<FileProblem> ReadModeSchedules(std::string_view text,
                                             const std::vector<ModeScheduleOwner>& owners,
                                             bool english, std::vector<ModeSchedule>& schedules);

// The mode (3 characters) of a satellite at its orbit phase (0..255): the name
// of the last entry in file order that starts at or below the phase; "---"
// without a schedule, or when the phase lies below every entry's start.
std::string CurrentMode(const ModeSchedule& modes, Real phase);

}  // namespace satwatch
