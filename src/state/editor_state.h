#pragma once
// The editor's state that lasts from one editor run to the next: the mode,
// the flags the callers read after a run, and the find and replace memory.

#include <string>

namespace satwatch {

// Find and replace options.
inline constexpr unsigned kIgnoreCase = 1;    // U
inline constexpr unsigned kWholeWords = 2;    // W
inline constexpr unsigned kBackwards = 4;     // B
inline constexpr unsigned kGlobal = 8;        // G
inline constexpr unsigned kNoQuestions = 16;  // N

struct EditorState {
  bool overwriteMode = false;
  // The key of the scrolling command that is running, 0 when none.
  unsigned char scrollRepeatKey = 0;
  // Off while a block position is being marked: no Ctrl-Q Y, L, A or F then.
  bool quickEditAllowed = true;
  // Set by the last run when it changed the text and the user chose to
  // keep the change (Esc alone never keeps one without asking).
  bool textChanged = false;
  // Set by a caller whose text already differs from its file when the editor
  // opens (a section added on request): leaving asks as after a change. The
  // run clears it.
  bool startsChanged = false;
  // Set by the last run when free memory fell below the reserve.
  bool memoryShort = false;

  std::string searchText;   // at most 32 characters
  std::string replaceText;  // at most 32 characters
  std::string optionsText;  // as typed
  unsigned searchOptions = 0;
  bool lastSearchWasReplace = false;  // which command Ctrl-L repeats
  // Off while a replace without questions runs after a key: the screen is
  // brought up to date when it ends.
  bool replaceRedraw = true;
  // Off while a block move inserts its lines (the view is rebuilt after).
  bool insertRedraw = true;
};

}  // namespace satwatch
