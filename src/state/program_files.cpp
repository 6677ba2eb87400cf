/*
 * Adapters that feed the file readers the parts of the program state they fill. The element
 * readers get a bundle of the settings, the satellite table and the observer list, built anew on
 * each call. The settings loaders also carry the prediction step over, copy the language to the
 * forms and point the function set at the one the settings choose.
 */
#include "state/program_files.h"

#include "config/mode_schedule.h"
#include "config/settings_file.h"
#include "elements/table_modes.h"
#include "state/program_model.h"
#include "state/program_state.h"

namespace satwatch {
namespace {

ElementFileState ElementPartsOf(ProgramState& state) {
  return {state.settings, state.satellites, state.observers};
}

}  // namespace

std::optional<FileProblem> LoadSettingsText(ProgramState& state, std::string_view text) {
  const SettingsFileResult result = ReadSettingsText(text, state.settings);
  // The step changes only when the text names one; otherwise the previous increment stays.
  if (result.incrementMinutes) state.prediction.incrementMinutes = *result.incrementMinutes;
  state.ui.formsEnglish = state.settings.english;
  SelectMathFunctions(state);
  return result.problem;
}

std::optional<FileProblem> LoadSettings(ProgramState& state, const Files& files) {
  const Files::Text read = files.Read(kSettingsFileName);
  // A file that cannot be read returns its problem before the settings, the forms' language or the
  // function set are touched.
  if (!read.text) return ReadFailureProblem(state.settings.english, kSettingsFileName, read);
  return LoadSettingsText(state, *read.text);
}

std::optional<FileProblem> LoadModeSchedules(ProgramState& state, const Files& files) {
  return LoadModeSchedules(state.satellites, state.settings.english, files);
}

ElementFileResult ReadElementText(ProgramState& state, Heap& heap, std::string_view text,
                                  ReadReporter& reporter, int limit) {
  return ReadElementText(ElementPartsOf(state), heap, text, reporter, limit);
}

ElementFileResult LoadElementFile(ProgramState& state, const Files& files, Heap& heap,
                                  ReadReporter& reporter, int limit) {
  return LoadElementFile(ElementPartsOf(state), files, heap, reporter, limit);
}

bool NewElementEntry(ProgramState& state, Heap& heap, int index) {
  return NewElementEntry(ElementPartsOf(state), heap, index);
}

}  // namespace satwatch
