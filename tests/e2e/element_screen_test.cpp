// The element screen of the real program in a real terminal (tmux) on a copy
// of the demo data: opened with I, its live values moving, paged with the
// terminal's PgDn and PgUp keys, and closed with Esc.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e/demo_copy_fixture.h"

namespace satwatch {
namespace {

std::string Line(const std::string& capture, std::size_t index) {
  std::istringstream in(capture);
  std::string line;
  for (std::size_t n = 0; n <= index && std::getline(in, line); ++n) {
  }
  return line;
}

// The window's title row and the row of the present day of the epoch year.
std::string TitleRow(const std::string& capture) { return Line(capture, 4); }
std::string PresentDay(const std::string& capture) { return Line(capture, 8); }

using ElementScreenInTerminal = DemoCopyTest;

TEST_F(ElementScreenInTerminal, OpensMovesPagesAndCloses) {
  TmuxSession session(Options());
  ASSERT_TRUE(session.Started());
  ASSERT_TRUE(session.WaitFor("stored satellites")) << session.LastCapture();
  session.SendKeys({"I"});
  ASSERT_TRUE(session.WaitFor("Kepler elements")) << session.LastCapture();
  const std::string opened = session.Capture();
  const std::string firstTitle = TitleRow(opened);
  EXPECT_NE(firstTitle.find(" / "), std::string::npos) << firstTitle;
  EXPECT_NE(opened.find("communication distance"), std::string::npos) << opened;

  // The present day of the epoch year runs on with the clock.
  const std::string day = PresentDay(opened);
  EXPECT_TRUE(session.WaitUntil([&](const std::string& c) { return PresentDay(c) != day; }))
      << session.LastCapture();

  session.SendKeys({"PageDown"});
  EXPECT_TRUE(session.WaitUntil([&](const std::string& c) {
    return c.find("Kepler elements") != std::string::npos && TitleRow(c) != firstTitle;
  })) << session.LastCapture();
  session.SendKeys({"PageUp"});
  EXPECT_TRUE(session.WaitUntil([&](const std::string& c) { return TitleRow(c) == firstTitle; }))
      << session.LastCapture();

  session.SendKeys({"Escape"});
  EXPECT_TRUE(session.WaitForGone("Kepler elements")) << session.LastCapture();
  EXPECT_TRUE(session.WaitFor("stored satellites")) << session.LastCapture();
}

}  // namespace
}  // namespace satwatch
