// The editor's lines and screen: the working copy of the cursor line, the text
// rows written straight into the screen's cells, the status line.

#include <algorithm>
#include <cstdio>

#include "editor/edit_session.h"
#include "ui/key_reader.h"

namespace satwatch {
namespace {

constexpr std::uint8_t kTextAttribute = 0x1F;      // bright white on blue
constexpr std::uint8_t kMonoTextAttribute = 0x0F;  // bright white on black
constexpr std::uint8_t kControlAttribute = 0x04;   // red on black
constexpr std::uint8_t kIntensityBit = 0x08;
constexpr int kBellHz = 800;
constexpr int kBellMs = 100;
constexpr char kStatusText[] = "   Zeile      Spalte     ";
constexpr char kEnglishStatusText[] = "    Line      Column     ";
// The help key, named at the right end of the status line.
constexpr std::string_view kHelpHint = "F1: help";
constexpr std::string_view kGermanHelpHint = "F1: Hilfe";
constexpr char kOverwriteWord[] =
    "\x9A"
    "berschreiben";                            // Überschreiben
constexpr char kInsertWord[] = "Einf\x81gen";  // Einfügen
constexpr char kIncompleteNote[] = "Text gek\x81rzt: ungesichert";

// Why the text is shown read-only: it would not be saved as it was read.
const char* IncompleteNote(TextLoss loss, bool english) {
  // kNone and kMemory reach the general note after the switch, as does any other value.
  switch (loss) {
    case TextLoss::kUnkeptByte:
      return english ? "Control bytes: read only" : "Steuerzeichen: nur lesen";
    case TextLoss::kLongLine:
      return english ? "Line >255: read only" : "Zeile >255: nur lesen";
    case TextLoss::kUnreadable:
      return english ? "Unreadable: read only" : "nicht lesbar: nur lesen";
    case TextLoss::kNone:
    case TextLoss::kMemory:
      break;
  }
  return english ? "Text cut short: not saved" : kIncompleteNote;
}
// The mode word starts at column 26 and the read-only note at column 40 of the status line.
constexpr int kModeColumn = 26;
constexpr int kIncompleteColumn = 40;

}  // namespace

bool IsWordChar(unsigned char ch) {
  // Only the plain ASCII letters and digits are checked here; the code-page letters follow below.
  if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) return true;
  switch (ch) {
    case 129:  // ü
    case 132:  // ä
    case 142:  // Ä
    case 148:  // ö
    case 153:  // Ö
    case 154:  // Ü
    case 225:  // ß
      return true;
    default:
      return false;
  }
}

char CommandLetter(unsigned char key) {
  // Lower case comes first, so both 'k' and 'K' give 'K', and the control character 0x0B (^K) also
  // gives 'K'.
  if (key >= 'a' && key <= 'z') return static_cast<char>(key - 'a' + 'A');
  if (key >= 'A' && key <= 'Z') return static_cast<char>(key);
  if (key >= 1 && key <= 26) return static_cast<char>(key - 1 + 'A');
  return 0;
}

EditSession::EditSession(ProgramState& state, Platform& platform, TextBuffer& buffer,
                         EditorCursor& cursor, int width, int height, bool showStatus)
    : state_(state),
      platform_(platform),
      editor_(state.editor),
      buffer_(buffer),
      column_(cursor.column),
      row_(cursor.row),
      lineNumber_(cursor.lineNumber),
      width_(width),
      height_(height),
      showStatus_(showStatus),
      currentNode_(buffer.End()) {}

void EditSession::TrimCurrentLine() {
  // Trailing blanks go, so a line of blanks only becomes empty.
  const auto end = currentLine_.find_last_not_of(' ');
  currentLine_.resize(end == std::string::npos ? 0 : end + 1);
}

void EditSession::PadCurrentLine() {
  // Typing past the line's end needs blanks before the cursor: column 10 on a line of 4 characters
  // pads it to 9.
  if (LineLength() < column_ - 1) currentLine_.resize(static_cast<std::size_t>(column_ - 1), ' ');
}

