#include "editor/text_buffer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/file_size_limit.h"
#include "common/write_failures.h"
#include "platform/headless.h"

namespace satwatch {
namespace {

namespace fs = std::filesystem;

class TextBufferFileTest : public ::testing::Test {
 protected:
  ~TextBufferFileTest() override { fs::remove_all(dir); }
  fs::path Put(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::vector<std::string> Lines(const TextBuffer& buffer) {
    return {buffer.Lines().begin(), buffer.Lines().end()};
  }

  fs::path dir = MakeTemporaryDirectory("satwatch-text-");
  Heap heap;
};

const std::string kA255(255, 'A');

TEST_F(TextBufferFileTest, AnUnchangedTextIsSavedBackByteForByte) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"last line ended", "alpha\r\nbeta\r\n\r\ngamma\r\n", {"alpha", "beta", "", "gamma", ""}},
      {"last line open", "alpha\r\nbeta", {"alpha", "beta"}},
      {"one line end", "\r\n", {"", ""}},
      {"lines ended by LF alone", "one\ntwo\n", {"one", "two", ""}},
      {"empty file", "", {}},
      {"a line of exactly 255", kA255 + "\r\nx", {kA255, "x"}},
      {"control characters and code page 437", "a\tb\x01\x84\xE1", {"a\tb\x01\x84\xE1"}},
      // The byte-order mark is kept out of the first line, and comes back.
      {"a byte-order mark", "\xEF\xBB\xBFISS\r\nnotes", {"ISS", "notes"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = Put("NOTES.TXT", c.file);
    TextBuffer buffer(&heap);
    ASSERT_TRUE(LoadTextBuffer(file, buffer));
    EXPECT_EQ(Lines(buffer), c.lines);
    EXPECT_FALSE(buffer.Truncated());
    EXPECT_EQ(SaveTextBuffer(file, buffer), SaveResult::kSaved);
    EXPECT_EQ(Read(file), c.file);
  }
}

// What the editor cannot write back as it read it opens read-only: the lines
// are shown (a long line in pieces, the text up to a Ctrl-Z), but saving
// leaves the file byte for byte; the reason is kept for the status line.
TEST_F(TextBufferFileTest, WhatTheEditorCannotKeepOpensReadOnly) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> lines;
    TextLoss loss;
  };
  const std::string b45(45, 'B');
  const Case cases[] = {
      {"300 characters", kA255 + b45 + "\r\nnext", {kA255, b45, "next"}, TextLoss::kLongLine},
      {"510 characters", kA255 + kA255 + "\r\nx", {kA255, kA255, "x"}, TextLoss::kLongLine},
      {"a long last line", "x\r\n" + kA255 + "C", {"x", kA255, "C"}, TextLoss::kLongLine},
      {"Ctrl-Z before the end",
       "one\r\ntwo\x1Anext section\r\n",
       {"one", "two"},
       TextLoss::kUnkeptByte},
      {"a NUL byte",
       std::string("nul\0byte\r\n", 10),
       {std::string("nul\0byte", 8), ""},
       TextLoss::kUnkeptByte},
      // The end-of-text mark as the last byte is kept: the text is whole.
      {"Ctrl-Z as the last byte", "one\r\ntwo\r\n\x1A", {"one", "two", ""}, TextLoss::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = Put("SATINFO.ENG", c.file);
    TextBuffer buffer(&heap);
    ASSERT_TRUE(LoadTextBuffer(file, buffer));
    EXPECT_EQ(Lines(buffer), c.lines);
    EXPECT_EQ(buffer.Loss(), c.loss);
    buffer.Append("an edit");
    EXPECT_EQ(SaveTextBuffer(file, buffer),
              c.loss == TextLoss::kNone ? SaveResult::kSaved : SaveResult::kIncomplete);
    if (c.loss != TextLoss::kNone) {
      EXPECT_EQ(Read(file), c.file);
    }
  }
  // Saved whole, the end mark comes back behind the text.
  const fs::path file = Put("SATINFO.ENG", "one\r\ntwo\x1A");
  TextBuffer buffer(&heap);
  ASSERT_TRUE(LoadTextBuffer(file, buffer));
  EXPECT_EQ(SaveTextBuffer(file, buffer), SaveResult::kSaved);
  EXPECT_EQ(Read(file), "one\r\ntwo\x1A");
}

// A file that never ends (the zero device) or is larger than the text can
// hold is read no further than the free memory: the load is marked short and
// a block read refused, and nothing ends the program.
TEST_F(TextBufferFileTest, ReadsStopAtWhatTheTextCanHold) {
  heap.SetLargestFreeBlock(std::size_t{1} << 20);
  const fs::path big = Put("BIG.TXT", std::string(2u << 20, 'x'));
  for (const fs::path& file : {fs::path("/dev/zero"), big}) {
    SCOPED_TRACE(file.string());
    if (!fs::exists(file)) continue;
    TextBuffer buffer(&heap);
    ASSERT_TRUE(LoadTextBuffer(file, buffer));
    EXPECT_TRUE(buffer.Truncated());
    EXPECT_EQ(SaveTextBuffer(big, buffer), SaveResult::kIncomplete);
    TextBuffer block(&heap);
    EXPECT_EQ(ReadTextBlock(file, block), BlockRead::kTooLarge);
    EXPECT_TRUE(block.Empty());
  }
  TextBuffer block(&heap);
  EXPECT_EQ(ReadTextBlock(dir / "missing.txt", block), BlockRead::kUnreadable);
  EXPECT_EQ(ReadTextBlock(dir, block), BlockRead::kUnreadable);
  EXPECT_EQ(ReadTextBlock(Put("small.txt", "a\r\nb"), block), BlockRead::kRead);
  EXPECT_EQ(block.LineCount(), 2u);
}

// The notes are the program's own file: saved through a link to the file
// the link names (the link stays), never over a folder or a device.
TEST_F(TextBufferFileTest, SavingFollowsLinksAndLeavesWhatIsNoFile) {
  TextBuffer buffer(&heap);
  ParseTextBuffer("new notes", buffer);
  const fs::path real = Put("real.eng", "old");
  fs::create_symlink(real, dir / "SATINFO.ENG");
  EXPECT_EQ(SaveTextBuffer(dir / "SATINFO.ENG", buffer), SaveResult::kSaved);
  EXPECT_TRUE(fs::is_symlink(dir / "SATINFO.ENG"));
  EXPECT_EQ(Read(real), "new notes");
  fs::create_directory(dir / "SATINFO.TXT");
  EXPECT_EQ(SaveTextBuffer(dir / "SATINFO.TXT", buffer), SaveResult::kFailed);
  EXPECT_TRUE(fs::is_directory(dir / "SATINFO.TXT"));
  if (fs::exists("/dev/null")) {
    fs::create_symlink("/dev/null", dir / "notes.null");
    EXPECT_EQ(SaveTextBuffer(dir / "notes.null", buffer), SaveResult::kFailed);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
  }
}

TEST_F(TextBufferFileTest, LinesAreAccountedOnTheHeapBudget) {
  const std::size_t before = heap.LargestFreeBlock();
  TextBuffer buffer(&heap);
  ParseTextBuffer("abc\r\ndefgh", buffer);
  EXPECT_LT(heap.LargestFreeBlock(), before);
  buffer.SetText(buffer.First(), std::string(300, 'x'));  // cut to a line
  EXPECT_EQ(buffer.First()->size(), kMaxLineLength);
  FreeTextBuffer(buffer);
  EXPECT_TRUE(buffer.Empty());
  EXPECT_EQ(heap.LargestFreeBlock(), before);
}

TEST_F(TextBufferFileTest, ATextCutShortByTheMemoryReserveIsNeverSavedOverItsFile) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "0123456789\r\n";
  const fs::path file = Put("SATINFO.ENG", text);
  heap.SetLargestFreeBlock(kEditorMemoryReserve + 100);
  TextBuffer buffer(&heap);
  ASSERT_TRUE(LoadTextBuffer(file, buffer));
  EXPECT_TRUE(buffer.Truncated());
  EXPECT_GT(buffer.LineCount(), 0u);
  EXPECT_LT(buffer.LineCount(), 100u);
  EXPECT_EQ(SaveTextBuffer(file, buffer), SaveResult::kIncomplete);
  EXPECT_EQ(Read(file), text);
}

