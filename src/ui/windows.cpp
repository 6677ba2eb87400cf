/*
 * Saves and restores screen rectangles cell by cell and draws double-line framed windows.
 * OpenTextWindow saves the rectangle first and then draws, so the handle holds the screen as it
 * was under the frame. CloseTextWindow writes those cells back and empties the handle, so a second
 * close writes nothing.
 */
#include "ui/windows.h"

#include <cstddef>

namespace satwatch {

namespace {

constexpr unsigned char kHorizontal = 205;
constexpr unsigned char kVertical = 186;
constexpr unsigned char kTopLeft = 201;
constexpr unsigned char kBottomLeft = 200;
constexpr unsigned char kTopRight = 187;
constexpr unsigned char kBottomRight = 188;

}  // namespace

TextWindow SaveArea(Platform& platform, int left, int top, int right, int bottom) {
  TextWindow window;
  // An inverted rectangle gives an empty handle, and restoring that handle writes nothing.
  if (right < left || bottom < top) return window;
  window.top = top;
  window.left = left;
  window.rows = bottom - top + 1;
  window.columns = right - left + 1;
  window.cells.reserve(static_cast<std::size_t>(window.rows * window.columns));
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column)
      window.cells.push_back(platform.screen.GetCell(column, row));
  return window;
}

void RestoreArea(Platform& platform, TextWindow& window) {
  std::size_t index = 0;
  for (int row = 0; row < window.rows; ++row)
    for (int column = 0; column < window.columns && index < window.cells.size(); ++column)
      platform.screen.PutCell(window.left + column, window.top + row, window.cells[index++]);
  DiscardArea(window);
}

void DiscardArea(TextWindow& window) { window = TextWindow{}; }

void DrawFramedWindow(Platform& platform, std::string_view title, int left, int top, int right,
                      int bottom) {
  TextScreen& screen = platform.screen;
  const std::uint8_t attribute = screen.Attribute();
  for (int column = left; column <= right; ++column) {
    screen.PutCell(column, top, MakeCell(kHorizontal, attribute));
    screen.PutCell(column, bottom, MakeCell(kHorizontal, attribute));
  }
  for (int row = top; row <= bottom; ++row) {
    screen.PutCell(left, row, MakeCell(kVertical, attribute));
    screen.PutCell(right, row, MakeCell(kVertical, attribute));
  }
  // Corners go last so that they overwrite the edge characters already drawn in those four cells.
  screen.PutCell(left, top, MakeCell(kTopLeft, attribute));
  screen.PutCell(left, bottom, MakeCell(kBottomLeft, attribute));
  screen.PutCell(right, top, MakeCell(kTopRight, attribute));
  screen.PutCell(right, bottom, MakeCell(kBottomRight, attribute));

  // With the full window active, GotoXY can reach the frame row in screen coordinates.
  screen.SetFullWindow();
  const int length = static_cast<int>(title.size());
  if (right - left > length + 4) {
    // For left 3, right 78 and a 10-character title: 75 > 14, so the title starts at column 3 +
    // (75 - 10) / 2 = 35.
    screen.GotoXY(left + ((right - left) - length) / 2, top);
    screen.Write(title);
  }

  // A window of two columns or two rows is all frame: there is no interior to
  // clear, and clearing the clamped window would wipe a corner.
  screen.SetWindow(left + 1, top + 1, right - 1, bottom - 1);
  if (right - left >= 2 && bottom - top >= 2) screen.ClearWindow();
}

void OpenTextWindow(Platform& platform, TextWindow& window, std::string_view title, int left,
                    int top, int right, int bottom) {
  window = SaveArea(platform, left, top, right, bottom);
  DrawFramedWindow(platform, title, left, top, right, bottom);
}

void CloseTextWindow(Platform& platform, TextWindow& window) { RestoreArea(platform, window); }

void SetCursorShape(Platform& platform, CursorShape shape) {
  platform.screen.SetCursorShape(shape);
}

}  // namespace satwatch
