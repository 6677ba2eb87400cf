#pragma once
// The data files read into the program state: the readers of the model fed
// with the parts of the state they fill.

#include <optional>
#include <string_view>

#include "config/file_problem.h"
#include "elements/element_file.h"

namespace satwatch {

struct ProgramState;
class Files;
class Heap;
class ReadReporter;

// The settings text into the program: state.settings, the prediction step,
// the forms' language and the function set (COPRO387).
std::optional<FileProblem> LoadSettingsText(ProgramState& state, std::string_view text);
// The same from satellit.ini; a missing file is the problem "not found!".
std::optional<FileProblem> LoadSettings(ProgramState& state, const Files& files);

// satmode.dat into the schedules of the table (the file is optional).
std::optional<FileProblem> LoadModeSchedules(ProgramState& state, const Files& files);

// The element file (or text) into state.satellites; see ReadElementText.
ElementFileResult ReadElementText(ProgramState& state, Heap& heap, std::string_view text,
                                  ReadReporter& reporter, int limit = kMaxSatellites);
ElementFileResult LoadElementFile(ProgramState& state, const Files& files, Heap& heap,
                                  ReadReporter& reporter, int limit = kMaxSatellites);
bool NewElementEntry(ProgramState& state, Heap& heap, int index);

}  // namespace satwatch
