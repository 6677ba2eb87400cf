#include "platform/atomic_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace satwatch {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;

// A link is followed, so that the file it points to gets the new contents
// instead of the link being replaced by a file.
std::filesystem::path ResolvedTarget(const std::filesystem::path& target) {
  std::error_code ec;
  if (std::filesystem::is_symlink(target, ec)) {
    const auto resolved = std::filesystem::weakly_canonical(target, ec);
    if (!ec) return resolved;
  }
  return target;
}

// The existing file's permissions, or those a newly created file would get.
unsigned PermissionsFor(const std::filesystem::path& target) {
  struct stat info {};
  if (stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

struct FailureInjection {
  int failAt = 0;
  int calls = 0;
};

FailureInjection& Injection() {
  static FailureInjection injection;
  return injection;
}

// Counts one system call of a writer; true (with errno set as a full disk
// sets it) when the test seam makes this one fail.
bool InjectedFailure() {
  FailureInjection& injection = Injection();
  if (++injection.calls != injection.failAt) return false;
  errno = ENOSPC;
  return true;
}

}  // namespace

void AtomicFileWriter::InjectFailureAt(int call) { Injection() = {call, 0}; }

int AtomicFileWriter::CallsCounted() { return Injection().calls; }

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& target)
    : target_(ResolvedTarget(target)) {
  auto parent = target_.parent_path();
  if (parent.empty()) parent = ".";
  std::string pattern = (parent / ("." + target_.filename().string() + ".XXXXXX")).string();
  fd_ = InjectedFailure() ? -1 : mkstemp(pattern.data());
  if (fd_ < 0) {
    failed_ = true;
    return;
  }
  temporary_ = pattern;
  mode_ = PermissionsFor(target_);
  buffer_.reserve(kBufferSize);
}

AtomicFileWriter::AtomicFileWriter(AtomicFileWriter&& other) noexcept
    : target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)),
      fd_(other.fd_),
      failed_(other.failed_),
      mode_(other.mode_),
      buffer_(std::move(other.buffer_)) {
  other.fd_ = -1;
  other.temporary_.clear();
}

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

bool AtomicFileWriter::Write(std::string_view bytes) {
  if (!Ok()) return false;
  buffer_.append(bytes);
  if (buffer_.size() >= kBufferSize) return Flush();
  return true;
}

bool AtomicFileWriter::Flush() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n =
        InjectedFailure() ? -1 : ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed_ = true;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  buffer_.clear();
  return true;
}

bool AtomicFileWriter::Commit() {
  if (!Ok() || !Flush() || InjectedFailure() || fchmod(fd_, mode_) != 0 || InjectedFailure() ||
      fsync(fd_) != 0) {
    Abandon();
    return false;
  }
  const int fd = fd_;
  fd_ = -1;
  const bool closeFailed = InjectedFailure();  // the file is closed all the same
  if (::close(fd) != 0 || closeFailed || InjectedFailure() ||
      std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    failed_ = true;
    CloseAndRemove();
    return false;
  }
  temporary_.clear();
  // Make the rename itself durable; the new contents are already in place.
  auto parent = target_.parent_path();
  if (parent.empty()) parent = ".";
  const int dir = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    ::close(dir);
  }
  return true;
}

void AtomicFileWriter::Abandon() {
  failed_ = true;
  CloseAndRemove();
}

void AtomicFileWriter::CloseAndRemove() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  buffer_.clear();
}

}  // namespace satwatch
