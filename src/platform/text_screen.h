#pragma once
// The text screen as a cell model: every cell is a code page 437 character
// with a PC colour attribute (background * 16 + foreground, bit 7 the
// blink/intensity bit). Screens write through this model only; the terminal
// presenter (real platform) or the tests (headless) read it back.
//
// The screen is 80 x 25 unless it is resized to the terminal (at least
// 80 x 24). Screens address a stage inside it: the whole screen for a screen
// that lays itself out to the size (the main screen), or the classic 80 x 25
// area centred in it for every other screen and dialog. Coordinates, windows
// and read-back are the stage's; cells outside the screen are dropped.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace satwatch {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
// The smallest screen the program lays itself out on.
inline constexpr int kMinScreenRows = 24;

// Low byte: character (code page 437). High byte: attribute.
using Cell = std::uint16_t;

constexpr Cell MakeCell(unsigned char ch, std::uint8_t attribute) {
  return static_cast<Cell>(ch | (attribute << 8));
}
constexpr unsigned char CellChar(Cell c) { return static_cast<unsigned char>(c & 0xFF); }
constexpr std::uint8_t CellAttribute(Cell c) { return static_cast<std::uint8_t>(c >> 8); }

enum class CursorShape { kNormal = 0, kBlock = 1, kHidden = 2 };

// A rectangle in screen coordinates, columns and rows counted from 1, inclusive.
struct ScreenRect {
  int left = 1, top = 1, right = kScreenColumns, bottom = kScreenRows;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  bool operator==(const ScreenRect&) const = default;
};

class TextScreen {
 public:
  TextScreen();

  // Resizes the screen (at least 80 x 24); every cell is blank afterwards and
  // the stage is the centred classic area.
  void Resize(int columns, int rows);
  int ScreenColumns() const { return columns_; }
  int ScreenRows() const { return rows_; }
  // The stage: the whole screen, or the classic 80 x 25 area centred in it.
  void UseWholeScreen();
  void UseCentredStage();
  bool WholeScreen() const { return wholeScreen_; }
  // The stage's size, as the screens see it (80 x 25 unless whole).
  int Columns() const { return stageColumns_; }
  int Rows() const { return stageRows_; }
  // Screen cell (from 1) of the stage's column 1, row 1, less one.
  int StageLeft() const { return stageLeft_; }
  int StageTop() const { return stageTop_; }
  // The whole stage as the active window.
  void SetFullWindow() { SetWindow(1, 1, stageColumns_, stageRows_); }
  // A cell in screen coordinates, whatever the stage (for presenters).
  Cell ScreenCell(int column, int row) const;

  // Direct cell access, independent of the active window. Outside the screen:
  // PutCell does nothing, GetCell gives 0.
  Cell GetCell(int column, int row) const;
  void PutCell(int column, int row, Cell cell);

  // Active window in screen coordinates; the cursor moves to its top left.
  void SetWindow(int left, int top, int right, int bottom);
  ScreenRect Window() const { return window_; }

  // Cursor position relative to the active window, counted from 1.
  void GotoXY(int column, int row);
  int WhereX() const { return cursorColumn_; }
  int WhereY() const { return cursorRow_; }

  void SetAttribute(std::uint8_t attribute) { attribute_ = attribute; }
  std::uint8_t Attribute() const { return attribute_; }
  void SetForeground(int colour);  // 0..15; keeps background (and blink bit)
  void SetBackground(int colour);  // 0..7 in the background, 8..15 set the blink bit

  // Writes code page 437 text at the cursor in the current attribute. CR moves to
  // column 1, LF to the next row; text wraps at the window's right edge and the
  // window scrolls up when writing past its last row.
  void Write(std::string_view text);
  void WriteLine(std::string_view text);  // Write, then CR LF
  void ClearWindow();                     // fills the window with blanks, cursor to 1,1
  void ClearToEndOfRow();                 // from the cursor to the window's right edge

  void SetCursorShape(CursorShape shape) { cursorShape_ = shape; }
  CursorShape GetCursorShape() const { return cursorShape_; }
  // Cursor in screen coordinates, for presenters.
  int CursorScreenColumn() const { return window_.left + cursorColumn_ - 1; }
  int CursorScreenRow() const { return window_.top + cursorRow_ - 1; }

  // Read-back for tests and presenters: one row's characters as code page 437
  // text, and the attributes of that row.
  std::string RowText(int row) const;
  std::string Text() const;  // all rows of the stage joined by '\n', trailing blanks kept
  std::uint8_t AttributeAt(int column, int row) const {
    return CellAttribute(GetCell(column, row));
  }

  // Bumped on every change to a cell, so presenters can tell when to redraw.
  std::uint64_t Generation() const { return generation_; }

 private:
  void ScrollWindowUp();
  void PlaceStage();
  int columns_ = kScreenColumns, rows_ = kScreenRows;
  bool wholeScreen_ = false;
  int stageLeft_ = 0, stageTop_ = 0;
  int stageColumns_ = kScreenColumns, stageRows_ = kScreenRows;
  std::vector<Cell> cells_;
  ScreenRect window_{};
  int cursorColumn_ = 1, cursorRow_ = 1;
  std::uint8_t attribute_ = 0x07;
  CursorShape cursorShape_ = CursorShape::kNormal;
  std::uint64_t generation_ = 0;
};

// The terminal's own rows for the clock and the status line, whatever stage
// a dialog uses: while it lives, a stage centred in a larger terminal gives
// way to the whole screen; then the stage, window and cursor are as they
// were. On a classic-sized terminal the stage is the screen and nothing moves.
class TerminalRows {
 public:
  explicit TerminalRows(TextScreen& screen);
  ~TerminalRows();
  TerminalRows(const TerminalRows&) = delete;
  TerminalRows& operator=(const TerminalRows&) = delete;

 private:
  TextScreen& screen_;
  bool switched_;
  ScreenRect window_;
  int column_, row_;
};

}  // namespace satwatch
