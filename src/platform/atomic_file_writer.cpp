#include "platform/atomic_file_writer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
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

// The temporary files being written, where a signal handler can find them: a
// fixed table of plain character arrays, so that removing them needs nothing
// but unlink. A slot is 0 when free, 1 while it is being filled, 2 when ready.
constexpr std::size_t kTemporarySlots = 16;
constexpr std::size_t kTemporaryPathSize = 4096;

struct TemporarySlot {
  std::atomic<int> state{0};
  char path[kTemporaryPathSize]{};
};

TemporarySlot* TemporarySlots() {
  static TemporarySlot slots[kTemporarySlots];
  return slots;
}

void RegisterTemporary(const std::string& path) {
  if (path.size() >= kTemporaryPathSize) return;
  TemporarySlot* slots = TemporarySlots();
  for (std::size_t k = 0; k < kTemporarySlots; ++k) {
    int expected = 0;
    if (!slots[k].state.compare_exchange_strong(expected, 1)) continue;
    std::memcpy(slots[k].path, path.c_str(), path.size() + 1);
    slots[k].state.store(2);
    return;
  }
}

void ForgetTemporary(const std::string& path) {
  TemporarySlot* slots = TemporarySlots();
  for (std::size_t k = 0; k < kTemporarySlots; ++k) {
    if (slots[k].state.load() == 2 && path == slots[k].path) {
      slots[k].state.store(0);
      return;
    }
  }
}

}  // namespace

void AtomicFileWriter::RemoveTemporaryFilesNow() {
  TemporarySlot* slots = TemporarySlots();
  for (std::size_t k = 0; k < kTemporarySlots; ++k) {
    int expected = 2;
    if (!slots[k].state.compare_exchange_strong(expected, 1)) continue;
    ::unlink(slots[k].path);
    slots[k].state.store(2);  // the writer still forgets it when it closes
  }
}

void AtomicFileWriter::InjectFailureAt(int call) { Injection() = {call, 0}; }

int AtomicFileWriter::CallsCounted() { return Injection().calls; }

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& target, bool followLink)
    : target_(followLink ? ResolvedTarget(target) : target) {
  auto parent = target_.parent_path();
  if (parent.empty()) parent = ".";
  std::string pattern = (parent / ("." + target_.filename().string() + ".XXXXXX")).string();
  // A signal that ends the program between making the temporary file and
  // registering it would leave the file behind: signals wait meanwhile.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &before);
  fd_ = InjectedFailure() ? -1 : mkstemp(pattern.data());
  if (fd_ >= 0) RegisterTemporary(pattern);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  if (fd_ < 0) {
    Fail();
    return;
  }
  temporary_ = pattern;
  mode_ = PermissionsFor(target_);
  buffer_.reserve(kBufferSize);
}

AtomicFileWriter AtomicFileWriter::InPlace(const std::filesystem::path& target) {
  AtomicFileWriter writer;
  writer.target_ = target;
  writer.inPlace_ = true;
  // Without O_NONBLOCK a pipe with no reader would hold the open forever.
  writer.fd_ =
      InjectedFailure() ? -1 : ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (writer.fd_ < 0) {
    writer.Fail();
    return writer;
  }
  const int flags = fcntl(writer.fd_, F_GETFL);
  if (flags >= 0) fcntl(writer.fd_, F_SETFL, flags & ~O_NONBLOCK);
  writer.buffer_.reserve(kBufferSize);
  return writer;
}

AtomicFileWriter AtomicFileWriter::Refused(const std::filesystem::path& target) {
  AtomicFileWriter writer;
  writer.target_ = target;
  writer.failed_ = true;
  writer.error_ = EPERM;
  return writer;
}

std::string AtomicFileWriter::ErrorText() const {
  return error_ == 0 ? std::string() : std::string(std::strerror(error_));
}

void AtomicFileWriter::Fail() {
  if (error_ == 0) error_ = errno != 0 ? errno : EIO;
  failed_ = true;
}

AtomicFileWriter::AtomicFileWriter(AtomicFileWriter&& other) noexcept
    : target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)),
      fd_(other.fd_),
      failed_(other.failed_),
      mode_(other.mode_),
      inPlace_(other.inPlace_),
      error_(other.error_),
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
      if (n == 0) errno = ENOSPC;
      Fail();
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  buffer_.clear();
  return true;
}

bool AtomicFileWriter::Commit() {
  if (inPlace_) {
    // A device or pipe: nothing to rename, but a failed write or close counts.
    const bool flushed = Ok() && Flush();
    if (fd_ < 0) return false;
    const int fd = fd_;
    fd_ = -1;
    const bool closeFailed = InjectedFailure();
    if (::close(fd) != 0 || closeFailed) Fail();
    buffer_.clear();
    return flushed && !failed_;
  }
  if (!Ok() || !Flush() || InjectedFailure() || fchmod(fd_, mode_) != 0 || InjectedFailure() ||
      fsync(fd_) != 0) {
    Fail();
    Abandon();
    return false;
  }
  const int fd = fd_;
  fd_ = -1;
  const bool closeFailed = InjectedFailure();  // the file is closed all the same
  if (::close(fd) != 0 || closeFailed || InjectedFailure() ||
      std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    Fail();
    CloseAndRemove();
    return false;
  }
  ForgetTemporary(temporary_.string());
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
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    ForgetTemporary(temporary_.string());
  }
  temporary_.clear();
  buffer_.clear();
}

}  // namespace satwatch
