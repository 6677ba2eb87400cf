// Cursor movement: lines, scrolling, pages, words, the Ctrl-Q commands. A
// held scrolling key (see RedrawRows) moves on without finishing the picture.

#include <algorithm>

#include "editor/edit_session.h"

namespace satwatch {

using namespace edit_keys;

// Called after every held-key loop, so scrollRepeatKey never stays set beyond its command.
void EditSession::EndRepeat(bool cutShort) {
  editor_.scrollRepeatKey = 0;
  // The last picture was left unfinished at the start or end of the text.
  if (cutShort) RedrawWindow();
}

// Below the bottom row the view scrolls by drawing the new line at the bottom. The whole window is
// then redrawn from the new top unless a held key cut that short.
void EditSession::LineDown(bool repeat) {
  if (buffer_.IsLast(currentNode_)) return;
  StoreCurrentLine();
  editor_.scrollRepeatKey = repeat ? kCtrlX : 0;
  do {
    if (row_ == lastCursorRow_) {
      const auto newTop = buffer_.Next(TopLineNode());
      RedrawRows(buffer_.Next(currentNode_), row_);
      if (key_ == 0) RedrawRows(newTop, 1);
    } else {
      ++row_;
      // A move that needs no scrolling covers exactly one row. Clearing key_ ends the loop, so
      // repetition only happens while scrolling.
      key_ = 0;
    }
    currentNode_ = buffer_.Next(currentNode_);
    ++lineNumber_;
  } while (key_ != 0 && !buffer_.IsLast(currentNode_));
  EndRepeat(key_ != 0);
  LoadCurrentLine();
}

void EditSession::LineUp(bool repeat) {
  if (currentNode_ == buffer_.First()) return;
  StoreCurrentLine();
  editor_.scrollRepeatKey = repeat ? kCtrlE : 0;
  do {
    if (row_ == 1) {
      // At the top row the window is redrawn from the previous line downward.
      RedrawRows(buffer_.Prev(currentNode_), 1);
    } else {
      --row_;
      key_ = 0;
    }
    currentNode_ = buffer_.Prev(currentNode_);
    --lineNumber_;
  } while (key_ != 0 && currentNode_ != buffer_.First());
  EndRepeat(key_ != 0);
  LoadCurrentLine();
}

// The view moves one line up while the cursor stays on the same text line one row lower. At
// lastCursorRow_ it moves to the previous line instead.
void EditSession::ScrollUp() {
  if (TopLineNode() == buffer_.First()) return;
  StoreCurrentLine();
  editor_.scrollRepeatKey = kCtrlW;
  do {
    const auto oldTop = TopLineNode();
    if (row_ < lastCursorRow_) {
      ++row_;
    } else {
      currentNode_ = buffer_.Prev(currentNode_);
      --lineNumber_;
    }
    RedrawRows(buffer_.Prev(oldTop), 1);
  } while (key_ != 0 && TopLineNode() != buffer_.First());
  EndRepeat(key_ != 0);
  LoadCurrentLine();
}

// The view moves one line down. A cursor on row 1 would leave the window, so it moves to the next
// line.
void EditSession::ScrollDown() {
  if (buffer_.IsLast(currentNode_)) return;
  StoreCurrentLine();
  editor_.scrollRepeatKey = kCtrlZ;
  do {
    const auto oldTop = TopLineNode();
    if (row_ == 1) {
      currentNode_ = buffer_.Next(currentNode_);
      ++lineNumber_;
    } else {
      --row_;
    }
    RedrawRows(buffer_.Next(oldTop), 1);
  } while (key_ != 0 && !buffer_.IsLast(currentNode_));
  EndRepeat(key_ != 0);
  LoadCurrentLine();
}

// Each pass moves lastCursorRow_ - 1 lines (19 for 20 rows) at the same row. At the last line the
// cursor goes to row 1. It repeats while key_ still reads Ctrl-C.
void EditSession::PageDown() {
  if (buffer_.IsLast(currentNode_)) return;
  StoreCurrentLine();
  editor_.scrollRepeatKey = kCtrlC;
  do {
    int moved = 0;
    while (moved < lastCursorRow_ - 1 && !buffer_.IsLast(currentNode_)) {
      currentNode_ = buffer_.Next(currentNode_);
      ++moved;
    }
    lineNumber_ += moved;
    if (buffer_.IsLast(currentNode_)) row_ = 1;
    RedrawWindow();
  } while (key_ == kCtrlC);
  editor_.scrollRepeatKey = 0;
  LoadCurrentLine();
}

void EditSession::PageUp() {
  if (lineNumber_ == 1) return;
  StoreCurrentLine();
  editor_.scrollRepeatKey = kCtrlR;
  do {
    const int n = std::min(lastCursorRow_, lineNumber_);
    for (int i = 0; i < n - 1; ++i) currentNode_ = buffer_.Prev(currentNode_);
    lineNumber_ -= n - 1;
    if (lineNumber_ < row_) row_ = lineNumber_;
    RedrawWindow();
  } while (key_ == kCtrlR);
  editor_.scrollRepeatKey = 0;
  LoadCurrentLine();
}

// Past the end of a line it goes to column 1 of the next line, and stays there if a word starts
// there. Otherwise it skips the rest of the current word, then the characters up to the next word
// or the end.
void EditSession::WordRight() {
  if (LineLength() < column_) {
    if (buffer_.IsLast(currentNode_)) return;
    LineDown(false);
    column_ = 1;
    if (!currentLine_.empty() && IsWordChar(currentLine_[0])) return;
  }
  while (column_ <= LineLength() && IsWordChar(currentLine_[column_ - 1])) ++column_;
  while (column_ <= LineLength() && !IsWordChar(currentLine_[column_ - 1])) ++column_;
}

// Steps back over non-word characters, then to the start of the word. Example: "ab cd" at column 5
// lands on column 4. Reaching column 0 goes to one past the end of the previous line.
void EditSession::WordLeft() {
  column_ = std::min(column_, LineLength() + 1);
  do {
    --column_;
  } while (column_ > 0 && !IsWordChar(currentLine_[column_ - 1]));
  if (column_ > 0) {
    while (column_ > 0 && IsWordChar(currentLine_[column_ - 1])) --column_;
  } else if (currentNode_ != buffer_.First()) {
    LineUp(false);
    column_ = LineLength();
  }
  ++column_;
}

void EditSession::GoToTop() {
  StoreCurrentLine();
  currentNode_ = buffer_.First();
  column_ = row_ = lineNumber_ = 1;
  leftOffset_ = 0;
  RedrawWindow();
  LoadCurrentLine();
}

// Walks to the last line, counting lines and letting the row grow until the bottom. The cursor
// then goes one past the end of the line after TrimCurrentLine.
void EditSession::GoToEnd() {
  StoreCurrentLine();
  while (!buffer_.IsLast(currentNode_)) {
    currentNode_ = buffer_.Next(currentNode_);
    ++lineNumber_;
    if (row_ < lastCursorRow_) ++row_;
  }
  LoadCurrentLine();
  TrimCurrentLine();
  column_ = LineLength() + 1;
  if (column_ > width_ + leftOffset_) leftOffset_ = column_ - width_;
  RedrawWindow();
}

// Reads the second key of a Ctrl-Q pair. The letters that edit or search do nothing unless
// quickEditAllowed is set.
void EditSession::QuickCommand() {
  if (showStatus_) WriteAt(1, 1, "^Q");
  key_ = ReadKey();
  switch (CommandLetter(key_)) {
    case 'R':
      GoToTop();
      break;
    case 'C':
      GoToEnd();
      break;
    case 'E':
      StoreCurrentLine();
      currentNode_ = TopLineNode();
      LoadCurrentLine();
      lineNumber_ -= row_ - 1;
      row_ = 1;
      break;
    case 'X':
      StoreCurrentLine();
      while (!buffer_.IsLast(currentNode_) && row_ < lastCursorRow_) {
        currentNode_ = buffer_.Next(currentNode_);
        ++row_;
        ++lineNumber_;
      }
      LoadCurrentLine();
      break;
    case 'S':
      column_ = 1;
      break;
    case 'D':
      TrimCurrentLine();
      column_ = LineLength() + 1;
      break;
    case 'Y':
      if (!editor_.quickEditAllowed) break;
      if (LineLength() >= column_) {
        // Deletes from the cursor to the end of the line. textChanged is set even when nothing was
        // removed.
        currentLine_.resize(static_cast<std::size_t>(column_ - 1));
        DrawTextLine(currentLine_, column_, row_);
      }
      editor_.textChanged = true;
      break;
    case 'L':
      if (!editor_.quickEditAllowed) break;
      // Reloads the line from the buffer, dropping edits to it that were not stored yet.
      LoadCurrentLine();
      TrimCurrentLine();
      DrawTextLine(currentLine_, leftOffset_ + 1, row_);
      if (LineLength() < column_) column_ = LineLength() + 1;
      break;
    case 'A':
      if (!editor_.quickEditAllowed) break;
      Replace(true);
      // Set after the command runs, so Ctrl-L repeats whichever kind ran last.
      editor_.lastSearchWasReplace = true;
      break;
    case 'F':
      if (!editor_.quickEditAllowed) break;
      Find(true);
      editor_.lastSearchWasReplace = false;
      break;
    default:
      break;
  }
  if (showStatus_) WriteAt(1, 1, "  ");
}

// Returns false for a key that is not a movement key. Run calls it after every key, edits
// included.
bool EditSession::MovementCommand() {
  switch (key_) {
    case kCtrlS:
      column_ = std::max(column_ - 1, 1);
      break;
    case kCtrlD:
      // The cursor may go past the end of the text, up to the longest allowed line.
      if (column_ < static_cast<int>(kMaxLineLength)) ++column_;
      break;
    case kCtrlX:
      LineDown(true);
      break;
    case kCtrlE:
      LineUp(true);
      break;
    case kCtrlC:
      PageDown();
      break;
    case kCtrlR:
      PageUp();
      break;
    case kCtrlF:
      WordRight();
      break;
    case kCtrlA:
      WordLeft();
      break;
    case kCtrlW:
      ScrollUp();
      break;
    case kCtrlZ:
      ScrollDown();
      break;
    case kCtrlQ:
      QuickCommand();
      break;
    case kCtrlL:
      RepeatSearch();
      break;
    case kCtrlV:
      editor_.overwriteMode = !editor_.overwriteMode;
      if (showStatus_) ShowModeWord();
      break;
    case kTab:
      // Moves to the next multiple of 8. Example: column 3 goes to 8, and 8 goes to 16.
      if (column_ < 246) column_ = (column_ / 8 + 1) * 8;
      break;
    default:
      return false;
  }
  return true;
}

}  // namespace satwatch
