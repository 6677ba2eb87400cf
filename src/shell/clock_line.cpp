#include "shell/clock_line.h"

#include <cstdint>

#include "core/time_base.h"
#include "state/program_clock.h"
#include "ui/colours.h"

namespace satwatch {

void ShowClockLine(ProgramState& state, Platform& platform) {
  TextScreen& screen = platform.screen;
  // On the terminal's top row, also behind a dialog centred in a larger one.
  const TerminalRows terminalRows(screen);
  const ScreenRect window = screen.Window();
  const int column = screen.WhereX();
  const int row = screen.WhereY();
  // The clock may be drawn between a caller's SetColours and RestoreColours;
  // the one saved colour slot is kept for that caller.
  const std::uint8_t callerSlot = state.ui.savedAttribute;

  screen.SetFullWindow();
  // Against the right edge: column 57 of the classic screen.
  screen.GotoXY(screen.Columns() - 23, 1);
  if (state.settings.monochrome) {
    SetColours(state, platform, Colour(state, kBlack), Colour(state, kLightGrey));
  } else {
    SetColours(state, platform, Colour(state, kLightGrey), Colour(state, kBlue));
  }
  screen.Write(FormatDateTime(state, CurrentDayNumber(state, platform)));
  RestoreColours(state, platform);
  state.ui.savedAttribute = callerSlot;

  screen.SetWindow(window.left, window.top, window.right, window.bottom);
  screen.GotoXY(column, row);
}

}  // namespace satwatch
