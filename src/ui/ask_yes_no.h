#pragma once
// The yes/no box in the middle of the screen.

#include <string_view>

#include "platform/platform.h"
#include "state/program_state.h"
#include "state/ui_state.h"

namespace satwatch {

// Draws question (at most 30 characters) in a framed box on rows 9..11 and
// waits for J or Y (yes), N, Enter or Esc (no); other keys are ignored. The box
// stays on the screen until the caller redraws; the active window is kept and
// the colours are left black on light grey (white on black with MONO).
// monochrome chooses black on light grey for the box instead of yellow on red.
bool AskYesNo(UiState& ui, Platform& platform, bool monochrome, std::string_view question);

// The same with the colours chosen by the settings.
inline bool AskYesNo(ProgramState& state, Platform& platform, std::string_view question) {
  return AskYesNo(state.ui, platform, state.settings.monochrome, question);
}

}  // namespace satwatch
