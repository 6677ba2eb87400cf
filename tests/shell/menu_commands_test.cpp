/*
 * Tests how the main menu maps a typed letter or a screen column to an entry number, by language
 * and by run state. MenuEntryForLetter gets a ProgramState with only the language, prediction and
 * two-site flags set, plus the highlighted entry, and MenuLabel is used to read each label's own
 * hot letter. MenuEntryAtColumn is tested on its own, without any state.
 */
#include "shell/main_screen/menu_commands.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "shell/main_screen/main_menu.h"
#include "state/program_state.h"

namespace satwatch {
namespace {

// Every letter of the menu by language and state; the highlighted entry is 5.
TEST(MenuCommands, LetterChoosesTheEntry) {
  // One row of the table: the three state flags, the typed letter and the entry expected back.
  struct Case {
    bool english, predicting, twoSites;
    char letter;
    int entry;
  };
  // Letters that belong to the other language or to the other state give back the highlighted
  // entry 5, for example German 'C'. X, M and A give 0.
  const Case cases[] = {
      {true, false, false, 'P', 1},  {true, true, false, 'P', 5},   {false, false, false, 'P', 5},
      {false, false, false, 'V', 1}, {false, true, false, 'V', 5},  {true, false, false, 'V', 5},
      {true, true, false, 'S', 1},   {false, true, false, 'S', 1},  {true, false, false, 'S', 5},
      {true, false, false, 'I', 2},  {false, false, false, 'I', 2}, {true, false, false, 'W', 3},
      {false, true, true, 'W', 3},   {true, false, false, 'T', 4},  {true, true, true, 'T', 4},
      {false, false, false, 'T', 5}, {false, false, false, 'Z', 4}, {true, false, false, 'Z', 5},
      {true, false, true, 'O', 4},   {true, false, false, 'O', 5},  {false, false, true, 'O', 5},
      {false, false, true, 'E', 4},  {false, false, false, 'E', 6}, {true, false, false, 'E', 6},
      {true, false, true, 'E', 6},   {true, false, false, 'C', 6},  {false, false, false, 'C', 5},
      {true, false, false, 'L', 5},  {false, false, false, 'L', 5}, {true, false, false, 'X', 0},
      {true, false, false, 'M', 0},  {false, false, false, 'A', 0},
  };
  // Each case starts from a fresh ProgramState, so no flag can carry over from the case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.english ? "English " : "German ") +
                 (c.predicting ? "predicting " : "") + (c.twoSites ? "two sites " : "") + c.letter);
    ProgramState state;
    state.settings.english = c.english;
    state.run.predictionRunning = c.predicting;
    state.run.twoSiteMode = c.twoSites;
    EXPECT_EQ(MenuEntryForLetter(state, c.letter, 5), c.entry);
  }
}

// The hot letter of every label chooses its entry, but for one: in German
// two-site mode E returns to the own site (entry 4) and does not open the
// setup (" Einstellung ").
TEST(MenuCommands, HotLetterOfEveryLabelChoosesIt) {
  // Both languages, each with both modes off and then both on.
  for (bool english : {true, false}) {
    for (bool modes : {false, true}) {
      ProgramState state;
      state.settings.english = english;
      // One flag turns on prediction and two-site mode together, so only these two states are
      // covered.
      state.run.predictionRunning = modes;
      state.run.twoSiteMode = modes;
      for (int entry = 1; entry <= 6; ++entry) {
        const std::string label = MenuLabel(state, entry);
        // The hot letter is the first non-blank character of the label, upper-cased.
        const char hot = static_cast<char>(std::toupper(label[label.find_first_not_of(' ')]));
        SCOPED_TRACE(label);
        // German two-site E is the one case that chooses entry 4 instead of the label's own entry.
        const int expected = !english && modes && entry == 6 ? 4 : entry;
        // The highlight passed in always differs from the entry being tested, so a result that
        // only echoes the highlight shows up as a failure.
        EXPECT_EQ(MenuEntryForLetter(state, hot, entry == 1 ? 2 : 1), expected);
      }
    }
  }
}

TEST(MenuCommands, EntryUnderTheColumn) {
  struct Case {
    int column, entry;
  };
  // Each pair sits on the edge of a band: columns 1 to 15 give entry 1, then each later entry
  // covers 13 columns, for example 29 to 41 give entry 3 and 68 to 80 give entry 6.
  const Case cases[] = {{1, 1},  {2, 1},  {3, 1},  {15, 1}, {16, 2}, {28, 2}, {29, 3},
                        {41, 3}, {42, 4}, {54, 4}, {55, 5}, {67, 5}, {68, 6}, {80, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    EXPECT_EQ(MenuEntryAtColumn(c.column), c.entry);
  }
}

}  // namespace
}  // namespace satwatch
