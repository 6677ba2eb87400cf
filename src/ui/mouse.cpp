/*
 * Thin wrappers over the Input mouse calls, plus a wait for the buttons to come up; every wrapper
 * except that wait does nothing when ui.mousePresent is false. The cell variants convert between
 * 1-based text cells and pixels at 8 pixels per cell: setters convert and then call the pixel
 * versions, and readers divide the pixel position.
 */
#include "ui/mouse.h"

#include "platform/control_keys.h"

namespace satwatch {

namespace {

constexpr int kCellPixels = 8;

// Cell 1 is pixel 0, so column 3 gives (3 - 1) * 8 = 16, and GetMouseCell maps pixels 16 to 23
// back to column 3.
int CellToPixel(int cell) { return (cell - 1) * kCellPixels; }

}  // namespace

void ShowMousePointer(const UiState& ui, Input& input) {
  if (ui.mousePresent) input.ShowPointer();
}

void HideMousePointer(const UiState& ui, Input& input) {
  if (ui.mousePresent) input.HidePointer();
}

KeyWord WaitForButtonsUp(Input& input) {
  constexpr int kPollMs = 50;
  while (input.Mouse().buttons != 0) {
    if (input.KeyPressed()) {
      const KeyWord key = input.ReadKey();
      if (KeyChar(key) == static_cast<unsigned char>(kEsc)) return key;
      // Goes straight back to the check without waiting, so all queued keys are drained before the
      // next 50 ms wait.
      continue;
    }
    input.WaitForEvent(kPollMs);
  }
  return 0;
}

void GetMouseState(const UiState& ui, Input& input, int& buttons, int& x, int& y) {
  if (!ui.mousePresent) {
    buttons = 0;
    return;
  }
  const MouseState mouse = input.Mouse();
  buttons = mouse.buttons;
  x = mouse.x;
  y = mouse.y;
}

void GetMouseCell(const UiState& ui, Input& input, int& buttons, int& column, int& row) {
  if (!ui.mousePresent) {
    buttons = 0;
    return;
  }
  int x = 0, y = 0;
  GetMouseState(ui, input, buttons, x, y);
  column = x / kCellPixels + 1;
  row = y / kCellPixels + 1;
}

void SetMousePosition(const UiState& ui, Input& input, int x, int y) {
  if (ui.mousePresent) input.SetMousePosition(x, y);
}

void SetMouseCell(const UiState& ui, Input& input, int column, int row) {
  SetMousePosition(ui, input, CellToPixel(column), CellToPixel(row));
}

void SetMouseRange(const UiState& ui, Input& input, int left, int top, int right, int bottom) {
  if (ui.mousePresent) input.SetMouseRange(left, top, right, bottom);
}

void SetMouseCellRange(const UiState& ui, Input& input, int left, int top, int right, int bottom) {
  SetMouseRange(ui, input, CellToPixel(left), CellToPixel(top), CellToPixel(right),
                CellToPixel(bottom));
}

}  // namespace satwatch
