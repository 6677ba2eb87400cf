#include "dialogs/field_error.h"

#include <string>

#include "dialogs/dialog_window.h"
#include "ui/colours.h"
#include "ui/key_reader.h"
#include "ui/signals.h"
#include "ui/windows.h"

namespace satwatch {

namespace {

constexpr int kBoxWidth = 39;  // the interior of the box from (20, 9) to (60, 11)

// Beeps, shows text at column x of the box until a key or a mouse button,
// then gives the calling dialog its window and colours back.
void ShowErrorBox(ProgramState& state, Platform& platform, int x, std::string_view text) {
  const bool english = state.settings.english;
  Tone(platform, 1000, 200);
  if (state.settings.monochrome)
    SetColours(state, platform, Colour(state, kBlack), Colour(state, kLightGrey));
  else
    SetColours(state, platform, Colour(state, kWhite), Colour(state, kRed));
  TextWindow box;
  OpenTextWindow(platform, box, english ? " Error!!! " : " Achtung!!! ", 20, 9, 60, 11);
  platform.screen.GotoXY(x, 1);
  platform.screen.Write(std::string(text));

  FlushKeyboard(platform);
  char key = 0;
  int buttons = 0, mouseX = 0, mouseY = 0;
  WaitKeyOrMouse(state, platform, key, buttons, mouseX, mouseY);
  FlushKeyboard(platform);

  CloseTextWindow(platform, box);
  platform.screen.SetWindow(kDialogInterior.left, kDialogInterior.top, kDialogInterior.right,
                            kDialogInterior.bottom);
  RestoreColours(state, platform);
}

}  // namespace

void ShowFieldError(ProgramState& state, Platform& platform, std::string_view name) {
  const bool english = state.settings.english;
  ShowErrorBox(state, platform, 10,
               std::string(name.substr(0, 30)) + (english ? " wrong!!!" : " falsch!!!"));
}

void ShowFieldMessage(ProgramState& state, Platform& platform, std::string_view message) {
  message = message.substr(0, kBoxWidth);
  ShowErrorBox(state, platform, 1 + (kBoxWidth - static_cast<int>(message.size())) / 2, message);
}

}  // namespace satwatch
