#include <gtest/gtest.h>

#include <new>

#include "editor_fixture.h"

namespace satwatch {
namespace {

using namespace ctrl;

const std::string kInsertStatus = "    Line 1    Column 1   Insert";

TEST_F(EditorTest, AnEmptyTextOpensAsOneEmptyLineAndLeavingItChangesNothing) {
  Edit(std::string(X) + C + Q + C + Q + R);  // moving is not editing
  EXPECT_FALSE(state.editor.textChanged);
  EXPECT_FALSE(state.editor.memoryShort);
  EXPECT_EQ(buffer.LineCount(), 1u);
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(WindowRow(1), StatusShown(kInsertStatus));
}

TEST_F(EditorTest, EighteenCursorRowsBelowTheStatusLineAndTheNextLineUnderThem) {
  LoadNumberedLines(40);
  Type(Repeat(X, 17));
  EXPECT_EQ(cursor.row, 1);
  Edit("");
  EXPECT_EQ(cursor.row, 18);
  EXPECT_EQ(cursor.lineNumber, 18);
  EXPECT_EQ(TextRow(1), Shown("L1"));
  EXPECT_EQ(TextRow(19), Shown("L19"));  // the window's last row: below the lowest cursor row

  Edit(X);  // one more line down scrolls the text
  EXPECT_EQ(cursor.row, 18);
  EXPECT_EQ(cursor.lineNumber, 19);
  EXPECT_EQ(TextRow(1), Shown("L2"));
  EXPECT_EQ(TextRow(18), Shown("L19"));
  EXPECT_EQ(TextRow(19), Shown("L20"));
  EXPECT_EQ(WindowRow(1), StatusShown("    Line 19   Column 1   Insert"));
  EXPECT_EQ(TextAttribute(1, 1), 0x1F);
}

TEST_F(EditorTest, AHeldScrollingKeyMovesOnAndDropsOtherKeysTypedMeanwhile) {
  LoadNumberedLines(40);
  cursor = {1, 18, 18};
  // The second Ctrl-X arrives while the first is drawing, then an 'a': the
  // picture is finished once the repetition ends, the 'a' is gone.
  Edit(std::string(X) + X + "a");
  EXPECT_EQ(cursor.lineNumber, 20);
  EXPECT_EQ(cursor.row, 18);
  EXPECT_FALSE(state.editor.textChanged);
  for (int r = 1; r <= 19; ++r) EXPECT_EQ(TextRow(r), Shown("L" + std::to_string(r + 2)));
}

TEST_F(EditorTest, PageDownOnTheSecondToLastLineShowsTheLastLineOnTop) {
  LoadNumberedLines(30);
  cursor = {1, 10, 29};
  Edit(C);
  EXPECT_EQ(cursor.lineNumber, 30);
  EXPECT_EQ(cursor.row, 1);
  EXPECT_EQ(TextRow(1), Shown("L30"));
  EXPECT_EQ(TextRow(2), Shown(""));

  Edit(R);  // and page up from there
  EXPECT_EQ(cursor.lineNumber, 13);
  EXPECT_EQ(cursor.row, 1);
  EXPECT_EQ(TextRow(1), Shown("L13"));
}

TEST_F(EditorTest, TypingBeyondTheEndPadsTheLineAndLeavingItTrimsIt) {
  Load("0123456789\r\nab");
  // Five tab stops lead to column 40.
  Edit(Repeat(Tab, 5) + "X" + X + Q + D + "   " + E);
  EXPECT_EQ(Line(1), "0123456789" + std::string(29, ' ') + "X");
  EXPECT_EQ(Line(2), "ab");
  EXPECT_TRUE(state.editor.textChanged);
}

TEST_F(EditorTest, TabStops) {
  const struct { int from, to; } cases[] = {{1, 8}, {8, 16}, {245, 248}, {246, 246}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    Load("x");
    cursor = {c.from, 1, 1};
    Edit(Tab);
    EXPECT_EQ(cursor.column, c.to);
    EXPECT_EQ(Text(), "x");  // no characters are inserted
  }
}

TEST_F(EditorTest, BackspaceInColumnOneJoinsTheLineToThePreviousOne) {
  Load("one\r\ntwo\r\nthree\r\nfour\r\nfive");
  cursor = {1, 5, 5};
  Edit(Backspace);
  EXPECT_EQ(Text(), "one\r\ntwo\r\nthree\r\nfourfive");
  EXPECT_EQ(cursor.lineNumber, 4);
  EXPECT_EQ(cursor.column, 5);  // behind the old end of line 4
  EXPECT_EQ(TextRow(4), Shown("fourfive"));
  EXPECT_EQ(TextRow(5), Shown(""));
  EXPECT_FALSE(Beeped());
}

TEST_F(EditorTest, BackspaceRefusesAJoinPast255Characters) {
  const std::string long4(200, 'x'), long5(100, 'y');
  Load("one\r\n" + long4 + "\r\n" + long5);
  cursor = {1, 3, 3};
  Edit(Backspace);
  EXPECT_TRUE(Beeped());
  EXPECT_EQ(Text(), "one\r\n" + long4 + "\r\n" + long5);
  EXPECT_EQ(cursor.lineNumber, 2);
  EXPECT_EQ(cursor.column, 201);
}

TEST_F(EditorTest, TypingIntoAFullLineBeeps) {
  Load(std::string(255, 'z'));
  cursor = {256, 1, 1};
  Edit("a");
  EXPECT_TRUE(Beeped());
  EXPECT_EQ(Line(1), std::string(255, 'z'));
}

TEST_F(EditorTest, EnterSplitsInInsertModeAndOnlyMovesInOverwriteMode) {
  Load("abcdef\r\nxyz");
  cursor = {3, 1, 1};
  Edit(Enter);
  EXPECT_EQ(Text(), "ab\r\ncdef\r\nxyz");
  EXPECT_EQ(cursor.lineNumber, 2);
  EXPECT_EQ(cursor.column, 1);

  cursor = {2, 3, 3};
  Edit(std::string(V) + Enter + "Q");  // on the last line: to column 1, no new line
  EXPECT_TRUE(state.editor.overwriteMode);
  EXPECT_EQ(Text(), "ab\r\ncdef\r\nQyz");
  EXPECT_EQ(WindowRow(1).substr(25, 9), "Overwrite");
}

TEST_F(EditorTest, ControlCharactersAreTypedWithCtrlPAndShownInRed) {
  Load("");
  Edit(std::string(P) + Enter + P + "A");  // Ctrl-P Ctrl-M inserts nothing
  EXPECT_EQ(Text(), "\x01");
  EXPECT_EQ(TextRow(1)[0], 'A');
  EXPECT_EQ(TextAttribute(1, 1), 0x04);
  EXPECT_EQ(TextAttribute(2, 1), 0x1F);
}

// F1 shows the keys; other function keys type nothing (not their scan codes
// as characters, ';' for F1, '<' for F2 ...).
TEST_F(EditorTest, FunctionKeysTypeNothing) {
  Load("ab");
  Press(keys::FunctionKey(2));
  Press(keys::FunctionKey(10));
  Press(keys::kF1);
  Type(" ");  // closes the help
  Edit("");
  EXPECT_EQ(Text(), "ab");
  EXPECT_FALSE(state.editor.textChanged);
}

TEST_F(EditorTest, EditingCommands) {
  struct Case {
    const char* name;
    const char* text;
    EditorCursor start;
    std::string keys;
    const char* result;
    int column, lineNumber;
  };
  const Case cases[] = {
      {"Ctrl-T deletes a word and its blanks", "one two three", {5, 1, 1}, T, "one three", 5, 1},
      {"Ctrl-T deletes one other character", "a, b", {2, 1, 1}, T, "ab", 2, 1},
      {"Del past the end joins the padded line", "ab\r\ncd", {4, 1, 1}, G, "ab cd", 4, 1},
      {"Del deletes under the cursor", "abc", {2, 1, 1}, G, "ac", 2, 1},
      {"Ctrl-Y deletes the line", "one\r\ntwo\r\nthree", {3, 1, 1}, Y, "two\r\nthree", 1, 1},
      {"Ctrl-Y empties the last line", "one\r\ntwo", {2, 2, 2}, Y, "one\r\n", 1, 2},
      {"Ctrl-Q Y cuts the line", "abcdef", {3, 1, 1}, std::string(Q) + "y", "ab", 3, 1},
      {"Ctrl-Q L restores the line", "abc", {4, 1, 1}, std::string("xyz") + Q + "L", "abc", 4, 1},
      {"Ctrl-N splits and stays", "abcdef", {3, 1, 1}, N, "ab\r\ncdef", 3, 1},
      {"Backspace in the line", "abc", {3, 1, 1}, Backspace, "ac", 2, 1},
      {"Ctrl-F goes to the next word", "one, two", {1, 1, 1}, F, "one, two", 6, 1},
      {"Ctrl-F from the end to the next line",
       "one\r\n  two",
       {4, 1, 1},
       std::string(F),
       "one\r\n  two",
       3,
       2},
      {"Ctrl-A goes to the word's start", "one two", {6, 1, 1}, A, "one two", 5, 1},
      {"Ctrl-A behind the previous line", "one\r\n  two", {2, 2, 2}, A, "one\r\n  two", 4, 1},
      {"Ctrl-Q D and Ctrl-Q S", "abc  ", {1, 1, 1}, std::string(Q) + D, "abc", 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.text);
    cursor = c.start;
    Edit(c.keys);
    EXPECT_EQ(Text(), c.result);
    EXPECT_EQ(cursor.column, c.column);
    EXPECT_EQ(cursor.lineNumber, c.lineNumber);
  }
}

TEST_F(EditorTest, LongLinesScrollSideways) {
  Load(std::string(60, 'a') + "0123456789");
  Edit(std::string(Q) + D);  // to the end, column 71
  EXPECT_EQ(cursor.column, 71);
  // The cursor stands in the last column: 7 columns are out to the left.
  EXPECT_EQ(TextRow(1), Shown(std::string(53, 'a') + "0123456789"));
  Edit(std::string(Q) + S);
  EXPECT_EQ(TextRow(1), Shown(std::string(60, 'a') + "0123"));
}

TEST_F(EditorTest, ShortOfMemoryEveryKeyReportsItAndTheCallerMustNotSave) {
  Load("abc");
  host.heap.SetLargestFreeBlock(kEditorMemoryReserve - 1);
  Edit("x");
  EXPECT_TRUE(state.editor.memoryShort);
  // (The ^K of the way out stands over its first two columns.)
  EXPECT_EQ(WindowRow(1).substr(2, 11), "mory full! ");
  EXPECT_GE(host.speaker.Tones().size(), 2u);  // before each of the two keys
}

TEST_F(EditorTest, ATextNotLoadedWholeSaysWhyItIsNotSaved) {
  const struct {
    std::string file;
    const char* note;
  } cases[] = {
      {"abc\x1A"
       "next section",
       "Control bytes: read only"},
      {std::string("a\0c", 3), "Control bytes: read only"},
      {std::string(300, 'x'), "Line >255: read only"},
  };
  for (const auto& c : cases) {
    Load(c.file);
    Edit("x");
    EXPECT_EQ(WindowRow(1).substr(39), Shown(c.note).substr(0, 25));
  }
  Load("abc");
  buffer.SetTruncated(true);
  Edit("x");
  EXPECT_EQ(WindowRow(1).substr(39), Shown("Text cut short: not saved").substr(0, 25));
}

// A command that cannot get its memory is dropped: the text stays and the
// editor goes on.
TEST_F(EditorTest, AnAllocationFailureKeepsTheText) {
  Load("abc\r\ndef");
  int keysRead = 0;
  host.input.SetPollHook([&] {
    if (++keysRead == 3) throw std::bad_alloc();
  });
  EXPECT_NO_THROW(Edit("xy"));
  EXPECT_TRUE(state.editor.memoryShort);
  EXPECT_NE(Text().find("def"), std::string::npos);
}

}  // namespace
}  // namespace satwatch

