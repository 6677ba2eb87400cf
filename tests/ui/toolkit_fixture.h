#pragma once
// A program state on the headless platform, with a guard that ends a test whose
// wait loop would otherwise poll an exhausted script forever.

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/headless.h"
#include "state/program_state.h"

namespace satwatch {

class ToolkitTest : public ::testing::Test {
 protected:
  ToolkitTest() {
    headless.input.SetPollHook([this] {
      if (headless.input.ScriptEmpty() && ++idlePolls > kIdlePollLimit)
        throw std::runtime_error("the program kept waiting after the script ended");
    });
  }

  Platform& platform() { return headless.platform(); }
  TextScreen& screen() { return headless.screen; }

  HeadlessPlatform headless;
  ProgramState state;
  int idlePolls = 0;
  static constexpr int kIdlePollLimit = 1000;
};

}  // namespace satwatch
