#include "config/mode_schedule.h"

#include <algorithm>
#include <string>

#include "config/line_scanner.h"
#include "platform/files.h"
#include "state/program_state.h"

namespace satwatch {

namespace {

// The name is a prefix of the line, a blank in the name matching anything;
// failing that, the line begins with the catalogue number.
bool IsHeaderOf(const LineScanner& scanner, const ElementSet& entry) {
  bool nameMatches = true;
  for (std::size_t k = 0; k < entry.name.size() && nameMatches; ++k) {
    const char c = entry.name[k];
    nameMatches = c == ' ' || scanner.At(static_cast<int>(k) + 1) == c;
  }
  if (nameMatches) return true;
  const std::string number = std::to_string(entry.catalogNumber);
  return scanner.Columns().substr(0, number.size()) == number;
}

// This file's report has no blank before its first colon.
[[noreturn]] void FailWrongMode(const LineScanner& scanner) {
  const bool english = scanner.english;
  FileProblem problem = scanner.Problem(english ? "wrong mode!!!" : "Mode falsch!!!");
  problem.report = std::string(kModeFileName) + ": " + (english ? "line  " : "Zeile ") +
                   std::to_string(scanner.lineNumber) + " : " + problem.message;
  throw LineFailure{problem};
}

std::string TakeColumns(LineScanner& scanner, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += scanner.At(scanner.cursor + i);
  scanner.cursor = std::min(scanner.cursor + count, kScannerColumns);
  return text;
}

// The block after a header up to its END line. Entries past the tenth are
// checked but not kept. A block that runs to the end of the file leaves the
// satellite without a schedule.
void ReadBlock(LineScanner& scanner, ModeSchedule& modes) {
  ModeSchedule schedule;
  while (scanner.ReadLine()) {
    scanner.ToCapitals();
    if (scanner.Columns().find("END") != std::string_view::npos) {
      schedule.modesLoaded = true;
      modes = schedule;
      return;
    }
    scanner.SkipBlanks();
    const auto phase = ParseIntegerText(TakeColumns(scanner, 3));
    if (!phase) FailWrongMode(scanner);
    scanner.SkipBlanks();
    const std::string name = TakeColumns(scanner, 3);
    if (schedule.modeCount < kMaxModes) {
      const auto slot = static_cast<std::size_t>(schedule.modeCount++);
      schedule.modeStart[slot] = static_cast<std::uint8_t>(*phase & 0xFF);
      schedule.modeName[slot] = name;
    }
  }
}

}  // namespace

std::optional<FileProblem> ReadModeScheduleText(std::string_view text, SatelliteTable& table,
                                                bool english) {
  LineScanner scanner;
  scanner.english = english;
  return CatchLineFailure([&] {
    for (int index = 1; index <= table.count; ++index) {
      ElementSet& entry = table[index];
      entry.modes = ModeSchedule{};
      scanner.Begin(text, std::string(kModeFileName));
      while (scanner.ReadLine()) {
        scanner.ToCapitals();
        if (IsHeaderOf(scanner, entry)) {
          ReadBlock(scanner, entry.modes);
          break;
        }
      }
    }
  });
}

std::optional<FileProblem> LoadModeSchedules(ProgramState& state, const Files& files) {
  const auto text = files.ReadAll(kModeFileName);
  if (!text) return std::nullopt;
  return ReadModeScheduleText(*text, state.satellites, state.settings.english);
}

std::string CurrentMode(const ProgramState& state, int index) {
  const ModeSchedule& modes = state.satellites[index].modes;
  std::string mode(kNoMode);
  if (!modes.modesLoaded) return mode;
  const Real phase = state.currentState.phase;
  for (int i = 0; i < modes.modeCount; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    if (modes.modeStart[slot] <= phase) mode = modes.modeName[slot];
  }
  return mode;
}

}  // namespace satwatch
