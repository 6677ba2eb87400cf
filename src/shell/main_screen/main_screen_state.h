#pragma once
// What the main loop keeps between its passes, shared by its key, mouse,
// scrolling and command handlers.

#include "platform/input.h"
#include "shell/main_screen/tracking_table.h"

namespace satwatch {

struct MainScreen {
  TablePass pass{true, false};
  // Scrolling mutes the signals until the end of the pass; the sound setting
  // from before is remembered here.
  bool muted = false;
  bool rememberedSound = false;
  int lastMouseColumn = 0, lastMouseRow = 0;
  // The left button has been held on a scroll mark since it was pressed: it
  // scrolls while on the mark and does nothing else until it is released, so
  // a hand drifting off the mark never runs a menu command.
  bool scrollHeld = false;
  KeyWord pendingKey = 0;  // Esc waits here for the end of the pass
  bool quitAsked = false;  // Ctrl+C: the quit question at the end of the pass
  // Passes since the last key or mouse action: a table left alone long
  // enough refreshes at a resting pace.
  int quietPasses = 0;
  int visible = 0;    // rows shown: min(N, listRows)
  int listRows = 16;  // rows of the list as the screen is laid out now
  // A prediction started in this pass: its first pass shows the start time.
  bool predictionStarted = false;
  // The next pass renews the next pass of every shown row: the table's sets,
  // rows, site or settings changed (a reload, an update, a resize, a command).
  bool renewPasses = false;
};

}  // namespace satwatch
