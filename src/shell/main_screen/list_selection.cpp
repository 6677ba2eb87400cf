/*
 * Moves the highlight through the main screen's satellite list by single steps, whole pages and a
 * typed name search. A step that stays within the shown rows redraws just two names. Any move that
 * scrolls rewrites every shown row with RewriteShownRows, then searches next passes again for the
 * rows that need it. RewriteShownRows turns sound off and keeps the sound setting in MainScreen
 * the first time it mutes; EndMuting puts that setting back. Each muting therefore needs a later
 * EndMuting, or sound stays off.
 */
#include "shell/main_screen/list_selection.h"

#include <algorithm>
#include <string>

#include "core/observer.h"
#include "core/pass_search.h"
#include "core/time_base.h"
#include "platform/cp437.h"
#include "shell/batch/satellite_lookup.h"
#include "shell/main_screen/main_layout.h"
#include "shell/main_screen/main_menu.h"
#include "state/program_clock.h"
#include "state/program_model.h"
#include "ui/colours.h"
#include "ui/key_reader.h"
#include "ui/mouse.h"
#include "ui/status_line.h"
#include "ui/windows.h"

namespace satwatch {

namespace {

// Only this much of a typed name counts, as long as a stored name.

void UpdateShownNextPasses(ProgramState& state, Platform& platform, const MainScreen& screen) {
  // Covers screen.visible rows from firstVisible and stops at the end of the table.
  const int first = state.run.firstVisible;
  for (int i = first; i < first + screen.visible && i <= state.satellites.count; ++i)
    UpdateNextPass(state, platform, i, StatusLineReporter(state, platform));
}

// A line typed at the cursor with echo; Enter ends it, Esc empties it.
std::string ReadLine(Platform& platform, std::size_t room) {
  // room caps the text length, and control characters other than backspace are ignored. Enter and
  // Esc are recognised both by key code and by character. Backspace steps the cursor back, blanks
  // the cell and steps back again.
  TextScreen& screen = platform.screen;
  std::string text;
  for (;;) {
    const KeyWord key = platform.input.ReadKey();
    const unsigned char ch = KeyChar(key);
    if (key == keys::kEnter || ch == '\r') return text;
    if (key == keys::kEsc || ch == 0x1B) return {};
    if (ch == '\b') {
      if (!text.empty()) {
        text.pop_back();
        screen.GotoXY(screen.WhereX() - 1, screen.WhereY());
        screen.Write(" ");
        screen.GotoXY(screen.WhereX() - 1, screen.WhereY());
      }
    } else if (ch >= ' ' && text.size() < room) {
      text += static_cast<char>(ch);
      screen.Write(std::string(1, static_cast<char>(ch)));
    }
  }
}

// The satellite a typed text names, as the command line finds it: the
// catalogue number, the name line or table name, a start of either, or any
// word of the name line ("AO-91" finds "FOX-1B (AO-91)"). Of several, the
// first in the table.
int FindByName(const ProgramState& state, const std::string& text) {
  const SatelliteLookUp found = LookUpSatellite(state.satellites, text);
  // A single match is taken directly; with several candidates, the first is taken; 0 means nothing
  // was found.
  if (found.index != 0) return found.index;
  return found.candidates.empty() ? 0 : found.candidates.front();
}

void MoveSelection(ProgramState& state, Platform& platform, int satellite) {
  // Called before selectedSatellite changes, because MoveHighlight needs the old index to draw it
  // plain.
  MoveHighlight(state, platform, state.run.selectedSatellite, satellite);
  state.run.selectedSatellite = satellite;
}

}  // namespace

void EndMuting(ProgramState& state, MainScreen& screen) {
  // Restoring only when muted keeps a sound setting changed since then from being overwritten by
  // an old value.
  if (!screen.muted) return;
  state.settings.soundEnabled = screen.rememberedSound;
  screen.muted = false;
}

void RewriteShownRows(ProgramState& state, Platform& platform, MainScreen& screen) {
  // The setting is remembered only on the first muting, so repeated rewrites keep the user's
  // setting rather than the muted one.
  if (!screen.muted) {
    screen.rememberedSound = state.settings.soundEnabled;
    screen.muted = true;
  }
  state.settings.soundEnabled = false;

  TextScreen& text = platform.screen;
  const std::uint8_t kept = text.Attribute();
  SetNormalColours(state, platform);
  HideMousePointer(state, platform);
  const int first = state.run.firstVisible;
  for (int i = first; i < first + screen.visible && i <= state.satellites.count; ++i) {
    ElementSet& entry = state.satellites[i];
    // The rest of the row is cleared too: the numbers standing there belong
    // to the satellite that was shown before, until the row is computed anew.
    std::string row = " " + ListName(entry, CurrentMainLayout(text));
    // Padded to the full screen width, never cut, so no old row text is left behind it.
    row.resize(std::max<std::size_t>(row.size(), static_cast<std::size_t>(text.Columns())), ' ');
    WriteAt(platform, 1, ListRowOf(state, i), row);
    entry.track.listElevation1 = 0;
  }
  ShowMousePointer(state, platform);
  text.SetAttribute(kept);

  // The row rewrite above did nothing in this case either.
  if (!IsSatellite(state, state.run.selectedSatellite)) return;  // an empty table
  ElementSet& highlighted = state.satellites[state.run.selectedSatellite];
  highlighted.track.lastRange = 0;
  highlighted.track.lastRangeTime = 0;
  DrawListName(state, platform, state.run.selectedSatellite, true);
}

// Does nothing at the first satellite. At the top shown row it scrolls one row up, and only the
// row that came into view gets a new pass search; otherwise only the highlight moves.
void SelectPrevious(ProgramState& state, Platform& platform, MainScreen& screen) {
  RunState& run = state.run;
  if (run.selectedSatellite <= 1) return;
  if (run.selectedSatellite == run.firstVisible) {
    --run.firstVisible;
    --run.selectedSatellite;
    RewriteShownRows(state, platform, screen);
    UpdateNextPass(state, platform, run.firstVisible, StatusLineReporter(state, platform));
  } else {
    MoveSelection(state, platform, run.selectedSatellite - 1);
  }
}

// The mirror of SelectPrevious: at the bottom shown row it scrolls one row down and searches the
// pass of the new bottom row.
void SelectNext(ProgramState& state, Platform& platform, MainScreen& screen) {
  RunState& run = state.run;
  if (run.selectedSatellite >= state.satellites.count) return;
  if (run.selectedSatellite == run.firstVisible + screen.visible - 1) {
    ++run.firstVisible;
    ++run.selectedSatellite;
    RewriteShownRows(state, platform, screen);
    UpdateNextPass(state, platform, run.selectedSatellite, StatusLineReporter(state, platform));
  } else {
    MoveSelection(state, platform, run.selectedSatellite + 1);
  }
}

// For example, firstVisible 25 with 20 rows gives 5, and 10 gives 1; the top shown row becomes
// selected.
void PageUp(ProgramState& state, Platform& platform, MainScreen& screen) {
  RunState& run = state.run;
  run.firstVisible = std::max(run.firstVisible - screen.listRows, 1);
  run.selectedSatellite = run.firstVisible;
  RewriteShownRows(state, platform, screen);
  UpdateShownNextPasses(state, platform, screen);
}

void PageDown(ProgramState& state, Platform& platform, MainScreen& screen) {
  RunState& run = state.run;
  const int count = state.satellites.count;
  const int rows = screen.listRows;
  // Stops at the last full page and at 1 for short tables. With 50 satellites and 20 rows, 25
  // becomes min(45, 31) = 31 and the selection 50. With 10 satellites the result is 1 and the
  // selection 10.
  run.firstVisible = std::max(std::min(run.firstVisible + rows, count - rows + 1), 1);
  run.selectedSatellite = std::min(run.firstVisible + rows - 1, count);
  RewriteShownRows(state, platform, screen);
  UpdateShownNextPasses(state, platform, screen);
}

namespace {

// The search window, centred: the text typed, in capitals.
std::string AskSearchName(ProgramState& state, Platform& platform) {
  TextScreen& text = platform.screen;
  const bool english = state.settings.english;
  // Held until the function returns.
  const ClassicStage stage(state, platform);
  HideMousePointer(state, platform);
  if (state.settings.monochrome)
    SetColours(state, platform, Colour(state, kBlack), Colour(state, kLightGrey));
  else
    SetColours(state, platform, Colour(state, kBlack), Colour(state, kCyan));
  TextWindow window;
  OpenTextWindow(platform, window, english ? " satellite search " : " Satelliten-Suche ", 20, 10,
                 50, 14);
  text.GotoXY(2, 2);
  text.Write("Name: ");
  SetCursorShape(platform, CursorShape::kNormal);
  // The room left in the window after the "Name: " prompt, so the typed text cannot run past the
  // window's edge.
  const std::size_t room = static_cast<std::size_t>(text.Window().Width() - text.WhereX());
  // The cursor shows only while typing and is hidden again afterwards.
  std::string name = ReadLine(platform, room);
  SetCursorShape(platform, CursorShape::kHidden);
  SetNormalColours(state, platform);
  CloseTextWindow(platform, window);
  ShowMousePointer(state, platform);
  // The search gets the name in capitals, and the notice quotes it that way.
  return Capitals(name);
}

}  // namespace

void SearchByName(ProgramState& state, Platform& platform, MainScreen& screen) {
  const std::string name = AskSearchName(state, platform);
  // An empty name, such as one cleared by Esc, searches nothing and gives no notice.
  const int found = name.empty() ? 0 : FindByName(state, name);
  // Undoes the smaller text window that the search window left set.
  platform.screen.SetFullWindow();

  if (found > 0) {
    RunState& run = state.run;
    const int count = state.satellites.count;
    run.selectedSatellite = found;
    const int rows = screen.listRows;
    // The found satellite goes to the top row when a full page follows it; otherwise the last page
    // is shown. With 50 satellites and 20 rows, 10 gives 10, and 40 gives 31.
    run.firstVisible = count - found >= rows ? found : std::max(count - rows + 1, 1);
    RewriteShownRows(state, platform, screen);
    for (int i = run.firstVisible; i < run.firstVisible + screen.visible && i <= count; ++i) {
      UpdateNextPass(state, platform, i, StatusLineReporter(state, platform));
      // Each shown row also has its state computed at the current day number, not just its next
      // pass.
      ComputeState(state, CurrentDayNumber(state, platform), i, 1, true);
    }
  }

  // A name that matches nothing is told until the next key.
  if (!name.empty() && found == 0)
    state.run.notice = state.settings.english ? "No satellite named \"" + name + "\""
                                              : "Kein Satellit namens \"" + name + "\"";
  // Keys pressed during the search and the redraw are dropped before the status line and scroll
  // marks are drawn again.
  FlushKeyboard(platform);
  DrawStatusLine(state, platform);
  DrawScrollMarks(state, platform, screen.visible);
}

}  // namespace satwatch
