/*
 * Opens and closes the framed window of the setup and prediction dialogs, setting their colours on
 * opening and making the whole screen the active window again on closing.
 */
#include "dialogs/dialog_window.h"

#include "ui/colours.h"

namespace satwatch {

void OpenDialogWindow(ProgramState& state, Platform& platform, TextWindow& window,
                      std::string_view title) {
  const bool mono = state.settings.monochrome;
  SetColours(state, platform, Colour(state, kBlack), Colour(state, mono ? kLightGrey : kCyan));
  // The frame lies one cell outside kDialogInterior on every side, so the window's interior is
  // exactly that rectangle.
  OpenTextWindow(platform, window, title, kDialogInterior.left - 1, kDialogInterior.top - 1,
                 kDialogInterior.right + 1, kDialogInterior.bottom + 1);
}

void CloseDialogWindow(ProgramState& state, Platform& platform, TextWindow& window) {
  CloseTextWindow(platform, window);
  platform.screen.SetWindow(1, 1, kScreenColumns, kScreenRows);
  if (!state.settings.monochrome) platform.screen.SetForeground(Colour(state, kBlack));
}

}  // namespace satwatch
