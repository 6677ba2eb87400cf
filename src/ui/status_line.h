#pragma once
// The status line: the last row but one from column 10 (row 24 of the classic
// screen), remembered so that the same message is drawn only once.

#include <functional>
#include <string_view>

#include "platform/platform.h"
#include "state/program_state.h"
#include "state/ui_state.h"

namespace satwatch {

inline constexpr int kStatusLineLength = 70;

// Shows message (cut to 70 characters) unless it is already shown. While the
// graphics screen is up nothing is drawn, but the message is remembered.
// Active window and cursor are kept.
// monochrome: light grey on black instead of black on light grey.
void ShowStatus(UiState& ui, Platform& platform, bool monochrome, std::string_view message);
// Empties the status line and its memory, so the next ShowStatus always draws.
void ClearStatusLine(UiState& ui, Platform& platform, bool monochrome);

// The same with the colours chosen by the settings.
inline void ShowStatus(ProgramState& state, Platform& platform, std::string_view message) {
  ShowStatus(state.ui, platform, state.settings.monochrome, message);
}
inline void ClearStatusLine(ProgramState& state, Platform& platform) {
  ClearStatusLine(state.ui, platform, state.settings.monochrome);
}

// The status line as the model's searches report to it: a message is shown,
// an empty one clears the line.
std::function<void(std::string_view)> StatusLineReporter(ProgramState& state, Platform& platform);

}  // namespace satwatch
