/*
 * Holds the cell model: a grid at least kScreenColumns wide and kMinScreenRows tall, with a stage
 * of kScreenColumns x kScreenRows centred in it unless the whole screen is used. Callers address
 * the stage from 1, and stageLeft_ and stageTop_ shift that to grid coordinates. A window inside
 * the stage bounds writing, clearing and scrolling, and the cursor counts from the window's
 * corner. Cell changes, cursor moves and clears raise generation_, which the painter compares to
 * skip work. TerminalRows switches to the whole screen for its lifetime and afterwards puts back
 * the stage, window and cursor.
 */
#include "platform/text_screen.h"

#include <algorithm>

namespace satwatch {

TextScreen::TextScreen()
    : cells_(static_cast<std::size_t>(kScreenColumns * kScreenRows), MakeCell(' ', 0x07)) {}

// A size below the minimum is raised to it, for example Resize(60, 10) gives kScreenColumns x
// kMinScreenRows. Every cell is blanked, whole-screen mode ends, and the window covers the stage.
void TextScreen::Resize(int columns, int rows) {
  columns_ = std::max(columns, kScreenColumns);
  rows_ = std::max(rows, kMinScreenRows);
  cells_.assign(static_cast<std::size_t>(columns_ * rows_), MakeCell(' ', 0x07));
  wholeScreen_ = false;
  PlaceStage();
  window_ = {1, 1, stageColumns_, stageRows_};
  cursorColumn_ = cursorRow_ = 1;
  ++generation_;
}

void TextScreen::UseWholeScreen() {
  if (wholeScreen_) return;
  wholeScreen_ = true;
  PlaceStage();
  SetFullWindow();
}

void TextScreen::UseCentredStage() {
  if (!wholeScreen_) return;
  wholeScreen_ = false;
  PlaceStage();
  SetFullWindow();
}

// columns_ is never below kScreenColumns, so stageLeft_ cannot go negative; rows may be fewer than
// the stage's, hence the max.
void TextScreen::PlaceStage() {
  if (wholeScreen_) {
    stageLeft_ = stageTop_ = 0;
    stageColumns_ = columns_;
    stageRows_ = rows_;
  } else {
    stageColumns_ = kScreenColumns;
    stageRows_ = kScreenRows;
    stageLeft_ = (columns_ - kScreenColumns) / 2;
    stageTop_ = std::max(rows_ - kScreenRows, 0) / 2;
  }
}

// Outside the grid the result is cell 0.
Cell TextScreen::ScreenCell(int column, int row) const {
  if (column < 1 || column > columns_ || row < 1 || row > rows_) return 0;
  return cells_[static_cast<std::size_t>((row - 1) * columns_ + (column - 1))];
}

Cell TextScreen::GetCell(int column, int row) const {
  if (column < 1 || column > stageColumns_ || row < 1 || row > stageRows_) return 0;
  return ScreenCell(column + stageLeft_, row + stageTop_);
}

void TextScreen::PutCell(int column, int row, Cell cell) {
  if (column < 1 || column > stageColumns_ || row < 1 || row > stageRows_) return;
  column += stageLeft_;
  row += stageTop_;
  // With fewer grid rows than stage rows, the stage's lower rows fall outside the grid and are
  // dropped.
  if (column > columns_ || row > rows_) return;
  Cell& target = cells_[static_cast<std::size_t>((row - 1) * columns_ + (column - 1))];
  if (target != cell) {
    target = cell;
    ++generation_;
  }
}

// The window is clamped into the stage and never inverted: on an 80 x 25 stage, SetWindow(0, 5,
// 200, 3) gives {1, 5, 80, 5}.
void TextScreen::SetWindow(int left, int top, int right, int bottom) {
  left = std::clamp(left, 1, stageColumns_);
  right = std::clamp(right, left, stageColumns_);
  top = std::clamp(top, 1, stageRows_);
  bottom = std::clamp(bottom, top, stageRows_);
  window_ = {left, top, right, bottom};
  cursorColumn_ = cursorRow_ = 1;
}

void TextScreen::GotoXY(int column, int row) {
  // A position outside the window is ignored entirely, not clamped.
  if (column < 1 || column > window_.Width() || row < 1 || row > window_.Height()) return;
  cursorColumn_ = column;
  cursorRow_ = row;
  ++generation_;
}

// The low nibble is the foreground, the high nibble the background.
void TextScreen::SetForeground(int colour) {
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0xF0) | (colour & 0x0F));
}

