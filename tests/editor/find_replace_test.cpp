/*
 * Checks the free search functions FindText and FindLastText directly, then drives the editor's
 * find (Ctrl-Q F) and replace (Ctrl-Q A) dialogs with scripted keys through the EditorTest
 * fixture. Each editor case loads a text, sets the cursor, feeds keys with Edit and compares the
 * cursor and the text afterwards. The FindReplaceTest helpers build the key sequences, so a
 * dialog's prompts must keep the order search text, replacement, options.
 */
#include <gtest/gtest.h>

#include "editor/text_search.h"
#include "editor_fixture.h"

namespace satwatch {
namespace {

using namespace ctrl;

// Positions are 1-based and 0 means no match. FindLastText returns the last match lying wholly
// within the first `from` characters: with limit 7 the match at 6..8 is out, so 3 is returned;
// with limit 8 it is 6.
TEST(TextSearch, FindsForwardsAndBackwards) {
  struct Case {
    const char* pattern;
    const char* text;
    int from;
    bool ignoreCase;
    int first, lastUpTo;  // FindText from `from`; FindLastText with limit `from`
  };
  const Case cases[] = {
      {"abc", "xxabcabc", 1, false, 3, 0}, {"abc", "xxabcabc", 4, false, 6, 0},
      {"abc", "xxabcabc", 7, false, 0, 3}, {"abc", "xxabcabc", 8, false, 0, 6},
      {"ABC", "xabc", 1, true, 2, 0},      {"ABC", "xabc", 1, false, 0, 0},
      {"\x8E", "\x84", 1, true, 0, 0},  // only a..z ignore case: Ä does not find ä
      {"abc", "ab", 1, false, 0, 0},       {"abc", "abc", 0, false, 1, 0},
  };
  // A `from` of 0 finds the match at 1, as the last case shows.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " in " + c.text + " from " + std::to_string(c.from));
    EXPECT_EQ(FindText(c.pattern, c.text, c.from, c.ignoreCase), c.first);
    EXPECT_EQ(FindLastText(c.pattern, c.text, c.from, c.ignoreCase), c.lastUpTo);
  }
}

class FindReplaceTest : public EditorTest {
 protected:
  // Ctrl-Q F with the search text and the options.
  static std::string FindKeys(std::string_view text, std::string_view options) {
    return std::string(Q) + "F" + std::string(text) + Enter + std::string(options) + Enter;
  }
  // Ctrl-Q A, then the search text, the replacement and the options, each closed by Enter.
  static std::string ReplaceKeys(std::string_view text, std::string_view by,
                                 std::string_view options) {
    return std::string(Q) + "A" + std::string(text) + Enter + std::string(by) + Enter +
           std::string(options) + Enter;
  }
};

TEST_F(FindReplaceTest, FindWithWholeWordsAndIgnoredCase) {
  const struct {
    const char* search;
    const char* options;
    int column;  // behind the match
  } cases[] = {
      {"cat", "", 7},    // inside concatenate
      {"cat", "w", 22},  // not in concatenate or cats, but in (cat)
      {"CAT", "u", 7},  {"CAT", "uw", 22}, {"cats", "W", 17},
  };
  // In "concatenate cats (cat)" the whole word cat spans 19..21, so the cursor lands behind it at
  // 22.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.search) + " with " + c.options);
    Load("concatenate cats (cat)");
    cursor = {};
    Edit(FindKeys(c.search, c.options));
    EXPECT_EQ(cursor.column, c.column);
    EXPECT_EQ(cursor.lineNumber, 1);
    EXPECT_EQ(Text(), "concatenate cats (cat)");
  }
}

TEST_F(FindReplaceTest, FindGoesOnLineByLineAndCtrlLRepeats) {
  Load("abc\r\nnothing\r\nxx abc abc");
  Edit(FindKeys("abc", ""));  // a match under the cursor counts
  EXPECT_EQ(cursor.lineNumber, 1);
  EXPECT_EQ(cursor.column, 4);
  Edit(L);
  EXPECT_EQ(cursor.lineNumber, 3);
  EXPECT_EQ(cursor.column, 7);
  // All three lines fit in the window, so the screen row equals the line number.
  EXPECT_EQ(cursor.row, 3);
  Edit(L);
  EXPECT_EQ(cursor.column, 11);

  // Backwards: the nearest match that ends before the cursor; the cursor stays on it.
  Edit(FindKeys("abc", "b"));
  // From column 11 the match at 8..10 is the nearest one ending before the cursor, and the cursor
  // lands on its start.
  EXPECT_EQ(cursor.column, 8);
  Edit(L);
  EXPECT_EQ(cursor.column, 4);
  Edit(L);
  EXPECT_EQ(cursor.lineNumber, 1);
  EXPECT_EQ(cursor.column, 1);
}

