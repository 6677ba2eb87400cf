/*
 * Checks the startup parser. ParseIsoTime turns an ISO 8601 text into seconds since 1970 UTC, or
 * into nothing. ParseCommandLine turns the arguments after the program name into a CommandLine
 * that holds an action, the global options and the command's own arguments. Options before a
 * command word belong to the program, and every word after it goes to the command untouched.
 * Errors come back as Action::kError with a message.
 */
#include "shell/startup/command_line.h"

#include <gtest/gtest.h>

namespace satwatch {
namespace {

constexpr std::int64_t kDemoInstant = 1516557600;  // 2018-01-21 18:00:00 UTC

TEST(ParseIsoTime, AcceptedForms) {
  struct Case {
    const char* text;
    std::int64_t seconds;
  };
  const Case cases[] = {
      {"2018-01-21T18:00:00Z", kDemoInstant},
      {"2018-01-21T18:00:00", kDemoInstant},
      {"2018-01-21 18:00:00", kDemoInstant},
      {"2018-01-21T18:00Z", kDemoInstant},
      {"2018-01-21T18:00:00.750Z", kDemoInstant},
      {"2018-01-21T19:30:00+01:30", kDemoInstant},
      {"2018-01-21T13:00:00-0500", kDemoInstant},
      {"2018-01-21", kDemoInstant - 18 * 3600},
      {"1970-01-01T00:00:00Z", 0},
      {"1977-12-31", 252374400},
      {"2000-02-29T23:59:59Z", 951868799},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseIsoTime(c.text), c.seconds) << c.text;
}

// The rejected forms cover short or unpadded fields and months, days, hours, minutes or seconds
// out of range. They also cover 29 February in a non-leap year, an hour with no minutes, an
// unknown zone letter, trailing text, a fraction with no digits and a one-digit offset.
TEST(ParseIsoTime, RejectedForms) {
  const char* cases[] = {
      "",
      "2018",
      "2018-1-21",
      "2018-13-01",
      "2018-02-29",
      "2018-01-32",
      "2018-01-00",
      "2018-01-21T24:00:00",
      "2018-01-21T18:60:00",
      "2018-01-21T18",
      "2018-01-21T18:00:61Z",
      "2018-01-21T18:00:00Q",
      "2018-01-21T18:00:00Zx",
      "2018-01-21x",
      "tomorrow",
      "2018-01-21T18:00:00.Z",
      "2018-01-21T18:00+1",
  };
  for (const char* text : cases) EXPECT_FALSE(ParseIsoTime(text).has_value()) << text;
}

TEST(ParseCommandLine, OptionsAndCommands) {
  using Action = CommandLine::Action;
  {
    // With no arguments the program runs in the current directory, with no fixed start time and
    // with the mouse on.
    const CommandLine line = ParseCommandLine({});
    EXPECT_EQ(line.action, Action::kRun);
    EXPECT_EQ(line.directory, ".");
    EXPECT_FALSE(line.startEpochSeconds.has_value());
    EXPECT_TRUE(line.mouse);
  }
  {
    const CommandLine line =
        ParseCommandLine({"--dir", "data/demo", "--time", "2018-01-21T18:00:00Z", "--no-mouse"});
    EXPECT_EQ(line.action, Action::kRun);
    EXPECT_EQ(line.directory, "data/demo");
    EXPECT_EQ(line.startEpochSeconds, kDemoInstant);
    EXPECT_FALSE(line.mouse);
  }
  {
    // The --name=value spelling works like the two-word one.
    const CommandLine line = ParseCommandLine({"--dir=x", "--time=2018-01-21"});
    EXPECT_EQ(line.directory, "x");
    EXPECT_EQ(line.startEpochSeconds, kDemoInstant - 18 * 3600);
  }
  {
    // The --dir before the command is taken by the program; everything after state, even
    // option-like words, goes to the command in order.
    const CommandLine line =
        ParseCommandLine({"--dir", "d", "state", "AO-7", "--at", "T", "--json"});
    EXPECT_EQ(line.action, Action::kState);
    EXPECT_EQ(line.directory, "d");
    EXPECT_EQ(line.commandArguments, (std::vector<std::string>{"AO-7", "--at", "T", "--json"}));
  }
  {
    // After the command every argument is the command's; --help (or -h)
    // among them asks for that command's usage.
    const CommandLine line = ParseCommandLine({"passes", "ISS", "--count", "3"});
    EXPECT_EQ(line.action, Action::kPasses);
    EXPECT_EQ(line.commandArguments, (std::vector<std::string>{"ISS", "--count", "3"}));
    for (const char* help : {"--help", "-h"}) {
      const CommandLine asked = ParseCommandLine({"passes", "ISS", "--count", "3", help});
      EXPECT_EQ(asked.action, Action::kHelp);
      EXPECT_EQ(asked.helpCommand, "passes");
      EXPECT_TRUE(UsageText(asked.helpCommand).starts_with("usage: satwatch passes SAT"));
    }
  }
  {
    // Graphics modes are matched by exact lower-case name in either spelling, and kAuto is the
    // default.
    EXPECT_EQ(ParseCommandLine({}).graphics, GraphicsMode::kAuto);
    const std::pair<const char*, GraphicsMode> modes[] = {{"auto", GraphicsMode::kAuto},
                                                          {"terminal", GraphicsMode::kTerminal},
                                                          {"window", GraphicsMode::kWindow},
                                                          {"symbols", GraphicsMode::kSymbols}};
    for (const auto& [name, mode] : modes) {
      EXPECT_EQ(ParseCommandLine({"--graphics", name}).graphics, mode) << name;
      EXPECT_EQ(ParseCommandLine({std::string("--graphics=") + name}).graphics, mode) << name;
    }
  }
  // --help gives the help action even after other options, and -h is its short form.
  EXPECT_EQ(ParseCommandLine({"--no-mouse", "--help"}).action, Action::kHelp);
  EXPECT_EQ(ParseCommandLine({"-h"}).action, Action::kHelp);
  EXPECT_EQ(ParseCommandLine({"--version"}).action, Action::kVersion);
}

// Each case checks only that the message contains the given phrase. A --time before state is
// refused because that command reads its own time, and an upper-case mode name counts as unknown.
TEST(ParseCommandLine, ErrorsSayWhatWasWrong) {
  struct Case {
    std::vector<std::string> arguments;
    const char* mentions;
  };
  const Case cases[] = {
      {{"--colour"}, "unknown option --colour"},
      {{"-x"}, "unknown option -x"},
      {{"track"}, "unknown command track"},
      {{"--dir"}, "--dir needs a directory"},
      {{"--dir="}, "--dir needs a directory"},
      {{"--time"}, "--time needs"},
      {{"--time", "yesterday"}, "\"yesterday\" is not an ISO 8601 instant"},
      {{"--time", "2018-01-21", "state", "X"}, "state command takes its own time"},
      {{"--graphics"}, "--graphics needs one of auto, terminal, window, symbols"},
      {{"--graphics", "sixel"}, "\"sixel\" is not one of auto, terminal, window, symbols"},
      {{"--graphics=Window"}, "\"Window\" is not one of"},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.action, CommandLine::Action::kError) << c.mentions;
    EXPECT_NE(line.error.find(c.mentions), std::string::npos) << line.error;
  }
}

}  // namespace
}  // namespace satwatch
