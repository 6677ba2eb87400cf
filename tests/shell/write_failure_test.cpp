// The batch commands that write a file, against a disk that fails at each of
// the writer's system calls in turn: the command says so and exits non-zero,
// the file there before survives byte for byte, and no temporary file stays.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/demo_settings.h"
#include "common/write_failures.h"
#include "platform/headless.h"
#include "shell/batch/batch_listing.h"
#include "shell/batch/batch_map.h"

namespace satwatch {
namespace {

class BatchWriteFailure : public ::testing::Test {
 protected:
  ~BatchWriteFailure() override { std::filesystem::remove_all(out_); }

  // Runs the command (given the path to write) with each call failing in turn.
  void ExpectEveryFailureReported(const std::string& name,
                                  const std::function<int(const std::filesystem::path&)>& command) {
    const std::filesystem::path file = out_ / name;
    const std::string old = "the user's " + name + "\r\n";
    std::string told;
    int exitCode = 0;
    const int calls = ForEveryWriteCall(
        [&] { std::ofstream(file, std::ios::trunc) << old; },
        [&] {
          ::testing::internal::CaptureStderr();
          exitCode = command(file);
          told = ::testing::internal::GetCapturedStderr();
          return exitCode == 0;
        },
        [&](int call, bool) {
          EXPECT_NE(exitCode, 0) << "call " << call;
          EXPECT_NE(told.find("cannot write"), std::string::npos)
              << "call " << call << ": " << told;
          EXPECT_EQ(FileBytes(file), old) << "call " << call;
          EXPECT_EQ(FolderNames(out_), std::vector<std::string>{name}) << "call " << call;
        });
    EXPECT_GE(calls, 6);  // create, write, chmod, sync, close, rename
    // Without a failure the file is replaced.
    EXPECT_EQ(command(file), 0);
    EXPECT_NE(FileBytes(file), old);
    EXPECT_EQ(FolderNames(out_), std::vector<std::string>{name});
  }

  std::filesystem::path out_ = MakeTemporaryDirectory("satwatch-writefail-");
};

TEST_F(BatchWriteFailure, Listing) {
  ExpectEveryFailureReported("iss.lst", [](const std::filesystem::path& file) {
    return RunListingCommand({"OSCAR 7", "--from", "2018-01-21T18:00:00Z", "--days", "0", "--hours",
                              "3", "--out", file.string()},
                             KeplerDemoDirectory());
  });
}

TEST_F(BatchWriteFailure, MapPicture) {
  ExpectEveryFailureReported("map.png", [](const std::filesystem::path& file) {
    return RunMapCommand({"ISS", "--at", "2018-01-21T18:00:00Z", "--png", file.string()},
                         KeplerDemoDirectory());
  });
}

}  // namespace
}  // namespace satwatch
