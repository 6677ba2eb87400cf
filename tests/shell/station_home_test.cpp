// Where the program finds its data files, the station's home made from the
// template, --where, --color and --version.

#include "shell/startup/station_home.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/startup/colour_choice.h"
#include "shell/startup/command_line.h"

namespace satwatch {
namespace {

namespace fs = std::filesystem;
using Reason = WorkingDirectory::Reason;

// The inputs are given as the --dir folder, the current folder, whether that folder holds
// SATELLIT.INI, XDG_CONFIG_HOME and HOME, in the order the case names show; a relative
// XDG_CONFIG_HOME falls through to HOME, and with neither the current folder is used with kNoHome.
TEST(WorkingDirectory, DirFirstThenTheCurrentFolderThenTheHome) {
  struct Case {
    const char* what;
    WorkingDirectoryInputs inputs;
    fs::path directory;
    Reason reason;
  } cases[] = {
      {"--dir wins", {fs::path("d"), "/cwd", true, "/xdg", "/home/u"}, "d", Reason::kOption},
      {"SATELLIT.INI here", {{}, "/cwd", true, "/xdg", "/home/u"}, "/cwd", Reason::kCurrentFolder},
      {"XDG_CONFIG_HOME",
       {{}, "/cwd", false, "/xdg", "/home/u"},
       "/xdg/satwatch",
       Reason::kStationHome},
      {"HOME",
       {{}, "/cwd", false, "", "/home/u"},
       "/home/u/.config/satwatch",
       Reason::kStationHome},
      {"a relative XDG_CONFIG_HOME is ignored",
       {{}, "/cwd", false, "cfg", "/home/u"},
       "/home/u/.config/satwatch",
       Reason::kStationHome},
      {"no home at all", {{}, "/cwd", false, "", ""}, "/cwd", Reason::kNoHome},
  };
  // ChooseWorkingDirectory is fed plain values, so no environment variable or file is touched by
  // these cases.
  for (const Case& c : cases) {
    const WorkingDirectory choice = ChooseWorkingDirectory(c.inputs);
    EXPECT_EQ(choice.directory, c.directory) << c.what;
    EXPECT_EQ(choice.reason, c.reason) << c.what;
  }
}

TEST(WorkingDirectory, WhereSaysTheFolderAndWhy) {
  // The text's first line is the folder alone; the note about a first start appears only when the
  // home has not been made, as the next check shows.
  const std::string home =
      WhereText({"/home/u/.config/satwatch", Reason::kStationHome}, /*homeMade=*/false);
  EXPECT_EQ(home.substr(0, home.find('\n')), "/home/u/.config/satwatch");
  EXPECT_NE(home.find("station's home"), std::string::npos) << home;
  EXPECT_NE(home.find("first start"), std::string::npos) << home;
  EXPECT_EQ(WhereText({"/home/u/.config/satwatch", Reason::kStationHome}, true).find("first"),
            std::string::npos);
  // A folder chosen by option names --dir as its reason.
  EXPECT_NE(WhereText({"d", Reason::kOption}, true).find("--dir"), std::string::npos);
}

class StationHome : public ::testing::Test {
 protected:
  StationHome() {
    // The process id keeps the folder apart from other test processes, and remove_all first clears
    // anything an earlier run of the same id left behind.
    root = fs::temp_directory_path() / ("satwatch_home_" + std::to_string(::getpid()));
    fs::remove_all(root);
    // The layout stands for an installed prefix: the program file in bin and the template in
    // share/satwatch/template beside it.
    fs::create_directories(root / "prefix/bin");
    fs::create_directories(root / "prefix/share/satwatch/template");
    Put(root / "prefix/share/satwatch/template/SATELLIT.INI", "AOS = 1;\n");
    Put(root / "prefix/share/satwatch/template/ELEMENTE.DAT", "template sets\n");
    // An empty file is enough here, because only the binary's path is used.
    Put(root / "prefix/bin/satwatch", "");
  }
  ~StationHome() override { fs::remove_all(root); }
  static void Put(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
  static std::string Get(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path root;
};

TEST_F(StationHome, TheTemplateBesideTheBinaryIsFound) {
  const auto found = FindStationTemplate(root / "prefix/bin/satwatch");
  ASSERT_TRUE(found.has_value());
  // Both paths are made canonical, so different spellings of the same folder compare equal.
  EXPECT_EQ(fs::canonical(*found), fs::canonical(root / "prefix/share/satwatch/template"));
  // A template without settings is no template.
  fs::remove(root / "prefix/share/satwatch/template/SATELLIT.INI");
  const auto none = FindStationTemplate(root / "prefix/bin/satwatch");
  // Without SATELLIT.INI this folder is not accepted; some other template may still be found,
  // which is why only equivalence with this folder is ruled out.
  EXPECT_TRUE(!none || !fs::equivalent(*none, root / "prefix/share/satwatch/template"));
}

TEST_F(StationHome, MadeFromTheTemplateKeepingTheStationsOwnFiles) {
  const fs::path home = root / "home/.config/satwatch";
  const fs::path templateFolder = root / "prefix/share/satwatch/template";
  // An empty string means the home was made; a failure comes back as text, as the last
  // station-home test shows.
  ASSERT_EQ(MakeStationHome(home, templateFolder), "");
  EXPECT_TRUE(HoldsSettingsFile(home));
  EXPECT_EQ(Get(home / "ELEMENTE.DAT"), "template sets\n");

  // Made again (a file lost since): the station's own files stay, in any spelling.
  fs::remove(home / "SATELLIT.INI");
  Put(home / "satellit.ini", "LOCATOR = JO50SE;\n");
  Put(home / "ELEMENTE.DAT", "my sets\n");
  ASSERT_EQ(MakeStationHome(home, templateFolder), "");
  // The only case allowed both names to exist is when they are the same file, as on a
  // case-insensitive file system.
  EXPECT_FALSE(fs::exists(home / "SATELLIT.INI") && fs::exists(home / "satellit.ini") &&
               !fs::equivalent(home / "SATELLIT.INI", home / "satellit.ini"));
  EXPECT_EQ(Get(home / "satellit.ini"), "LOCATOR = JO50SE;\n");
  EXPECT_EQ(Get(home / "ELEMENTE.DAT"), "my sets\n");
}

TEST_F(StationHome, ItsSettingsAreTheTemplatesUntilSaved) {
  const fs::path home = root / "home/.config/satwatch";
  const fs::path templateFolder = root / "prefix/share/satwatch/template";
  ASSERT_EQ(MakeStationHome(home, templateFolder), "");
  // The home's settings match the template right after it is made, and any change to SATELLIT.INI
  // makes them differ.
  EXPECT_TRUE(SettingsAsInTemplate(home, templateFolder));
  Put(home / "SATELLIT.INI", "AOS = 1;\nLOCATOR = JO50SE;\n");
  EXPECT_FALSE(SettingsAsInTemplate(home, templateFolder));
}

TEST_F(StationHome, AHomeThatCannotBeMadeSaysWhy) {
  // A regular file in the way of the folder path makes creating the folders fail.
  Put(root / "home", "a file where the folder should be");
  const std::string error =
      MakeStationHome(root / "home/.config/satwatch", root / "prefix/share/satwatch/template");
  EXPECT_NE(error.find("cannot make"), std::string::npos) << error;
}

TEST(ColourChoice, NoColorAndDumbTerminalsUnlessAsked) {
  struct Case {
    ColourChoice choice;
    const char* noColor;
    const char* term;
    // The two strings stand for NO_COLOR and TERM; kAuto turns colour off for a non-empty NO_COLOR
    // or a dumb terminal, kAlways ignores both, and kNever is always off.
    bool colour;
  } cases[] = {
      {ColourChoice::kAuto, "", "xterm-256color", true},
      {ColourChoice::kAuto, "1", "xterm-256color", false},
      {ColourChoice::kAuto, "", "dumb", false},
      {ColourChoice::kAlways, "1", "dumb", true},
      {ColourChoice::kNever, "", "xterm-256color", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UseColour(c.choice, c.noColor, c.term), c.colour) << c.noColor << " " << c.term;
}

TEST(ColourChoice, CommandLine) {
  EXPECT_EQ(ParseCommandLine({}).colour, ColourChoice::kAuto);
  // The value can follow --color after an equals sign or as the next argument; an unknown value or
  // none at all is an error.
  EXPECT_EQ(ParseCommandLine({"--color=never"}).colour, ColourChoice::kNever);
  EXPECT_EQ(ParseCommandLine({"--color", "always"}).colour, ColourChoice::kAlways);
  EXPECT_EQ(ParseCommandLine({"--color=blue"}).action, CommandLine::Action::kError);
  EXPECT_EQ(ParseCommandLine({"--color"}).action, CommandLine::Action::kError);
}

TEST(WorkingDirectory, CommandLine) {
  EXPECT_FALSE(ParseCommandLine({}).directoryGiven);
  EXPECT_TRUE(ParseCommandLine({"--dir", "."}).directoryGiven);
  EXPECT_EQ(ParseCommandLine({"--where"}).action, CommandLine::Action::kWhere);
  // --where goes with --dir, but any further command words after it make the line an error.
  EXPECT_EQ(ParseCommandLine({"--dir", "d", "--where"}).action, CommandLine::Action::kWhere);
  EXPECT_EQ(ParseCommandLine({"--where", "state", "ISS"}).action, CommandLine::Action::kError);
  EXPECT_EQ(ParseCommandLine({"satellites"}).action, CommandLine::Action::kSatellites);
}

TEST(Version, NamesTheVersionAndTheCommit) {
  const std::string text = VersionText();
  EXPECT_TRUE(text.starts_with("satwatch 0.")) << text;
  const std::size_t commit = text.find("(commit ");
  ASSERT_NE(commit, std::string::npos) << text;
  // "(commit " has eight characters, so a size above commit + 9 means at least two characters
  // follow it.
  EXPECT_GT(text.size(), commit + 9) << text;
}

}  // namespace
}  // namespace satwatch
