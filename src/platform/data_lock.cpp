/*
 * Holds an exclusive flock on the directory's lock file for as long as a DataLock owns its
 * descriptor; a move hands the descriptor on and leaves the source unheld.
 */
#include "platform/data_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace satwatch {

DataLock DataLock::Acquire(const std::filesystem::path& directory) {
  DataLock lock;
  const std::filesystem::path path = directory / kDataLockName;
  // O_NOFOLLOW makes the open fail when a link sits at the lock name, which gives an unheld lock.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return lock;
  // Blocks until the lock is free; an interrupted wait is retried, and any other failure closes
  // the file and returns an unheld lock.
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    ::close(fd);
    return lock;
  }
  lock.fd_ = fd;
  return lock;
}

DataLock::~DataLock() { Release(); }

DataLock::DataLock(DataLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataLock& DataLock::operator=(DataLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

void DataLock::Release() {
  if (fd_ < 0) return;
  // Closing the only descriptor of the open file releases its flock.
  ::close(fd_);
  fd_ = -1;
}

}  // namespace satwatch
