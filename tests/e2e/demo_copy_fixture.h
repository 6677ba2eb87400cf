#pragma once
// A fixture for the real program in tmux on a fresh copy of the demo data,
// started with its clock on 2018-01-21 18:00 UTC. Skips without tmux.

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "e2e/tmux_session.h"

namespace satwatch {

class DemoCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    directory_ = CopyToTemporaryDirectory(std::filesystem::path(SATWATCH_SOURCE_DIR) / "data/demo");
  }
  void TearDown() override {
    std::error_code ec;
    if (!directory_.empty()) std::filesystem::remove_all(directory_, ec);
  }

  TmuxOptions Options(int columns = 80, int rows = 25) const {
    TmuxOptions options;
    options.program = SATWATCH_BINARY;
    options.arguments = {"--dir", directory_.string(), "--time", "2018-01-21T18:00:00Z"};
    options.columns = columns;
    options.rows = rows;
    return options;
  }

  std::filesystem::path directory_;
};

}  // namespace satwatch
