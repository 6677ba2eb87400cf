/*
 * Tests ReplaceElementFile in a temporary directory. The call takes the text the caller last read
 * and the new text; when the first still matches the element file on disk, it copies the current
 * file to ELEMENTE.OLD and writes the new one. The results tell apart a write, no change, a file
 * changed on disk, and a failure. The failure tests cap file sizes or fail each write call in
 * turn, and check that ELEMENTE.DAT keeps its old text and no stray files are left.
 */
#include "elements/element_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/file_size_limit.h"
#include "common/write_failures.h"
#include "platform/headless.h"

namespace satwatch {
namespace {

// Each test gets its own temporary directory, removed with everything in it when the test ends.
class ElementFileReplaceTest : public ::testing::Test {
 protected:
  ~ElementFileReplaceTest() override { std::filesystem::remove_all(dir); }
  std::string Read(const char* name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::filesystem::path dir = MakeTemporaryDirectory("satwatch-import-");
  // Declared after dir, so it is built from an already set path.
  Files files{dir};
};

TEST_F(ElementFileReplaceTest, KeepsThePreviousFileAsElementeOld) {
  std::ofstream(dir / "ELEMENTE.DAT") << "first";
  ASSERT_EQ(ReplaceElementFile(files, "first", "second"), ReplaceResult::kWritten);
  EXPECT_EQ(Read("ELEMENTE.DAT"), "second");
  EXPECT_EQ(Read("ELEMENTE.OLD"), "first");
  ASSERT_EQ(ReplaceElementFile(files, "second", "third"), ReplaceResult::kWritten);
  EXPECT_EQ(Read("ELEMENTE.DAT"), "third");
  EXPECT_EQ(Read("ELEMENTE.OLD"), "second");  // the file before the second import
  // Nothing to change: the copy of the earlier file stays.
  EXPECT_EQ(ReplaceElementFile(files, "third", "third"), ReplaceResult::kUnchanged);
  EXPECT_EQ(Read("ELEMENTE.OLD"), "second");
  // The file changed on disk since it was read: neither file is touched.
  EXPECT_EQ(ReplaceElementFile(files, "second", "fourth"), ReplaceResult::kChangedOnDisk);
  EXPECT_EQ(Read("ELEMENTE.DAT"), "third");
  EXPECT_EQ(Read("ELEMENTE.OLD"), "second");
}

TEST_F(ElementFileReplaceTest, FindsTheElementFileCaseBlindAndKeepsItsName) {
  std::ofstream(dir / "elemente.dat") << "first";
  ASSERT_EQ(ReplaceElementFile(files, "first", "second"), ReplaceResult::kWritten);
  EXPECT_EQ(Read("elemente.dat"), "second");
  EXPECT_EQ(Read("ELEMENTE.OLD"), "first");
  // Only elemente.dat and ELEMENTE.OLD exist; no upper-case ELEMENTE.DAT was added beside it.
  EXPECT_EQ(FolderNames(dir).size(), 2u);
}

TEST_F(ElementFileReplaceTest, AFailedWriteLeavesElementeDatAsItWas) {
  const std::string old = "the element file";
  std::ofstream(dir / "ELEMENTE.DAT") << old;
  {
    // The copy needs old.size() bytes; the new file needs 100 more than that.
    const FileSizeLimit limit(old.size() + 4);  // the copy fits, the new file does not
    EXPECT_EQ(ReplaceElementFile(files, old, old + std::string(100, 'x')), ReplaceResult::kFailed);
  }
  EXPECT_EQ(Read("ELEMENTE.DAT"), old);
  {
    const FileSizeLimit limit(4);  // not even the copy
    EXPECT_EQ(ReplaceElementFile(files, old, "new"), ReplaceResult::kFailed);
  }
  EXPECT_EQ(Read("ELEMENTE.DAT"), old);
  EXPECT_EQ(FolderNames(dir).size(), 2u);  // DAT and OLD
}

// The first lambda restores both files before each run, the second runs the replacement, and the
// third checks the outcome when the write call numbered call is made to fail.
TEST_F(ElementFileReplaceTest, AFailureAtEveryWriteCallLeavesElementeDatAsItWas) {
  const std::string old = "the element file\r\n";
  ForEveryWriteCall(
      [&] {
        std::ofstream(dir / "ELEMENTE.DAT", std::ios::trunc) << old;
        std::ofstream(dir / "ELEMENTE.OLD", std::ios::trunc) << "the file before";
      },
      [&] {
        return ReplaceElementFile(files, old, "the new element file\r\n") ==
               ReplaceResult::kWritten;
      },
      [&](int call, bool ok) {
        // A failed write call at any point must keep the replacement from reporting kWritten.
        EXPECT_FALSE(ok) << "call " << call;
        EXPECT_EQ(Read("ELEMENTE.DAT"), old) << "call " << call;
        // The copy is either the file before or, once written, the old file.
        const std::string copy = Read("ELEMENTE.OLD");
        EXPECT_TRUE(copy == "the file before" || copy == old) << "call " << call;
        EXPECT_EQ(FolderNames(dir), (std::vector<std::string>{"ELEMENTE.DAT", "ELEMENTE.OLD"}))
            << "call " << call;
      });
}

}  // namespace
}  // namespace satwatch
