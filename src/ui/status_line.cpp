#include "ui/status_line.h"

#include <string>

#include "ui/colours.h"
#include "ui/mouse.h"

namespace satwatch {

namespace {

constexpr int kStatusColumn = 10;
constexpr int kStatusRow = 24;

// The active window and cursor of the screen below, put back afterwards.
struct KeptWindow {
  explicit KeptWindow(TextScreen& screen)
      : screen(screen), window(screen.Window()), column(screen.WhereX()), row(screen.WhereY()) {
    screen.SetWindow(1, 1, kScreenColumns, kScreenRows);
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

void SetStatusColours(ProgramState& state, Platform& platform) {
  if (state.settings.monochrome)
    SetColours(state, platform, Colour(state, kLightGrey), Colour(state, kBlack));
  else
    SetColours(state, platform, Colour(state, kBlack), Colour(state, kLightGrey));
}

}  // namespace

void ShowStatus(ProgramState& state, Platform& platform, std::string_view message) {
  const std::string_view shown = message.substr(0, kStatusLineLength);
  if (shown == state.ui.statusLine) return;
  state.ui.statusLine = std::string(shown);

  KeptWindow kept(platform.screen);
  if (state.ui.graphicsActive) return;
  SetStatusColours(state, platform);
  platform.screen.GotoXY(kStatusColumn, kStatusRow);
  HideMousePointer(state, platform);
  platform.screen.Write(shown);
  platform.screen.ClearToEndOfRow();
  ShowMousePointer(state, platform);
  RestoreColours(state, platform);
}

void ClearStatusLine(ProgramState& state, Platform& platform) {
  state.ui.statusLine.clear();
  KeptWindow kept(platform.screen);
  if (state.ui.graphicsActive) return;
  SetStatusColours(state, platform);
  platform.screen.GotoXY(kStatusColumn, kStatusRow);
  platform.screen.ClearToEndOfRow();
  RestoreColours(state, platform);
}

std::function<void(std::string_view)> StatusLineReporter(ProgramState& state, Platform& platform) {
  return [&state, &platform](std::string_view message) {
    if (message.empty()) {
      ClearStatusLine(state, platform);
    } else {
      ShowStatus(state, platform, message);
    }
  };
}

}  // namespace satwatch
