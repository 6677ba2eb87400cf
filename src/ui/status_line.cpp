/*
 * Draws a one-line message at column 10 of the row above the last, and remembers the text in
 * ui.statusLine so that a repeat draws nothing. Each draw saves the caller's active window and
 * cursor in a KeptWindow, widens to the full screen and writes with the pointer hidden. The
 * KeptWindow destructor puts the window and cursor back, also on the early return taken while
 * graphics are up.
 */
#include "ui/status_line.h"

#include <string>

#include "ui/colours.h"
#include "ui/mouse.h"

namespace satwatch {

namespace {

constexpr int kStatusColumn = 10;
// The status line stands on the terminal's last row but one (the stage's on a
// classic-sized terminal).

// The active window and cursor of the screen below, put back afterwards.
struct KeptWindow {
  explicit KeptWindow(TextScreen& screen)
      : screen(screen), window(screen.Window()), column(screen.WhereX()), row(screen.WhereY()) {
    screen.SetFullWindow();
  }
  ~KeptWindow() {
    screen.SetWindow(window.left, window.top, window.right, window.bottom);
    screen.GotoXY(column, row);
  }
  KeptWindow(const KeptWindow&) = delete;
  KeptWindow& operator=(const KeptWindow&) = delete;

  TextScreen& screen;
  ScreenRect window;
  int column, row;
};

void SetStatusColours(UiState& ui, TextScreen& screen, bool monochrome) {
  if (monochrome)
    SetColours(ui, screen, Colour(ui, kLightGrey), Colour(ui, kBlack));
  else
    SetColours(ui, screen, Colour(ui, kBlack), Colour(ui, kLightGrey));
}

}  // namespace

void ShowStatus(UiState& ui, Platform& platform, bool monochrome, std::string_view message) {
  const std::string_view shown = message.substr(0, kStatusLineLength);
  // The cut text is compared, so two messages that are equal in their first 70 characters count as
  // the same.
  if (shown == ui.statusLine) return;
  // Stored before the graphics check, so a message sent while graphics are up is remembered though
  // not drawn.
  ui.statusLine = std::string(shown);

  const TerminalRows terminalRows(platform.screen);
  KeptWindow kept(platform.screen);
  if (ui.graphicsActive) return;
  SetStatusColours(ui, platform.screen, monochrome);
  platform.screen.GotoXY(kStatusColumn, platform.screen.Rows() - 1);
  HideMousePointer(ui, platform.input);
  platform.screen.Write(shown);
  platform.screen.ClearToEndOfRow();
  ShowMousePointer(ui, platform.input);
  RestoreColours(ui, platform.screen);
}

void ClearStatusLine(UiState& ui, Platform& platform, bool monochrome) {
  ui.statusLine.clear();
  const TerminalRows terminalRows(platform.screen);
  KeptWindow kept(platform.screen);
  if (ui.graphicsActive) return;
  SetStatusColours(ui, platform.screen, monochrome);
  platform.screen.GotoXY(kStatusColumn, platform.screen.Rows() - 1);
  platform.screen.ClearToEndOfRow();
  RestoreColours(ui, platform.screen);
}

std::function<void(std::string_view)> StatusLineReporter(ProgramState& state, Platform& platform) {
  // The lambda keeps references, so state and platform must outlive the returned function.
  return [&state, &platform](std::string_view message) {
    if (message.empty()) {
      ClearStatusLine(state, platform);
    } else {
      ShowStatus(state, platform, message);
    }
  };
}

}  // namespace satwatch
