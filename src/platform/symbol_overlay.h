#pragma once
// What symbol cells cannot show by themselves: a picture converted to a few
// thousand cells loses its thin lines, small images and 8 x 8 text. These
// cells go on top of the converted picture: each mark the drawing named as a
// glyph in its colour on the cell's own background, and the text the surface
// holds as text cells, laid out line by line so that lines closer than a cell
// stay apart. A pure function of the surface's marks and characters and the
// cell grid.

#include <vector>

#include "platform/graphics_surface.h"
#include "platform/symbols_renderer.h"

namespace satwatch {

struct OverlayCell {
  int column = 0, row = 0;  // counted from 0 inside the picture
  SymbolCell cell;
  // Take the background of the converted cell beneath (a mark on the map
  // keeps the land or sea it stands on).
  bool keepBackground = false;
  bool operator==(const OverlayCell&) const = default;
};

// The cell of a surface pixel in a picture of columns x rows cells.
int OverlayColumn(int x, int columns);
int OverlayRow(int y, int rows);

// The overlay cells, in drawing order (later cells win).
std::vector<OverlayCell> SymbolOverlay(const std::vector<SurfaceMark>& marks,
                                       const std::vector<SurfaceGlyph>& glyphs, int columns,
                                       int rows);

// Lays the overlay over converted cells (row by row, columns x rows).
void ApplySymbolOverlay(std::vector<SymbolCell>& cells, int columns, int rows,
                        const std::vector<OverlayCell>& overlay);

}  // namespace satwatch
