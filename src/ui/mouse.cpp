#include "ui/mouse.h"

namespace satwatch {

namespace {

constexpr int kCellPixels = 8;

int CellToPixel(int cell) { return (cell - 1) * kCellPixels; }

}  // namespace

void ShowMousePointer(ProgramState& state, Platform& platform) {
  if (state.ui.mousePresent) platform.input.ShowPointer();
}

void HideMousePointer(ProgramState& state, Platform& platform) {
  if (state.ui.mousePresent) platform.input.HidePointer();
}

void GetMouseState(ProgramState& state, Platform& platform, int& buttons, int& x, int& y) {
  if (!state.ui.mousePresent) {
    buttons = 0;
    return;
  }
  const MouseState mouse = platform.input.Mouse();
  buttons = mouse.buttons;
  x = mouse.x;
  y = mouse.y;
}

void GetMouseCell(ProgramState& state, Platform& platform, int& buttons, int& column, int& row) {
  if (!state.ui.mousePresent) {
    buttons = 0;
    return;
  }
  int x = 0, y = 0;
  GetMouseState(state, platform, buttons, x, y);
  column = x / kCellPixels + 1;
  row = y / kCellPixels + 1;
}

void SetMousePosition(ProgramState& state, Platform& platform, int x, int y) {
  if (state.ui.mousePresent) platform.input.SetMousePosition(x, y);
}

void SetMouseCell(ProgramState& state, Platform& platform, int column, int row) {
  SetMousePosition(state, platform, CellToPixel(column), CellToPixel(row));
}

void SetMouseRange(ProgramState& state, Platform& platform, int left, int top, int right,
                   int bottom) {
  if (state.ui.mousePresent) platform.input.SetMouseRange(left, top, right, bottom);
}

void SetMouseCellRange(ProgramState& state, Platform& platform, int left, int top, int right,
                       int bottom) {
  SetMouseRange(state, platform, CellToPixel(left), CellToPixel(top), CellToPixel(right),
                CellToPixel(bottom));
}

}  // namespace satwatch
