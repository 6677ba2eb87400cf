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

TEST_F(TextBufferFileTest, LongLinesAndTheEndOfTextMark) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> lines;
    std::string saved;
  };
  const std::string b45(45, 'B');
  const Case cases[] = {
      {"300 characters",
       kA255 + b45 + "\r\nnext",
       {kA255, b45, "next"},
       kA255 + "\r\n" + b45 + "\r\nnext"},
      {"510 characters",
       kA255 + kA255 + "\r\nx",
       {kA255, kA255, "x"},
       kA255 + "\r\n" + kA255 + "\r\nx"},
      {"Ctrl-Z ends the text", "one\r\ntwo\x1Agarbage\r\n", {"one", "two"}, "one\r\ntwo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = Put("LIST.TXT", c.file);
    TextBuffer buffer(&heap);
    ASSERT_TRUE(LoadTextBuffer(file, buffer));
    EXPECT_EQ(Lines(buffer), c.lines);
    EXPECT_EQ(SaveTextBuffer(file, buffer), SaveResult::kSaved);
    EXPECT_EQ(Read(file), c.saved);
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
  ParseTextBuffer(std::string(5000, 'n'), buffer);
  {
    const FileSizeLimit limit(64);
    EXPECT_EQ(SaveTextBuffer(file, buffer), SaveResult::kFailed);
  }
  EXPECT_EQ(Read(file), old);
  EXPECT_FALSE(LoadTextBuffer(dir / "missing.txt", buffer));
  EXPECT_TRUE(buffer.Empty());

  // The disk fails at each of the save's system calls in turn.
  ParseTextBuffer(std::string(100'000, 'n') + "\r\nlast", buffer);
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
