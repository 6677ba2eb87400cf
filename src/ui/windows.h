#pragma once
// Saved screen rectangles and framed windows with a centred title.

#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace satwatch {

// A saved screen rectangle: where it came from and its cells, row by row from
// the top, each row from left to right. Move-only: a screen keeps the one
// handle of its window until it closes it. An empty handle (never saved,
// restored, discarded or moved from) restores nothing.
struct TextWindow {
  int top = 0;
  int left = 0;
  int rows = 0;
  int columns = 0;
  std::vector<Cell> cells;

  TextWindow() = default;
  TextWindow(TextWindow&&) noexcept = default;
  TextWindow& operator=(TextWindow&&) noexcept = default;
  TextWindow(const TextWindow&) = delete;
  TextWindow& operator=(const TextWindow&) = delete;

  bool Empty() const { return cells.empty(); }
};

// A copy of the rectangle left..right, top..bottom (screen columns and rows).
TextWindow SaveArea(Platform& platform, int left, int top, int right, int bottom);
// Writes the saved cells back where they came from and empties the handle.
void RestoreArea(Platform& platform, TextWindow& window);
// Empties the handle without writing anything.
void DiscardArea(TextWindow& window);

// Draws the double frame in the current attribute and the title centred on the
// top row (only when right - left > title length + 4), then makes the interior
// the active window and clears it; the cursor stands at its top left.
void DrawFramedWindow(Platform& platform, std::string_view title, int left, int top, int right,
                      int bottom);
// Saves the whole rectangle (frame included) into window, then draws the frame.
void OpenTextWindow(Platform& platform, TextWindow& window, std::string_view title, int left,
                    int top, int right, int bottom);
// Puts back what the window covered; the caller then sets the active window
// and colours it needs.
void CloseTextWindow(Platform& platform, TextWindow& window);

void SetCursorShape(Platform& platform, CursorShape shape);

}  // namespace satwatch
