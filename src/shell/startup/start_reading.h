#pragma once
// The start screen's side of reading the data files: the readers return what
// they found, and this shows their progress, the dropped two-line sets and the
// rotator settings, and stops the program on a problem with its one line.

#include <string>
#include <string_view>
#include <vector>

#include "config/file_problem.h"
#include "config/read_reporter.h"
#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

// Writes the problem's line at the screen's text cursor (a missing required
// file led by its name), ends the row, and throws FatalFileError carrying the
// report; main repeats it on standard error.
[[noreturn]] void ReportLineError(Platform& platform, const FileProblem& problem);

// Element file progress on the start screen: the name just taken at column 12
// of row 8 with the running count right-aligned in 5 columns; each dropped
// two-line set as "<name> checksum error" at column 2 of rows 10..19 in turn,
// with a 1000 Hz tone of 100 ms.
class StartScreenReporter : public ReadReporter {
 public:
  explicit StartScreenReporter(Platform& platform, bool english = true)
      : platform_(platform), english_(english) {}
  void SatelliteRead(std::string_view name, int count) override;
  void SetRejected(std::string_view name) override;
  void SetRefused(std::string_view nameLine, std::string_view reason, int line) override;
  // RefusedSetText of every set refused.
  const std::vector<std::string>& Refused() const { return refused_; }

 private:
  Platform& platform_;
  bool english_;
  std::vector<std::string> refused_;
  int errorRow_ = 0;  // 1..10, row of the last " checksum error" line - 9
};

// One refused set as F2 lists it, in the user's language, the line of the
// set told from the line of the file: "NAME: check digit wrong on line 2: 4
// expected, 5 found (set from line 26)" ("... (Satz ab Zeile 26)").
std::string RefusedSetText(std::string_view nameLine, std::string_view reason, int firstLine,
                           bool english);

// The start screen's readings: each reads its file into the program state and
// stops through ReportLineError on a problem.
void LoadSettingsAtStart(ProgramState& state, Platform& platform);
// Pauses a second after dropped two-line sets, so that their rows can be read.
void LoadElementFileAtStart(ProgramState& state, Platform& platform);
void LoadModeSchedulesAtStart(ProgramState& state, Platform& platform);
// Waits 500 ms after reading and shows the antenna data when a key was pressed
// meanwhile.
void LoadRotorSettingsAtStart(ProgramState& state, Platform& platform);

// The framed window with the rotator settings; waits for a key.
void ShowAntennaData(ProgramState& state, Platform& platform);

// For a stop line: what to do when it says the settings file is missing
// (the program was started outside a working directory), else empty.
std::string WorkingDirectoryHint(std::string_view report);

}  // namespace satwatch
