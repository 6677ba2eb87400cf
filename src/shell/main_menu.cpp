/*
 * Draws and labels the main screen's menu bar, the highlighted satellite name in the list, the
 * status line and the scroll marks. Every text comes as an English and German pair, and Pick
 * chooses one by settings.english. Menu entry 1 and its help text change while a prediction runs,
 * and entry 4 and its help text change in two-site mode, so the label and the help line always
 * agree. The drawing functions save the screen attribute and restore it when done, and they hide
 * the mouse pointer around their writes. RedrawMainScreen draws the plain frame and menu bar
 * first, then the highlights over them, and the status line last.
 */
#include "shell/main_menu.h"

#include <array>
#include <string_view>

#include "rotator/rotator_output.h"
#include "shell/main_layout.h"
#include "shell/tracking_table.h"
#include "ui/colours.h"
#include "ui/mouse.h"
#include "ui/status_line.h"

namespace satwatch {

namespace {

// One text in both languages; Pick chooses the half.
struct MenuTexts {
  std::string_view english, german;
};

// Indexed by entry - 1 for entries 1 to kMenuEntries; MenuLabel and HelpLine do the subtraction.
constexpr std::array<MenuTexts, kMenuEntries> kLabels{{
    {" Prediction ", " Vorhersage "},
    {" Information ", " Information "},
    {"  Worldmap   ", "  Weltkarte "},
    {"  Two Sites  ", "  zwei Orte  "},
    {"   Locator  ", "   Locator  "},
    {"change Setup ", " Einstellung "},
}};
// Takes the place of entry 1 while a prediction runs.
constexpr MenuTexts kStopLabel{" Stop Pred. ", " Stop Vorh. "};
// Takes the place of entry 4 in two-site mode.
constexpr MenuTexts kOwnSiteLabel{"  own Site   ", "eig. Standort"};

// Help texts; entries 1 to 4 are followed by the satellite's name.
constexpr std::array<MenuTexts, kMenuEntries> kHelpTexts{{
    {"Prediction for ", "Vorhersage f\x81r "},
    {"Informationen about ",
     "Informationen \x81"
     "ber "},
    {"Worldmap for ", "Weltkarte f\x81r "},
    {"Communication windows between two observers for ",
     "Sichtbarkeitsfenster zwischen zwei Orten f\x81r "},
    {"Locator- and distance computation", "Locator- und Entfernungsberechnung"},
    {"Change setup", "Parametereinstellungen"},
}};
// The help texts that go with kStopLabel and kOwnSiteLabel, under the same conditions.
constexpr MenuTexts kStopHelp{"Stop prediction", "Stop Vorhersage"};
constexpr MenuTexts kOwnSiteHelp{"Tracking for own observer site",
                                 "Sichtbarkeit am eigenen Standort"};

std::string_view Pick(const ProgramState& state, const MenuTexts& texts) {
  return state.settings.english ? texts.english : texts.german;
}

// Entries outside 1..kMenuEntries are ignored. The hot-key letter is the label's first non-blank
// character, drawn in its own attribute: for " Prediction " hot is 1, so the 'P' stands out. A
// label of blanks only gives npos, and no character is marked.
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
  const std::size_t hot = label.find_first_not_of(' ');
  TextScreen& screen = platform.screen;
  // Restored at the end, so callers keep the colours they had set.
  const std::uint8_t kept = screen.Attribute();
  HideMousePointer(state, platform);
  screen.GotoXY(MenuColumn(entry), kMenuRow);
  // One character per write, because the attribute can change from one character to the next.
  for (std::size_t n = 0; n < label.size(); ++n) {
    screen.SetAttribute(n == hot ? hotKey : text);
    screen.Write(std::string_view(&label[n], 1));
  }
  ShowMousePointer(state, platform);
  screen.SetAttribute(kept);
}

}  // namespace

bool PredictionRunning(const ProgramState& state) { return state.run.predictionRunning; }

// entry must lie in 1..kMenuEntries because the table index is not checked; the stop and own-site
// labels take precedence over the table.
std::string MenuLabel(const ProgramState& state, int entry) {
  if (entry == 1 && PredictionRunning(state)) return std::string(Pick(state, kStopLabel));
  if (entry == 4 && state.run.twoSiteMode) return std::string(Pick(state, kOwnSiteLabel));
  return std::string(Pick(state, kLabels[static_cast<std::size_t>(entry - 1)]));
}

// A recent rotator failure takes the place of the help text until it is no longer returned.
std::string MainStatusText(const ProgramState& state, Platform& platform) {
  std::string failure = RecentRotatorFailure(state, platform);
  if (!failure.empty()) return failure;
  return HelpLine(state, state.run.menuItem, state.run.selectedSatellite);
}

