#include "config/mode_schedule.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "config/line_scanner.h"

namespace satwatch {

namespace {

// The name is a prefix of the line, a blank in the name matching anything (a
// name of blanks only matches no line); failing that, the line begins with the
// catalogue number's text.
bool IsHeaderOf(const LineScanner& scanner, std::string_view name, std::string_view number) {
  if (name.find_first_not_of(' ') != std::string_view::npos) {
    bool nameMatches = true;
    for (std::size_t k = 0; k < name.size() && nameMatches; ++k) {
      const char c = name[k];
      nameMatches = c == ' ' || scanner.At(static_cast<int>(k) + 1) == c;
    }
    if (nameMatches) return true;
  }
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

std::optional<FileProblem> ReadModeSchedules(std::string_view text,
                                             const std::vector<ModeScheduleOwner>& owners,
                                             bool english, std::vector<ModeSchedule>& schedules) {
  LineScanner scanner;
  scanner.english = english;
  scanner.Begin(text, std::string(kModeFileName));
  schedules.resize(owners.size());
  // One pass over the file finds each satellite's first header line. A
  // header begins with the name's first letter or the number's first digit,
  // so each line is compared only with the satellites that could match it
  // (a name that begins with a blank could match any line).
  const std::size_t count = owners.size();
  std::vector<std::string> numbers(count);
  std::vector<int> headerLine(count, 0);              // 0: no header
  std::array<std::vector<std::size_t>, 257> waiting;  // by first character; 256: any
  std::size_t unmatched = count;
  const auto slotOf = [](char c) {
    return static_cast<std::size_t>(static_cast<unsigned char>(c));
  };
  for (std::size_t k = 0; k < count; ++k) {
    numbers[k] = std::to_string(owners[k].catalogNumber);
    const std::string_view name = owners[k].name;
    const bool blankLead = !name.empty() && name.front() == ' ';
    const char nameLead = name.empty() ? ' ' : name.front();
    waiting[blankLead ? 256 : slotOf(nameLead)].push_back(k);
    if (blankLead || nameLead != numbers[k].front())
      waiting[slotOf(numbers[k].front())].push_back(k);
  }
  while (unmatched > 0 && scanner.ReadLine()) {
    scanner.ToCapitals();
    for (const std::size_t bucket : {slotOf(scanner.At(1)), std::size_t{256}}) {
      std::erase_if(waiting[bucket], [&](std::size_t k) {
        if (headerLine[k] != 0) return true;  // found under its other first character
        if (!IsHeaderOf(scanner, owners[k].name, numbers[k])) return false;
        headerLine[k] = scanner.lineNumber;
        --unmatched;
        return true;
      });
    }
  }
  // The block behind each header, read once however many satellites share
  // it; a bad block stops at the first satellite (in table order) it serves.
  std::map<int, ModeSchedule> blocks;
  return CatchLineFailure([&] {
    for (std::size_t k = 0; k < count; ++k) {
      schedules[k] = ModeSchedule{};
      const int header = headerLine[k];
      if (header == 0) continue;
      auto block = blocks.find(header);
      if (block == blocks.end()) {
        scanner.Seek(header);
        ModeSchedule schedule;
        ReadBlock(scanner, schedule);
        block = blocks.emplace(header, schedule).first;
      }
      schedules[k] = block->second;
    }
  });
}

std::string CurrentMode(const ModeSchedule& modes, Real phase) {
  std::string mode(kNoMode);
  if (!modes.modesLoaded) return mode;
  for (int i = 0; i < modes.modeCount; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    if (modes.modeStart[slot] <= phase) mode = modes.modeName[slot];
  }
  return mode;
}

}  // namespace satwatch
