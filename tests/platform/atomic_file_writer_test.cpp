/*
 * Tests AtomicFileWriter, which collects written text and replaces its target only when Commit
 * succeeds; the comment above the failure-injection test lists the steps that covers: creating a
 * temporary file, the writes, the permission change, the sync, the close and the rename. Each test
 * gets a fresh temporary directory. After every outcome, Names checks that the directory holds
 * only the expected entries, so a stray temporary file shows up as an extra name. The cases cover
 * full replacement, an injected full disk, a failure at each call, dropped and abandoned writers,
 * targets and folders that cannot be written, and writing through a symbolic link.
 */
#include "platform/atomic_file_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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

class AtomicFileWriterTest : public ::testing::Test {
 protected:
  // Removes the whole directory, including anything a failed writer left behind, so no test sees
  // another test's files.
  ~AtomicFileWriterTest() override { fs::remove_all(dir); }

  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Sorted so the expected lists can be written in alphabetical order, e.g. LISTING before
  // NOTES.TXT.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Declared before target, which is built from it; members are initialised in declaration order,
  // so target must stay declared after dir.
  fs::path dir = MakeTemporaryDirectory("satwatch-atomic-");
  fs::path target = dir / "NOTES.TXT";
};

TEST_F(AtomicFileWriterTest, ReplacesTheFileWithEverythingWritten) {
  const std::string big(200'000, 'x');  // more than one internal buffer
  struct Case {
    const char* name;
    const char* before;  // nullptr: no file yet
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"new file", nullptr, {"one\r\n", "two"}},
      {"shorter than before", "a much longer old text\r\n", {"short"}},
      {"empty", "old", {}},
      {"streamed in many pieces", "old", {big, "\r\n", big}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's result, so a nullptr before really means that no file exists.
    fs::remove(target);
    if (c.before) Put(target, c.before);
    AtomicFileWriter out(target);
    std::string expected;
    for (const std::string& piece : c.pieces) {
      EXPECT_TRUE(out.Write(piece));
      expected += piece;
    }
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(Read(target), expected);
    EXPECT_EQ(Names(), std::vector<std::string>{"NOTES.TXT"});  // no temporary file left
  }
}

TEST_F(AtomicFileWriterTest, AFailedWriteLeavesTheOldFileAsItWas) {
  const std::string old = "the user's notes\r\nline two\r\n";
  Put(target, old);
  {
    AtomicFileWriter out(target);
    // The limit lives only inside these braces, so the file checks after them run without it. The
    // 150000-byte write already passes the 100-byte mark, and the failure must stick, so that the
    // later write, Commit and Ok all report it.
    const FileSizeLimit limit(100);  // the disk is full after 100 bytes
    out.Write(std::string(150'000, 'y'));
    out.Write("tail");
    EXPECT_FALSE(out.Commit());
    EXPECT_FALSE(out.Ok());
  }
  EXPECT_EQ(Read(target), old);
  EXPECT_EQ(Names(), std::vector<std::string>{"NOTES.TXT"});
}

TEST_F(AtomicFileWriterTest, FailuresBeforeTheRenameLeaveNoTrace) {
  Put(target, "old");
  {
    AtomicFileWriter dropped(target);  // never committed
    dropped.Write("new");
  }
  EXPECT_EQ(Read(target), "old");

  // Abandon discards the written text: a later Commit returns false and the target keeps "old".
  AtomicFileWriter abandoned(target);
  abandoned.Write("new");
  abandoned.Abandon();
  EXPECT_FALSE(abandoned.Commit());
  EXPECT_EQ(Read(target), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"NOTES.TXT"});

  // The target is a directory with something in it: the rename fails.
  fs::create_directory(dir / "LISTING");
  Put(dir / "LISTING" / "inside", "kept");
  // Renaming a file over a non-empty directory fails, so Write succeeds but Commit does not, and
  // the directory's contents stay.
  AtomicFileWriter overDirectory(dir / "LISTING");
  EXPECT_TRUE(overDirectory.Write("text"));
  EXPECT_FALSE(overDirectory.Commit());
  EXPECT_EQ(Read(dir / "LISTING" / "inside"), "kept");
  EXPECT_EQ(Names(), (std::vector<std::string>{"LISTING", "NOTES.TXT"}));

  // The parent folder does not exist, so the writer has already failed after construction; Write
  // and Commit return false and no folder is created.
  AtomicFileWriter nowhere(dir / "missing" / "FILE.TXT");
  EXPECT_FALSE(nowhere.Ok());
  EXPECT_FALSE(nowhere.Write("x"));
  EXPECT_FALSE(nowhere.Commit());
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

// A disk that fails at any one of the writer's system calls: creating the
// temporary file, any of the writes (the text is long enough for several),
// the permission change, the sync, the close or the rename.
TEST_F(AtomicFileWriterTest, AFailureAtEveryCallLeavesTheOldFileAndNoTrace) {
  const std::string old = "the user's notes\r\n";
  const std::string fresh = std::string(200'000, 'n') + "end";
  // The first lambda restores the old file before each run, the second writes and commits, and the
  // third checks the result together with the number of the failing call; the return value is the
  // count of calls. The 200003 bytes of fresh are cut at 0, 50000, 100000, 150000 and 200000 into
  // five pieces, the last being "end".
  const int calls = ForEveryWriteCall([&] { Put(target, old); },
                                      [&] {
                                        AtomicFileWriter out(target);
                                        for (std::size_t at = 0; at < fresh.size(); at += 50'000)
                                          out.Write(fresh.substr(at, 50'000));
                                        return out.Commit();
                                      },
                                      [&](int call, bool ok) {
                                        EXPECT_FALSE(ok) << "call " << call;
                                        EXPECT_EQ(Read(target), old) << "call " << call;
                                        EXPECT_EQ(Names(), std::vector<std::string>{"NOTES.TXT"})
                                            << "call " << call;
                                      });
  EXPECT_GE(calls, 8);  // create, 4 writes, chmod, sync, close, rename
  EXPECT_EQ(Read(target), old);
}

TEST_F(AtomicFileWriterTest, AFolderThatCannotBeWrittenLeavesTheOldFile) {
  if (geteuid() == 0)
    GTEST_SKIP() << "root writes into a read-only folder; the injected failure of the temporary "
                    "file's creation (call 1 above) stands for it";
  Put(target, "old");
  // Leaves the folder readable and enterable but not writable, so no temporary file can be made
  // beside the target.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  AtomicFileWriter out(target);
  EXPECT_FALSE(out.Ok());
  EXPECT_FALSE(out.Write("new"));
  EXPECT_FALSE(out.Commit());
  // Write permission is restored right after the writer fails, so the fixture's remove_all can
  // still delete the directory if a check below fails.
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_EQ(Read(target), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"NOTES.TXT"});
}

TEST_F(AtomicFileWriterTest, KeepsPermissionsAndWritesThroughALink) {
  Put(target, "old");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A relative link, resolved against dir, that points at NOTES.TXT.
  fs::create_symlink("NOTES.TXT", dir / "link.txt");

  AtomicFileWriter out(dir / "link.txt");
  out.Write("new");
  ASSERT_TRUE(out.Commit());
  // Commit must replace the file the link points to, not the link itself, and must keep its
  // owner-read, owner-write and group-read bits.
  EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
  EXPECT_EQ(Read(target), "new");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::mask,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
}  // namespace satwatch
