/*
 * Draws the main screen's menu bar, the highlighted list name, the status and help line and the
 * scroll marks, and chooses what the status line says. Each drawing routine saves the current
 * attribute and restores it when done. MainStatusText picks one message by a fixed priority and
 * falls back to the help line of the chosen menu entry. RedrawMainScreen paints the table frame
 * first, then the bar, the highlighted name, the highlighted entry and the status line, so the
 * highlights land on top of the frame.
 */
#include "shell/main_screen/main_menu.h"

#include "shell/clock_line.h"
#include "shell/main_screen/element_watch.h"
#include "shell/main_screen/main_layout.h"
#include "shell/main_screen/menu_commands.h"
#include "shell/main_screen/tracking_table.h"
#include "shell/pass_pacer.h"
#include "shell/radio/radio_control.h"
#include "shell/rotator/rotator_status.h"
#include "ui/colours.h"
#include "ui/mouse.h"
#include "ui/status_line.h"

namespace satwatch {

namespace {

// Entries outside 1..kMenuEntries draw nothing, so callers may pass 0 as an old entry.
void DrawMenuEntry(ProgramState& state, Platform& platform, int entry, bool highlighted) {
  if (entry < 1 || entry > kMenuEntries) return;
  const bool mono = state.settings.monochrome;
  std::uint8_t text, hotKey;
  if (highlighted) {
    text =
        mono ? TableAttribute(state, kBlack, kLightGrey) : TableAttribute(state, kWhite, kMagenta);
    hotKey =
        mono ? TableAttribute(state, kWhite, kLightGrey) : TableAttribute(state, kBlack, kMagenta);
  } else {
    text =
        mono ? TableAttribute(state, kLightGrey, kBlack) : TableAttribute(state, kBlue, kLightGrey);
    hotKey = mono ? TableAttribute(state, kWhite, kBlack) : TableAttribute(state, kRed, kLightGrey);
  }
  const std::string label = MenuLabel(state, entry);
  // The first non-blank character is the hot key and gets its own colour; with an all-blank label
  // no character matches and the whole label uses the text colour.
  const std::size_t hot = label.find_first_not_of(' ');
  TextScreen& screen = platform.screen;
  const std::uint8_t kept = screen.Attribute();
  // The pointer is hidden while the cells are written and shown again before the attribute is
  // restored.
  HideMousePointer(state, platform);
  screen.GotoXY(MenuColumn(entry), CurrentMainLayout(screen).menuRow);
  for (std::size_t n = 0; n < label.size(); ++n) {
    screen.SetAttribute(n == hot ? hotKey : text);
    screen.Write(std::string_view(&label[n], 1));
  }
  ShowMousePointer(state, platform);
  screen.SetAttribute(kept);
}

}  // namespace

bool PredictionRunning(const ProgramState& state) { return state.run.predictionRunning; }

// A menu entry whose mode is on shows its mode label instead of the normal one.
std::string MenuLabel(const ProgramState& state, int entry) {
  const MenuEntry& item = MenuEntryAt(entry);
  const MenuTexts& label = MenuModeOn(state, item) ? item.modeLabel : item.label;
  return std::string(label.Pick(state.settings.english));
}

// The order of priority is the rotator failure, the radio problem, the listing problem, the
// prediction speed, the reload offer, the notices and finally the help line.
std::string MainStatusText(const ProgramState& state, Platform& platform) {
  std::string failure = RecentRotatorFailure(state, platform);
  if (!failure.empty()) return failure;
  failure = RecentRadioProblem(state, platform);
  if (!failure.empty()) return failure;
  if (!state.run.listingProblem.empty()) return state.run.listingProblem;
  // A running prediction names its speed until it ends.
  if (PredictionRunning(state) && !state.run.predictionToFile)
    return PredictionSpeedText(state, kPassMilliseconds);
  if (state.run.elementFileChanged) return ReloadOfferText(state.settings.english);
  // Sets refused at the start are gone from the table: said before the
  // stale sets, and both where the line has room.
  if (!state.run.notice.empty())
    return NoticesShareTheLine(state.run) ? state.run.notice + "; " + state.run.elementNotice
                                          : state.run.notice;
  if (!state.run.elementNotice.empty()) return state.run.elementNotice;
  return HelpLine(state, state.run.menuItem, state.run.selectedSatellite,
                  CurrentMainLayout(platform.screen).wide);
}

// Both notices must be present, and together with the "; " between them they must fit within
// kStatusLineLength.
bool NoticesShareTheLine(const RunState& run) {
  return !run.notice.empty() && !run.elementNotice.empty() &&
         run.notice.size() + 2 + run.elementNotice.size() <= kStatusLineLength;
}

// The mode help replaces the whole selection text; otherwise an entry that names a satellite
// appends its name, or its name line on a wide screen when it has one.
std::string HelpLine(const ProgramState& state, int entry, int satellite, bool wholeName) {
  const bool english = state.settings.english;
  std::string line(english ? "Selection: " : "Anwahl: ");
  const MenuEntry& item = MenuEntryAt(entry);
  if (MenuModeOn(state, item)) return line + std::string(item.modeHelp.Pick(english));
  line += item.help.Pick(english);
  if (item.namesSatellite && IsSatellite(state, satellite)) {
    const ElementSet& named = state.satellites[satellite];
    line += wholeName && !named.nameLine.empty() ? named.nameLine : named.name;
  }
  return line;
}

int MenuColumn(int entry) { return MenuEntryAt(entry).column; }

// The name appears only when the target is a satellite of the table; the ^R hint is always added.
std::string RotorLine(const ProgramState& state) {
  const int target = state.run.rotorTarget;
  std::string line = "Rotor: ";
  if (IsSatellite(state, target)) line += state.satellites[target].name;
  line += state.settings.english ? " (^R - End)" : " (^R - Ende)";
  return line;
}

void DrawMenuBar(ProgramState& state, Platform& platform) {
  for (int entry = 1; entry <= kMenuEntries; ++entry) DrawMenuEntry(state, platform, entry, false);
}

void HighlightMenuEntry(ProgramState& state, Platform& platform, int entry) {
  DrawMenuEntry(state, platform, entry, true);
}

// The old entry is drawn plain before the new one is highlighted, so moving to the same entry
// leaves it highlighted.
void MoveMenuHighlight(ProgramState& state, Platform& platform, int oldEntry, int newEntry) {
  DrawMenuEntry(state, platform, oldEntry, false);
  DrawMenuEntry(state, platform, newEntry, true);
}

// Nothing is drawn for an index outside the table or for a satellite scrolled out of the list.
void DrawListName(ProgramState& state, Platform& platform, int satellite, bool highlighted) {
  if (!IsSatellite(state, satellite)) return;
  const MainLayout layout = CurrentMainLayout(platform.screen);
  const int row = ListRowOf(state, satellite);
  if (row < kFirstListRow || row > layout.lastListRow) return;
  TextScreen& screen = platform.screen;
  const std::uint8_t kept = screen.Attribute();
  screen.SetAttribute(ListNameAttribute(state, platform, satellite, highlighted));
  HideMousePointer(state, platform);
  WriteAt(platform, kNameColumn, row, ListName(state.satellites[satellite], layout));
  ShowMousePointer(state, platform);
  screen.SetAttribute(kept);
}

void MoveHighlight(ProgramState& state, Platform& platform, int oldSatellite, int newSatellite) {
  DrawListName(state, platform, oldSatellite, false);
  DrawListName(state, platform, newSatellite, true);
}

// For example, "7/120" plus three blanks is exactly 8 characters, while "123/456" plus blanks is
// cut to "123/456 ", so the count fills only columns 2 to 9.
void DrawStatusLine(ProgramState& state, Platform& platform) {
  TextScreen& screen = platform.screen;
  const std::uint8_t kept = screen.Attribute();
  SetNormalColours(state, platform);
  // "selected/N" and blanks behind it, never reaching the help line at column 10.
  std::string count = std::to_string(state.run.selectedSatellite) + "/" +
                      std::to_string(state.satellites.count) + "   ";
  count.resize(8, ' ');
  if (!state.settings.monochrome) screen.SetForeground(Colour(state, kBlack));
  const MainLayout layout = CurrentMainLayout(screen);
  WriteAt(platform, kCountColumn, layout.helpRow, count);

  // While a prediction is written to a file, the status text is left as it stands.
  if (!state.run.predictionToFile) ShowStatus(state, platform, MainStatusText(state, platform));

  SetNormalColours(state, platform);
  screen.GotoXY(kRotorColumn, layout.rotorRow);
  if (state.run.rotorTracking) {
    if (!state.settings.monochrome) screen.SetForeground(Colour(state, kDarkGrey));
    screen.Write(RotorLine(state));
  }
  // The rest of the rotor row is cleared even when tracking is off, so an old rotor line
  // disappears.
  screen.ClearToEndOfRow();
  screen.SetAttribute(kept);
}

// The up arrow shows when rows lie above. The down arrow shows when at least listRows satellites
// remain from firstVisible. With 40 satellites and 16 rows, firstVisible 24 leaves satellite 40
// below and shows it, while 25 shows blank. The down mark stands right below the shown rows.
void DrawScrollMarks(ProgramState& state, Platform& platform, int rowsShown) {
  TextScreen& screen = platform.screen;
  const std::uint8_t kept = screen.Attribute();
  SetNormalColours(state, platform);
  const int first = state.run.firstVisible;
  WriteAt(platform, 1, kRuleRow, first > 1 ? std::string(1, kArrowUp) : " ");
  WriteAt(platform, 1, kFirstListRow + rowsShown,
          state.satellites.count - first >= CurrentMainLayout(screen).listRows
              ? std::string(1, kArrowDown)
              : " ");
  screen.SetAttribute(kept);
}

// The frame comes first because it redraws the list rows; the name and menu highlights are then
// drawn over it.
void RedrawMainScreen(ProgramState& state, Platform& platform) {
  DrawTableFrame(state, platform, state.run.firstVisible);
  DrawMenuBar(state, platform);
  DrawListName(state, platform, state.run.selectedSatellite, true);
  HighlightMenuEntry(state, platform, state.run.menuItem);
  DrawStatusLine(state, platform);
}

}  // namespace satwatch
