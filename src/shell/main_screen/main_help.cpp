/*
 * Shows the main screen's help boxes: F1 lists the keys, and F2 lists the element sets refused at
 * start. Both functions build a vector of text lines in the chosen language and hand it to
 * ShowLines. ShowLines moves to the classic stage and opens a window whose height follows the
 * number of lines. It writes each line cut to the box's inner width, waits for a key or mouse
 * button, then closes the window and restores the colours and the pointer.
 */
#include "shell/main_screen/main_help.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "shell/main_screen/main_layout.h"
#include "shell/main_screen/main_menu.h"
#include "ui/colours.h"
#include "ui/key_help.h"
#include "ui/key_reader.h"
#include "ui/mouse.h"
#include "ui/windows.h"

namespace satwatch {

namespace {

// Each row holds the key text, then the English and the German description; KeyHelpLine turns one
// row into a line in one language, with the key column kKeysWidth wide.
constexpr std::array<KeyHelp, 12> kKeys{{
    {"Up, Down, PgUp, PgDn", "choose a satellite", "Satellit w\x84hlen"},
    {"Left, Right, Enter", "choose and run a command", "Befehl w\x84hlen und ausf\x81hren"},
    {"P I W T L C", "the commands by letter", "die Befehle (V I W Z L E)"},
    {"M", "mark the satellite (*)", "Satellit markieren (*)"},
    {"H, Ctrl+Enter", "sky chart", "Himmelskarte"},
    {"Ctrl+S", "find a satellite by name", "Satellit nach Namen suchen"},
    {"Ctrl+R", "rotator follows the satellite", "Rotor folgt dem Satelliten"},
    {"Space", "pause until a key", "Pause bis zu einer Taste"},
    {"Esc", "stop prediction, two sites", "Vorhersage, zwei Orte beenden"},
    {"Esc, Ctrl+C", "quit (asks)", "Programm beenden (fragt)"},
    {"Mouse", "point, click; right: Esc", "zeigen, klicken; rechts: Esc"},
    {"F1", "this help", "diese Hilfe"},
}};

// kTop is shared by both boxes; only the left and right columns differ, and the bottom follows
// from the number of lines.
constexpr int kLeft = 12, kTop = 5, kRight = 69, kKeysWidth = 22;
// kMostLines caps the refused sets listed, so the box stays within the 25 rows of the classic
// stage: 15 lines plus a "more" line gives a bottom at 5 + 16 + 3 = 24.
constexpr int kWideLeft = 4, kWideRight = 77, kMostLines = 15;

// Lines of text in a centred box until a key or a mouse button.
void ShowLines(ProgramState& state, Platform& platform, std::string_view title, int left, int right,
               const std::vector<std::string>& lines) {
  const bool english = state.settings.english;
  // Held for the whole function, so the box is centred on the 80 x 25 stage; the stage from before
  // comes back when this is destroyed at return.
  const ClassicStage stage(state, platform);
  TextScreen& screen = platform.screen;
  HideMousePointer(state, platform);
  if (state.settings.monochrome)
    SetColours(state, platform, Colour(state, kBlack), Colour(state, kLightGrey));
  else
    SetColours(state, platform, Colour(state, kBlack), Colour(state, kCyan));
  TextWindow box;
  // Room for the lines, a blank row and the closing prompt; 13 key lines give a bottom row of 5 +
  // 13 + 3 = 21.
  const int bottom = kTop + static_cast<int>(lines.size()) + 3;
  OpenTextWindow(platform, box, title, left, kTop, right, bottom);
  // The usable width inside the frame: 69 - 12 - 3 = 54 characters for the keys box, 77 - 4 - 3 =
  // 70 for the wide one; longer lines are cut.
  const auto room = static_cast<std::size_t>(right - left - 3);
  int row = 1;
  for (const std::string& line : lines) {
    screen.GotoXY(2, row++);
    screen.Write(line.substr(0, room));
  }
  // row is already one past the last line, so the +1 leaves a blank row before the prompt.
  screen.GotoXY(2, row + 1);
  screen.Write(english ? "Any key goes back."
                       : "Eine Taste f\x81hrt zur\x81"
                         "ck.");
  // Flushed before the wait, so an earlier keystroke cannot close the box at once, and after it,
  // so the closing key is not read by the main screen.
  FlushKeyboard(platform);
  char key = 0;
  int buttons = 0, x = 0, y = 0;
  WaitKeyOrMouse(state, platform, key, buttons, x, y);
  FlushKeyboard(platform);
  CloseTextWindow(platform, box);
  RestoreColours(state, platform);
  ShowMousePointer(state, platform);
}

}  // namespace

void ShowMainKeys(ProgramState& state, Platform& platform) {
  const bool english = state.settings.english;
  std::vector<std::string> lines;
  // The F2 entry appears only when something was refused; "F2" is padded by kKeysWidth - 2 blanks
  // so its text starts in the same column as the others.
  for (const KeyHelp& line : kKeys) lines.push_back(KeyHelpLine(line, kKeysWidth, english));
  if (!state.run.refusedSets.empty())
    lines.push_back(std::string("F2").append(kKeysWidth - 2, ' ') +
                    (english ? "element sets refused at start" : "abgewiesene Elements\x84tze"));
  ShowLines(state, platform, english ? " Keys " : " Tasten ", kLeft, kRight, lines);
}

void ShowRefusedSets(ProgramState& state, Platform& platform) {
  const std::vector<std::string>& refused = state.run.refusedSets;
  const bool english = state.settings.english;
  // With nothing refused there is no box; the notice goes to the status line instead.
  if (refused.empty()) {
    state.run.notice = english ? "No element set was refused at start"
                               : "Beim Start wurde kein Elementsatz abgewiesen";
    DrawStatusLine(state, platform);
    return;
  }
  // The min keeps the iterator inside the vector when fewer than kMostLines sets were refused.
  std::vector<std::string> lines(
      refused.begin(),
      refused.begin() +
          std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(refused.size()), kMostLines));
  // For example, 20 refused sets show the first 15 and then "... and 5 more".
  if (refused.size() > lines.size()) {
    const std::string more = std::to_string(refused.size() - lines.size());
    lines.push_back(english ? "... and " + more + " more" : "... und " + more + " weitere");
  }
  ShowLines(state, platform, english ? " Element sets refused " : " Abgewiesene Elements\x84tze ",
            kWideLeft, kWideRight, lines);
}

}  // namespace satwatch