void TextScreen::SetBackground(int colour) {
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0x0F) | ((colour & 0x0F) << 4));
}

void TextScreen::ScrollWindowUp() {
  // Rows are copied from the top down, so each row reads the one below before that one is
  // overwritten.
  for (int row = window_.top; row < window_.bottom; ++row)
    for (int column = window_.left; column <= window_.right; ++column)
      PutCell(column, row, GetCell(column, row + 1));
  for (int column = window_.left; column <= window_.right; ++column)
    PutCell(column, window_.bottom, MakeCell(' ', attribute_));
}

void TextScreen::Write(std::string_view text) {
  for (char raw : text) {
    const auto ch = static_cast<unsigned char>(raw);
    if (ch == '\r') {
      cursorColumn_ = 1;
      continue;
    }
    // LF moves down without returning to column 1; only CR does that.
    if (ch == '\n') {
      if (cursorRow_ < window_.Height()) {
        ++cursorRow_;
      } else {
        ScrollWindowUp();
      }
      continue;
    }
    if (ch == 7) continue;  // BEL: the speaker is not part of the screen
    PutCell(CursorScreenColumn(), CursorScreenRow(), MakeCell(ch, attribute_));
    if (++cursorColumn_ > window_.Width()) {
      cursorColumn_ = 1;
      if (cursorRow_ < window_.Height()) {
        ++cursorRow_;
      } else {
        ScrollWindowUp();
      }
    }
  }
  // Raised even when no cell changed, because the cursor may have moved.
  ++generation_;
}

void TextScreen::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void TextScreen::ClearWindow() {
  const Cell blank = MakeCell(' ', attribute_);
  // Clearing the whole centred stage clears the margins around it too: a
  // screen of its own leaves nothing of the screen before it.
  if (!wholeScreen_ && window_ == ScreenRect{1, 1, stageColumns_, stageRows_}) {
    for (Cell& cell : cells_) cell = blank;
    cursorColumn_ = cursorRow_ = 1;
    ++generation_;
    return;
  }
  for (int row = window_.top; row <= window_.bottom; ++row)
    for (int column = window_.left; column <= window_.right; ++column) PutCell(column, row, blank);
  cursorColumn_ = cursorRow_ = 1;
  ++generation_;
}

void TextScreen::ClearToEndOfRow() {
  for (int column = CursorScreenColumn(); column <= window_.right; ++column)
    PutCell(column, CursorScreenRow(), MakeCell(' ', attribute_));
}

// Characters are the cells' raw code page bytes, one per stage column.
std::string TextScreen::RowText(int row) const {
  std::string text;
  text.reserve(static_cast<std::size_t>(stageColumns_));
  for (int column = 1; column <= stageColumns_; ++column)
    text.push_back(static_cast<char>(CellChar(GetCell(column, row))));
  return text;
}

// Rows are joined by newlines, with none after the last.
std::string TextScreen::Text() const {
  std::string text;
  for (int row = 1; row <= stageRows_; ++row) {
    if (row > 1) text.push_back('\n');
    text += RowText(row);
  }
  return text;
}

// The switch happens only when the centred stage is in use and the screen is larger than it.
TerminalRows::TerminalRows(TextScreen& screen)
    : screen_(screen),
      switched_(!screen.WholeScreen() &&
                (screen.ScreenColumns() > kScreenColumns || screen.ScreenRows() > kScreenRows)),
      window_(screen.Window()),
      column_(screen.WhereX()),
      row_(screen.WhereY()) {
  if (switched_) screen_.UseWholeScreen();
}

TerminalRows::~TerminalRows() {
  if (!switched_) return;
  screen_.UseCentredStage();
  // SetWindow moves the cursor to 1, 1, so the saved cursor is placed after it.
  screen_.SetWindow(window_.left, window_.top, window_.right, window_.bottom);
  screen_.GotoXY(column_, row_);
}

}  // namespace satwatch
