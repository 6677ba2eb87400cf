// The writers' lock of a data directory: another process cannot take it while
// it is held, and can once it is released; a directory where no lock file can
// be made gives a lock that is not held. Bounded reading of files from
// outside: only files and pipes, never beyond the limit.

#include "platform/data_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/headless.h"

namespace satwatch {
namespace {

// 0 when a separate process could take the lock at once, 1 when it is held.
int OtherProcessFindsItHeld(const std::filesystem::path& dir) {
  const pid_t child = fork();
  if (child == 0) {
    const int fd = ::open((dir / kDataLockName).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) _exit(2);
    _exit(flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : (errno == EWOULDBLOCK ? 1 : 3));
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DataLock, HeldUntilReleasedAndGoneWithItsHolder) {
  const std::filesystem::path dir = MakeTemporaryDirectory();
  {
    DataLock lock = Files(dir).LockData();
    ASSERT_TRUE(lock.Held());
    EXPECT_EQ(OtherProcessFindsItHeld(dir), 1);
    DataLock moved = std::move(lock);
    EXPECT_FALSE(lock.Held());
    EXPECT_EQ(OtherProcessFindsItHeld(dir), 1);
    moved.Release();
    EXPECT_EQ(OtherProcessFindsItHeld(dir), 0);
    moved = DataLock::Acquire(dir);
    EXPECT_EQ(OtherProcessFindsItHeld(dir), 1);
  }
  EXPECT_EQ(OtherProcessFindsItHeld(dir), 0);
  EXPECT_FALSE(DataLock::Acquire(dir / "no such folder").Held());
  std::filesystem::remove_all(dir);
}

TEST(OutsideFiles, OnlyFilesAndPipesUpToTheLimit) {
  const std::filesystem::path dir = MakeTemporaryDirectory();
  std::ofstream(dir / "small") << "\xEF\xBB\xBFsets";
  std::ofstream(dir / "big") << std::string((1 << 20) + 1, 'x');
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  struct Case {
    std::filesystem::path path;
    const char* bytes;  // nullptr: refused
    std::string reason;
  };
  const Case cases[] = {
      {dir / "small", "\xEF\xBB\xBFsets", ""},
      {dir / "pipe", "", ""},  // no writer: read as empty, never waited for
      {dir / "big", nullptr, "is larger than 1 MB"},
      {"/dev/zero", nullptr, "is not a file"},
      {dir, nullptr, "Is a directory"},
      {dir / "missing", nullptr, "no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const OutsideRead read = ReadOutsideFile(c.path, std::size_t{1} << 20);
    EXPECT_EQ(read.bytes.has_value(), c.bytes != nullptr);
    if (c.bytes != nullptr && read.bytes) {
      EXPECT_EQ(*read.bytes, c.bytes);
    }
    EXPECT_EQ(read.reason, c.reason);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace satwatch
