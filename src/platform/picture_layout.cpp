/*
 * Places the 640 x 480 picture on a display and maps display or cell positions back to surface
 * pixels, all in integers. The pane layout takes a whole scale or shrinks with 4:3 kept, rounds up
 * to cells, and centres the cells in the pane and the pixels in those cells. The mappings back
 * floor and clamp, so positions beside the picture land on its edge.
 */
#include "platform/picture_layout.h"

#include <algorithm>

namespace satwatch {
namespace {

// a * b / c rounded down, also for negative a.
int ScaleDown(long a, long b, long c) {
  const long product = a * b;
  // Negative products round toward minus infinity: ScaleDown(-1, 640, 1280) is -1, not 0, so a
  // point left of the picture stays outside until the clamp.
  return static_cast<int>(product >= 0 ? product / c : -((-product + c - 1) / c));
}

}  // namespace

int WholeScale(int width, int height) {
  return std::max(1, std::min(width / kSurfaceWidth, height / kSurfaceHeight));
}

DisplayRect WindowPicture(int screenWidth, int screenHeight) {
  const int scale = WholeScale(screenWidth, screenHeight);
  return {0, 0, kSurfaceWidth * scale, kSurfaceHeight * scale};
}

PanePicture PanePixelPicture(int columns, int rows, int cellWidth, int cellHeight) {
  PanePicture result;
  cellWidth = std::max(1, cellWidth);
  cellHeight = std::max(1, cellHeight);
  const int usableRows = std::max(1, rows - 1);
  const int width = std::max(1, columns) * cellWidth;
  const int height = usableRows * cellHeight;
  result.scale = std::min(width / kSurfaceWidth, height / kSurfaceHeight);
  int pictureWidth = kSurfaceWidth * result.scale;
  int pictureHeight = kSurfaceHeight * result.scale;
  if (result.scale == 0) {
    // Smaller than the surface: as large as fits, 4:3 kept.
    pictureWidth = std::max(4, std::min(width, height * 4 / 3));
    pictureHeight = pictureWidth * 3 / 4;
  }
  const int pictureColumns = (pictureWidth + cellWidth - 1) / cellWidth;
  const int pictureRows = (pictureHeight + cellHeight - 1) / cellHeight;
  result.cells = {std::max(0, (columns - pictureColumns) / 2),
                  std::max(0, (usableRows - pictureRows) / 2), pictureColumns, pictureRows};
  // The spare pixels of the rounded-up cells are split between both sides. For example, 401 pixels
  // in 9-pixel cells take 45 cells (405 pixels), giving an offset of 2.
  result.pixels = {result.cells.left * cellWidth + (pictureColumns * cellWidth - pictureWidth) / 2,
                   result.cells.top * cellHeight + (pictureRows * cellHeight - pictureHeight) / 2,
                   pictureWidth, pictureHeight};
  return result;
}

DisplayRect PaneSymbolPicture(int columns, int rows) {
  // Uses 8 columns per 3 rows: 80 x 24 cells gives a width of min(80, 64) = 64 and a height of
  // min(24, 24) = 24.
  const int width = std::max(1, std::min(columns, rows * 8 / 3));
  const int height = std::max(1, std::min(rows, width * 3 / 8));
  return {(columns - width) / 2, (rows - height) / 2, width, height};
}

SurfacePoint DisplayToSurface(int x, int y, const DisplayRect& picture) {
  if (picture.width <= 0 || picture.height <= 0) return {};
  return {
      std::clamp(ScaleDown(x - picture.left, kSurfaceWidth, picture.width), 0, kSurfaceWidth - 1),
      std::clamp(ScaleDown(y - picture.top, kSurfaceHeight, picture.height), 0,
                 kSurfaceHeight - 1)};
}

SurfacePoint CellToSurface(int column, int row, const DisplayRect& picture) {
  // Half cells: the middle of cell c is 2c + 1 halves from the left.
  return DisplayToSurface(
      2 * column + 1, 2 * row + 1,
      {2 * picture.left, 2 * picture.top, 2 * picture.width, 2 * picture.height});
}

SurfacePoint CellToTextPixel(int column, int row, int originColumn, int originRow) {
  return {(column - originColumn) * 8, (row - originRow) * 8};
}

}  // namespace satwatch