TEST_F(TextBufferFileTest, AFailedSaveLeavesTheOldFile) {
  const std::string old = "old notes\r\n";
  const fs::path file = Put("SATINFO.ENG", old);
  TextBuffer buffer(&heap);
  // Lines of 100 characters: the text is whole, so the save is tried.
  const auto lines = [](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::string(100, 'n') + "\r\n";
    return text;
  };
  ParseTextBuffer(lines(50), buffer);
  {
    const FileSizeLimit limit(64);
    EXPECT_EQ(SaveTextBuffer(file, buffer), SaveResult::kFailed);
  }
  EXPECT_EQ(Read(file), old);
  EXPECT_FALSE(LoadTextBuffer(dir / "missing.txt", buffer));
  EXPECT_TRUE(buffer.Empty());

  // The disk fails at each of the save's system calls in turn.
  ParseTextBuffer(lines(1000) + "last", buffer);
  ForEveryWriteCall([&] { Put("SATINFO.ENG", old); },
                    [&] { return SaveTextBuffer(file, buffer) == SaveResult::kSaved; },
                    [&](int call, bool ok) {
                      EXPECT_FALSE(ok) << "call " << call;
                      EXPECT_EQ(Read(file), old) << "call " << call;
                      EXPECT_EQ(FolderNames(dir), std::vector<std::string>{"SATINFO.ENG"})
                          << "call " << call;
                    });
}

}  // namespace
}  // namespace satwatch
