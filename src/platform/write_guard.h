#pragma once
// The one check every write the user names passes (a listing's output file, a
// map picture, a screenshot, a block written from the editor, the notes, the
// element file rewritten by an import or an update): links are resolved first;
// the program's own data files are never replaced by something else; a target
// that is not a regular file (a folder, a device, a pipe) is refused unless
// writing to it is the job, and then it is written in place with its errors
// reported; the interactive program asks before it overwrites a file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/atomic_file_writer.h"

namespace satwatch {

// One of the program's own data files (case-blind, blanks around ignored), in
// whatever folder the name points to.
bool IsProgramDataFileName(std::string_view name);

// What a write is for, which decides what it may replace.
enum class WriteJob {
  // A file named on the command line (--out, --png): it is replaced, and a
  // character device or a pipe (the terminal, /dev/null, a reader's pipe) is
  // written in place, since sending the output there is what was asked for.
  kBatchOutput,
  // A file named in the interactive program (a listing's output file, a block
  // write, a screenshot): only a regular file or a new name, and an existing
  // file only after the user agreed.
  kInteractive,
  // The program rewriting one of its own files (the notes, the element file):
  // the data file is the target, but it must still be a regular file.
  kOwnDataFile,
};

// What the resolved target is.
enum class TargetKind {
  kNew,  // nothing there yet: a new file is made
  kRegular,
  kDirectory,
  kCharacterDevice,
  kBlockDevice,
  kFifo,
  kOther,  // a socket, or a name whose kind cannot be learnt (no permission)
};

enum class WriteVerdict {
  kReplace,         // through a temporary file renamed over the target
  kAskFirst,        // the same, once the user agreed to overwrite the file
  kWriteInPlace,    // a device or pipe: written directly, its errors reported
  kRefuseDataFile,  // it would take the place of one of the program's data files
  kRefuseNotAFile,  // a folder, a device or something else that is no file
};

// The decision alone: the name as given, the name the links lead to, the kind
// of what is there and the job.
WriteVerdict DecideWrite(std::string_view givenName, std::string_view resolvedName, TargetKind kind,
                         WriteJob job);

struct WriteCheck {
  WriteVerdict verdict = WriteVerdict::kRefuseNotAFile;
  std::filesystem::path target;  // the path with every link resolved
  TargetKind kind = TargetKind::kOther;
  // What was there when the check was made (device and inode; none for a
  // new name): the write goes to that file or that new name only.
  std::uint64_t device = 0, inode = 0;
  // Why the kind could not be learnt (a name too long, no permission), 0 else.
  int error = 0;
  bool Allowed() const {
    return verdict == WriteVerdict::kReplace || verdict == WriteVerdict::kAskFirst ||
           verdict == WriteVerdict::kWriteInPlace;
  }
};

// Follows every link of path (a link to a link, a link in a folder's name)
// and learns what is at the end.
WriteCheck CheckWrite(const std::filesystem::path& path, WriteJob job);

// Opens the writer an allowed check asks for: the atomic writer on the
// resolved target (so a link's target gets the new contents and the link
// stays), or a writer in place for a device or pipe. A refused check gives a
// writer that is not Ok() and has written nothing. The target is not resolved
// again: when it is no longer what the check found (a file swapped for a link
// while the user was asked, a new name taken meanwhile), nothing is written
// and the writer is not Ok().
AtomicFileWriter OpenCheckedWrite(const WriteCheck& check);

// Why a refused write was refused, in a line for a message box or stderr.
std::string RefusalText(const WriteCheck& check, bool english);

// The whole of a batch write: checks, writes bytes and commits. Empty when it
// worked, otherwise the reason (refused, or the system's error).
std::string WriteBatchOutput(const std::filesystem::path& path, std::string_view bytes);

}  // namespace satwatch