namespace satwatch {
namespace {

using namespace ctrl;

TEST_F(EditorTest, ScrollingAndWindowMovesKeepTheCursorInTheWindow) {
  LoadNumberedLines(40);
  cursor = {1, 5, 10};  // line 6 on top
  const struct {
    std::string keys;
    int row, lineNumber, top;
  } steps[] = {
      {Z, 4, 10, 7},                     // Ctrl-Z: the text moves up one row
      {W, 5, 10, 6},                     // Ctrl-W: and down again
      {std::string(Q) + E, 1, 6, 6},     // top of the window
      {std::string(Q) + X, 18, 23, 6},   // bottom of the window
      {std::string(Q) + R, 1, 1, 1},     // top of the text
      {W, 1, 1, 1},                      // the first line is on top already
      {std::string(Q) + C, 18, 40, 23},  // end of the text
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.keys);
    Edit(step.keys);
    EXPECT_EQ(cursor.row, step.row);
    EXPECT_EQ(cursor.lineNumber, step.lineNumber);
    EXPECT_EQ(TextRow(1), Shown("L" + std::to_string(step.top)));
  }
}

TEST_F(EditorTest, TheMouseMovesTheCursorTheLeftButtonIsEnterTheRightOneLeaves) {
  Load("abcdef");
  state.ui.mousePresent = true;
  host.input.PushMotion(30, 0);  // to the right: one column
  host.input.PushMouseButtons(kMouseLeft);
  host.input.PushMouseButtons(0);
  host.input.PushMouseButtons(kMouseRight);
  host.input.PushMouseButtons(0);
  host.input.PushKeys("Y");  // the text changed: keep it
  Run();
  EXPECT_EQ(Text(), "a\r\nbcdef");
  EXPECT_EQ(cursor.lineNumber, 2);
  EXPECT_TRUE(host.input.ScriptEmpty());
}

}  // namespace
}  // namespace satwatch
