#include "shell/main_screen/run_command.h"

#include "shell/main_screen/list_selection.h"
#include "shell/main_screen/main_layout.h"
#include "shell/main_screen/main_menu.h"
#include "shell/main_screen/menu_commands.h"

namespace satwatch {

bool RunCommand(ProgramState& state, Platform& platform, int& command, int satellite) {
  if (command < 1 || command > kMenuEntries) return false;
  const MenuEntry& entry = MenuEntryAt(command);
  if (entry.run == nullptr) return false;
  if (command == 1) {
    // The prediction runs in the table itself; its form opens centred.
    entry.run(state, platform, satellite);
  } else {
    const ClassicStage stage(state, platform);
    entry.run(state, platform, satellite);
  }
  command = static_cast<int>(entry.command);
  return true;
}

void RunMenuItem(ProgramState& state, Platform& platform, MainScreen& screen) {
  RunState& run = state.run;
  // A letter may have chosen another entry than the one lit.
  DrawMenuBar(state, platform);
  HighlightMenuEntry(state, platform, run.menuItem);
  // A command's screen shows the real sound setting, and a change made there
  // stays as chosen.
  EndMuting(state, screen);
  int command = run.menuItem;
  if (!RunCommand(state, platform, command, run.selectedSatellite)) return;
  run.menuItem = command;
  // Setup may have moved the site or switched the search on.
  screen.renewPasses = true;
  RedrawMainScreen(state, platform);
}

}  // namespace satwatch
