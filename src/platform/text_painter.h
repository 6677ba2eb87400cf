#pragma once
// Draws the cell model into the curses screen of a terminal session: 16
// colours (fewer are mapped to the nearest), code page 437 glyphs as Unicode,
// the screen (as large as the program laid it out) centred in a larger
// terminal and a plain message while the terminal is smaller than it. Only the cells that changed
// since the last paint are drawn; Invalidate draws everything again.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/text_screen.h"

namespace satwatch {

class TextPainter {
 public:
  explicit TextPainter(const TextScreen& screen) : screen_(screen) {}

  // Whether colours are used where the terminal has them (default on).
  void SetColour(bool on) { colour_ = on; }
  // Once the terminal session has started: its colours, nothing shown yet.
  void Begin();
  // Draws what changed in the cell model and places the cursor, on a
  // terminal of columns x rows cells (`resized`: just cleared for a new
  // size). Cheap when nothing changed.
  void Paint(int columns, int rows, bool resized);
  // The next Paint draws every cell.
  void Invalidate() { valid_ = false; }

  // One glyph in a PC attribute (blink bit as bright background) at a
  // terminal cell (from 0); the symbol display draws its cells with it.
  void DrawGlyph(int terminalRow, int terminalColumn, char32_t glyph, std::uint8_t attribute);

  // Terminal cell (from 0) where the stage's column 1, row 1 is shown.
  int OriginColumn() const { return originColumn_; }
  int OriginRow() const { return originRow_; }
  bool TooSmall() const { return tooSmall_; }

 private:
  void DrawCell(int column, int row, Cell cell);
  void ShowTooSmall(int columns, int rows, int neededColumns, int neededRows);
  int PairFor(int foreground, int background);

  const TextScreen& screen_;
  bool colour_ = true;
  int colours_ = 0;
  int colourPairs_ = 0;
  int nextPair_ = 1;
  std::array<std::array<int, 16>, 16> pairs_{};  // by ANSI foreground, background; 0 unset
  std::vector<Cell> shown_;
  int shownColumns_ = 0, shownRows_ = 0;
  // Terminal cell (from 0) of the screen's column 1, row 1.
  int frameColumn_ = 0, frameRow_ = 0;
  bool valid_ = false;
  std::uint64_t shownGeneration_ = 0;
  int shownCursorColumn_ = 0, shownCursorRow_ = 0;
  CursorShape shownShape_ = CursorShape::kNormal;
  bool tooSmall_ = false;
  // Only the centred stage is shown: the terminal became too small for the
  // whole screen while a dialog held the classic area.
  bool stageOnly_ = false;
  int originColumn_ = 0, originRow_ = 0;
};

}  // namespace satwatch
