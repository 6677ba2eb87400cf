#pragma once
// The working directory's files. Names are found case-blind (satellit.ini finds
// SATELLIT.INI); files the program rewrites are written to a temporary file and
// renamed over the old one only after a complete, checked write.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/atomic_file_writer.h"
#include "platform/data_lock.h"

namespace satwatch {

// A file read whole but never beyond limit bytes, so that a device that never
// ends (the zero device) or a huge file cannot fill the memory; a pipe with no
// writer reads as empty instead of waiting. bytes is nullopt when the file
// could not be opened or read (error tells why); a file of more than limit
// bytes gives its first limit bytes and tooLarge.
// With fileOrPipeOnly, anything but a regular file or a FIFO (a device, a
// socket) is not read (notAFile).
struct BoundedRead {
  std::optional<std::string> bytes;
  bool tooLarge = false;
  bool notAFile = false;
  int error = 0;
};
BoundedRead ReadFileBounded(const std::filesystem::path& path, std::size_t limit,
                            bool fileOrPipeOnly = false);

// A file from outside the program's data (a source of element sets, a file
// to import, a block to read into the editor): a regular file, or a FIFO
// where a stream is the point, of at most limit bytes (a whole number of MB).
// bytes as read (a byte-order mark kept), or nullopt with the reason for a
// message: "no such file", "is not a file", "is larger than 64 MB", or the
// system's text.
struct OutsideRead {
  std::optional<std::string> bytes;
  std::string reason;
};
OutsideRead ReadOutsideFile(const std::filesystem::path& path, std::size_t limit);

// The UTF-8 byte-order mark some editors put at the start of a text file.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// When a file was last written and how long it is: a file replaced on disk
// (a timed download) shows by a different stamp.
struct FileStamp {
  std::int64_t modified = 0;  // nanoseconds of the file clock
  std::uintmax_t size = 0;
  bool operator==(const FileStamp&) const = default;
};

class Files {
 public:
  explicit Files(std::filesystem::path directory) : directory_(std::move(directory)) {}
  const std::filesystem::path& Directory() const { return directory_; }

  // The existing file whose name matches case-blind, or nullopt. The name as
  // given, in capitals and in small letters are tried first, so a directory
  // that may be entered but not listed still finds them.
  std::optional<std::filesystem::path> Find(std::string_view name) const;
  // The path to create a file under: the existing case-blind match, or the name as given.
  std::filesystem::path PathFor(std::string_view name) const;

  // Whole file as bytes, or nullopt when it cannot be read. A UTF-8
  // byte-order mark at the start is left out.
  std::optional<std::string> ReadAll(std::string_view name) const;
  // The same, telling a missing file from one that is there but cannot be
  // read (with the system's reason, such as "Permission denied").
  struct Text {
    std::optional<std::string> text;
    bool missing = false;
    std::string reason;
  };
  Text Read(std::string_view name) const;
  // The stamp of the file whose name matches case-blind, or nullopt.
  std::optional<FileStamp> Stamp(std::string_view name) const;
  // Splits text into lines (CR LF, LF or CR alone; a final line without an end counts).
  static std::vector<std::string> SplitLines(std::string_view text);
  // A writer that replaces the file (the existing case-blind match, or the name
  // as given) only on a complete, checked write. It passes the write guard as
  // one of the program's own files: a link is followed to the file it names,
  // and a folder, device or pipe in its place is refused (a writer that is
  // not Ok()). The element import and update write through it.
  AtomicFileWriter Rewrite(std::string_view name) const;
  // Writes through a temporary file and renames it over the target; false on any failure,
  // in which case the old file is untouched.
  bool WriteAtomically(std::string_view name, std::string_view content) const;
  // The directory's one writer lock (data_lock.h): held by every writer of
  // the data files from its reading to its rename.
  DataLock LockData() const { return DataLock::Acquire(directory_); }

 private:
  std::filesystem::path directory_;
};

}  // namespace satwatch
