#pragma once
// The six commands of the main screen's menu bar, in one table: their labels
// and help texts in both languages, the letters that choose them by language
// and mode, their place on the bar and what runs them.

#include <span>
#include <string_view>

#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

enum class MenuCommand {
  kPrediction = 1,
  kInformation = 2,
  kWorldMap = 3,
  kTwoSites = 4,
  kLocator = 5,
  kSetup = 6,
};

struct MenuTexts {
  std::string_view english, german;
  std::string_view Pick(bool inEnglish) const { return inEnglish ? english : german; }
};

// The state in which an entry carries its other label, help text and letters.
enum class MenuMode {
  kNone,
  kPredicting,  // entry 1 stops the prediction
  kTwoSites,    // entry 4 returns to the own site
};

struct MenuEntry {
  MenuCommand command;
  int column;  // of the label on the menu row
  MenuTexts label;
  MenuTexts help;  // after "Selection: "; commands on a satellite add its name
  bool namesSatellite;
  // Letters (capitals) that choose the entry.
  MenuTexts letters;
  MenuMode mode;
  MenuTexts modeLabel, modeHelp, modeLetters;  // while the mode is on
  // Runs the command for a satellite; null while the program has no screen
  // for it.
  void (*run)(ProgramState& state, Platform& platform, int satellite);
};

// The entries in bar order; entry n (from 1) is MenuEntries()[n - 1].
std::span<const MenuEntry> MenuEntries();
const MenuEntry& MenuEntryAt(int entry);

// Whether the entry's mode is on.
bool MenuModeOn(const ProgramState& state, const MenuEntry& entry);

// The entry a letter (a capital) chooses in the current language and state.
// Letters of P, V, S, T, Z, O, C without their effect here choose the
// highlighted entry (current); other letters give 0.
int MenuEntryForLetter(const ProgramState& state, char letter, int current);

// The entry under a column of the menu rows: the last one starting at or
// left of it, the first one left of the bar.
int MenuEntryAtColumn(int column);

}  // namespace satwatch
