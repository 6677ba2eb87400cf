#include "platform/text_screen.h"

#include <algorithm>

namespace satwatch {

TextScreen::TextScreen() { cells_.fill(MakeCell(' ', 0x07)); }

Cell TextScreen::GetCell(int column, int row) const {
  if (column < 1 || column > kScreenColumns || row < 1 || row > kScreenRows) return 0;
  return cells_[static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1))];
}

void TextScreen::PutCell(int column, int row, Cell cell) {
  if (column < 1 || column > kScreenColumns || row < 1 || row > kScreenRows) return;
  Cell& target = cells_[static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1))];
  if (target != cell) {
    target = cell;
    ++generation_;
  }
}

void TextScreen::SetWindow(int left, int top, int right, int bottom) {
  left = std::clamp(left, 1, kScreenColumns);
  right = std::clamp(right, left, kScreenColumns);
  top = std::clamp(top, 1, kScreenRows);
  bottom = std::clamp(bottom, top, kScreenRows);
  window_ = {left, top, right, bottom};
  cursorColumn_ = cursorRow_ = 1;
}

void TextScreen::GotoXY(int column, int row) {
  if (column < 1 || column > window_.Width() || row < 1 || row > window_.Height()) return;
  cursorColumn_ = column;
  cursorRow_ = row;
  ++generation_;
}

void TextScreen::SetForeground(int colour) {
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0xF0) | (colour & 0x0F));
}

void TextScreen::SetBackground(int colour) {
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0x0F) | ((colour & 0x0F) << 4));
}

void TextScreen::ScrollWindowUp() {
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
  ++generation_;
}

void TextScreen::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void TextScreen::ClearWindow() {
  for (int row = window_.top; row <= window_.bottom; ++row)
    for (int column = window_.left; column <= window_.right; ++column)
      PutCell(column, row, MakeCell(' ', attribute_));
  cursorColumn_ = cursorRow_ = 1;
  ++generation_;
}

void TextScreen::ClearToEndOfRow() {
  for (int column = CursorScreenColumn(); column <= window_.right; ++column)
    PutCell(column, CursorScreenRow(), MakeCell(' ', attribute_));
}

std::string TextScreen::RowText(int row) const {
  std::string text;
  text.reserve(kScreenColumns);
  for (int column = 1; column <= kScreenColumns; ++column)
    text.push_back(static_cast<char>(CellChar(GetCell(column, row))));
  return text;
}

std::string TextScreen::Text() const {
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) {
    if (row > 1) text.push_back('\n');
    text += RowText(row);
  }
  return text;
}

}  // namespace satwatch
