#pragma once
// Key reading for the screens: key words from keyboard or mouse, the editor's
// control-character key set, and the key-or-click wait.

#include "platform/platform.h"
#include "state/program_state.h"
#include "state/ui_state.h"

namespace satwatch {

// Mickeys of movement that turn into one cursor key.
inline constexpr int kMouseThreshold = 25;

// One character in the editor key set: cursor and paging keys become control
// characters (Up Ctrl-E, Home Ctrl-Q Ctrl-S, ...); other extended keys give 0
// and then their scan code.
char ReadEditKey(UiState& ui, Input& input);
// Empties the queue of pending edit keys.
void ResetKeyQueue(UiState& ui);
// Records whether a mouse is present.
void DetectMouse(UiState& ui, Input& input);
// The next character from keyboard or mouse: for an extended key first 0, on
// the next call its scan code.
char ReadInputChar(UiState& ui, Input& input);
// Waits for the next key or mouse event and returns it as a key word: movement
// of 25 mickeys gives a cursor key, one button alone (after release) Enter,
// Esc or F1.
KeyWord WaitInputWord(UiState& ui, Input& input);
// Discards every key typed ahead.
void FlushKeyboard(Platform& platform);
// Waits for a key or a mouse button. A key gives its first character in key; a
// button alone leaves key as the caller set it, except that the right button
// alone gives Esc. buttons, x and y report the mouse (pixels while the graphics
// screen is up, text cells otherwise). Flushes the keyboard before returning.
void WaitKeyOrMouse(const UiState& ui, Input& input, char& key, int& buttons, int& x, int& y);

// The same for callers that hold the whole program state.
inline char ReadEditKey(ProgramState& state, Platform& platform) {
  return ReadEditKey(state.ui, platform.input);
}
inline void ResetKeyQueue(ProgramState& state) { ResetKeyQueue(state.ui); }
inline void DetectMouse(ProgramState& state, Platform& platform) {
  DetectMouse(state.ui, platform.input);
}
inline void WaitKeyOrMouse(ProgramState& state, Platform& platform, char& key, int& buttons, int& x,
                           int& y) {
  WaitKeyOrMouse(state.ui, platform.input, key, buttons, x, y);
}

}  // namespace satwatch
