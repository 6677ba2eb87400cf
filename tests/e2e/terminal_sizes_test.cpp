// The real program in terminals other than 80 x 25 (tmux): at 80 x 24 the
// main screen, the map, setup and the notes editor all work; at 160 x 50 the
// list shows whole name lines and more rows; a resize lays the screen out
// anew.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/demo_copy_fixture.h"

namespace satwatch {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool TableShown(const std::string& capture) {
  return capture.find("stored satellites") != std::string::npos &&
         capture.find("Selection: ") != std::string::npos;
}

// The line of the capture (from 1) that holds text, or 0.
int LineOf(const std::string& capture, const std::string& text) {
  const std::vector<std::string> lines = Lines(capture);
  for (std::size_t n = 0; n < lines.size(); ++n)
    if (lines[n].find(text) != std::string::npos) return static_cast<int>(n) + 1;
  return 0;
}

// Sends a key until the screen shows `text`: keys typed while the passes are
// searched again after setup are dropped, so that a second Enter opens no
// second setup.
bool SendUntilShown(TmuxSession& session, const std::string& key, std::string_view text) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    session.SendKeys({key});
    if (session.WaitFor(text, std::chrono::seconds(3))) return true;
  }
  return false;
}

class TerminalSizes : public DemoCopyTest {};

TEST_F(TerminalSizes, At80x24EveryScreenWorks) {
  TmuxSession session(Options(80, 24));
  ASSERT_TRUE(session.Started());
  ASSERT_TRUE(session.WaitUntil(TableShown)) << session.LastCapture();
  const std::string table = session.Capture();
  EXPECT_EQ(LineOf(table, "Prediction   Information"), 22) << table;
  EXPECT_EQ(LineOf(table, "Selection: "), 23) << table;
  EXPECT_EQ(table.find("too small"), std::string::npos);

  // The map, and back.
  session.SendKeys({"w"});
  ASSERT_TRUE(session.WaitForGone("stored satellites")) << session.LastCapture();
  session.SendKeys({"q"});
  ASSERT_TRUE(session.WaitUntil(TableShown)) << session.LastCapture();

  // Setup: its call sign and height fields; Esc leaves it.
  session.SendKeys({"c"});
  ASSERT_TRUE(session.WaitFor("Call sign")) << session.LastCapture();
  EXPECT_NE(session.Capture().find("Height (m)"), std::string::npos);
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitUntil(TableShown)) << session.LastCapture();

  // The notes editor: a stray key and Esc ask; N keeps the file.
  ASSERT_TRUE(SendUntilShown(session, "i", "Kepler elements")) << session.LastCapture();
  session.SendKeys({"i"});
  ASSERT_TRUE(session.WaitFor("F1: help")) << session.LastCapture();
  session.SendKeys({"F1"});
  ASSERT_TRUE(session.WaitFor("Editor keys")) << session.LastCapture();
  session.SendKeys({"Space"});
  ASSERT_TRUE(session.WaitForGone("Editor keys")) << session.LastCapture();
  session.SendKeys({"x", "Escape"});
  ASSERT_TRUE(session.WaitFor("Save changes?")) << session.LastCapture();
  session.SendKeys({"n"});
  ASSERT_TRUE(session.WaitForGone("Save changes?")) << session.LastCapture();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitUntil(TableShown)) << session.LastCapture();

  // Ctrl+C asks the quit question, y ends the program.
  session.SendKeys({"C-c"});
  ASSERT_TRUE(session.WaitFor("Quit Program? (Y/N)")) << session.LastCapture();
  session.SendKeys({"y"});
  ASSERT_TRUE(session.WaitFor("[exit 0]")) << session.LastCapture();
}

TEST_F(TerminalSizes, At160x50WholeNamesAndMoreRows) {
  TmuxSession session(Options(160, 50));
  ASSERT_TRUE(session.Started());
  ASSERT_TRUE(session.WaitUntil(TableShown)) << session.LastCapture();
  const std::string table = session.Capture();
  // Whole name lines, longer than the table's 11 characters.
  EXPECT_NE(table.find("SAUDISAT 1C (SO-50)"), std::string::npos) << table;
  EXPECT_NE(table.find("JAS-2 (FO-29)"), std::string::npos) << table;
  EXPECT_NE(table.find("Height   Orbit"), std::string::npos) << table;
  EXPECT_EQ(LineOf(table, "Prediction   Information"), 47) << table;
  EXPECT_EQ(LineOf(table, "Selection: "), 49) << table;

  // Smaller: the screen is laid out again for 80 x 24.
  session.Resize(80, 24);
  ASSERT_TRUE(session.WaitUntil([](const std::string& capture) {
    return LineOf(capture, "Selection: ") == 23;
  })) << session.LastCapture();
  EXPECT_EQ(session.LastCapture().find("SAUDISAT 1C (SO-50)"), std::string::npos);

  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitFor("Quit Program?")) << session.LastCapture();
  session.SendKeys({"y"});
  ASSERT_TRUE(session.WaitFor("[exit 0]")) << session.LastCapture();
}

