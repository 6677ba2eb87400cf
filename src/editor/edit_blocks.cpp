// Block marking and the block commands: delete, copy, move, write to a file
// and read a file into the text.

#include <algorithm>

#include "editor/edit_session.h"
#include "platform/atomic_file_writer.h"
#include "platform/write_guard.h"

namespace satwatch {

using namespace edit_keys;

namespace {

// The length of the file name field in the editor's prompt row.
constexpr std::size_t kFileNameLength = 40;

// Characters from..to of a line (from 1, inclusive), as far as the line goes.
std::string Part(const std::string& text, int from, int to) {
  // A start below 1 counts as 1. Part("abcdef", 3, 4) gives "cd"; Part("abc", 2, 10) gives "bc",
  // since substr stops at the end; a start past the end or an end before the start gives "".
  const auto begin = static_cast<std::size_t>(std::max(from, 1) - 1);
  if (to < from || begin >= text.size()) return {};
  return text.substr(begin, static_cast<std::size_t>(to - from + 1));
}
// 1 << 16 lies beyond any line, so this takes the rest of the line from that column on.
std::string From(const std::string& text, int from) { return Part(text, from, 1 << 16); }
// Prefix with 0 gives "", because then to is less than from.
std::string Prefix(const std::string& text, int count) { return Part(text, 1, count); }

bool SameLine(const BlockMark& a, const BlockMark& b) { return a.lineNumber == b.lineNumber; }

}  // namespace

// Shows the prompt in the top row and lets only the listed control keys move the cursor; other
// keys do nothing, so no text is typed while marking. Enter or Ctrl-U ends the wait. The mark
// takes node, column, row and line number either way, and false means Ctrl-U.
bool EditSession::MarkPosition(std::string_view prompt, BlockMark& mark) {
  SetIntensity(true);
  WriteAt(1, 1, "  ");
  platform_.screen.Write(prompt);
  platform_.screen.Write(" <RETURN>");
  platform_.screen.ClearToEndOfRow();
  SetIntensity(false);
  do {
    ScrollHorizontally();
    PutCursor();
    key_ = ReadKey();
    switch (key_) {
      case kCtrlA:
      case kCtrlC:
      case kCtrlD:
      case kCtrlE:
      case kCtrlF:
      case kCtrlQ:
      case kCtrlR:
      case kCtrlS:
      case kCtrlW:
      case kCtrlX:
      case kCtrlZ:
        MovementCommand();
        break;
      default:
        break;
    }
  } while (key_ != kEnter && key_ != kCtrlU);
  mark = {currentNode_, column_, row_, lineNumber_};
  return key_ != kCtrlU;
}

// The current line is stored first so the marks refer to the buffer's text, and quick editing is
// off only while marking. A Ctrl-U at any prompt skips the rest. The start must come before the
// end; on one line the end column is exclusive, so start 3 and end 7 mark columns 3..6.
bool EditSession::MarkBlock(bool withTarget, BlockMark& start, BlockMark& end, BlockMark& target) {
  StoreCurrentLine();
  editor_.quickEditAllowed = false;
  const bool marked = MarkPosition(Say("Block start", "Blockanfang"), start) &&
                      MarkPosition(Say("Block end", "Blockende"), end) &&
                      (!withTarget || MarkPosition(Say("New position", "Neue Position"), target));
  editor_.quickEditAllowed = true;
  return marked && (start.lineNumber < end.lineNumber ||
                    (start.lineNumber == end.lineNumber && start.column < end.column));
}

// The end column is exclusive here too. Middle lines stop being copied once free memory reaches
// the editor's reserve, and the end line's prefix is still appended after them.
TextBuffer EditSession::CopyBlockToList(const BlockMark& start, const BlockMark& end) {
  TextBuffer list(buffer_.HeapBudget());
  if (start.node == end.node) {
    list.Append(Part(*start.node, start.column, end.column - 1));
    return list;
  }
  list.Append(From(*start.node, start.column));
  for (auto node = buffer_.Next(start.node); node != end.node; node = buffer_.Next(node)) {
    if (MemoryAvailable(buffer_.HeapBudget()) <= kEditorMemoryReserve) break;
    list.Append(*node);
  }
  list.Append(Prefix(*end.node, end.column - 1));
  return list;
}

// padded - before is the length of the rest of the line behind the cursor (0 when the cursor is
// past the end). Example: a 100-character line, cursor at 41, two inserted lines of 200 and 100
// characters: 40 + 200 = 240 and 100 + 60 = 160 both fit within 255.
bool EditSession::InsertFits(const TextBuffer& list) {
  const std::size_t before = static_cast<std::size_t>(column_ - 1);
  const std::size_t padded = std::max(currentLine_.size(), before);
  const std::string& first = list.Lines().front();
  if (list.LineCount() == 1) return padded + first.size() <= kMaxLineLength;
  return before + first.size() <= kMaxLineLength &&
         list.Lines().back().size() + (padded - before) <= kMaxLineLength;
}

bool EditSession::InsertLines(TextBuffer& list) {
  if (list.Empty()) return true;
  // A line may not grow past 255 characters: the insertion is refused whole.
  if (!InsertFits(list)) {
    Beep();
    return false;
  }
  // Padding lets an insertion past the end of the line start exactly at the cursor column.
  PadCurrentLine();
  const auto at = static_cast<std::size_t>(column_ - 1);
  if (list.LineCount() == 1) {
    currentLine_.insert(at, *list.First());
    list.Clear();
    DrawTextLine(currentLine_, column_, row_);
    return true;
  }
  // Several lines split the current line: its head takes the first inserted line, and the last
  // inserted line takes the rest of the current line.
  const std::string rest = currentLine_.substr(at);
  currentLine_ = currentLine_.substr(0, at) + *list.First();
  list.SetText(list.Last(), *list.Last() + rest);
  // The lines after the first are moved from the list into the buffer after the current node; the
  // first one is already merged into the current line.
  buffer_.MoveAfter(currentNode_, list, list.Next(list.First()), list.Last());
  list.Clear();
  // MoveBlock turns this redraw off and redraws once itself when it is done.
  if (editor_.insertRedraw) {
    StoreCurrentLine();
    RedrawRows(currentNode_, row_);
  }
  return true;
}

void EditSession::DeleteBlock() {
  BlockMark start, end, target;
  if (!MarkBlock(false, start, end, target)) return;
  // The cursor stands on the end mark, so the current line is the block's line and is edited
  // directly.
  if (SameLine(start, end)) {
    // The cursor stands on the block's end, in the same line.
    if (start.column <= LineLength())
      currentLine_.erase(static_cast<std::size_t>(start.column - 1),
                         static_cast<std::size_t>(end.column - start.column));
    column_ = start.column;
    DrawTextLine(currentLine_, column_, row_);
    return;
  }
  // The text before the start and after the end join into one line; if that would pass the maximum
  // nothing is deleted.
  std::string joined = Prefix(*start.node, start.column - 1) + From(*end.node, end.column);
  if (joined.size() > kMaxLineLength) {
    Beep();
    return;
  }
  buffer_.SetText(start.node, std::move(joined));
  const auto stop = buffer_.Next(end.node);
  // Erases every line after the start node up to and including the end node.
  for (auto node = buffer_.Next(start.node); node != stop;) node = buffer_.Erase(node);
  lineNumber_ = start.lineNumber;
  column_ = start.column;
  row_ = start.row;
  RebuildView();
}

void EditSession::CopyBlock() {
  BlockMark start, end, target;
  if (!MarkBlock(true, start, end, target)) return;
  TextBuffer list = CopyBlockToList(start, end);
  // After the third mark the cursor stands on the target, so the copy goes in there.
  InsertLines(list);
}

void EditSession::MoveBlock() {
  BlockMark start, end, target;
  if (!MarkBlock(true, start, end, target)) return;
  const bool severalLines = !SameLine(start, end);
  // A block cannot move into itself.
  if (severalLines && target.lineNumber >= start.lineNumber && target.lineNumber <= end.lineNumber)
    return;
  // On one line, a target strictly inside the block is refused; a target on the start or end
  // column is allowed.
  if (!severalLines && SameLine(target, start) && target.column > start.column &&
      target.column < end.column)
    return;
  std::string leftBehind = Prefix(*start.node, start.column - 1) + From(*end.node, end.column);
  if (leftBehind.size() > kMaxLineLength) {
    Beep();
    return;
  }
  // A copy, since the start node's text is replaced with the text left behind further down.
  const std::string startText = *start.node;
  TextBuffer list(buffer_.HeapBudget());
  if (!severalLines) {
    list.Append(Part(startText, start.column, end.column - 1));
  } else {
    list.Append(From(startText, start.column));
    const auto firstMiddle = buffer_.Next(start.node);
    if (firstMiddle != end.node)
      list.MoveAfter(list.Last(), buffer_, firstMiddle, buffer_.Prev(end.node));
    list.Append(Prefix(*end.node, end.column - 1));
    // The end line is erased, its tail already being part of what is left behind.
    buffer_.Erase(end.node);
  }
  buffer_.SetText(start.node, std::move(leftBehind));
  // A target behind the block on the same line moves left by the block's length: start 3, end 7,
  // target 10 gives 10 + 3 - 7 = 6.
  if (!severalLines && SameLine(target, start) && target.column >= end.column)
    column_ += start.column - end.column;
  // Reloads the target line, which in the one-line case may be the start line just shortened.
  LoadCurrentLine();
  editor_.insertRedraw = false;
  if (!InsertLines(list)) {
    // The target line would grow too long: the block goes back where it was.
    currentNode_ = start.node;
    LoadCurrentLine();
    column_ = start.column;
    row_ = start.row;
    lineNumber_ = start.lineNumber;
    InsertLines(list);
  } else if (end.lineNumber < lineNumber_) {
    const int removed = end.lineNumber - start.lineNumber;
    lineNumber_ -= removed;
    row_ = row_ - removed >= 1 ? row_ - removed : 1;
  }
  editor_.insertRedraw = true;
  StoreCurrentLine();
  RebuildView();
}

void EditSession::ShowWriteError() {
  ShowBlockMessage(Say("Write error! <ESC> ", "Fehler beim Schreiben! <ESC> "));
}

void EditSession::ShowBlockMessage(std::string_view text) {
  Beep();
  WriteAt(1, 1, text);
  platform_.screen.ClearToEndOfRow();
  // Only Esc ends the message; every other key is swallowed.
  while (ReadKey() != kEsc) {
  }
}

bool EditSession::AskOverwrite() {
  WriteAt(1, 1,
          Say("File exists. Overwrite (Y/N)? ",
              "Datei existiert. \x9A"
              "berschreiben (J/N)? "));
  platform_.screen.ClearToEndOfRow();
  for (;;) {
    const unsigned char key = ReadKey();
    const char letter = CommandLetter(key);
    if (letter == 'J' || letter == 'Y') return true;
    // J or Y answers yes in either language; N, Esc or Enter answer no, and other keys are
    // ignored.
    if (letter == 'N' || key == kEsc || key == kEnter) return false;
  }
}

void EditSession::WriteBlock() {
  BlockMark start, end, target;
  if (!MarkBlock(false, start, end, target)) return;
  WriteAt(1, 1, Say("Write to file: ", "Datei zum Schreiben: "));
  platform_.screen.ClearToEndOfRow();
  const std::string name = ReadFileName();
  if (name.empty()) return;
  std::string bytes;
  if (start.node == end.node) {
    bytes = Part(*start.node, start.column, end.column - 1);
  } else {
    // Lines are joined with the buffer's own line end, and the last, partial line gets none.
    bytes = From(*start.node, start.column) + buffer_.LineEnd();
    for (auto node = buffer_.Next(start.node); node != end.node; node = buffer_.Next(node))
      bytes += *node + buffer_.LineEnd();
    bytes += Prefix(*end.node, end.column - 1);
  }
  // Never over one of the program's data files or a device, and over an
  // existing file only when the user says so.
  const WriteCheck check = CheckWrite(platform_.files.PathFor(name), WriteJob::kInteractive);
  // A data file gets its own message; every other refusal is named as not a file.
  if (check.verdict == WriteVerdict::kRefuseDataFile) {
    ShowBlockMessage(
        Say("Data file: not written! <ESC> ", "Datendatei: nicht geschrieben! <ESC> "));
    return;
  }
  if (!check.Allowed()) {
    ShowBlockMessage(
        Say("Not a file: not written! <ESC> ", "Keine Datei: nicht geschrieben! <ESC> "));
    return;
  }
  if (check.verdict == WriteVerdict::kAskFirst && !AskOverwrite()) return;
  AtomicFileWriter out = OpenCheckedWrite(check);
  // The commit is only tried after the bytes were written; a failure of either shows the write
  // error.
  if (!out.Write(bytes) || !out.Commit()) ShowWriteError();
}

void EditSession::ReadFile() {
  // The current line is stored first so the insertion works on the buffer's text.
  StoreCurrentLine();
  std::filesystem::path path;
  for (;;) {
    WriteAt(1, 1, Say("Read file: ", "Datei zum Lesen: "));
    platform_.screen.ClearToEndOfRow();
    const std::string name = ReadFileName();
    if (name.empty()) return;
    path = platform_.files.PathFor(name);
    TextBuffer list(buffer_.HeapBudget());
    const BlockRead read = ReadTextBlock(path, list);
    if (read == BlockRead::kTooLarge) {
      ShowBlockMessage(
          Say("File too large for the text! <ESC> ", "Datei zu gro\xE1 f\x81r den Text! <ESC> "));
      return;
    }
    // Any result other than read or too large leads back to the prompt, so a name that cannot be
    // read is asked for again.
    if (read == BlockRead::kRead) {
      // An empty file inserts nothing.
      if (!list.Empty()) InsertLines(list);
      return;
    }
  }
}

std::string EditSession::ReadFileName() {
  std::string name;
  // Esc gives an empty name, which every caller takes as giving up.
  if (EditField(name, static_cast<int>(kFileNameLength), true, false) == LineEnd::kEsc)
    name.clear();
  return name;
}

void EditSession::BlockCommand() {
  if (showStatus_) WriteAt(1, 1, "^K");
  key_ = ReadKey();
  // The second key of the ^K pair picks the command through CommandLetter; an unknown letter does
  // nothing.
  switch (CommandLetter(key_)) {
    case 'Y':
      DeleteBlock();
      RefreshFirstRow();
      break;
    case 'C':
      CopyBlock();
      RefreshFirstRow();
      break;
    case 'V':
      MoveBlock();
      RefreshFirstRow();
      break;
    case 'W':
      WriteBlock();
      RefreshFirstRow();
      break;
    case 'R':
      ReadFile();
      RefreshFirstRow();
      break;
    case 'S':
    case 'D':
    case 'X':
      // Save and leave.
      saveOnLeave_ = true;
      key_ = kEsc;
      break;
    case 'Q':
    case 'M':
      key_ = kEsc;
      break;
    default:
      break;
  }
  if (showStatus_) WriteAt(1, 1, "  ");
  // The second key is used up here: a control character given as it (Ctrl-C,
  // Ctrl-R, ...) does not go on to move the cursor. Esc still ends the editor.
  if (key_ != kEsc) key_ = 0;
}

}  // namespace satwatch
