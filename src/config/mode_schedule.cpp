#include "config/mode_schedule.h"

#include <algorithm>
#include <string>

#include "config/fatal_error.h"
#include "config/line_scanner.h"
#include "platform/platform.h"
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

[[noreturn]] void ReportWrongMode(ProgramState& state, Platform& platform, int lineNumber) {
  const bool english = state.settings.english;
  const std::string line = std::string(kModeFileName) + ": " + (english ? "line  " : "Zeile ") +
                           std::to_string(lineNumber) +
                           (english ? " : wrong mode!!!" : " : Mode falsch!!!");
  platform.screen.WriteLine(line);
  throw FatalFileError(line);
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
void ReadBlock(ProgramState& state, Platform& platform, ModeSchedule& modes) {
  LineScanner& scanner = state.scanner;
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
    if (!phase) ReportWrongMode(state, platform, scanner.lineNumber);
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

void ReadModeScheduleText(ProgramState& state, Platform& platform, std::string_view text) {
  LineScanner& scanner = state.scanner;
  for (int index = 1; index <= state.satellites.count; ++index) {
    ElementSet& entry = state.satellites[index];
    entry.modes = ModeSchedule{};
    scanner.Begin(text, std::string(kModeFileName));
    while (scanner.ReadLine()) {
      scanner.ToCapitals();
      if (IsHeaderOf(scanner, entry)) {
        ReadBlock(state, platform, entry.modes);
        break;
      }
    }
  }
}

void LoadModeSchedules(ProgramState& state, Platform& platform) {
  const auto text = platform.files.ReadAll(kModeFileName);
  if (!text) return;
  ReadModeScheduleText(state, platform, *text);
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