// The lines (from 1) that show a clock ("Su, 21 JAN 18  18:00:07").
std::vector<int> ClockLines(const std::string& capture) {
  static const std::regex clock(
      "[A-Z][a-z], [0-9]{2} [A-Z]{3} [0-9]{2}  [0-9]{2}:[0-9]{2}:[0-9]{2}");
  std::vector<int> found;
  const std::vector<std::string> lines = Lines(capture);
  for (std::size_t n = 0; n < lines.size(); ++n)
    if (std::regex_search(lines[n], clock)) found.push_back(static_cast<int>(n) + 1);
  return found;
}

// Behind a dialog centred in a larger terminal the clock goes on ticking on
// the terminal's top row and is never drawn into the table below it.
TEST_F(TerminalSizes, At120x40TheClockStaysOnTheTopRowBehindDialogs) {
  TmuxSession session(Options(120, 40));
  ASSERT_TRUE(session.Started());
  ASSERT_TRUE(session.WaitUntil(TableShown)) << session.LastCapture();
  const struct {
    const char* key;
    const char* shown;
  } dialogs[] = {{"i", "Kepler elements"}, {"l", "Locator calculation"}};
  for (const auto& dialog : dialogs) {
    SCOPED_TRACE(dialog.shown);
    session.SendKeys({dialog.key});
    ASSERT_TRUE(session.WaitFor(dialog.shown)) << session.LastCapture();
    const std::string first = Lines(session.Capture()).at(0);
    // The top row's clock moves on, and no other row has one.
    ASSERT_TRUE(session.WaitUntil([&](const std::string& capture) {
      return Lines(capture).at(0) != first;
    })) << session.LastCapture();
    const std::string shown = session.Capture();
    EXPECT_EQ(ClockLines(shown), std::vector<int>{1}) << shown;
    // The table's rows stand around the dialog: wait for the dialog to go.
    session.SendKeys({"Escape"});
    ASSERT_TRUE(session.WaitForGone(dialog.shown)) << session.LastCapture();
  }
  session.SendKeys({"C-c"});
  ASSERT_TRUE(session.WaitFor("Quit Program? (Y/N)")) << session.LastCapture();
  session.SendKeys({"y"});
  ASSERT_TRUE(session.WaitFor("[exit 0]")) << session.LastCapture();
}

// A terminal shrunk under a dialog keeps the dialog shown and usable while
// the classic 80 x 25 area fits; smaller, the message asks for that area only.
TEST_F(TerminalSizes, ADialogStaysShownWhenTheTerminalShrinksUnderIt) {
  TmuxSession session(Options(200, 60));
  ASSERT_TRUE(session.Started());
  ASSERT_TRUE(session.WaitUntil(TableShown)) << session.LastCapture();
  session.SendKeys({"c"});
  ASSERT_TRUE(session.WaitFor("Call sign")) << session.LastCapture();
  session.Resize(80, 24);
  ASSERT_TRUE(session.WaitFor("too small")) << session.LastCapture();
  EXPECT_NE(session.LastCapture().find("needs 80 x 25"), std::string::npos)
      << session.LastCapture();
  session.Resize(80, 25);
  ASSERT_TRUE(session.WaitFor("Call sign")) << session.LastCapture();
  EXPECT_EQ(session.LastCapture().find("too small"), std::string::npos);
  // Still the setup form: Esc leaves it for the table (the next key waits
  // until it has gone, or the two would read as one Alt key).
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForGone("Call sign")) << session.LastCapture();
  ASSERT_TRUE(SendUntilShown(session, "C-c", "Quit Program? (Y/N)")) << session.LastCapture();
  session.SendKeys({"y"});
  ASSERT_TRUE(session.WaitFor("[exit 0]")) << session.LastCapture();
}

}  // namespace
}  // namespace satwatch
