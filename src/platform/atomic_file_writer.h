#pragma once
// Rewrites a file so that it is never lost or cut short: the new contents go to
// a temporary file in the target's directory, every write and the close are
// checked, and only a complete file is renamed over the target. On any failure,
// and when the writer is dropped without Commit, the temporary file is removed
// and the old file stays as it was, byte for byte.

#include <filesystem>
#include <string>
#include <string_view>

namespace satwatch {

class AtomicFileWriter {
 public:
  // Creates the temporary file at once; Ok() tells whether that worked.
  // A link at target is followed to the file it names, unless followLink is
  // off: then the target is replaced as named (a link there is replaced, never
  // written through), which is what a write the guard has resolved wants.
  explicit AtomicFileWriter(const std::filesystem::path& target, bool followLink = true);
  // A writer that writes straight into target, which must already be there: a
  // character device or a pipe, which cannot be replaced by a file. Commit
  // writes out the rest and closes it; every failure (a full device) is
  // reported. Opening never waits for a pipe's reader: no reader, no writer.
  static AtomicFileWriter InPlace(const std::filesystem::path& target);
  // A writer that was refused before it began: never Ok(), writes nothing.
  static AtomicFileWriter Refused(const std::filesystem::path& target);
  ~AtomicFileWriter();  // abandons an uncommitted file
  AtomicFileWriter(AtomicFileWriter&& other) noexcept;
  AtomicFileWriter& operator=(AtomicFileWriter&&) = delete;
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // True while the temporary file is open and nothing has failed.
  bool Ok() const { return fd_ >= 0 && !failed_; }
  // Appends bytes; false once anything has failed (later writes do nothing).
  bool Write(std::string_view bytes);
  // Writes out the rest, syncs and closes the temporary file and renames it over
  // the target. False when anything failed on the way; the target is then
  // untouched and the temporary file gone.
  bool Commit();
  // Drops the new contents; the target is untouched.
  void Abandon();

  const std::filesystem::path& Target() const { return target_; }
  // The system's error number of the first failure, 0 while none.
  int Error() const { return error_; }
  // The same as the system's text ("No space left on device"), empty while none.
  std::string ErrorText() const;

  // Test seam for a full disk or a failing device. The writers' system calls
  // (creating the temporary file, each write, the permission change, the sync,
  // the close and the rename) are counted across all writers from this call
  // on; the one numbered `call` (from 1) fails as if the disk were full. 0
  // switches the failure off (the calls are still counted).
  static void InjectFailureAt(int call);
  // The system calls counted since the last InjectFailureAt.
  static int CallsCounted();

  // Removes every temporary file a writer has open, using nothing but unlink:
  // what a handler of a signal that ends the program calls, so that a killed
  // listing leaves no hidden file behind.
  static void RemoveTemporaryFilesNow();

 private:
  AtomicFileWriter() = default;
  bool Flush();
  void Fail();
  void CloseAndRemove();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  bool failed_ = false;
  unsigned mode_ = 0;  // permission bits the new file gets
  bool inPlace_ = false;
  int error_ = 0;
  std::string buffer_;
};

}  // namespace satwatch
