// The options table: --help and the README say what the parsers take.

#include "shell/startup/command_syntax.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "shell/batch/batch_common.h"
#include "shell/startup/command_line.h"

namespace satwatch {
namespace {

// Returns the text between the fence after the Command line heading of README.md and the next
// fence. It returns an empty string when the heading is missing, which makes the comparison below
// fail. With no closing fence, the rest of the file is returned.
std::string ReadmeSynopsis() {
  std::ifstream in(std::string(SATWATCH_SOURCE_DIR) + "/README.md");
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  const std::string start = "## Command line\n\n```\n";
  const std::size_t from = readme.find(start);
  if (from == std::string::npos) return "";
  const std::size_t begin = from + start.size();
  return readme.substr(begin, readme.find("```", begin) - begin);
}

TEST(CommandSyntax, TheReadmeShowsWhatHelpShows) {
  EXPECT_EQ(ReadmeSynopsis(), Synopsis());
  EXPECT_NE(UsageText().find(Synopsis()), std::string::npos);
  // The synopsis holds no blank line.
  for (const std::string& line : {Synopsis()}) EXPECT_EQ(line.find("\n\n"), std::string::npos);
}

TEST(CommandSyntax, EachCommandTakesTheOptionsItsSynopsisNames) {
  // A callback that accepts whatever it is given, so only the syntax table decides whether the
  // words are taken.
  const auto none = [](std::string_view, const std::string&, std::string&) { return true; };
  struct Case {
    const char* command;
    std::vector<std::string> args;
    bool taken;
  } cases[] = {
      {"state", {"iss", "--no-sgp4"}, true},
      {"state", {"iss", "--precise"}, false},  // state searches no pass
      {"passes", {"iss", "--no-precise", "--sgp4", "--count", "3"}, true},
      {"passes", {"iss", "--png", "x.png"}, false},
      {"map", {"iss", "--json"}, false},
      {"listing", {"iss", "--second-site", "JO50", "--out", "x"}, true},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto words = ParseBatchWords(c.args, SyntaxOf(c.command), none, error);
    EXPECT_EQ(words.has_value(), c.taken) << c.command << " " << c.args[1] << ": " << error;
    // Every option a parser refuses is one its usage line leaves out.
    const std::string usage = UsageOf(c.command);
    // The word tried is the case's second argument; it appears in the command's usage exactly when
    // the parser took it.
    EXPECT_EQ(usage.find(c.args[1]) != std::string::npos, c.taken) << usage;
  }
}

TEST(CommandSyntax, SwitchesOnAndOff) {
  const auto none = [](std::string_view, const std::string&, std::string&) { return true; };
  std::string error;
  // A --no- form sets its switch to false, while a switch that is not given stays empty rather
  // than false.
  const auto off =
      ParseBatchWords({"iss", "--no-sgp4", "--no-precise"}, SyntaxOf("passes"), none, error);
  ASSERT_TRUE(off) << error;
  EXPECT_EQ(off->sgp4, false);
  EXPECT_EQ(off->precise, false);
  const auto unsaid = ParseBatchWords({"iss"}, SyntaxOf("passes"), none, error);
  ASSERT_TRUE(unsaid);
  EXPECT_FALSE(unsaid->sgp4.has_value());  // SATELLIT.INI decides

  ProgramState state;
  state.settings.sgp4Model = true;
  state.settings.precisePasses = true;
  // ApplyModelOptions carries the parsed switches into the settings, which turns both off here.
  ApplyModelOptions(state, *off);
  EXPECT_FALSE(state.settings.sgp4Model);
  EXPECT_FALSE(state.settings.precisePasses);
}

// Each line of the synopsis and of the usage text must fit in 80 columns.
TEST(CommandSyntax, LinesFitTheTerminal) {
  std::istringstream lines(Synopsis() + UsageText());
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

}  // namespace
}  // namespace satwatch
