#include "platform/write_guard.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/data_lock.h"

namespace satwatch {
namespace {

// The program's own data files, which no other output may take the place of.
// The transponder list is one of them from the day it is read.
// The settings' backup and the writers' lock file are the program's too.
constexpr std::array<std::string_view, 13> kDataFiles{
    {"satellit.ini", "satellit.bak", "elemente.dat", "elemente.old", "satmode.dat", "rotor.ini",
     "observer.dat", "welt.map", "umgebung.dat", "satinfo.eng", "satinfo.txt", "transponders.dat",
     kDataLockName}};

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

bool SameCaseBlind(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view LastPart(std::string_view name) {
  const auto slash = name.find_last_of('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

TargetKind KindOf(const std::filesystem::path& path, int& error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return TargetKind::kNew;
    error = errno;
    return TargetKind::kOther;
  }
  if (S_ISREG(info.st_mode)) return TargetKind::kRegular;
  if (S_ISDIR(info.st_mode)) return TargetKind::kDirectory;
  if (S_ISCHR(info.st_mode)) return TargetKind::kCharacterDevice;
  if (S_ISBLK(info.st_mode)) return TargetKind::kBlockDevice;
  if (S_ISFIFO(info.st_mode)) return TargetKind::kFifo;
  return TargetKind::kOther;
}

// The path with every link followed, as far as the names exist; a name ending
// in a slash stays a folder's name.
std::filesystem::path Resolved(const std::filesystem::path& path) {
  std::error_code ec;
  auto resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
  if (ec) return path;
  return resolved;
}

}  // namespace

bool IsProgramDataFileName(std::string_view name) {
  const std::string_view trimmed = Trimmed(LastPart(Trimmed(name)));
  return std::any_of(kDataFiles.begin(), kDataFiles.end(),
                     [trimmed](std::string_view file) { return SameCaseBlind(trimmed, file); });
}

WriteVerdict DecideWrite(std::string_view givenName, std::string_view resolvedName, TargetKind kind,
                         WriteJob job) {
  const std::string_view given = Trimmed(LastPart(givenName));
  const std::string_view resolved = LastPart(resolvedName);
  const bool dataFile = IsProgramDataFileName(given) || IsProgramDataFileName(resolved);
  if (dataFile && job != WriteJob::kOwnDataFile) return WriteVerdict::kRefuseDataFile;
  // The program's own file may be a link, but not one to another of its
  // files: the notes saved through a link never replace the element file.
  if (job == WriteJob::kOwnDataFile && IsProgramDataFileName(resolved) &&
      !SameCaseBlind(given, resolved))
    return WriteVerdict::kRefuseDataFile;
  // A name that ends in a slash can only be a folder.
  if (LastPart(Trimmed(givenName)).empty()) return WriteVerdict::kRefuseNotAFile;
  switch (kind) {
    case TargetKind::kNew:
      return WriteVerdict::kReplace;
    case TargetKind::kRegular:
      return job == WriteJob::kInteractive ? WriteVerdict::kAskFirst : WriteVerdict::kReplace;
    case TargetKind::kCharacterDevice:
    case TargetKind::kFifo:
      return job == WriteJob::kBatchOutput ? WriteVerdict::kWriteInPlace
                                           : WriteVerdict::kRefuseNotAFile;
    case TargetKind::kDirectory:
    case TargetKind::kBlockDevice:
    case TargetKind::kOther:
      break;
  }
  return WriteVerdict::kRefuseNotAFile;
}

WriteCheck CheckWrite(const std::filesystem::path& path, WriteJob job) {
  WriteCheck check;
  check.target = Resolved(path);
  check.kind = KindOf(check.target, check.error);
  check.verdict = DecideWrite(path.string(), check.target.string(), check.kind, job);
  struct stat info {};
  if (check.kind != TargetKind::kNew && ::stat(check.target.c_str(), &info) == 0) {
    check.device = info.st_dev;
    check.inode = info.st_ino;
  }
  return check;
}

namespace {

// The resolved target is still what the check found: the same file (not a
// link now), or still no file at a new name.
bool StillWhatWasChecked(const WriteCheck& check) {
  struct stat info {};
  if (::lstat(check.target.c_str(), &info) != 0)
    return errno == ENOENT && check.kind == TargetKind::kNew;
  return check.kind != TargetKind::kNew && !S_ISLNK(info.st_mode) && info.st_dev == check.device &&
         info.st_ino == check.inode;
}

}  // namespace

AtomicFileWriter OpenCheckedWrite(const WriteCheck& check) {
  switch (check.verdict) {
    case WriteVerdict::kReplace:
    case WriteVerdict::kAskFirst:
      if (!StillWhatWasChecked(check)) break;
      return AtomicFileWriter(check.target, false);
    case WriteVerdict::kWriteInPlace:
      return AtomicFileWriter::InPlace(check.target);
    case WriteVerdict::kRefuseDataFile:
    case WriteVerdict::kRefuseNotAFile:
      break;
  }
  return AtomicFileWriter::Refused(check.target);
}

std::string RefusalText(const WriteCheck& check, bool english) {
  if (check.verdict == WriteVerdict::kRefuseDataFile)
    return english ? "would replace one of the program's data files"
                   : "w\x81rde eine Datendatei des Programms ersetzen";
  if (check.verdict == WriteVerdict::kRefuseNotAFile) {
    if (check.kind == TargetKind::kDirectory) return english ? "is a folder" : "ist ein Ordner";
    // A name too long or a folder that may not be entered: the system's reason.
    if (check.error != 0) return std::strerror(check.error);
    return english ? "is not a file" : "ist keine Datei";
  }
  return {};
}

std::string WriteBatchOutput(const std::filesystem::path& path, std::string_view bytes) {
  const WriteCheck check = CheckWrite(path, WriteJob::kBatchOutput);
  if (!check.Allowed()) return RefusalText(check, true);
  AtomicFileWriter writer = OpenCheckedWrite(check);
  if (writer.Write(bytes) && writer.Commit()) return {};
  const std::string reason = writer.ErrorText();
  return reason.empty() ? std::string("the write failed") : reason;
}

}  // namespace satwatch
