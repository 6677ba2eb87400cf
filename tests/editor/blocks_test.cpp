#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/write_failures.h"
#include "editor_fixture.h"

namespace satwatch {
namespace {

using namespace ctrl;

class BlocksTest : public EditorTest {
 protected:
  std::string ReadFile(const std::string& name) const {
    std::ifstream in(host.Directory() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::string Numbered(std::initializer_list<int> numbers) {
    std::string text;
    for (int n : numbers) text += (text.empty() ? "L" : "\r\nL") + std::to_string(n);
    return text;
  }
};

TEST_F(BlocksTest, CopyLinesToTheTop) {
  LoadNumberedLines(6);
  cursor = {1, 3, 3};
  // Start at line 3, end at the start of line 5, target the top (Ctrl-Q R).
  Edit(std::string(K) + "C" + Enter + X + X + Enter + Q + "R" + Enter);
  EXPECT_EQ(Text(), Numbered({3, 4, 1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(state.editor.textChanged);
  EXPECT_EQ(TextRow(1), Shown("L3"));
  EXPECT_EQ(TextRow(3), Shown("L1"));
}

TEST_F(BlocksTest, MoveLinesDownAndTheRefusedMoveIntoTheBlock) {
  LoadNumberedLines(12);
  cursor = {1, 3, 3};
  const std::string block = std::string(K) + "V" + Enter + Repeat(X, 3) + Enter;
  Edit(block + Repeat(E, 2) + Enter);  // the target, line 4, lies in the block
  EXPECT_EQ(Text(), Numbered({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

  cursor = {1, 3, 3};
  Edit(block + Repeat(X, 4) + Enter);  // to line 10
  EXPECT_EQ(Text(), Numbered({1, 2, 6, 7, 8, 9, 3, 4, 5, 10, 11, 12}));
  EXPECT_EQ(cursor.lineNumber, 7);
  EXPECT_EQ(cursor.row, 7);
  for (int r = 1; r <= 12; ++r) EXPECT_EQ(TextRow(r), Shown(Line(r)));
}

TEST_F(BlocksTest, MoveWithinOneLine) {
  Load("abcdef");
  cursor = {2, 1, 1};
  Edit(std::string(K) + "V" + Enter + D + D + Enter + D + D + Enter);  // "bc" behind "e"
  EXPECT_EQ(Text(), "adebcf");
  Load("abcdef");
  cursor = {2, 1, 1};
  Edit(std::string(K) + "V" + Enter + Repeat(D, 3) + Enter + S + Enter);  // into itself
  EXPECT_EQ(Text(), "abcdef");
}

TEST_F(BlocksTest, DeleteInOneLineAndOverSeveralLines) {
  Load("abcdefghij");
  cursor = {3, 1, 1};
  Edit(std::string(K) + "Y" + Enter + Repeat(D, 3) + Enter);
  EXPECT_EQ(Text(), "abfghij");
  EXPECT_EQ(cursor.column, 3);

  Load("one\r\ntwo\r\nthree\r\nfour");
  cursor = {2, 2, 2};
  Edit(std::string(K) + "y" + Enter + X + D + Enter);  // from "wo" to before "ree"
  EXPECT_EQ(Text(), "one\r\ntree\r\nfour");
  EXPECT_EQ(cursor.lineNumber, 2);
  EXPECT_EQ(cursor.column, 2);
  EXPECT_EQ(TextRow(2), Shown("tree"));
  EXPECT_EQ(TextRow(3), Shown("four"));
  EXPECT_EQ(TextRow(4), Shown(""));
}

TEST_F(BlocksTest, CancelledAndEmptyBlocksChangeNothing) {
  const struct {
    const char* name;
    std::string keys;
  } cases[] = {
      {"Ctrl-U at the start", std::string(K) + "Y" + U},
      {"Ctrl-U at the end", std::string(K) + "Y" + Enter + D + U},
      {"end on the start", std::string(K) + "Y" + Enter + Enter},
      {"end before the start", std::string(K) + "Y" + Enter + S + Enter},
      {"other keys while marking", std::string(K) + "Y" + "zz" + Y + G + Enter + Enter},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load("abcdefghij");
    cursor = {5, 1, 1};
    Edit(c.keys);
    EXPECT_EQ(Text(), "abcdefghij");
  }
}

TEST_F(BlocksTest, WriteABlockToAFile) {
  Load("abcdefghij\r\nsecond\r\nthird");
  cursor = {5, 1, 1};
  Edit(std::string(K) + "W" + Enter + Repeat(D, 4) + Enter + "block.txt" + Enter);
  EXPECT_EQ(ReadFile("block.txt"), "efgh");

  cursor = {5, 1, 1};
  Edit(std::string(K) + "W" + Enter + X + X + Enter + "lines.txt" + Enter);
  EXPECT_EQ(ReadFile("lines.txt"), "efghij\r\nsecond\r\nthir");

  cursor = {5, 1, 1};
  Edit(std::string(K) + "W" + Enter + Enter);  // an empty block asks for no name
  EXPECT_EQ(Text(), "abcdefghij\r\nsecond\r\nthird");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(host.Directory()), {}), 2);
}

// The disk fails at each system call of writing the block in turn: the
// editor says so and waits for Esc, the file there before stays whole and no
// temporary file is left.
TEST_F(BlocksTest, AFailedBlockWriteIsShownAndLeavesTheOldFile) {
  bool errorShown = false;
  host.input.SetPollHook([&] {
    if (host.screen.Text().find("Write error! <ESC>") != std::string::npos) errorShown = true;
  });
  int runs = 0;
  ForEveryWriteCall(
      [&] { std::ofstream(host.Directory() / "block.txt", std::ios::trunc) << "old block"; },
      [&] {
        const bool failing = runs++ > 0;  // the first run is the one without a failure
        Load("abcdefghij\r\nsecond\r\nthird");
        cursor = {5, 1, 1};
        errorShown = false;
        // J: the file there may be overwritten.
        Type(std::string(K) + "W" + Enter + Repeat(D, 4) + Enter + "block.txt" + Enter + "J");
        if (failing) {
          Pause();
          Type(Esc);  // takes the message away
        }
        Edit("");
        return !errorShown;
      },
      [&](int call, bool ok) {
        EXPECT_FALSE(ok) << "call " << call;
        EXPECT_EQ(ReadFile("block.txt"), "old block") << "call " << call;
        EXPECT_EQ(FolderNames(host.Directory()), std::vector<std::string>{"block.txt"})
            << "call " << call;
      });
  EXPECT_TRUE(host.input.ScriptEmpty());
}

TEST_F(BlocksTest, ReadAFileIntoTheText) {
  std::ofstream(host.Directory() / "ins.txt", std::ios::binary) << "X\r\nY";
  Load("abc\r\nlast");
  cursor = {2, 1, 1};
  // A name that cannot be opened is asked for again.
  Edit(std::string(K) + "R" + "missing.txt" + Enter + "ins.txt" + Enter);
  EXPECT_EQ(Text(), "aX\r\nYbc\r\nlast");
  EXPECT_EQ(TextRow(2), Shown("Ybc"));
  Edit(std::string(K) + "R" + Enter);  // an empty name ends the command
  EXPECT_EQ(Text(), "aX\r\nYbc\r\nlast");
  Edit(std::string(K) + "R" + "ins.txt" + Esc);  // so does Esc
  EXPECT_EQ(Text(), "aX\r\nYbc\r\nlast");
}

// Every block write passes the write guard: never over a data file (in any
// spelling, or through a link), a folder or a device; over an existing file
// only when the user says J.
TEST_F(BlocksTest, ABlockWriteNeverReplacesWhatItMustNot) {
  namespace fs = std::filesystem;
  const fs::path dir = host.Directory();
  std::ofstream(dir / "ELEMENTE.DAT") << "sets";
  std::ofstream(dir / "mine.txt") << "mine";
  fs::create_symlink("ELEMENTE.DAT", dir / "link.txt");
  fs::create_directory(dir / "folder");
  std::string shown;
  host.input.SetPollHook([&] { shown += host.screen.RowText(kTop); });
  struct Case {
    const char* name;
    const char* answer;   // keys after the name (German, English)
    const char* message;  // on the status line (German, English)
    const char* englishAnswer;
    const char* englishMessage;
    const char* file;  // what to look at afterwards
    const char* content;
  };
  const char* dataGerman = "Datendatei: nicht geschrieben!";
  const char* dataEnglish = "Data file: not written!";
  const char* notFileGerman = "Keine Datei: nicht geschrieben!";
  const char* notFileEnglish = "Not a file: not written!";
  const char* askGerman = "berschreiben (J/N)?";
  const char* askEnglish = "File exists. Overwrite (Y/N)?";
  const Case cases[] = {
      {"ELEMENTE.DAT", "", dataGerman, "", dataEnglish, "ELEMENTE.DAT", "sets"},
      {"elemente.dat", "", dataGerman, "", dataEnglish, "ELEMENTE.DAT", "sets"},
      {"link.txt", "", dataGerman, "", dataEnglish, "ELEMENTE.DAT", "sets"},
      {"folder", "", notFileGerman, "", notFileEnglish, "mine.txt", "mine"},
      {"/dev/null", "", notFileGerman, "", notFileEnglish, "mine.txt", "mine"},
      {"/dev/full", "", notFileGerman, "", notFileEnglish, "mine.txt", "mine"},
      {"mine.txt", "N", askGerman, "N", askEnglish, "mine.txt", "mine"},
      {"mine.txt", "J", askGerman, "Y", askEnglish, "mine.txt", "efgh"},
  };
  for (const bool english : {false, true}) {
    state.settings.english = english;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (english ? " (English)" : " (German)"));
      std::ofstream(dir / "mine.txt") << "mine";
      const char* answer = english ? c.englishAnswer : c.answer;
      const char* message = english ? c.englishMessage : c.message;
      shown.clear();
      Load("abcdefghij");
      cursor = {5, 1, 1};
      Type(std::string(K) + "W" + Enter + Repeat(D, 4) + Enter + c.name + Enter);
      Pause();
      Type(*answer ? answer : Esc);
      Edit("");
      EXPECT_NE(shown.find(message), std::string::npos) << shown;
      if (english) EXPECT_EQ(shown.find("Datei"), std::string::npos) << shown;
      EXPECT_EQ(ReadFile(c.file), c.content);
      EXPECT_EQ(Text(), "abcdefghij");
      EXPECT_TRUE(host.input.ScriptEmpty());
    }
  }
  EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  EXPECT_FALSE(fs::exists(dir / "elemente.dat") &&
               !fs::equivalent(dir / "elemente.dat", dir / "ELEMENTE.DAT"));
}

// A block read from a file that never ends, or larger than the text can
// hold, is refused with a message; the text stays and the editor goes on.
TEST_F(BlocksTest, ABlockReadIsBoundedByWhatTheTextCanHold) {
  host.heap.SetLargestFreeBlock(std::size_t{1} << 20);
  std::ofstream(host.Directory() / "big.txt") << std::string(2u << 20, 'x');
  std::string shown;
  host.input.SetPollHook([&] { shown += host.screen.RowText(kTop); });
  for (const char* name : {"/dev/zero", "big.txt"}) {
    for (const bool english : {false, true}) {
      SCOPED_TRACE(std::string(name) + (english ? " (English)" : " (German)"));
      state.settings.english = english;
      shown.clear();
      Load("abc\r\nlast");
      cursor = {2, 1, 1};
      Type(std::string(K) + "R" + name + Enter);
      Pause();
      Type(Esc);  // takes the message away
      Edit("x");
      EXPECT_NE(shown.find(english ? "File too large for the text!" : "Datei zu gro"),
                std::string::npos)
          << shown;
      EXPECT_EQ(Text(), "axbc\r\nlast");
      EXPECT_TRUE(host.input.ScriptEmpty());
    }
  }
}

TEST_F(BlocksTest, ACopyThatWouldMakeALineTooLongIsRefused) {
  const std::string text = std::string(245, '-') + "0123456789";  // 255 characters
  Load(text);
  cursor = {246, 1, 1};
  Edit(std::string(K) + "C" + Enter + Repeat(D, 5) + Enter + Enter);
  EXPECT_EQ(Text(), text);
  EXPECT_TRUE(Beeped());
}

TEST_F(BlocksTest, ADeleteOrMoveThatWouldJoinALinePast255IsRefused) {
  const std::string text =
      std::string(200, 'a') + "\r\nmiddle\r\n" + std::string(200, 'b') + "\r\nend";
  for (const char* command : {"Y", "V"}) {
    SCOPED_TRACE(command);
    Load(text);
    cursor = {101, 1, 1};
    // From column 101 of line 1 to column 2 of line 3 (and, for the move, a target below).
    std::string keys = std::string(K) + command + Enter + X + X + Q + "S" + D + Enter;
    if (command[0] == 'V') keys += std::string(X) + Enter;
    Edit(keys);
    EXPECT_EQ(Text(), text);
    EXPECT_TRUE(Beeped());
  }
}

TEST_F(BlocksTest, CtrlKEndsTheEditorOrUsesUpItsSecondKey) {
  LoadNumberedLines(40);
  Type(std::string(K) + Enter);  // Ctrl-K Enter leaves the editor
  Run();
  EXPECT_TRUE(host.input.ScriptEmpty());

  // Ctrl-K Ctrl-C is a block copy (here of an empty block); no page down follows.
  Edit(std::string(K) + C + Enter + Enter + Enter);
  EXPECT_EQ(cursor.lineNumber, 1);
  EXPECT_EQ(TextRow(1), Shown("L1"));
}

}  // namespace
}  // namespace satwatch
