#pragma once
// The mouse pointer operations. Each does nothing without a mouse (buttons 0
// and the position left alone for the readers).

#include "platform/platform.h"
#include "state/program_state.h"
#include "state/ui_state.h"

namespace satwatch {

void ShowMousePointer(const UiState& ui, Input& input);
void HideMousePointer(const UiState& ui, Input& input);
// Buttons (1 left, 2 right, 4 middle) and the pointer position in pixels.
void GetMouseState(const UiState& ui, Input& input, int& buttons, int& x, int& y);
// As GetMouseState, the position as a text cell: column = x / 8 + 1, row = y / 8 + 1.
void GetMouseCell(const UiState& ui, Input& input, int& buttons, int& column, int& row);
void SetMousePosition(const UiState& ui, Input& input, int x, int y);
void SetMouseCell(const UiState& ui, Input& input, int column, int row);
// Pointer range in pixels.
void SetMouseRange(const UiState& ui, Input& input, int left, int top, int right, int bottom);
// Pointer range in text cells.
void SetMouseCellRange(const UiState& ui, Input& input, int left, int top, int right, int bottom);

// Waits until every mouse button is let go, reading the keys typed meanwhile
// so that the release behind them arrives: they are dropped, except Esc,
// which ends the wait at once and is returned (0 after a release). Every
// screen that waits for a release waits here.
KeyWord WaitForButtonsUp(Input& input);

// The same for callers that hold the whole program state.
inline void ShowMousePointer(ProgramState& state, Platform& platform) {
  ShowMousePointer(state.ui, platform.input);
}
inline void HideMousePointer(ProgramState& state, Platform& platform) {
  HideMousePointer(state.ui, platform.input);
}
inline void GetMouseCell(ProgramState& state, Platform& platform, int& buttons, int& column,
                         int& row) {
  GetMouseCell(state.ui, platform.input, buttons, column, row);
}
inline void SetMouseCellRange(ProgramState& state, Platform& platform, int left, int top, int right,
                              int bottom) {
  SetMouseCellRange(state.ui, platform.input, left, top, right, bottom);
}

}  // namespace satwatch
