#pragma once
// The full-screen text editor, run inside the active window that the caller
// has opened: the user edits the text until Esc. Its own texts are German.

#include "editor/text_buffer.h"
#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

// The cursor in the text: column and line number from 1, row the text row of
// the window (1 is the row below the status line).
struct EditorCursor {
  int column = 1;
  int row = 1;
  int lineNumber = 1;
};

// How an editing session ended.
struct EditorOutcome {
  bool textChanged = false;  // the text was changed
  bool memoryShort = false;  // memory ran short while editing
};

// Edits buffer in a width x height area at the top left of the active window;
// with showStatus its first row is the editor's status line. On return cursor
// holds the final position. A text that was not loaded whole
// (buffer.Truncated()) can be viewed and edited, and the status line says that
// it will not be saved.
EditorOutcome RunEditor(ProgramState& state, Platform& platform, TextBuffer& buffer,
                        EditorCursor& cursor, int width, int height, bool showStatus);

}  // namespace satwatch
