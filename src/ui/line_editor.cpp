/*
 * Edits the text of one form field as it is typed, by kind. Plain text is edited at a cursor;
 * numbers keep a fixed-length right-aligned text that digits enter from the right, and an edit
 * that leaves an unreadable number is undone; yes/no and character fields are replaced whole.
 * HandleKey filters each key through Accepts, applies it and reports whether it was taken, ended
 * the field or found a text full.
 */
#include "ui/line_editor.h"

#include <algorithm>

#include "platform/control_keys.h"
#include "platform/number_text.h"

namespace satwatch {

namespace {

bool IsNumber(LineKind kind) {
  return kind == LineKind::kInteger || kind == LineKind::kReal || kind == LineKind::kByte;
}

bool IsDigit(unsigned char key) { return key >= '0' && key <= '9'; }

// These keys pass Accepts for every kind, so any field can be left or cleared whatever its type.
bool IsControlKey(unsigned char key) {
  return key == kCtrlE || key == kBackspace || key == kLineFeed || key == kEnter || key == kCtrlX ||
         key == kCtrlY || key == kEsc;
}

// A blank enters at the front and the last character drops out.
void ShiftRight(std::string& text) {
  // Length is kept: "  123" becomes "   12".
  if (text.empty()) return;
  text.pop_back();
  text.insert(text.begin(), ' ');
}

// Trailing zeros of the fraction, and then a bare '.', give way to blanks in
// front, so 1.500 is edited as "  1.5" and 90.00 as "   90".
void TidyReal(std::string& text) {
  // The zero loop runs only while a '.' is present, so the zeros of "  100" stay.
  if (text.empty()) return;
  while (text.find('.') != std::string::npos && text.back() == '0') ShiftRight(text);
  if (text.back() == '.') ShiftRight(text);
}

}  // namespace

std::string_view YesText(bool english) { return english ? "YES " : "JA  "; }
std::string_view NoText(bool english) { return english ? "NO  " : "NEIN"; }

LineEditor::LineEditor(LineKind kind, std::string text, int width, bool english)
    : kind_(kind), text_(std::move(text)), width_(width), english_(english) {
  if (kind_ == LineKind::kReal) TidyReal(text_);
  cursor_ = StartCursor();
}

bool LineEditor::Converts(LineKind kind, std::string_view text) {
  switch (kind) {
    case LineKind::kInteger:
      return ParseIntegerText(text).has_value();
    case LineKind::kReal:
      // A trailing '.' counts as readable, so "12." can stand while the fraction is still to be
      // typed.
      if (!text.empty() && text.back() == '.') text.remove_suffix(1);
      return ParseRealText(text).has_value();
    case LineKind::kByte: {
      const auto number = ParseIntegerText(text);
      return number && *number >= 0 && *number <= 255;
    }
    default:
      return true;
  }
}

int LineEditor::StartCursor() const {
  if (kind_ == LineKind::kCharacter || kind_ == LineKind::kYesNo) return 1;
  return static_cast<int>(text_.size()) + 1;
}

bool LineEditor::Accepts(unsigned char key) const {
  if (IsControlKey(key)) return true;
  switch (kind_) {
    case LineKind::kCharacter:
      return key >= 32;
    case LineKind::kText:
      return key >= 32 || key == kCtrlA || key == kCtrlD || key == kCtrlF || key == kCtrlG ||
             key == kCtrlS;
    case LineKind::kInteger:
      return key == '-' || IsDigit(key);
    case LineKind::kReal:
      return key == '-' || key == '.' || IsDigit(key);
    case LineKind::kByte:
      return IsDigit(key);
    case LineKind::kYesNo:
      return std::string_view("AEIJNOSYaeijnosy").find(static_cast<char>(key)) !=
             std::string_view::npos;
  }
  return false;
}

LineKeyResult LineEditor::HandleKey(unsigned char key) {
  // An unaccepted key returns the default result, and the text stays as it is.
  if (!Accepts(key)) return {};
  switch (key) {
    case kEsc:
      return {true, LineEnd::kEsc};
    case kEnter:
      return {true, LineEnd::kEnter};
    case kCtrlE:
      return {true, LineEnd::kUp};
    case kCtrlX:
      return {true, LineEnd::kDown};
    case kLineFeed:
      break;
    case kBackspace:
      Backspace();
      break;
    case kCtrlY:
      Clear();
      break;
    default: {
      // The length before the key lets the check below see that a printable key inserted nothing
      // into a text already at its width; cursor moves such as Ctrl-A are below 32.
      const std::size_t before = text_.size();
      TypedKey(key);
      // Told, so that the user learns why the character did not go in.
      if (kind_ == LineKind::kText && key >= 32 && text_.size() == before &&
          static_cast<int>(before) >= width_)
        return {true, LineEnd::kNone, true};
      break;
    }
  }
  return {true, LineEnd::kNone};
}

void LineEditor::Backspace() {
  if (kind_ == LineKind::kCharacter) {
    text_ = " ";
  } else if (kind_ == LineKind::kText) {
    if (cursor_ > 1) {
      text_.erase(static_cast<std::size_t>(cursor_ - 2), 1);
      --cursor_;
    }
  } else if (IsNumber(kind_)) {
    // Numbers lose their last digit, and a blank or sign left at the end becomes 0: "  -5" gives "
    // 0", "  123" gives "   12".
    ShiftRight(text_);
    if (!text_.empty() && (text_.back() == ' ' || text_.back() == '-')) text_.back() = '0';
  }
}

void LineEditor::Clear() {
  switch (kind_) {
    case LineKind::kCharacter:
      text_ = " ";
      break;
    case LineKind::kText:
      text_.clear();
      break;
    case LineKind::kYesNo:
      text_ = NoText(english_);
      break;
    default:
      // Width 5 clears to "    0", so the number reads as zero and keeps its length.
      text_ = std::string(static_cast<std::size_t>(std::max(width_ - 1, 0)), ' ') + "0";
      break;
  }
  cursor_ = StartCursor();
}

void LineEditor::TypedKey(unsigned char key) {
  switch (kind_) {
    case LineKind::kCharacter:
      text_ = std::string(1, static_cast<char>(key));
      break;
    case LineKind::kText:
      TextKey(key);
      break;
    case LineKind::kYesNo:
      if (key == 'J' || key == 'j' || key == 'Y' || key == 'y') text_ = YesText(english_);
      if (key == 'N' || key == 'n') text_ = NoText(english_);
      break;
    default:
      if (IsDigit(key)) {
        Digit(static_cast<char>(key));
      } else if (key == '.') {
        // A '.' is taken once: the front character drops out and the '.' goes to the end, "   12"
        // becoming "  12.".
        if (text_.find('.') == std::string::npos && !text_.empty()) {
          text_.erase(0, 1);
          text_ += '.';
        }
      } else if (key == '-') {
        // The sign needs a blank in front to move into, or a '-' to take away.
        if (!text_.empty() && (text_.front() == ' ' || text_.front() == '-')) ToggleSign();
      }
      break;
  }
}

void LineEditor::TextKey(unsigned char key) {
  const int length = static_cast<int>(text_.size());
  switch (key) {
    case kCtrlA:
      cursor_ = 1;
      break;
    case kCtrlF:
      cursor_ = length + 1;
      break;
    case kCtrlS:
      if (cursor_ > 1) --cursor_;
      break;
    case kCtrlD:
      // Moves right only within the text plus one place, and never past position width.
      if (cursor_ <= length && cursor_ < width_) ++cursor_;
      break;
    case kCtrlG:
      if (cursor_ <= length) text_.erase(static_cast<std::size_t>(cursor_ - 1), 1);
      break;
    default:
      // A full text takes no character; HandleKey then reports it full.
      if (length < width_) {
        text_.insert(static_cast<std::size_t>(cursor_ - 1), 1, static_cast<char>(key));
        ++cursor_;
      }
      break;
  }
}

// Calculator entry: the digit comes in at the right end while there is a
// blank in front; a lone 0 in the last place is replaced. A digit that makes
// the number unreadable (beyond 16 bits, a byte above 255) is taken back.
void LineEditor::Digit(char digit) {
  if (text_.empty()) return;
  // A width-1 field holding "0" has no blank in front, but its zero may still be replaced.
  const bool room = text_.front() == ' ' || (width_ == 1 && text_ == "0");
  if (!room) return;
  // "   -0" counts as a lone zero, so typing 5 gives "   -5"; otherwise "   12" and 3 gives "
  // 123".
  const bool loneZero =
      text_.back() == '0' &&
      std::all_of(text_.begin(), text_.end() - 1, [](char c) { return c == ' ' || c == '-'; });
  if (loneZero) {
    text_.back() = digit;
  } else {
    text_.erase(0, 1);
    text_ += digit;
  }
  // A byte "  25" typed 6 becomes " 256", which does not convert, so it shifts back to "  25".
  if (!Converts(kind_, text_)) ShiftRight(text_);
}

void LineEditor::ToggleSign() {
  // For "   12" the first digit is at index 3 and the '-' goes to index 2, giving "  -12"; doing
  // it again restores "   12".
  const std::size_t first = text_.find_first_not_of(' ');
  if (first == std::string::npos) return;
  const std::string before = text_;
  if (text_[first] == '-') {
    text_[first] = ' ';
  } else if (first > 0) {
    text_[first - 1] = '-';
  }
  if (!Converts(kind_, text_)) text_ = before;
}

}  // namespace satwatch
