#pragma once
// The graphics surface as Unicode symbol cells (sextants, quadrants, half and
// solid blocks) in the 16 terminal colours, through libchafa: the display
// that works in any terminal, tmux included, at the resolution its size
// allows.

#include <string>

#include "platform/graphics_surface.h"

namespace satwatch {

struct SymbolCell {
  char32_t symbol = U' ';
  int foreground = 7;  // PC colour numbers
  int background = 0;
  bool operator==(const SymbolCell&) const = default;
};

class SymbolsRenderer {
 public:
  // A picture of columns x rows terminal cells.
  SymbolsRenderer(int columns, int rows);
  ~SymbolsRenderer();
  SymbolsRenderer(const SymbolsRenderer&) = delete;
  SymbolsRenderer& operator=(const SymbolsRenderer&) = delete;

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }

  // Converts the whole surface.
  void Render(const GraphicsSurface& surface);
  // After Render: one cell, counted from 0.
  SymbolCell CellAt(int column, int row) const;
  // After Render: the rows as terminal text (SGR colours in ANSI numbering,
  // UTF-8 symbols), each row ending in a colour reset, rows joined by '\n'.
  std::string Text() const;

 private:
  int columns_, rows_;
  void* symbolMap_ = nullptr;  // ChafaSymbolMap*
  void* canvas_ = nullptr;     // ChafaCanvas*
};

}  // namespace satwatch
