#pragma once
// The mouse pointer operations. Each does nothing without a mouse (buttons 0
// and the position left alone for the readers).

#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

void ShowMousePointer(ProgramState& state, Platform& platform);
void HideMousePointer(ProgramState& state, Platform& platform);
// Buttons (1 left, 2 right, 4 middle) and the pointer position in pixels.
void GetMouseState(ProgramState& state, Platform& platform, int& buttons, int& x, int& y);
// As GetMouseState, the position as a text cell: column = x / 8 + 1, row = y / 8 + 1.
void GetMouseCell(ProgramState& state, Platform& platform, int& buttons, int& column, int& row);
void SetMousePosition(ProgramState& state, Platform& platform, int x, int y);
void SetMouseCell(ProgramState& state, Platform& platform, int column, int row);
// Pointer range in pixels.
void SetMouseRange(ProgramState& state, Platform& platform, int left, int top, int right,
                   int bottom);
// Pointer range in text cells.
void SetMouseCellRange(ProgramState& state, Platform& platform, int left, int top, int right,
                       int bottom);

}  // namespace satwatch
