#pragma once
// The working directory's data files have one writer at a time: every writer
// holds this advisory lock (flock on a lock file beside the data) from reading
// the file it changes to the rename of the new one, so two writers at once (two
// timed downloads, a download while the program updates) take turns and never
// lose each other's change. Readers that only read take no lock: the renames
// keep every file whole at every moment.

#include <filesystem>

namespace satwatch {

// The lock file's name in the data directory.
inline constexpr const char* kDataLockName = ".satwatch.lock";

class DataLock {
 public:
  // Waits until no other writer holds the directory's lock, then holds it. A
  // directory where the lock file cannot be made (read-only) gives a lock that
  // is not Held(): nothing there can be written either, and the writer's own
  // failure says so.
  static DataLock Acquire(const std::filesystem::path& directory);
  DataLock() = default;
  ~DataLock();  // releases the lock
  DataLock(DataLock&& other) noexcept;
  DataLock& operator=(DataLock&& other) noexcept;
  DataLock(const DataLock&) = delete;
  DataLock& operator=(const DataLock&) = delete;

  bool Held() const { return fd_ >= 0; }
  void Release();

 private:
  int fd_ = -1;
};

}  // namespace satwatch
