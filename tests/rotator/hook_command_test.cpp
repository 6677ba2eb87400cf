// The command line of an event program split into its words: blanks, tabs
// and quotes, nothing expanded.

#include "rotator/hook_command.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace satwatch {
namespace {

TEST(SplitHookCommand, WordsAndQuotes) {
  using Words = std::vector<std::string>;
  EXPECT_EQ(SplitHookCommand("rec  -f 145.8\t--x"), (Words{"rec", "-f", "145.8", "--x"}));
  EXPECT_EQ(SplitHookCommand("'/opt/my rec' \"a b\" c'd e'"),
            (Words{"/opt/my rec", "a b", "cd e"}));
  EXPECT_EQ(SplitHookCommand("rec '' $HOME;x"), (Words{"rec", "", "$HOME;x"}));
  EXPECT_EQ(SplitHookCommand("rec 'open"), std::nullopt);
  EXPECT_EQ(SplitHookCommand("   "), std::nullopt);
}

}  // namespace
}  // namespace satwatch
