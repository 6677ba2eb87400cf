#pragma once
// The highlighted satellite of the main screen's list: moving it, scrolling
// and paging the list, and finding a satellite by name.

#include "platform/platform.h"
#include "shell/main_screen/main_screen_state.h"
#include "state/program_state.h"

namespace satwatch {

// Up and Down: the highlight moves by one; on the first or last row the list
// scrolls by one and the satellite that came into view gets its next pass.
void SelectPrevious(ProgramState& state, Platform& platform, MainScreen& screen);
void SelectNext(ProgramState& state, Platform& platform, MainScreen& screen);
// PgUp and PgDn: the list moves by 16; the first or the last shown row is
// highlighted and every shown satellite gets its next pass.
void PageUp(ProgramState& state, Platform& platform, MainScreen& screen);
void PageDown(ProgramState& state, Platform& platform, MainScreen& screen);

// Ctrl+S: asks for the beginning of a name in a small window and highlights
// the first satellite whose name begins with it.
void SearchByName(ProgramState& state, Platform& platform, MainScreen& screen);

// Rewrites the names of the shown rows after the list scrolled and forgets
// the elevations they showed. Signals are muted until the end of the pass,
// so satellites that come into view above the horizon stay silent.
void RewriteShownRows(ProgramState& state, Platform& platform, MainScreen& screen);

// Ends the muting of a scroll: the sound setting from before comes back.
void EndMuting(ProgramState& state, MainScreen& screen);

}  // namespace satwatch
