// Typing and the editing commands, and the editor's key loop.

#include <algorithm>
#include <new>

#include "editor/edit_session.h"

namespace satwatch {

using namespace edit_keys;

namespace {
// The line length limit as an int, so it compares directly with column_ and LineLength().
constexpr int kMaxLine = static_cast<int>(kMaxLineLength);
}  // namespace

// Columns are 1-based. The character goes in at column_, either inserted or written over the cell
// there, and the cursor then moves one column right.
void EditSession::InsertCharacter(unsigned char ch) {
  // A full line gives up one trailing space to make room for the typed character. A full line
  // without a trailing space refuses it.
  if (LineLength() == kMaxLine && currentLine_.back() == ' ') currentLine_.pop_back();
  // Also refused when the cursor sits past the limit, because the text would land beyond the
  // longest allowed line.
  if (LineLength() == kMaxLine || column_ > kMaxLine) {
    Beep();
    return;
  }
  // std::string::insert throws std::out_of_range for a position past the end. Only the overwrite
  // branch below copes with at >= size by appending.
  PadCurrentLine();
  const auto at = static_cast<std::size_t>(column_ - 1);
  if (!editor_.overwriteMode) {
    currentLine_.insert(at, 1, static_cast<char>(ch));
    // In insert mode everything right of the cursor shifts, so the rest of the line is redrawn.
    // Overwriting changes a single cell.
    DrawTextLine(currentLine_, column_, row_);
  } else {
    if (at < currentLine_.size())
      currentLine_[at] = static_cast<char>(ch);
    else
      currentLine_.push_back(static_cast<char>(ch));
    PutTextCell(column_, row_, ch);
  }
  ++column_;
}

// Past the end of the line nothing is erased, but the line is still redrawn from the cursor.
void EditSession::DeleteCharacter() {
  if (column_ <= LineLength()) currentLine_.erase(static_cast<std::size_t>(column_ - 1), 1);
  DrawTextLine(currentLine_, column_, row_);
}

// Appends the following line to the current one and removes that node. It does nothing on the last
// line, and beeps without changing anything when the joined text would exceed kMaxLineLength.
void EditSession::JoinNextLine() {
  const auto next = buffer_.Next(currentNode_);
  if (next == buffer_.End()) return;
  if (currentLine_.size() + next->size() > kMaxLineLength) {
    Beep();
    return;
  }
  currentLine_ += *next;
  DrawTextLine(currentLine_, column_, row_);
  // The next line's text was already copied into currentLine_. Erase invalidates next, so the
  // redraw below asks the buffer again for the node after the cursor.
  buffer_.Erase(next);
  // Every row below the cursor moves up by one, so they are all redrawn from the new following
  // line.
  RedrawRows(buffer_.Next(currentNode_), row_ + 1);
}

// Past the end of the line it pulls up the next line instead. Otherwise it deletes a run of word
// characters, or one other character, plus the spaces after it. Example: a word in columns 1–3
// followed by two spaces, cursor at 1: i stops at 4, then at 6, and 5 characters go.
void EditSession::DeleteWord() {
  if (LineLength() < column_) {
    PadCurrentLine();
    JoinNextLine();
    return;
  }
  int i = column_;
  if (IsWordChar(currentLine_[i - 1])) {
    while (i <= LineLength() && IsWordChar(currentLine_[i - 1])) ++i;
  } else {
    ++i;
  }
  while (i <= LineLength() && currentLine_[i - 1] == ' ') ++i;
  currentLine_.erase(static_cast<std::size_t>(column_ - 1), static_cast<std::size_t>(i - column_));
  DrawTextLine(currentLine_, column_, row_);
}

void EditSession::DeleteLine() {
  if (!buffer_.IsLast(currentNode_)) {
    // RedrawRows may be cut short by the held key named here. The loop keeps erasing while key_
    // still reads Ctrl-Y and the cursor is not on the last line.
    editor_.scrollRepeatKey = kCtrlY;
    do {
      currentNode_ = buffer_.Erase(currentNode_);
      RedrawRows(currentNode_, row_);
    } while (key_ == kCtrlY && !buffer_.IsLast(currentNode_));
    EndRepeat(key_ != 0);
  } else {
    // The last line cannot be removed, so its text is emptied instead and the buffer keeps one
    // line.
    currentLine_.clear();
    StoreCurrentLine();
    DrawTextLine(currentLine_, leftOffset_ + 1, row_);
  }
  // currentLine_ now takes the text of whichever node sits at the cursor after the erasing.
  LoadCurrentLine();
  column_ = 1;
}

// Moves the text from the cursor onward into a new line after the current one. The cursor itself
// does not move. Example: "abcdef" at column 4 keeps "abc" and inserts "def". A cursor past the
// end inserts an empty line.
void EditSession::SplitLine(bool repeat) {
  editor_.scrollRepeatKey = repeat ? kCtrlN : 0;
  do {
    const auto at = std::min(currentLine_.size(), static_cast<std::size_t>(column_ - 1));
    buffer_.InsertAfter(currentNode_, currentLine_.substr(at));
    currentLine_.resize(at);
    StoreCurrentLine();
    RedrawRows(currentNode_, row_);
  } while (key_ != 0);
  editor_.scrollRepeatKey = 0;
}

void EditSession::LiteralCharacter() {
  if (showStatus_) WriteAt(1, 1, "^P");
  // Masking to the low 5 bits turns the next key into a control code 0–31. Example: 'A' (0x41)
  // gives 1.
  const unsigned char ch = ReadKey() & 0x1F;
  if (showStatus_) {
    WriteAt(1, 1, "  ");
    PutCursor();
  }
  // Line feed, carriage return and end of file would break the file's lines.
  if (ch != kLineFeed && ch != kEnter && ch != kCtrlZ) InsertCharacter(ch);
  // Cleared so that MovementCommand, which Run calls after every key, finds nothing to do.
  key_ = 0;
}

// Returns true when the key was taken as an edit, and Run then marks the text changed. Keys not
// handled here return false. Run passes every key on to MovementCommand either way.
bool EditSession::EditingCommand() {
  if (key_ >= 32 && key_ != kEsc) {
    InsertCharacter(key_);
    return true;
  }
  switch (key_) {
    case kEnter:
      // In overwrite mode Enter does not split the line; it only goes to column 1 of the next
      // line.
      if (!editor_.overwriteMode) SplitLine(false);
      column_ = 1;
      LineDown(false);
      break;
    case kBackspace:
      // Inside a line, Backspace steps left and deletes the character there, or only moves when
      // the cursor was past the end. At column 1 of any line but the first, it goes to one past
      // the end of the previous line and joins the current line onto it.
      if (column_ >= 2) {
        --column_;
        if (LineLength() >= column_) DeleteCharacter();
      } else if (lineNumber_ >= 2) {
        LineUp(false);
        column_ = LineLength() + 1;
        JoinNextLine();
      }
      break;
    case kCtrlG:
      // At or past the end, Ctrl-G pulls up the next line. Otherwise it deletes the character
      // under the cursor.
      if (LineLength() < column_) {
        PadCurrentLine();
        JoinNextLine();
      } else {
        DeleteCharacter();
      }
      break;
    case kCtrlK:
      BlockCommand();
      break;
    case kCtrlT:
      DeleteWord();
      break;
    case kCtrlY:
      DeleteLine();
      break;
    case kCtrlN:
      SplitLine(true);
      break;
    case kCtrlP:
      LiteralCharacter();
      break;
    default:
      return false;
  }
  return true;
}

void EditSession::Run() {
  editor_.memoryShort = false;
  saveOnLeave_ = false;
  RebuildView();
  // As opened (an empty text holds its one empty line by now).
  original_ = buffer_.Lines();
  editor_.textChanged = false;
  for (;;) {
    if (showStatus_) ShowPositions();
    // Low memory only warns, once per pass through the loop. memoryShort reaches the caller
    // through RunEditor.
    if (MemoryAvailable(&platform_.heap) < kEditorMemoryReserve) {
      Beep();
      WriteAt(1, 1, Say("Memory full! ", "SpeicherVoll!"));
      editor_.memoryShort = true;
    }
    ScrollHorizontally();
    PutCursor();
    try {
      key_ = ReadKey();
      // A 0 byte announces a function key; FunctionKey reads the scan code that follows.
      if (key_ == 0) {
        FunctionKey();
        continue;
      }
      // textChanged is set for any handled edit, even one that ends with the same text. Leave
      // settles this by comparing the buffer with original_.
      if (EditingCommand()) editor_.textChanged = true;
      MovementCommand();
    } catch (const std::bad_alloc&) {
      // The command could not get its memory: it is dropped, the text stays.
      StoreCurrentLine();
      Beep();
      WriteAt(1, 1, Say("Memory full! ", "SpeicherVoll!"));
      editor_.memoryShort = true;
      editor_.textChanged = true;
      // Esc survives, so the loop still offers to leave; any other key is dropped.
      if (key_ != kEsc) key_ = 0;
    }
    if (key_ == kEsc && Leave()) break;
  }
  // Writes the last edits of the current line into the buffer before returning.
  StoreCurrentLine();
  editor_.startsChanged = false;
}

// Returns true to end the session. On the way out, editor_.textChanged is left meaning "save":
// true writes the text, false discards it. Esc at the question returns false and restores the
// screen.
bool EditSession::Leave() {
  StoreCurrentLine();
  // Edited, and not back to what it was (moving alone tidies line ends but
  // changes nothing to keep).
  const bool changed =
      editor_.startsChanged || (editor_.textChanged && buffer_.Lines() != original_);
  // A text loaded only in part is never saved, so there is nothing to ask.
  if (!changed || buffer_.Truncated()) {
    editor_.textChanged = false;
    return true;
  }
  if (saveOnLeave_) {
    // saveOnLeave_ skips the question and always saves a changed text.
    editor_.textChanged = true;
    return true;
  }
  const std::string_view question = Say("Save changes? Y: save  N: discard  Esc: keep editing ",
                                        "\x8Enderungen sichern? J: ja  N: verwerfen  Esc: weiter ");
  WriteAt(1, 1, question);
  platform_.screen.ClearToEndOfRow();
  for (;;) {
    platform_.screen.GotoXY(static_cast<int>(question.size()), 1);
    const unsigned char typed = ReadKey();
    if (typed == kEsc) break;
    // ASCII lowercase is folded, so y, j and n work in either case. Y and J both save. Other keys
    // are ignored and the loop asks again.
    const char answer = typed >= 'a' && typed <= 'z' ? static_cast<char>(typed - 'a' + 'A')
                                                     : static_cast<char>(typed);
    if (answer == 'Y' || answer == 'J') {
      editor_.textChanged = true;
      return true;
    }
    if (answer == 'N') {
      editor_.textChanged = false;
      return true;
    }
  }
  key_ = 0;
  // Redraws the question row and reloads the line that was stored on entry.
  RefreshFirstRow();
  LoadCurrentLine();
  return false;
}

// Runs a whole session. It reports whether the text should be saved (textChanged as Leave left it)
// and whether memory ran short.
EditorOutcome RunEditor(ProgramState& state, Platform& platform, TextBuffer& buffer,
                        EditorCursor& cursor, int width, int height, bool showStatus) {
  EditSession(state, platform, buffer, cursor, width, height, showStatus).Run();
  return {state.editor.textChanged, state.editor.memoryShort};
}

}  // namespace satwatch
