/*
 * Tests LineEditor by feeding it key codes through HandleKey and checking the text, the cursor and
 * how the entry ends. A table-driven test covers editing for each LineKind: free text with
 * insertion and cursor movement, a one-character field, right-aligned calculator-style numbers
 * with range checks, and yes/no toggles. Further tests check which keys are reported as taken,
 * which keys end the entry, that ending keeps the text, the German yes/no words, and the static
 * Converts check on finished texts.
 */
#include "ui/line_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/control_keys.h"

namespace satwatch {
namespace {

// Feeds the keys one by one until one ends the entry; returns that end.
LineEnd Type(LineEditor& line, std::string_view keys) {
  for (char key : keys) {
    // The cast to unsigned char keeps bytes above 127, such as the "\xf8" case, from turning into
    // negative key codes.
    const LineKeyResult result = line.HandleKey(static_cast<unsigned char>(key));
    // Keys after the ending one are never fed, so the editor only reflects the keys up to and
    // including the end key.
    if (result.end != LineEnd::kNone) return result.end;
  }
  // kNone means every key was used without ending the entry.
  return LineEnd::kNone;
}

TEST(LineEditor, EditsTextAndCursor) {
  // Built as a one-character string because keys is a std::string; the braced cases build theirs
  // from single chars.
  const std::string ctrlY(1, kCtrlY);
  struct Case {
    const char* name;
    LineKind kind;
    std::string start;
    // Text fields stop inserting once the text reaches this width, and number fields are
    // right-aligned within it.
    int width;
    std::string keys;
    std::string text;
    // Cursor is 1-based: after "ABCD" it sits at 5, one past the last character, and number fields
    // keep it at width + 1.
    int cursor;
  };
  // Worked numbers: "    0" with width 5 typing "123" gives "  123", since the lone 0 is replaced
  // and digits shift in from the right. After "  3276", an 8 would give 32768, one past the 16-bit
  // maximum 32767, so it is taken back. A byte typing "256" keeps " 25" because 256 > 255. Real
  // starts such as "1.500" already read "  1.5" with no keys typed.
  const Case cases[] = {
      // Text: insert at the cursor while shorter than the width.
      {"text appends", LineKind::kText, "AB", 10, "CD", "ABCD", 5},
      {"text full", LineKind::kText, "ABC", 3, "D", "ABC", 4},
      {"text left and insert", LineKind::kText, "ABC", 10, {kCtrlS, kCtrlS, 'x'}, "AxBC", 3},
      {"text left stops at the start", LineKind::kText, "A", 10, {kCtrlS, kCtrlS, 'x'}, "xA", 2},
      {"text home and end", LineKind::kText, "ABC", 10, {kCtrlA, 'y', kCtrlF, 'z'}, "yABCz", 6},
      {"text right stops behind the text",
       LineKind::kText,
       "AB",
       10,
       {kCtrlA, kCtrlD, kCtrlD, kCtrlD},
       "AB",
       3},
      {"text right stops at the width",
       LineKind::kText,
       "ABC",
       3,
       {kCtrlA, kCtrlD, kCtrlD, kCtrlD},
       "ABC",
       3},
      {"text delete at the cursor", LineKind::kText, "ABC", 10, {kCtrlA, kCtrlG}, "BC", 1},
      {"text delete behind the text", LineKind::kText, "ABC", 10, {kCtrlG}, "ABC", 4},
      {"text backspace", LineKind::kText, "ABC", 10, {kCtrlS, kBackspace}, "AC", 2},
      {"text backspace at the start", LineKind::kText, "ABC", 10, {kCtrlA, kBackspace}, "ABC", 1},
      {"text clear", LineKind::kText, "ABC", 10, ctrlY, "", 1},
      {"text takes high characters", LineKind::kText, "", 10, "\xf8", "\xf8", 2},
      // Character: every key from 32 up replaces it.
      {"character replaced", LineKind::kCharacter, "A", 1, "qr", "r", 1},
      {"character backspace", LineKind::kCharacter, "A", 1, {kBackspace}, " ", 1},
      {"character ignores movement", LineKind::kCharacter, "A", 1, {kCtrlS, kCtrlA}, "A", 1},
      // Numbers: calculator entry at the right end.
      {"integer digits", LineKind::kInteger, "    0", 5, "123", "  123", 6},
      {"integer backspace", LineKind::kInteger, "  123", 5, {kBackspace}, "   12", 6},
      {"integer clear", LineKind::kInteger, "  123", 5, ctrlY, "    0", 6},
      {"integer full", LineKind::kInteger, "12345", 5, "6", "12345", 6},
      {"integer beyond 16 bits taken back", LineKind::kInteger, "  3276", 6, "8", "  3276", 7},
      {"integer sign", LineKind::kInteger, "    5", 5, "-", "   -5", 6},
      {"integer sign back", LineKind::kInteger, "   -5", 5, "-", "    5", 6},
      {"integer sign on a full text", LineKind::kInteger, "12345", 5, "-", "12345", 6},
      {"integer backspace of a lone sign",
       LineKind::kInteger,
       "   -5",
       5,
       {kBackspace},
       "    0",
       6},
      {"integer ignores letters", LineKind::kInteger, "    0", 5, "a.1", "    1", 6},
      {"integer width 1", LineKind::kInteger, "0", 1, "7", "7", 2},
      {"byte above 255 taken back", LineKind::kByte, "  0", 3, "256", " 25", 4},
      {"byte has no sign", LineKind::kByte, "  4", 3, "-", "  4", 4},
      {"real point", LineKind::kReal, "    0", 5, "1.5", "  1.5", 6},
      {"real second point", LineKind::kReal, "    0", 5, "1..5", "  1.5", 6},
      {"real tidied at the start", LineKind::kReal, "1.500", 5, "", "  1.5", 6},
      {"real whole number tidied", LineKind::kReal, "90.00", 5, "", "   90", 6},
      // Yes/no: J and Y say yes, N no, the other letters of the set nothing.
      {"yes", LineKind::kYesNo, "NO  ", 4, "y", "YES ", 1},
      {"no", LineKind::kYesNo, "YES ", 4, "N", "NO  ", 1},
      {"other letters", LineKind::kYesNo, "NO  ", 4, "EAios", "NO  ", 1},
      {"clear says no", LineKind::kYesNo, "YES ", 4, ctrlY, "NO  ", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh editor for each case keeps one case's edits from reaching the next.
    LineEditor line(c.kind, c.start, c.width);
    // No case here contains an ending key, so kNone must come back before text and cursor are
    // compared.
    EXPECT_EQ(Type(line, c.keys), LineEnd::kNone);
    EXPECT_EQ(line.Text(), c.text);
    EXPECT_EQ(line.Cursor(), c.cursor);
  }
}

TEST(LineEditor, YesNoInGerman) {
  // The false fourth argument selects the German words: "j" answers "JA  " and Ctrl-Y resets to
  // "NEIN", both padded to width 4.
  LineEditor line(LineKind::kYesNo, "NEIN", 4, false);
  Type(line, "j");
  EXPECT_EQ(line.Text(), "JA  ");
  Type(line, std::string(1, kCtrlY));
  EXPECT_EQ(line.Text(), "NEIN");
}

// taken says whether the editor used the key; Enter, Esc, Ctrl-E and Ctrl-X each end the entry
// with their own LineEnd, each tried here in a different kind.
TEST(LineEditor, KeysTakenAndEnds) {
  struct Case {
    const char* name;
    LineKind kind;
    char key;
    bool taken;
    LineEnd end;
  };
  const Case cases[] = {
      {"Enter", LineKind::kInteger, kEnter, true, LineEnd::kEnter},
      {"Esc", LineKind::kText, kEsc, true, LineEnd::kEsc},
      {"Up", LineKind::kYesNo, kCtrlE, true, LineEnd::kUp},
      {"Down", LineKind::kCharacter, kCtrlX, true, LineEnd::kDown},
      {"line feed does nothing", LineKind::kText, kLineFeed, true, LineEnd::kNone},
      {"letter in a number", LineKind::kInteger, 'a', false, LineEnd::kNone},
      {"point in an integer", LineKind::kInteger, '.', false, LineEnd::kNone},
      {"point in a real", LineKind::kReal, '.', true, LineEnd::kNone},
      {"sign in a byte", LineKind::kByte, '-', false, LineEnd::kNone},
      {"left in a number", LineKind::kInteger, kCtrlS, false, LineEnd::kNone},
      {"left in a text", LineKind::kText, kCtrlS, true, LineEnd::kNone},
      {"Ctrl-R in a text", LineKind::kText, kCtrlR, false, LineEnd::kNone},
      {"extended key's 0", LineKind::kText, '\0', false, LineEnd::kNone},
      {"scan code as a character", LineKind::kText, ';', true, LineEnd::kNone},
      {"letter outside the yes/no set", LineKind::kYesNo, 'x', false, LineEnd::kNone},
      {"letter of the yes/no set", LineKind::kYesNo, 'o', true, LineEnd::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineEditor line(c.kind, "", 5);
    // The comparison uses Text() as constructed rather than the empty start string.
    const std::string before = line.Text();
    const LineKeyResult result = line.HandleKey(static_cast<unsigned char>(c.key));
    EXPECT_EQ(result.taken, c.taken);
    EXPECT_EQ(result.end, c.end);
    // Only untaken keys must leave the text alone; taken ones, such as a point in a real, may edit
    // it.
    if (!c.taken) {
      EXPECT_EQ(line.Text(), before);
    }
  }
}

TEST(LineEditor, EndingKeepsTheText) {
  LineEditor line(LineKind::kText, "", 8);
  // Esc stops the typing, so "XYZ" is never fed and "AO-7" survives the end.
  EXPECT_EQ(Type(line, "AO-7\x1bXYZ"), LineEnd::kEsc);
  EXPECT_EQ(line.Text(), "AO-7");
}

TEST(LineEditor, Converts) {
  // -32768 fits a 16-bit integer but 32768 does not; a trailing point still converts as a real, a
  // lone sign does not, and bytes stop at 255.
  EXPECT_TRUE(LineEditor::Converts(LineKind::kInteger, " -32768"));
  EXPECT_FALSE(LineEditor::Converts(LineKind::kInteger, " 32768"));
  EXPECT_TRUE(LineEditor::Converts(LineKind::kReal, "  12."));
  EXPECT_FALSE(LineEditor::Converts(LineKind::kReal, "    -"));
  EXPECT_TRUE(LineEditor::Converts(LineKind::kByte, "255"));
  EXPECT_FALSE(LineEditor::Converts(LineKind::kByte, "256"));
  EXPECT_TRUE(LineEditor::Converts(LineKind::kText, "anything"));
}

}  // namespace
}  // namespace satwatch