// Entries 1 to 4 get the satellite's name appended only when the index names a satellite;
// otherwise the help text ends open.
std::string HelpLine(const ProgramState& state, int entry, int satellite) {
  std::string line(state.settings.english ? "Selection: " : "Anwahl: ");
  if (entry == 1 && PredictionRunning(state)) return line + std::string(Pick(state, kStopHelp));
  if (entry == 4 && state.run.twoSiteMode) return line + std::string(Pick(state, kOwnSiteHelp));
  line += Pick(state, kHelpTexts[static_cast<std::size_t>(entry - 1)]);
  if (entry <= 4 && IsSatellite(state, satellite)) line += state.satellites[satellite].name;
  return line;
}

// Each entry is 13 columns wide from column 3: entry 1 starts at 3, entry 2 at 16, entry 6 at 68.
int MenuColumn(int entry) { return 13 * entry - 10; }

// With no valid rotor target the name is left out, and only the prefix and the key hint remain.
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

// The old entry is drawn plain first, so an entry that is both old and new ends up highlighted.
void MoveMenuHighlight(ProgramState& state, Platform& platform, int oldEntry, int newEntry) {
  DrawMenuEntry(state, platform, oldEntry, false);
  DrawMenuEntry(state, platform, newEntry, true);
}

// Names scrolled out of the list rows are not drawn; the highlight uses the same colours as a
// highlighted menu entry.
void DrawListName(ProgramState& state, Platform& platform, int satellite, bool highlighted) {
  if (!IsSatellite(state, satellite)) return;
  const int row = ListRowOf(state, satellite);
  if (row < kFirstListRow || row > kLastListRow) return;
  const bool mono = state.settings.monochrome;
  TextScreen& screen = platform.screen;
  const std::uint8_t kept = screen.Attribute();
  if (highlighted)
    screen.SetAttribute(mono ? TableAttribute(state, kBlack, kLightGrey)
                             : TableAttribute(state, kWhite, kMagenta));
  else
    screen.SetAttribute(NormalAttribute(state));
  HideMousePointer(state, platform);
  WriteAt(platform, kNameColumn, row, state.satellites[satellite].name);
  ShowMousePointer(state, platform);
  screen.SetAttribute(kept);
}

void MoveHighlight(ProgramState& state, Platform& platform, int oldSatellite, int newSatellite) {
  DrawListName(state, platform, oldSatellite, false);
  DrawListName(state, platform, newSatellite, true);
}

void DrawStatusLine(ProgramState& state, Platform& platform) {
  TextScreen& screen = platform.screen;
  const std::uint8_t kept = screen.Attribute();
  SetNormalColours(state, platform);
  // "selected/N" and blanks behind it, never reaching the help line at column 10.
  std::string count = std::to_string(state.run.selectedSatellite) + "/" +
                      std::to_string(state.satellites.count) + "   ";
  // Pads or cuts the text to exactly 8 columns: selected 12 of 150 gives "12/150   ", which is cut
  // to "12/150  ".
  count.resize(8, ' ');
  if (!state.settings.monochrome) screen.SetForeground(Colour(state, kBlack));
  WriteAt(platform, kCountColumn, kHelpRow, count);

  // While the listing goes to a file, the help or failure text is not written, and the status line
  // keeps what it has.
  if (!state.run.predictionToFile) ShowStatus(state, platform, MainStatusText(state, platform));

  SetNormalColours(state, platform);
  screen.GotoXY(kRotorColumn, kRotorRow);
  if (state.run.rotorTracking) {
    if (!state.settings.monochrome) screen.SetForeground(Colour(state, kDarkGrey));
    screen.Write(RotorLine(state));
  }
  // Runs whether or not the rotor is tracking, so a rotor line that has ended is blanked.
  screen.ClearToEndOfRow();
  screen.SetAttribute(kept);
}

// The up arrow shows when the list is scrolled past its first satellite. The down arrow, placed
// under the rowsShown rows, shows when at least kListRows satellites remain from firstVisible on.
void DrawScrollMarks(ProgramState& state, Platform& platform, int rowsShown) {
  TextScreen& screen = platform.screen;
  const std::uint8_t kept = screen.Attribute();
  SetNormalColours(state, platform);
  const int first = state.run.firstVisible;
  WriteAt(platform, 1, kRuleRow, first > 1 ? std::string(1, kArrowUp) : " ");
  WriteAt(platform, 1, kFirstListRow + rowsShown,
          state.satellites.count - first >= kListRows ? std::string(1, kArrowDown) : " ");
  screen.SetAttribute(kept);
}

// The highlights are drawn after DrawMenuBar and the frame, because those draw every entry and
// name plain.
void RedrawMainScreen(ProgramState& state, Platform& platform) {
  DrawTableFrame(state, platform, state.run.firstVisible);
  DrawMenuBar(state, platform);
  DrawListName(state, platform, state.run.selectedSatellite, true);
  HighlightMenuEntry(state, platform, state.run.menuItem);
  DrawStatusLine(state, platform);
}

}  // namespace satwatch
