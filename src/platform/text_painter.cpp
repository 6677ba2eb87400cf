/*
 * Draws the cell model into the curses screen and keeps a copy of what was last drawn, so each
 * Paint writes only the cells that differ. Begin must follow the session's start, since it reads
 * the terminal's colour and pair counts from curses and forgets the pairs made so far. Paint
 * decides whether the whole screen or only the centred stage must fit, centres it, and returns
 * early when nothing changed. Changed cells then go through DrawGlyph, which maps a PC attribute
 * to curses attributes and a colour pair that PairFor creates on first use.
 */
#include "platform/text_painter.h"

#include <algorithm>
#include <string>

#include "platform/cp437.h"
#include "platform/terminal_colours.h"

// The curses header comes last: it defines macros with common names.
#define NCURSES_WIDECHAR 1
#if __has_include(<ncursesw/curses.h>)
#include <ncursesw/curses.h>
#else
#include <ncurses.h>
#endif

namespace satwatch {
namespace {

// The result is curs_set's argument: 0 invisible, 2 very visible, 1 for the normal cursor.
int CursorVisibility(CursorShape shape) {
  switch (shape) {
    case CursorShape::kHidden:
      return 0;
    case CursorShape::kBlock:
      return 2;
    case CursorShape::kNormal:
      break;
  }
  return 1;
}

}  // namespace

// Without colour, colours_ is 0, which MapAttribute receives, and no pair is ever made; valid_
// false makes the next Paint draw every cell.
void TextPainter::Begin() {
  const bool colours = colour_ && has_colors();
  colours_ = colours ? COLORS : 0;
  colourPairs_ = colours ? COLOR_PAIRS : 0;
  nextPair_ = 1;
  for (auto& row : pairs_) row.fill(0);
  valid_ = false;
  tooSmall_ = false;
}

// Pairs are numbered from 1 because curses keeps pair 0 for the default colours. Once nextPair_
// reaches COLOR_PAIRS, new combinations get pair 0; with 64 pairs, at most 63 combinations are
// coloured.
int TextPainter::PairFor(int foreground, int background) {
  int& pair = pairs_[foreground & 15][background & 15];
  if (pair != 0) return pair;
  if (nextPair_ >= colourPairs_) return 0;  // out of pairs: the terminal's own colours
  const int number = nextPair_++;
#if defined(NCURSES_EXT_COLORS)
  // Extended pairs take an int number, so they are not limited to short.
  init_extended_pair(number, foreground, background);
#else
  init_pair(static_cast<short>(number), static_cast<short>(foreground),
            static_cast<short>(background));
#endif
  pair = number;
  return pair;
}

void TextPainter::DrawGlyph(int terminalRow, int terminalColumn, char32_t glyph,
                            std::uint8_t attribute) {
  const TerminalColour colour = MapAttribute(attribute, colours_);
  attr_t attributes = A_NORMAL;
  if (colour.bold) attributes |= A_BOLD;
  if (colour.reverse) attributes |= A_REVERSE;
  int pair = colour.foreground >= 0 ? PairFor(colour.foreground, colour.background) : 0;
  const wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
  cchar_t character{};
  // setcchar's pair argument is a short; a larger number goes 0 there and the real one through the
  // last argument, which ncurses reads as the extended pair.
  setcchar(&character, text, attributes, static_cast<short>(pair < 32768 ? pair : 0), &pair);
  // The bottom right corner of the terminal reports an error (the cursor cannot
  // move on) but is drawn all the same.
  mvadd_wch(terminalRow, terminalColumn, &character);
}

// Cell coordinates count from 1, the frame from 0: with frameColumn_ 10, column 1 lands on
// terminal column 10.
void TextPainter::DrawCell(int column, int row, Cell cell) {
  DrawGlyph(frameRow_ + row - 1, frameColumn_ + column - 1, Cp437ToUnicode(CellChar(cell)),
            CellAttribute(cell));
}

void TextPainter::ShowTooSmall(int columns, int rows, int neededColumns, int neededRows) {
  erase();
  attrset(A_NORMAL);
  const std::string lines[] = {
      "The terminal is too small.",
      "satwatch needs " + std::to_string(neededColumns) + " x " + std::to_string(neededRows) + ",",
      "this one has " + std::to_string(columns) + " x " + std::to_string(rows) + ".",
  };
  // With 24 rows the message starts at row 10; below 3 rows the loop draws only the rows that
  // exist.
  const int top = rows > 3 ? (rows - 3) / 2 : 0;
  for (int i = 0; i < 3 && top + i < rows; ++i) {
    const int length = static_cast<int>(lines[i].size());
    const int left = columns > length ? (columns - length) / 2 : 0;
    // The length limit cuts a line that is wider than the terminal.
    mvaddnstr(top + i, left, lines[i].c_str(), columns - left);
  }
  curs_set(0);
  refresh();
}

void TextPainter::Paint(int columns, int rows, bool resized) {
  const int screenColumns = screen_.ScreenColumns(), screenRows = screen_.ScreenRows();
  // A terminal too small for the whole screen still shows a dialog on the
  // centred classic stage when the stage fits: only what is visible counts.
  const bool stageOnly = (columns < screenColumns || rows < screenRows) && !screen_.WholeScreen();
  const int neededColumns = stageOnly ? screen_.Columns() : screenColumns;
  const int neededRows = stageOnly ? screen_.Rows() : screenRows;
  if (columns < neededColumns || rows < neededRows) {
    // The message is drawn only on entering this state or after a resize, not on every Paint.
    if (!tooSmall_ || resized) ShowTooSmall(columns, rows, neededColumns, neededRows);
    tooSmall_ = true;
    valid_ = false;
    return;
  }
  // Leaving the message or switching between stage and whole screen clears old content that the
  // cell diff cannot know about.
  if (tooSmall_ || stageOnly != stageOnly_) {
    clear();
    tooSmall_ = false;
    stageOnly_ = stageOnly;
    valid_ = false;
  }
  if (shownColumns_ != screenColumns || shownRows_ != screenRows) {
    // The program laid its screen out anew: everything is drawn again.
    shownColumns_ = screenColumns;
    shownRows_ = screenRows;
    shown_.assign(static_cast<std::size_t>(screenColumns * screenRows), 0);
    erase();
    valid_ = false;
  }
  // In stage mode the frame is shifted back by StageLeft so the stage, not the screen, is centred.
  // With a 100-column terminal, an 80-column stage and StageLeft 20, frameColumn_ is -10 and the
  // stage's first column lands on terminal column 10.
  frameColumn_ = stageOnly ? (columns - neededColumns) / 2 - screen_.StageLeft()
                           : (columns - screenColumns) / 2;
  frameRow_ = stageOnly ? (rows - neededRows) / 2 - screen_.StageTop() : (rows - screenRows) / 2;
  originColumn_ = frameColumn_ + screen_.StageLeft();
  originRow_ = frameRow_ + screen_.StageTop();

  const int cursorColumn =
      std::clamp(screen_.CursorScreenColumn() + screen_.StageLeft(), 1, screenColumns);
  const int cursorRow = std::clamp(screen_.CursorScreenRow() + screen_.StageTop(), 1, screenRows);
  const CursorShape shape = screen_.GetCursorShape();
  // Same generation, cursor and shape: nothing to draw.
  if (valid_ && screen_.Generation() == shownGeneration_ && cursorColumn == shownCursorColumn_ &&
      cursorRow == shownCursorRow_ && shape == shownShape_)
    return;

  const int firstRow = stageOnly ? screen_.StageTop() + 1 : 1;
  const int lastRow = stageOnly ? screen_.StageTop() + neededRows : screenRows;
  const int firstColumn = stageOnly ? screen_.StageLeft() + 1 : 1;
  const int lastColumn = stageOnly ? screen_.StageLeft() + neededColumns : screenColumns;
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      const Cell cell = screen_.ScreenCell(column, row);
      Cell& shown = shown_[static_cast<std::size_t>((row - 1) * screenColumns + column - 1)];
      // After an invalidation every cell is drawn, whatever shown_ holds.
      if (valid_ && shown == cell) continue;
      DrawCell(column, row, cell);
      shown = cell;
    }
  }
  valid_ = true;
  shownGeneration_ = screen_.Generation();
  shownCursorColumn_ = cursorColumn;
  shownCursorRow_ = cursorRow;
  shownShape_ = shape;
  curs_set(CursorVisibility(shape));
  move(frameRow_ + cursorRow - 1, frameColumn_ + cursorColumn - 1);
  refresh();
}

}  // namespace satwatch
