/*
 * Holds the main menu's six commands in one constant table and answers what the rest of the screen
 * asks of it: the entry by number, whether its mode is on, and which entry a typed letter or a
 * clicked column chooses. Each entry ties its labels, help texts and letters in both languages to
 * a run function. Entries 1 and 4 carry a second set used while a prediction runs or two-site mode
 * is on. Their run functions flip that same state, so redrawing the bar after the command shows
 * the other label.
 */
#include "shell/main_screen/menu_commands.h"

#include <array>

#include "config/observer_list_file.h"
#include "dialogs/element_screen.h"
#include "editor/satellite_info.h"
#include "shell/clock_line.h"
#include "shell/listing/prediction_control.h"
#include "shell/main_screen/main_layout.h"
#include "shell/main_screen/main_menu.h"
#include "shell/map_screen/map_command.h"
#include "shell/pass_pacer.h"
#include "shell/sites/locator_screen.h"
#include "shell/sites/observer_loading.h"
#include "shell/sites/second_site.h"

namespace satwatch {

namespace {

// Milliseconds that PauseWithInput holds the redrawn bar after two-site mode flips.
constexpr int kTwoSitesPauseMs = 500;

// One entry both starts and stops. While the prediction runs, MenuModeOn gives entry 1 its stop
// label and the letter S.
void TogglePrediction(ProgramState& state, Platform& platform, int satellite) {
  if (PredictionRunning(state))
    StopPrediction(state, platform);
  else
    StartPrediction(state, platform, satellite);
}

// Two-site mode on (with the choice of the second site from the observer
// list, read on first demand) or off again.
void ToggleTwoSites(ProgramState& state, Platform& platform, int /*satellite*/) {
  RunState& run = state.run;
  if (run.twoSiteMode) {
    run.twoSiteMode = false;
  } else {
    // The flag is set before loading and reset when the list cannot be read. A list loaded now or
    // earlier leads on to the choice of the second site.
    run.twoSiteMode = true;
    // A list that could not be read leaves the one site.
    if (state.observers.state == ObserverListState::kNotLoaded &&
        !LoadObserverList(state, platform))
      run.twoSiteMode = false;
    if (state.observers.state == ObserverListState::kLoaded) SelectSecondSite(state, platform);
  }
  // Entry 4's label depends on the mode just flipped, so the bar is drawn again. Entry 4 is then
  // lit whichever way the mode went.
  DrawMenuBar(state, platform);
  HighlightMenuEntry(state, platform, static_cast<int>(MenuCommand::kTwoSites));
  PauseWithInput(platform, kTwoSitesPauseMs);
}

// The element screen of the satellite, with its notes and the clock.
void Information(ProgramState& state, Platform& platform, int satellite) {
  RunElementScreen(state, platform, satellite, {ShowSatelliteInfo, ShowClockLine});
}

void WorldMap(ProgramState& state, Platform& platform, int satellite) {
  OpenMapScreen(state, platform, satellite, true);
}

void Locator(ProgramState& state, Platform& platform, int /*satellite*/) {
  RunLocatorCommand(state, platform);
}

void Setup(ProgramState& state, Platform& platform, int /*satellite*/) {
  RunSetupCommand(state, platform);
}

// Texts for entries without a mode; they are never picked, because MenuModeOn gives false for
// MenuMode::kNone.
constexpr MenuTexts kNone{"", ""};

// Entries must stay in MenuCommand order, because MenuEntryAt indexes by entry - 1. Their columns
// must rise, because MenuEntryAtColumn keeps the last column not right of the one asked.
constexpr std::array<MenuEntry, kMenuEntries> kEntries{{
    {MenuCommand::kPrediction,
     3,
     {" Prediction ", " Vorhersage "},
     {"Prediction for ", "Vorhersage f\x81r "},
     true,
     {"P", "V"},
     MenuMode::kPredicting,
     {" Stop Pred. ", " Stop Vorh. "},
     {"Stop prediction", "Stop Vorhersage"},
     {"S", "S"},
     TogglePrediction},
    {MenuCommand::kInformation,
     16,
     {" Information ", " Information "},
     {"Information about ",
      "Informationen \x81"
      "ber "},
     true,
     {"I", "I"},
     MenuMode::kNone,
     kNone,
     kNone,
     kNone,
     Information},
    {MenuCommand::kWorldMap,
     29,
     {"  Worldmap   ", "  Weltkarte "},
     {"Worldmap for ", "Weltkarte f\x81r "},
     true,
     {"W", "W"},
     MenuMode::kNone,
     kNone,
     kNone,
     kNone,
     WorldMap},
    {MenuCommand::kTwoSites,
     42,
     {"  Two Sites  ", "  zwei Orte  "},
     {"Communication windows between two observers for ",
      "Sichtbarkeitsfenster zwischen zwei Orten f\x81r "},
     true,
     {"T", "Z"},
     MenuMode::kTwoSites,
     {"  own Site   ", "eig. Standort"},
     {"Tracking for own observer site", "Sichtbarkeit am eigenen Standort"},
     {"TO", "ZE"},
     ToggleTwoSites},
    {MenuCommand::kLocator,
     55,
     {"   Locator  ", "   Locator  "},
     {"Locator- and distance computation", "Locator- und Entfernungsberechnung"},
     false,
     {"L", "L"},
     MenuMode::kNone,
     kNone,
     kNone,
     kNone,
     Locator},
    {MenuCommand::kSetup,
     68,
     {"change Setup ", " Einstellung "},
     {"Change setup", "Parametereinstellungen"},
     false,
     {"CE", "E"},
     MenuMode::kNone,
     kNone,
     kNone,
     kNone,
     Setup},
}};

// Letters that run the highlighted entry where they choose none.
constexpr std::string_view kFallbackLetters = "PVSTZOC";

}  // namespace

std::span<const MenuEntry> MenuEntries() { return kEntries; }

// Precondition: entry is in 1..kMenuEntries. RunCommand checks that range before it calls here.
const MenuEntry& MenuEntryAt(int entry) { return kEntries[static_cast<std::size_t>(entry - 1)]; }

bool MenuModeOn(const ProgramState& state, const MenuEntry& entry) {
  switch (entry.mode) {
    case MenuMode::kPredicting:
      return PredictionRunning(state);
    case MenuMode::kTwoSites:
      return state.run.twoSiteMode;
    case MenuMode::kNone:
      break;
  }
  return false;
}

// Each entry's letters for the language are searched in bar order, with the mode letters replacing
// the plain ones while the mode is on. Example in English while predicting: 'S' finds entry 1, and
// 'P' matches no entry but is a fallback letter, so it returns current; 'X' gives 0.
int MenuEntryForLetter(const ProgramState& state, char letter, int current) {
  const bool english = state.settings.english;
  for (const MenuEntry& entry : kEntries) {
    const MenuTexts& letters = MenuModeOn(state, entry) ? entry.modeLetters : entry.letters;
    if (letters.Pick(english).find(letter) != std::string_view::npos)
      return static_cast<int>(entry.command);
  }
  return kFallbackLetters.find(letter) != std::string_view::npos ? current : 0;
}

// Example: column 30 passes the starts 3, 16 and 29 but not 42, so it gives entry 3. Column 1 is
// left of every label and keeps the first entry.
int MenuEntryAtColumn(int column) {
  int found = 1;
  for (const MenuEntry& entry : kEntries)
    if (entry.column <= column) found = static_cast<int>(entry.command);
  return found;
}

}  // namespace satwatch
