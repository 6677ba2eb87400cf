#pragma once
// The editing of one line of text, without a screen: a text, a cursor, a key
// in and a result out. The forms use it for every field; a prompt that reads a
// name or a search text can use it in its text kind.
//
// Keys are the editor key set of the key reader (Left is Ctrl-S, Up Ctrl-E and
// so on). Numbers are edited the way a pocket calculator takes them: digits
// enter at the right end of a right-aligned text.

#include <string>
#include <string_view>

namespace satwatch {

// What the line holds, which decides the keys it takes.
enum class LineKind {
  kCharacter,  // one character, replaced by every key from 32 up
  kText,       // free text, inserted at the cursor
  kInteger,    // signed 16-bit number
  kReal,       // number with a fraction
  kByte,       // 0..255
  kYesNo,      // "YES "/"NO  " or "JA  "/"NEIN"
};

// The yes/no texts, by language.
std::string_view YesText(bool english);  // "YES " / "JA  "
std::string_view NoText(bool english);   // "NO  " / "NEIN"

// How an entry ended.
enum class LineEnd {
  kNone,   // it goes on
  kEnter,  // Enter
  kUp,     // Ctrl-E (Up)
  kDown,   // Ctrl-X (Down)
  kEsc,    // Esc
};

struct LineKeyResult {
  bool taken = false;            // false: the key is not for this line and changed nothing
  LineEnd end = LineEnd::kNone;  // set when the key ends the entry
  bool full = false;             // a character refused: the text is as long as it may be
};

class LineEditor {
 public:
  // text is the shown value; width is the line's length (text kinds insert
  // only while the text is shorter, numbers are right-aligned in it). A real
  // is first tidied: trailing zeros of its fraction, and then a bare '.', give
  // way to blanks in front, so "1.500" is edited as "  1.5". The cursor starts
  // on the first character for character and yes/no lines, behind the text
  // otherwise. english chooses the yes/no texts.
  LineEditor(LineKind kind, std::string text, int width, bool english = true);

  const std::string& Text() const { return text_; }
  int Cursor() const { return cursor_; }  // character position, from 1
  int Width() const { return width_; }
  LineKind Kind() const { return kind_; }

  // Takes one key. Keys outside the kind's key set and the control keys
  // (Ctrl-E, Backspace, line feed, Enter, Ctrl-X, Ctrl-Y, Esc) are not taken.
  LineKeyResult HandleKey(unsigned char key);

  // True when the text converts to a number of the line's kind (always true
  // for the other kinds): a digit or a sign that would break this is taken
  // back.
  static bool Converts(LineKind kind, std::string_view text);

 private:
  int StartCursor() const;
  bool Accepts(unsigned char key) const;
  void Backspace();
  void Clear();
  void TypedKey(unsigned char key);
  void TextKey(unsigned char key);
  void Digit(char digit);
  void ToggleSign();

  LineKind kind_;
  std::string text_;
  int width_;
  bool english_;
  int cursor_ = 1;
};

}  // namespace satwatch