void EditSession::StoreCurrentLine() {
  TrimCurrentLine();
  // The working copy is written back only when it differs, so an unchanged line keeps its node and
  // its counted cost.
  if (currentNode_ != buffer_.End() && *currentNode_ != currentLine_)
    buffer_.SetText(currentNode_, currentLine_);
}

void EditSession::LoadCurrentLine() { currentLine_ = *currentNode_; }

TextBuffer::Line EditSession::TopLineNode() {
  auto node = currentNode_;
  // The walk goes back row_ - 1 lines at most and stops at the first line, which is then at the
  // top.
  for (int i = 1; i < row_ && buffer_.Prev(node) != buffer_.End(); ++i) node = buffer_.Prev(node);
  return node;
}

Cell EditSession::TextCell(unsigned char ch) const {
  // A control character shows as its letter in red: 0x01 appears as 'A', a tab (0x09) as 'I'.
  if (ch < 32) return MakeCell(static_cast<unsigned char>(ch + 64), kControlAttribute);
  return MakeCell(ch, state_.settings.monochrome ? kMonoTextAttribute : kTextAttribute);
}

void EditSession::DrawTextLine(std::string_view text, int fromColumn, int row) {
  // Only the columns from leftOffset_ + 1 to width_ + leftOffset_ are visible, and fromColumn is
  // clamped into that range.
  const int lastColumn = width_ + leftOffset_;
  if (fromColumn > lastColumn)
    fromColumn = lastColumn;
  else if (fromColumn <= leftOffset_)
    fromColumn = leftOffset_ + 1;
  for (int c = fromColumn; c <= lastColumn; ++c)
    PutTextCell(c, row, c <= static_cast<int>(text.size()) ? text[c - 1] : ' ');
}

void EditSession::PutTextCell(int column, int row, unsigned char ch) {
  const ScreenRect window = platform_.screen.Window();
  // With leftOffset_ 0 and the status line shown (textTop_ 1), column 1 of row 1 lands on the
  // window's left edge, one row below its top.
  platform_.screen.PutCell(window.left + column - leftOffset_ - 1, window.top + textTop_ + row - 1,
                           TextCell(ch));
}

bool EditSession::KeyWaiting() {
  // Keys already queued by the program count as waiting before the keyboard is asked.
  return !state_.ui.pendingKeys.empty() || platform_.input.KeyPressed();
}

unsigned char EditSession::ReadKey() {
  return static_cast<unsigned char>(ReadEditKey(state_, platform_));
}

void EditSession::RedrawRows(TextBuffer::Line node, int fromRow) {
  // Rows run up to lastCursorRow_ + 1: with the status line that is rows 1 to height_ - 1 below
  // it, without it rows 1 to height_.
  for (int r = fromRow; r <= lastCursorRow_ + 1; ++r) {
    if (editor_.scrollRepeatKey != 0 && KeyWaiting()) {
      key_ = ReadKey();
      // A held scrolling key: the next step comes at once, unfinished picture
      // and all; any other key typed meanwhile is dropped.
      if (key_ == editor_.scrollRepeatKey) return;
    }
    DrawTextLine(node == buffer_.End() ? std::string_view() : std::string_view(*node),
                 leftOffset_ + 1, r);
    node = buffer_.Next(node);
  }
  // key_ keeps the repeated key only when drawing stopped early; a finished drawing leaves 0.
  key_ = 0;
}

