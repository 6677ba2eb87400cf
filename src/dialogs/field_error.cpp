#include "dialogs/field_error.h"

#include <string>

#include "dialogs/dialog_window.h"
#include "ui/colours.h"
#include "ui/key_reader.h"
#include "ui/signals.h"
#include "ui/windows.h"

namespace satwatch {

void ShowFieldError(ProgramState& state, Platform& platform, std::string_view name) {
  const bool english = state.settings.english;
  Tone(platform, 1000, 200);
  if (state.settings.monochrome)
    SetColours(state, platform, Colour(state, kBlack), Colour(state, kLightGrey));
  else
    SetColours(state, platform, Colour(state, kWhite), Colour(state, kRed));
  TextWindow box;
  OpenTextWindow(platform, box, english ? " Error!!! " : " Achtung!!! ", 20, 9, 60, 11);
  platform.screen.GotoXY(10, 1);
  platform.screen.Write(std::string(name.substr(0, 30)) + (english ? " wrong!!!" : " falsch!!!"));

  FlushKeyboard(platform);
  char key = 0;
  int buttons = 0, x = 0, y = 0;
  WaitKeyOrMouse(state, platform, key, buttons, x, y);
  FlushKeyboard(platform);

  CloseTextWindow(platform, box);
  platform.screen.SetWindow(kDialogInterior.left, kDialogInterior.top, kDialogInterior.right,
                            kDialogInterior.bottom);
  RestoreColours(state, platform);
}

}  // namespace satwatch
