#include "shell/main_screen/main_input.h"

#include <cctype>

#include "core/time_base.h"
#include "dialogs/element_update_dialog.h"
#include "platform/control_keys.h"
#include "shell/main_screen/element_watch.h"
#include "shell/main_screen/list_selection.h"
#include "shell/main_screen/main_help.h"
#include "shell/main_screen/main_layout.h"
#include "shell/main_screen/main_menu.h"
#include "shell/main_screen/menu_commands.h"
#include "shell/main_screen/run_command.h"
#include "shell/map_screen/map_command.h"
#include "shell/pass_pacer.h"
#include "shell/radio/radio_control.h"
#include "shell/station_pass.h"
#include "state/program_clock.h"
#include "ui/key_reader.h"
#include "ui/mouse.h"

namespace satwatch {

namespace {

constexpr int kScrollPauseMs = 50;
constexpr unsigned char kCtrlU = 0x15;  // update all element sets from a file
constexpr int kMarkPauseMs = 200;

bool IsCursorKey(KeyWord key) {
  return key == keys::kUp || key == keys::kDown || key == keys::kLeft || key == keys::kRight ||
         key == keys::kPgUp || key == keys::kPgDn;
}

// The selection mark of the highlighted satellite ('*' in column 1).
void ToggleMark(ProgramState& state) {
  if (!IsSatellite(state, state.run.selectedSatellite)) return;  // an empty table
  ElementSet& entry = state.satellites[state.run.selectedSatellite];
  entry.selected = !entry.selected;
}

void ChooseAndRun(ProgramState& state, Platform& platform, MainScreen& screen, int entry) {
  state.run.menuItem = entry;
  RunMenuItem(state, platform, screen);
}

// The letters of the menu, in the current language and state, and M, the
// selection mark.
void HandleLetter(ProgramState& state, Platform& platform, MainScreen& screen, char letter) {
  if (letter == 'M') {
    ToggleMark(state);
    return;
  }
  const int entry = MenuEntryForLetter(state, letter, state.run.menuItem);
  if (entry != 0) ChooseAndRun(state, platform, screen, entry);
}

void HandleCursorKey(ProgramState& state, Platform& platform, MainScreen& screen, KeyWord key) {
  if (state.run.predictionToFile) return;
  const int item = state.run.menuItem;
  switch (key) {
    case keys::kUp:
      SelectPrevious(state, platform, screen);
      break;
    case keys::kDown:
      SelectNext(state, platform, screen);
      break;
    case keys::kPgUp:
      PageUp(state, platform, screen);
      break;
    case keys::kPgDn:
      PageDown(state, platform, screen);
      break;
    case keys::kRight:
      if (item < kMenuEntries) {
        MoveMenuHighlight(state, platform, item, item + 1);
        state.run.menuItem = item + 1;
      }
      break;
    case keys::kLeft:
      if (item > 1) {
        MoveMenuHighlight(state, platform, item, item - 1);
        state.run.menuItem = item - 1;
      }
      break;
    default:
      break;
  }
  DrawStatusLine(state, platform);
  DrawScrollMarks(state, platform, screen.visible);
}

void Pause(Platform& platform) {
  FlushKeyboard(platform);
  platform.input.ReadKey();
  FlushKeyboard(platform);
}

// The sky chart view of the live map for the highlighted satellite; the main
// screen is redrawn afterwards as after a command.
void OpenSkyChart(ProgramState& state, Platform& platform, MainScreen& screen) {
  EndMuting(state, screen);
  {
    const ClassicStage stage(state, platform);
    OpenMapScreen(state, platform, state.run.selectedSatellite, false);
  }
  RedrawMainScreen(state, platform);
}

// Fresh sets for the whole table from a file; the marks, the order and the
// highlighted satellite stay, and the next passes are searched anew.
void UpdateAllElements(ProgramState& state, Platform& platform, MainScreen& screen) {
  if (state.run.predictionToFile) return;
  EndMuting(state, screen);
  RunElementUpdate(state, platform);
  screen.renewPasses = true;
  RedrawMainScreen(state, platform);
}

// ELEMENTE.DAT again after it changed on disk; marks and the highlighted
// satellite stay.
void ReloadElements(ProgramState& state, Platform& platform, MainScreen& screen) {
  if (!state.run.elementFileChanged || state.run.predictionToFile) return;
  EndMuting(state, screen);
  ReloadElementFile(state, platform);
  screen.visible = ShownRows(state, platform.screen);
  screen.renewPasses = true;
  RedrawMainScreen(state, platform);
}

void ToggleRotorTracking(ProgramState& state, Platform& platform) {
  if (!state.settings.rotorEnabled || PredictionRunning(state)) return;
  if (!state.run.rotorTracking && !IsSatellite(state, state.run.selectedSatellite)) return;
  state.run.rotorTracking = !state.run.rotorTracking;
  state.run.rotorTarget = state.run.selectedSatellite;
  DrawStatusLine(state, platform);
  FollowWithRotator(state);
}

bool OnListRow(const MainScreen& screen, int row) {
  return row >= kFirstListRow && row < kFirstListRow + screen.visible;
}

bool OnMenuRows(const MainScreen& screen, int row) {
  return row >= kFirstListRow + screen.listRows && row <= kFirstListRow + screen.listRows + 4;
}

// A step of the held button on a scroll mark; false when the button is not
// held on one.
bool ScrollMarkStep(ProgramState& state, Platform& platform, MainScreen& screen, int column,
                    int row) {
  if (column != 1) return false;
  if (row == kRuleRow) {
    PauseWithInput(platform, kScrollPauseMs);
    HandleCursorKey(state, platform, screen, keys::kUp);
    return true;
  }
  if (row == kFirstListRow + screen.visible) {
    PauseWithInput(platform, kScrollPauseMs);
    HandleCursorKey(state, platform, screen, keys::kDown);
    return true;
  }
  return false;
}

void FollowPointer(ProgramState& state, Platform& platform, MainScreen& screen, int column,
                   int row) {
  if (column == screen.lastMouseColumn && row == screen.lastMouseRow) return;
  screen.lastMouseColumn = column;
  screen.lastMouseRow = row;
  if (OnListRow(screen, row) && column < CurrentMainLayout(platform.screen).fieldsColumn) {
    const int satellite = state.run.firstVisible + row - kFirstListRow;
    if (satellite != state.run.selectedSatellite) {
      MoveHighlight(state, platform, state.run.selectedSatellite, satellite);
      state.run.selectedSatellite = satellite;
      DrawStatusLine(state, platform);
    }
  } else if (OnMenuRows(screen, row)) {
    const int entry = MenuEntryAtColumn(column);
    if (entry != state.run.menuItem) {
      MoveMenuHighlight(state, platform, state.run.menuItem, entry);
      state.run.menuItem = entry;
    }
  }
}

}  // namespace

void HandleMainKey(ProgramState& state, Platform& platform, MainScreen& screen, KeyWord key) {
  // A notice stays until the user does something; the element file's notice
  // it kept off the line is told after it.
  const bool elementNoticeWaits = !state.run.notice.empty() && !NoticesShareTheLine(state.run);
  if (!state.run.notice.empty()) {
    state.run.notice.clear();
    DrawStatusLine(state, platform);
  }
  if (IsCursorKey(key)) {
    HandleCursorKey(state, platform, screen, key);
    return;
  }
  const unsigned char ch = KeyChar(key);
  // Told once; the next key brings the help back.
  if (!elementNoticeWaits) state.run.elementNotice.clear();
  if (key == keys::kF1) {
    ShowMainKeys(state, platform);
  } else if (key == keys::FunctionKey(2)) {
    ShowRefusedSets(state, platform);
  } else if (key == keys::kEsc || ch == kEsc) {
    screen.pendingKey = keys::kEsc;
  } else if (key == keys::kCtrlEnter || ch == kLineFeed || std::toupper(ch) == kSkyChartLetter) {
    OpenSkyChart(state, platform, screen);
  } else if (key == keys::kEnter || ch == kEnter) {
    RunMenuItem(state, platform, screen);
  } else if (ch == ' ') {
    Pause(platform);
  } else if (ch == kCtrlC) {
    screen.quitAsked = true;
  } else if (ch == kCtrlR) {
    ToggleRotorTracking(state, platform);
  } else if (ch == kCtrlS) {
    SearchByName(state, platform, screen);
  } else if (ch == kCtrlU) {
    UpdateAllElements(state, platform, screen);
  } else if (HandleRadioKey(state, platform, ch, state.run.selectedSatellite)) {
    // The window's cells were the table's: a closed window leaves them to it.
    if (!state.radio.panelShown) RedrawMainScreen(state, platform);
  } else if (ch == static_cast<unsigned char>(kReloadKey)) {
    ReloadElements(state, platform, screen);
  } else if (std::isalpha(ch)) {
    HandleLetter(state, platform, screen, static_cast<char>(std::toupper(ch)));
  }
}

void HandleMainMouse(ProgramState& state, Platform& platform, MainScreen& screen) {
  int buttons = 0;
  int column = screen.lastMouseColumn, row = screen.lastMouseRow;
  GetMouseCell(state, platform, buttons, column, row);
  // A button held on a scroll mark keeps scrolling: the mouse is read again
  // at once after every step.
  if (buttons != kMouseLeft) screen.scrollHeld = false;
  while (buttons == kMouseLeft && ScrollMarkStep(state, platform, screen, column, row)) {
    screen.scrollHeld = true;
    GetMouseCell(state, platform, buttons, column, row);
  }
  if (buttons == kMouseLeft && screen.scrollHeld) return;
  screen.scrollHeld = false;

  if (buttons == kMouseRight) {
    screen.pendingKey = keys::kEsc;
  } else if (buttons == kMouseLeft) {
    if (OnListRow(screen, row)) {
      if (column == 1) {
        ToggleMark(state);
        PauseWithInput(platform, kMarkPauseMs);
      } else {
        // The click is over before the map reads the mouse; Esc while the
        // button is held calls the chart off.
        if (WaitForButtonsUp(platform.input) == 0) OpenSkyChart(state, platform, screen);
      }
    } else if (OnMenuRows(screen, row)) {
      RunMenuItem(state, platform, screen);
    }
  } else {
    FollowPointer(state, platform, screen, column, row);
  }
}

void PollMainInput(ProgramState& state, Platform& platform, MainScreen& screen) {
  // Keys typed after Esc wait for the question that ends the pass.
  if (screen.pendingKey != keys::kEsc && !screen.quitAsked && platform.input.KeyPressed()) {
    screen.quietPasses = 0;
    HandleMainKey(state, platform, screen, platform.input.ReadKey());
  }
  const int column = screen.lastMouseColumn, row = screen.lastMouseRow;
  HandleMainMouse(state, platform, screen);
  if (column != screen.lastMouseColumn || row != screen.lastMouseRow ||
      platform.input.Mouse().buttons != 0)
    screen.quietPasses = 0;
}

}  // namespace satwatch
