// Find and replace with their prompts and options.

#include <algorithm>

#include "editor/edit_session.h"
#include "editor/text_search.h"

namespace satwatch {

using namespace edit_keys;

namespace {

// The longest find, replace or options text. A recalled text is cut to it, and the field ends once
// it is full.
constexpr std::size_t kPromptLength = 32;
// The German not-found message; the English one is given where it is shown.
constexpr char kNotFound[] = "Suchbegriff nicht gefunden <ESC> ";
// Polls between two moves of the blinking cursor of the replace question.
constexpr int kBlinkMs = 250;

// Folds only ASCII a–z. Every other byte, including those above 127, comes back unchanged.
unsigned char Capital(unsigned char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<unsigned char>(ch - 'a' + 'A') : ch;
}

}  // namespace

// Returns the 1-based column of the first match starting at or after start, or 0 if there is none.
// A start below 1 counts as 1. Example: "ab" in "xabab" from 3 tries columns 3 and 4 and returns
// 4. A pattern longer than the text never matches.
int FindText(std::string_view pattern, std::string_view text, int start, bool ignoreCase) {
  const int lp = static_cast<int>(pattern.size());
  const int lt = static_cast<int>(text.size());
  for (int p = std::max(start, 1); p <= lt - lp + 1; ++p) {
    bool match = true;
    for (int k = 0; k < lp && match; ++k) {
      unsigned char a = pattern[k];
      unsigned char b = text[p - 1 + k];
      if (ignoreCase) {
        a = Capital(a);
        b = Capital(b);
      }
      match = a == b;
    }
    if (match) return p;
  }
  return 0;
}

// Returns the last match that ends at or before column limit, found by scanning forward. Example:
// "ab" in "abxab" with limit 4 finds matches at 1 and 4, but the one at 4 ends at 5, so the result
// is 1.
int FindLastText(std::string_view pattern, std::string_view text, int limit, bool ignoreCase) {
  if (limit <= 0) return 0;
  const int lp = static_cast<int>(pattern.size());
  int last = 0;
  for (int p = FindText(pattern, text, 1, ignoreCase); p != 0 && p + lp - 1 <= limit;
       p = FindText(pattern, text, p + 1, ignoreCase))
    last = p;
  return last;
}

// Without the whole-words option every match counts. Otherwise the columns just before and just
// after the match must not hold word characters. Example: a 3-character match at 5 checks columns
// 4 and 8.
bool EditSession::CountsAsWord(const std::string& text, int pos) const {
  if ((editor_.searchOptions & kWholeWords) == 0) return true;
  const int after = pos + static_cast<int>(editor_.searchText.size());
  return (pos == 1 || !IsWordChar(text[pos - 2])) &&
         (after > static_cast<int>(text.size()) || !IsWordChar(text[after - 1]));
}

// Searches line by line from the cursor and returns false with the cursor untouched when nothing
// matches. A match rejected by CountsAsWord is retried one column further along.
bool EditSession::FindNext() {
  StoreCurrentLine();
  const bool backwards = (editor_.searchOptions & kBackwards) != 0;
  const bool ignoreCase = (editor_.searchOptions & kIgnoreCase) != 0;
  const std::string& pattern = editor_.searchText;
  auto node = currentNode_;
  // Forward, a match starting right at the cursor counts. Backward, the limit column_ - 1 means
  // the match must end before the cursor.
  int pos = backwards ? column_ - 1 : column_;
  int r = row_;
  int n = lineNumber_;
  bool found = false;
  while (node != buffer_.End()) {
    const std::string& text = *node;
    pos = backwards ? FindLastText(pattern, text, pos, ignoreCase)
                    : FindText(pattern, text, pos, ignoreCase);
    if (pos == 0) {
      if (backwards) {
        node = buffer_.Prev(node);
        pos = static_cast<int>(kMaxLineLength);
        --n;
        // r follows the screen row the match would show on. Going up it sticks at 1; going down it
        // can pass lastCursorRow_ and is clamped below.
        if (r > 1) --r;
      } else {
        node = buffer_.Next(node);
        pos = 1;
        ++n;
        ++r;
      }
      continue;
    }
    if (CountsAsWord(text, pos)) {
      found = true;
      break;
    }
    // Backward, the new limit pos - 1 excludes the rejected match, which ends at pos or later.
    pos += backwards ? -1 : 1;
  }
  if (!found) return false;
  column_ = pos;
  row_ = std::min(r, lastCursorRow_);
  currentNode_ = node;
  lineNumber_ = n;
  LoadCurrentLine();
  // Scrolls sideways so the match column is visible. Example: width 80, offset 0, match at 100
  // gives offset 20, showing columns 21–100.
  if (column_ > width_ + leftOffset_)
    leftOffset_ = column_ - width_;
  else if (leftOffset_ >= column_)
    leftOffset_ = column_ - 1;
  // Replace clears replaceRedraw during an unprompted run after a key press, which skips this
  // per-match redraw.
  if (editor_.replaceRedraw) RedrawWindow();
  return true;
}

void EditSession::ReadPromptText(std::string& text) {
  // The first key decides the field. Editing keys return an empty text, which callers take as
  // cancel. Ctrl-R keeps the previous text for editing. Any other key starts a new text with
  // itself.
  const unsigned char first = ReadKey();
  switch (first) {
    case kCtrlG:
    case kBackspace:
    case kLineFeed:
    case kEnter:
    case kCtrlZ:
      text.clear();
      return;
    case kCtrlR:
      break;  // the previous text comes back for editing
    default:
      text.assign(1, static_cast<char>(first));
  }
  if (text.size() > kPromptLength) text.resize(kPromptLength);
  // Esc does not end this field, and a full field ends as if Enter were pressed.
  EditField(text, static_cast<int>(kPromptLength), false, true);
}

// Edits text in place at the current screen position through LineEditor, redrawing after each key.
// Returns how the field ended: Enter, Esc when escEnds, or Enter when endWhenFull and the text
// reaches width.
LineEnd EditSession::EditField(std::string& text, int width, bool escEnds, bool endWhenFull) {
  TextScreen& screen = platform_.screen;
  const int x = screen.WhereX();
  const int y = screen.WhereY();
  LineEditor line(LineKind::kText, text, width);
  std::size_t shown = 0;
  const auto draw = [&] {
    std::string cells = line.Text();
    // shown holds the length last drawn. Padding with spaces blanks the cells a shorter text left
    // behind. Example: "abc" becoming "ab" writes "ab ".
    if (cells.size() < shown) cells.append(shown - cells.size(), ' ');  // a character went
    shown = line.Text().size();
    screen.GotoXY(x, y);
    screen.Write(cells);
    screen.GotoXY(x + line.Cursor() - 1, y);
  };
  draw();
  LineEnd end = LineEnd::kNone;
  while (end == LineEnd::kNone) {
    const LineEnd keyEnd = line.HandleKey(ReadKey()).end;
    if (keyEnd == LineEnd::kEnter || (escEnds && keyEnd == LineEnd::kEsc)) end = keyEnd;
    draw();
    if (endWhenFull && static_cast<int>(line.Text().size()) >= width) end = LineEnd::kEnter;
  }
  text = line.Text();
  if (x + width > screen.Window().Width()) {  // the input ran over the first row
    StoreCurrentLine();
    RedrawWindow();
  }
  return end;
}

// Rebuilds the flags from scratch each time. B, G, N, U and W in either case set flags; other
// characters are ignored. Example: "gu" sets kGlobal and kIgnoreCase.
void EditSession::ReadOptions() {
  WriteAt(1, 1, "Options: ");
  platform_.screen.ClearToEndOfRow();
  ReadPromptText(editor_.optionsText);
  editor_.searchOptions = 0;
  for (const char ch : editor_.optionsText) {
    switch (Capital(static_cast<unsigned char>(ch))) {
      case 'B':
        editor_.searchOptions |= kBackwards;
        break;
      case 'G':
        editor_.searchOptions |= kGlobal;
        break;
      case 'N':
        editor_.searchOptions |= kNoQuestions;
        break;
      case 'U':
        editor_.searchOptions |= kIgnoreCase;
        break;
      case 'W':
        editor_.searchOptions |= kWholeWords;
        break;
      default:
        break;
    }
  }
}

void EditSession::ShowNotFound() {
  WriteAt(1, 1, Say("Not found <ESC> ", kNotFound));
  platform_.screen.ClearToEndOfRow();
  // Every key but Esc is swallowed.
  while (ReadKey() != kEsc) {
  }
}

// Asks for options only when a pattern was given; otherwise the old flags stay. A forward match
// puts the cursor just past the match, so Ctrl-L finds the next one. A backward match leaves the
// cursor on it, so the next limit excludes it.
void EditSession::Find(bool withPrompts) {
  if (withPrompts) {
    WriteAt(1, 1, Say("Find: ", "Suchen: "));
    platform_.screen.ClearToEndOfRow();
    ReadPromptText(editor_.searchText);
    if (!editor_.searchText.empty()) ReadOptions();
  }
  // Nothing to look for (Ctrl-L before any search): an empty pattern would
  // match everywhere.
  if (!editor_.searchText.empty()) {
    if (!FindNext())
      ShowNotFound();
    else if ((editor_.searchOptions & kBackwards) == 0)
      column_ += static_cast<int>(editor_.searchText.size());
  }
  RefreshFirstRow();
}

// Returns true with answer 'J' or 'N', or false for Ctrl-U, which stops the replacing. Other keys
// are ignored.
bool EditSession::AskReplace(unsigned char& answer) {
  const std::string_view question = Say("Replace (Y/N)? ", "Ersetzen (J/N)? ");
  WriteAt(1, 1, question);
  platform_.screen.ClearToEndOfRow();
  // The cursor blinks between the question and the match until J, N or Ctrl-U.
  bool atQuestion = true;
  for (;;) {
    if (atQuestion)
      platform_.screen.GotoXY(static_cast<int>(question.size()) + 1, 1);
    else
      PutCursor();
    if (KeyWaiting()) {
      answer = Capital(ReadKey());
      if (answer == 'Y') answer = 'J';  // yes in either language
      if (answer == 'J' || answer == 'N' || answer == kCtrlU) return answer != kCtrlU;
      continue;
    }
    // When WaitForEvent returns false, the cursor switches place; the two positions alternate
    // every kBlinkMs of idle time.
    if (!platform_.input.WaitForEvent(kBlinkMs)) atQuestion = !atQuestion;
  }
}

// A global run starts at the top, or at the end when backwards. Each match is asked about, or
// taken without asking under kNoQuestions. Without kGlobal only the first match is handled.
void EditSession::Replace(bool withPrompts) {
  if (withPrompts) {
    WriteAt(1, 1, Say("Find: ", "Suchen: "));
    platform_.screen.ClearToEndOfRow();
    ReadPromptText(editor_.searchText);
    if (!editor_.searchText.empty()) {
      WriteAt(1, 1, Say("Replace with: ", "Ersetzen durch: "));
      platform_.screen.ClearToEndOfRow();
      ReadPromptText(editor_.replaceText);
      ReadOptions();
    }
  }
  if (!editor_.searchText.empty()) {
    const unsigned options = editor_.searchOptions;
    const bool backwards = (options & kBackwards) != 0;
    const bool global = (options & kGlobal) != 0;
    const bool ask = (options & kNoQuestions) == 0;
    if (global) backwards ? GoToEnd() : GoToTop();
    bool found = FindNext();
    editor_.replaceRedraw = true;
    bool stopped = false;
    if (!found) ShowNotFound();
    while (found) {
      // Defaults to yes, so without questions every match is replaced.
      unsigned char answer = 'J';
      if (ask) {
        stopped = !AskReplace(answer);
      } else if (KeyWaiting()) {
        stopped = ReadKey() == kCtrlU;
        editor_.replaceRedraw = false;
      }
      if (stopped) break;
      const auto at = static_cast<std::size_t>(column_ - 1);
      // The line holds the match, so this cannot underflow. Example: a 250-character line with a
      // 3-character pattern and a 10-character replacement gives 257.
      const std::size_t length =
          currentLine_.size() - editor_.searchText.size() + editor_.replaceText.size();
      if (answer == 'J' && length <= kMaxLineLength) {
        currentLine_.replace(at, editor_.searchText.size(), editor_.replaceText);
        editor_.textChanged = true;
        // Forward, the cursor moves past the new text so it is not searched again, for instance
        // when "a" becomes "aa". Backward, the next limit already lies before it.
        if (!backwards) column_ += static_cast<int>(editor_.replaceText.size());
        if (editor_.replaceRedraw) DrawTextLine(currentLine_, leftOffset_ + 1, row_);
      } else {
        // Declined, or the line would grow past 255 characters: left as it is.
        if (answer == 'J') Beep();
        // Moves past a declined match so FindNext does not stop on it again.
        if (!backwards) ++column_;
      }
      found = global && FindNext();
    }
    // After a complete global run the cursor ends at the far end of the text.
    if (global && !stopped) backwards ? GoToTop() : GoToEnd();
  }
  editor_.replaceRedraw = true;
  StoreCurrentLine();
  RedrawWindow();
  if (showStatus_) ShowEditorStatus();
}

// Ctrl-L repeats whichever of Find or Replace ran last, reusing its text and options without
// prompts.
void EditSession::RepeatSearch() {
  if (editor_.lastSearchWasReplace)
    Replace(false);
  else
    Find(false);
}

}  // namespace satwatch
