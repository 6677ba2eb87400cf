#pragma once
// The menu bar of six commands, the highlighted satellite name, the help line
// and the rotator line of the main screen.

#include <string>

#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

// A prediction runs while the clock override is on at the main screen.
bool PredictionRunning(const ProgramState& state);

// Label of menu entry 1..6 in the current language; entry 1 while a
// prediction runs and entry 4 in two-site mode carry their other labels.
std::string MenuLabel(const ProgramState& state, int entry);
// The help line of an entry for the highlighted satellite ("Selection: ..."),
// with the table name or (wholeName, a wide screen) the whole name line.
std::string HelpLine(const ProgramState& state, int entry, int satellite, bool wholeName = false);
// What the status line shows between commands: a recent rotator failure, so
// that it stands long enough to be read, else the help line.
std::string MainStatusText(const ProgramState& state, Platform& platform);
// Whether the start-up notice and the element file's notice fit on the status
// line together; otherwise the start-up notice is told first and the other
// after the next key.
bool NoticesShareTheLine(const RunState& run);
// Column of label 1..6 on the menu row.
int MenuColumn(int entry);
// "Rotor: " + the name of rotorTarget + " (^R - End)".
std::string RotorLine(const ProgramState& state);

void DrawMenuBar(ProgramState& state, Platform& platform);
// Draws entry 1..6 highlighted (0 does nothing).
void HighlightMenuEntry(ProgramState& state, Platform& platform, int entry);
// Draws the entry old (or 0) plain again and highlights entry new (or 0).
void MoveMenuHighlight(ProgramState& state, Platform& platform, int oldEntry, int newEntry);

// Writes satellite's name on its list row, highlighted or plain.
void DrawListName(ProgramState& state, Platform& platform, int satellite, bool highlighted);
// The highlight moves from satellite old (or 0) to satellite new (or 0).
void MoveHighlight(ProgramState& state, Platform& platform, int oldSatellite, int newSatellite);

// Row 24: "selected/N" and the help line of menuItem (not while a listing is
// written to a file); row 25: the rotator line while rotorTracking is on.
void DrawStatusLine(ProgramState& state, Platform& platform);
// '↑' on row 4 when satellites precede the list, '↓' below the last shown row
// when more follow.
void DrawScrollMarks(ProgramState& state, Platform& platform, int rowsShown);

// The whole screen again after a command: frame, bar, highlighted name, menu
// highlight and status line.
void RedrawMainScreen(ProgramState& state, Platform& platform);

}  // namespace satwatch
