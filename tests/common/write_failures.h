#pragma once
// A write that fails at every system call in turn. The writers count their
// system calls (creating the temporary file, each write, the permission
// change, the sync, the close and the rename); a test runs an operation once
// to learn how many it makes, then once for each of them failing, and checks
// after every run that the old files survived and nothing was left behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/atomic_file_writer.h"
#include "platform/data_lock.h"

namespace satwatch {

// Switches the injected failure off again when the test ends, however it ends.
class InjectedWriteFailure {
 public:
  InjectedWriteFailure() = default;
  ~InjectedWriteFailure() { AtomicFileWriter::InjectFailureAt(0); }
  InjectedWriteFailure(const InjectedWriteFailure&) = delete;
  InjectedWriteFailure& operator=(const InjectedWriteFailure&) = delete;
};

// The file names in a folder, sorted: a temporary file left behind shows here.
// The writers' lock file, which stays once made, is left out.
inline std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename() != kDataLockName) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `prepare` and `write` (true when it reported success) first with no
// failure, then with each of the system calls that run made failing in turn,
// `prepare` putting the old files back before each run. `check(call, ok)`
// follows every failing run. Returns the number of calls of the clean run.
template <class Prepare, class Write, class Check>
int ForEveryWriteCall(Prepare prepare, Write write, Check check) {
  const InjectedWriteFailure guard;
  prepare();
  AtomicFileWriter::InjectFailureAt(0);
  EXPECT_TRUE(write()) << "the write without a failure";
  const int calls = AtomicFileWriter::CallsCounted();
  EXPECT_GT(calls, 0) << "the write goes through the atomic writer";
  for (int call = 1; call <= calls; ++call) {
    prepare();
    AtomicFileWriter::InjectFailureAt(call);
    const bool ok = write();
    EXPECT_GE(AtomicFileWriter::CallsCounted(), call);
    AtomicFileWriter::InjectFailureAt(0);
    check(call, ok);
  }
  return calls;
}

}  // namespace satwatch