TEST_F(FindReplaceTest, NothingFoundLeavesTheCursorAndWaitsForEsc) {
  Load("one\r\ntwo");
  cursor = {2, 2, 2};
  Edit(FindKeys("dog", "") + "x" + Esc);  // the 'x' does not end the message
  EXPECT_EQ(cursor.lineNumber, 2);
  EXPECT_EQ(cursor.column, 2);
  EXPECT_EQ(Text(), "one\r\ntwo");
}

TEST_F(FindReplaceTest, EnterAloneCancelsAndCtrlRBringsBackTheLastSearchText) {
  Load("a cat and a cat");
  Edit(FindKeys("cat", ""));
  EXPECT_EQ(cursor.column, 6);
  // A search text that is only Enter also clears searchText, so the next line sets it again for
  // Ctrl-R to recall.
  Edit(std::string(Q) + "F" + Enter);  // cancelled: nothing happens
  EXPECT_EQ(cursor.column, 6);
  EXPECT_EQ(state.editor.searchText, "");
  state.editor.searchText = "cat";
  Edit(std::string(Q) + "F" + R + Enter + Enter);
  EXPECT_EQ(state.editor.searchText, "cat");
  // The search goes on from column 6, finds the second cat at 13..15 and stands behind it.
  EXPECT_EQ(cursor.column, 16);
  // Recalled and extended; not found behind the cursor, so Esc closes the message.
  Edit(std::string(Q) + "F" + R + "s" + Enter + Enter + Esc);
  EXPECT_EQ(state.editor.searchText, "cats");
  Edit(std::string(Q) + "F" + R + Backspace + Backspace + "r" + Enter + Enter + Esc);
  EXPECT_EQ(state.editor.searchText, "car");
}

// Options g and n: the match at 1..3 lies before the cursor at column 5 and is replaced all the
// same, so a global replace covers the whole text.
TEST_F(FindReplaceTest, ReplaceGlobalWithoutQuestions) {
  Load("cat dog cat\r\ncat");
  cursor = {5, 1, 1};
  Edit(ReplaceKeys("cat", "bird", "gn"));
  EXPECT_EQ(Text(), "bird dog bird\r\nbird");
  EXPECT_TRUE(state.editor.textChanged);
  EXPECT_EQ(cursor.lineNumber, 2);  // the end of the text
  EXPECT_EQ(cursor.column, 5);
  EXPECT_EQ(TextRow(1), Shown("bird dog bird"));

  Edit(ReplaceKeys("bird", "", "gnb"));  // backwards: matches are deleted, the cursor ends on top
  EXPECT_EQ(Text(), " dog\r\n");         // the line the cursor left lost its trailing blank
  EXPECT_EQ(cursor.lineNumber, 1);
  EXPECT_EQ(cursor.column, 1);
}

TEST_F(FindReplaceTest, ReplaceAsksForEachMatch) {
  const struct {
    const char* name;
    EditorCursor start;
    std::string options, answers;
    const char* result;
  } cases[] = {
      {"without G only the first match from the cursor", {6, 1, 1}, "", "j", "cat cat x cat"},
      {"a match under the cursor counts", {5, 1, 1}, "", "j", "cat x cat cat"},
      {"without G the answer N replaces nothing", {6, 1, 1}, "", "n", "cat cat cat cat"},
      {"with G every match by its answer", {6, 1, 1}, "g", "jnjn", "x cat x cat"},
      {"Ctrl-U stops at once", {5, 1, 1}, "g", std::string("j") + U, "x cat cat cat"},
      {"backwards the nearest match before the cursor", {9, 1, 1}, "b", "j", "cat x cat cat"},
  };
  // With g the first match before the start column is asked about too, as the "jnjn" case shows
  // with its result "x cat x cat".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load("cat cat cat cat");
    cursor = c.start;
    Edit(ReplaceKeys("cat", "x", c.options) + c.answers);
    EXPECT_EQ(Text(), c.result);
  }
}

TEST_F(FindReplaceTest, AReplacementThatWouldMakeALineTooLongIsLeftOut) {
  Load(std::string(250, '-') + "ab\r\nab");
  Edit(ReplaceKeys("ab", "abcdefghij", "gn"));
  EXPECT_EQ(Line(1), std::string(250, '-') + "ab");
  EXPECT_EQ(Line(2), "abcdefghij");
  EXPECT_TRUE(Beeped());
}

TEST_F(FindReplaceTest, CtrlLWithNothingSearchedYetDoesNothing) {
  Load("abc");
  cursor = {2, 1, 1};
  Edit(L);
  EXPECT_EQ(cursor.column, 2);
  // Even with the last search marked as a replace, Ctrl-L changes nothing while no search text has
  // been given.
  state.editor.lastSearchWasReplace = true;
  Edit(L);
  EXPECT_EQ(Text(), "abc");
}

}  // namespace
}  // namespace satwatch
