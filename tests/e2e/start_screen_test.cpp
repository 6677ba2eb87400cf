// The real program in a real terminal (tmux) on a copy of the demo data.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <filesystem>
#include <system_error>

#include "e2e/demo_copy_fixture.h"

namespace satwatch {
namespace {

using ProgramInTmux = DemoCopyTest;

TEST_F(ProgramInTmux, StartScreenShowsAndTheTerminalComesBack) {
  TmuxSession session(Options());
  ASSERT_TRUE(session.Started());
  // The start screen: its frame, the title, and "Reading :" with the file
  // being read, or, once the files are read, the second of "Initializing...".
  ASSERT_TRUE(session.WaitUntil([](const std::string& capture) {
    return capture.find("Reading :") != std::string::npos ||
           capture.find("Initializing...") != std::string::npos;
  })) << session.LastCapture();
  const std::string text = session.LastCapture();
  EXPECT_EQ(text.rfind("\u2554\u2550", 0), 0u) << text;             // top left corner of the frame
  EXPECT_NE(text.find("\u255A\u2550"), std::string::npos) << text;  // bottom left
  EXPECT_NE(text.find("satwatch"), std::string::npos) << text;
  if (text.find("Reading :") != std::string::npos) {
    EXPECT_TRUE(text.find(".INI") != std::string::npos || text.find(".DAT") != std::string::npos)
        << text;
  }

  // What follows the start screen belongs to the screens after it; ended by
  // a signal here, the program still leaves the terminal as it found it.
  const int pid = session.ProgramPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  ASSERT_TRUE(session.WaitFor("[exit 143]")) << session.LastCapture();
  EXPECT_TRUE(session.WaitForModesAfter());
  EXPECT_EQ(session.ModesAfter(), session.ModesBefore());
  EXPECT_EQ(session.Query("#{alternate_on}"), "0");
  EXPECT_EQ(session.Query("#{cursor_flag}"), "1");
  EXPECT_EQ(session.LastCapture().find("satwatch - "), std::string::npos) << session.LastCapture();
}

TEST_F(ProgramInTmux, TooSmallTerminalGetsAMessage) {
  TmuxSession session(Options(60, 20));
  ASSERT_TRUE(session.WaitFor("too small")) << session.LastCapture();
  EXPECT_NE(session.LastCapture().find("needs 80 x 25"), std::string::npos);
  EXPECT_NE(session.LastCapture().find("has 60 x 20"), std::string::npos);
}

// A data file that stops the program: the terminal is restored, the report
// line reaches the user on standard error, and the exit code says failure.
TEST_F(ProgramInTmux, DataFileStopIsReportedAndFails) {
  std::filesystem::remove(directory_ / "ROTOR.INI");
  TmuxSession session(Options());
  ASSERT_TRUE(session.WaitFor("[exit 1]")) << session.LastCapture();
  std::string text = session.LastCapture();
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  EXPECT_NE(text.find("rotor.ini : "), std::string::npos) << session.LastCapture();
  EXPECT_TRUE(session.WaitForModesAfter());
  EXPECT_EQ(session.ModesAfter(), session.ModesBefore());
}

TEST_F(ProgramInTmux, UnknownOptionIsAClearErrorWithExitCode2) {
  TmuxOptions options = Options();
  options.arguments = {"--frobnicate"};
  TmuxSession session(options);
  ASSERT_TRUE(session.WaitFor("[exit 2]")) << session.LastCapture();
  EXPECT_NE(session.LastCapture().find("unknown option --frobnicate"), std::string::npos);
}

}  // namespace
}  // namespace satwatch