void EditSession::RebuildView() {
  leftOffset_ = 0;
  SetIntensity(false);
  textTop_ = showStatus_ ? 1 : 0;
  lastCursorRow_ = showStatus_ ? height_ - 2 : height_ - 1;
  if (buffer_.Empty()) {
    // An empty text gets one empty line, so a current line always exists.
    currentNode_ = buffer_.Append("");
    column_ = row_ = lineNumber_ = 1;
    platform_.screen.ClearWindow();
  } else {
    // A column past the window puts the cursor near its right edge: column 100 in width 64 gives
    // leftOffset_ 37 and screen column 63.
    if (column_ >= width_) leftOffset_ = column_ - width_ + 1;
    lineNumber_ = std::max(lineNumber_, 1);
    currentNode_ = buffer_.At(static_cast<std::size_t>(lineNumber_));
    // A line number past the text goes to the last line.
    if (currentNode_ == buffer_.End()) {
      currentNode_ = buffer_.Last();
      lineNumber_ = static_cast<int>(buffer_.LineCount());
    }
    row_ = std::max(1, std::min({row_, lineNumber_, lastCursorRow_}));
    RedrawWindow();
  }
  LoadCurrentLine();
  if (showStatus_) ShowEditorStatus();
}

void EditSession::WriteAt(int column, int row, std::string_view text) {
  platform_.screen.GotoXY(column, row);
  platform_.screen.Write(text);
}

void EditSession::SetIntensity(bool on) {
  const std::uint8_t attribute = platform_.screen.Attribute();
  // Only the intensity bit changes; the colours of the current attribute stay.
  platform_.screen.SetAttribute(on ? attribute | kIntensityBit : attribute & ~kIntensityBit);
}

void EditSession::ShowEditorStatus() {
  SetIntensity(true);
  WriteAt(1, 1, Say(kEnglishStatusText, kStatusText));
  SetIntensity(false);
  ShowModeWord();
}

void EditSession::ShowModeWord() {
  SetIntensity(true);
  WriteAt(kModeColumn, 1,
          editor_.overwriteMode ? Say("Overwrite", kOverwriteWord) : Say("Insert", kInsertWord));
  // Clearing the rest of the row removes the longer word when the mode changes from Overwrite to
  // Insert.
  platform_.screen.ClearToEndOfRow();
  SetIntensity(false);
  const std::string_view hint = Say(kHelpHint, kGermanHelpHint);
  // The hint fits only right of column 40 and ends at the last column: with width 64 and "F1:
  // help" it starts at column 57.
  if (!buffer_.Truncated() && width_ > kIncompleteColumn + static_cast<int>(hint.size()))
    WriteAt(width_ - static_cast<int>(hint.size()) + 1, 1, hint);
  // A text not loaded whole is never written over its file; say why.
  if (buffer_.Truncated() && width_ > kIncompleteColumn)
    WriteAt(kIncompleteColumn, 1,
            Say(IncompleteNote(buffer_.Loss(), true), IncompleteNote(buffer_.Loss(), false))
                .substr(0, static_cast<std::size_t>(width_ - kIncompleteColumn + 1)));
}

void EditSession::ShowPositions() {
  char number[16];
  std::snprintf(number, sizeof number, "%-5d", lineNumber_);
  WriteAt(10, 1, number);
  std::snprintf(number, sizeof number, "%-3d", column_);
  WriteAt(22, 1, number);
}

void EditSession::ScrollHorizontally() {
  if (column_ > width_ + leftOffset_) {
    // The redraw takes its text from the buffer, so the working copy is stored first, or its edits
    // would vanish from the screen.
    StoreCurrentLine();
    // Scrolling right puts the cursor on the last column: width 64 and column 65 give leftOffset_
    // 1.
    leftOffset_ = column_ - width_;
    RedrawWindow();
  } else if (leftOffset_ >= column_) {
    StoreCurrentLine();
    // Scrolling left puts the cursor on the first column.
    leftOffset_ = column_ - 1;
    RedrawWindow();
  }
}

void EditSession::PutCursor() { platform_.screen.GotoXY(column_ - leftOffset_, textTop_ + row_); }

void EditSession::Beep() { platform_.speaker.Tone(kBellHz, kBellMs); }

void EditSession::RefreshFirstRow() {
  if (showStatus_) {
    ShowEditorStatus();
  } else {
    StoreCurrentLine();
    // Without a status line the first row holds text, so it is redrawn from the buffer once the
    // working copy is stored.
    DrawTextLine(*TopLineNode(), leftOffset_ + 1, 1);
  }
}

}  // namespace satwatch
