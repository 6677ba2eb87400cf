/*
 * Finds, reads and rewrites files in one directory. Names resolve through Find, which tries three
 * spellings before scanning the directory case-blind; Read, Stamp and PathFor all start from it.
 * ReadFileBounded caps how much of a file, device or pipe is read, and ReadOutsideFile turns its
 * flags into a message. Rewrite hands the path to CheckWrite as an own data file and returns the
 * writer that OpenCheckedWrite makes from the result.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/write_guard.h"

namespace satwatch {
namespace {

bool SameNameCaseBlind(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // Compares byte by byte through tolower, so only single-byte letters of the current
           // locale match across case.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Spelled(std::string_view name, int (*convert)(int)) {
  std::string out(name);
  for (char& c : out) c = static_cast<char>(convert(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

BoundedRead ReadFileBounded(const std::filesystem::path& path, std::size_t limit,
                            bool fileOrPipeOnly) {
  BoundedRead result;
  // O_NONBLOCK lets the open of a FIFO that has no writer return at once; the flag is cleared
  // before reading, and such a FIFO then reads end-of-file at once.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    result.error = errno;
    return result;
  }
  struct stat info {};
  // If fstat fails, info stays zeroed, so the file is not taken for a directory, and with
  // fileOrPipeOnly a mode of 0 counts as not a file.
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    result.error = EISDIR;
    return result;
  }
  if (fileOrPipeOnly && !S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) {
    ::close(fd);
    result.notAFile = true;
    return result;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::string bytes;
  char chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.error = errno;
      ::close(fd);
      return result;
    }
    if (n == 0) break;
    // With limit 100, 90 bytes held and a read of 20, only 10 are kept and tooLarge is set; a file
    // of exactly limit bytes ends on a zero read and is not tooLarge.
    if (bytes.size() + static_cast<std::size_t>(n) > limit) {
      bytes.append(chunk, limit - bytes.size());
      result.tooLarge = true;
      break;
    }
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  result.bytes = std::move(bytes);
  return result;
}

OutsideRead ReadOutsideFile(const std::filesystem::path& path, std::size_t limit) {
  OutsideRead out;
  BoundedRead read = ReadFileBounded(path, limit, true);
  // A too-large read still has bytes, so tooLarge is tested only after the missing-bytes case, and
  // it still rejects them.
  if (read.notAFile) {
    out.reason = "is not a file";
  } else if (!read.bytes) {
    out.reason = read.error == ENOENT ? "no such file" : std::strerror(read.error);
  } else if (read.tooLarge) {
    // limit >> 20 gives whole MB, rounding down: a limit of 64 << 20 reads as 64.
    out.reason = "is larger than " + std::to_string(limit >> 20) + " MB";
  } else {
    out.bytes = std::move(read.bytes);
  }
  return out;
}

std::optional<std::filesystem::path> Files::Find(std::string_view name) const {
  std::error_code ec;
  for (const std::string& spelling :
       {std::string(name), Spelled(name, ::toupper), Spelled(name, ::tolower)}) {
    const auto path = directory_ / spelling;
    if (std::filesystem::exists(path, ec)) return path;
  }
  // An unreadable directory sets ec and yields no entries; among several case-blind matches, the
  // first in directory order wins.
  for (const auto& entry : std::filesystem::directory_iterator(directory_, ec)) {
    if (SameNameCaseBlind(entry.path().filename().string(), name)) return entry.path();
  }
  return std::nullopt;
}

std::filesystem::path Files::PathFor(std::string_view name) const {
  if (auto found = Find(name)) return *found;
  return directory_ / std::string(name);
}

std::optional<std::string> Files::ReadAll(std::string_view name) const { return Read(name).text; }

Files::Text Files::Read(std::string_view name) const {
  Text result;
  const auto path = Find(name);
  if (!path) {
    result.missing = true;
    result.reason = std::strerror(ENOENT);
    return result;
  }
  std::error_code ec;
  if (std::filesystem::is_directory(*path, ec)) {
    result.reason = std::strerror(EISDIR);
    return result;
  }
  // ifstream need not set errno, so it is cleared first, and EIO is used when it is still 0.
  errno = 0;
  std::ifstream in(*path, std::ios::binary);
  if (!in) {
    const int error = errno != 0 ? errno : EIO;
    // Only a file that vanished between Find and the open counts as missing; every other failure
    // keeps missing false.
    result.missing = error == ENOENT;
    result.reason = std::strerror(error);
    return result;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    result.reason = std::strerror(errno != 0 ? errno : EIO);
    return result;
  }
  result.text = std::move(text).str();
  // A UTF-8 byte-order mark (an editor's habit) is no part of the data.
  if (result.text->starts_with(kByteOrderMark)) result.text->erase(0, kByteOrderMark.size());
  return result;
}

std::optional<FileStamp> Files::Stamp(std::string_view name) const {
  const auto path = Find(name);
  if (!path) return std::nullopt;
  std::error_code ec;
  const auto modified = std::filesystem::last_write_time(*path, ec);
  if (ec) return std::nullopt;
  const auto size = std::filesystem::file_size(*path, ec);
  if (ec) return std::nullopt;
  return FileStamp{
      std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count(),
      size};
}

std::vector<std::string> Files::SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // For a CR LF b CR c LF the lines are a, b and c. A trailing line end adds no empty line, a LF
  // LF in the middle keeps the empty line between them, and empty text gives no lines.
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    // CR LF is one line end; CR or LF alone is one too.
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

AtomicFileWriter Files::Rewrite(std::string_view name) const {
  return OpenCheckedWrite(CheckWrite(PathFor(name), WriteJob::kOwnDataFile));
}

bool Files::WriteAtomically(std::string_view name, std::string_view content) const {
  // If Write fails, Commit is skipped and the writer's destructor abandons the temporary file; a
  // writer that is not Ok() already fails at Write.
  AtomicFileWriter out = Rewrite(name);
  return out.Write(content) && out.Commit();
}

}  // namespace satwatch
