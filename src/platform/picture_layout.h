#pragma once
// Where the 640 x 480 picture sits on a display, and where a pointer on that
// display points on the picture. Pure arithmetic, shared by the terminal's
// symbol cells and pixel pictures and by the window.
//
// Three kinds of coordinates meet here, kept apart by name: terminal cells
// (column, row from 0), display pixels (a terminal pane's or a window's, from
// 0) and surface pixels (0..639, 0..479).

#include "platform/graphics_surface.h"

namespace satwatch {

// A rectangle on a display, in its own units (cells or display pixels).
struct DisplayRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const DisplayRect&) const = default;
};

// The whole factor by which a picture of 640 x 480 fits into width x height
// display pixels; at least 1.
int WholeScale(int width, int height);

// A window on a screen of the given usable size: the picture scaled by the
// whole factor that fits (1 on a screen smaller than the picture).
DisplayRect WindowPicture(int screenWidth, int screenHeight);

// A terminal pane of columns x rows cells of cellWidth x cellHeight pixels
// showing the picture in pixels. The last row stays free, so that a picture
// never makes the terminal scroll.
struct PanePicture {
  DisplayRect cells;   // the cells the picture occupies, centred in the pane
  DisplayRect pixels;  // the picture in pane pixels, centred in those cells
  int scale = 0;       // the whole factor, 0 when the picture had to shrink
};
PanePicture PanePixelPicture(int columns, int rows, int cellWidth, int cellHeight);

// A terminal pane showing the picture as symbol cells: the largest 4:3 block
// of cells (cells about twice as high as wide: 8 columns per 3 rows), centred.
DisplayRect PaneSymbolPicture(int columns, int rows);

// The surface pixel under display position (x, y) when the picture fills
// `picture`; positions beside the picture give its nearest edge.
SurfacePoint DisplayToSurface(int x, int y, const DisplayRect& picture);

// The surface pixel under the middle of a terminal cell when the picture
// fills the cells `picture`.
SurfacePoint CellToSurface(int column, int row, const DisplayRect& picture);

// The text screen's pixel (cell x 8) of a terminal cell, with the screen's
// column 1, row 1 at terminal cell (originColumn, originRow); not clamped.
SurfacePoint CellToTextPixel(int column, int row, int originColumn, int originRow);

}  // namespace satwatch
