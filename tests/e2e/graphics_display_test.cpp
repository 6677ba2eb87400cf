// The graphics surface shown in a real terminal (tmux) as Unicode symbol
// cells, and the text screen coming back as it was. The picture comes from a
// disabled test of this program that the test below starts inside tmux.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "e2e/tmux_session.h"
#include "platform/presenter.h"
#include "platform/real_platform.h"

namespace satwatch {
namespace {

constexpr const char* kPictureFilter = "GraphicsDisplay.DISABLED_Interactive";

// Shows the test picture (green over light blue, a white bar across the
// middle) until t brings the text screen back; q ends.
TEST(GraphicsDisplay, DISABLED_Interactive) {
  RealPlatformOptions options;
  options.graphics = GraphicsMode::kSymbols;  // whatever the terminal and the display offer
  RealPlatform real(options);
  real.Start();
  Platform& platform = real.platform();
  const std::string marker = "text screen is back";
  for (std::size_t i = 0; i < marker.size(); ++i)
    platform.screen.PutCell(static_cast<int>(i) + 1, 1,
                            MakeCell(static_cast<unsigned char>(marker[i]), 0x07));
  GraphicsSurface& picture = *platform.graphics;
  picture.SetFillColour(2);
  picture.Bar(0, 0, 639, 239);
  picture.SetFillColour(9);
  picture.Bar(0, 240, 639, 479);
  picture.SetFillColour(15);
  picture.Bar(0, 220, 639, 259);
  platform.presenter->ShowGraphics(&picture);
  for (;;) {
    platform.input.WaitForEvent(200);
    if (!platform.input.KeyPressed()) continue;
    const char key = static_cast<char>(KeyChar(platform.input.ReadKey()));
    if (key == 't') platform.presenter->ShowGraphics(nullptr);
    if (key == 'q') break;
  }
  real.Stop();
}

std::string Row(const std::string& capture, int row) { return PaneRow(capture, row); }

bool HasColour(const std::string& row, int ansi) {
  const auto fg = "\x1b[" + std::to_string(ansi < 8 ? 30 + ansi : 90 + ansi - 8) + "m";
  const auto bg = "\x1b[" + std::to_string(ansi < 8 ? 40 + ansi : 100 + ansi - 8) + "m";
  return row.find(fg) != std::string::npos || row.find(bg) != std::string::npos;
}

TEST(GraphicsDisplayInTmux, ShowsThePictureAsSymbolCellsAndGivesTheTextScreenBack) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TmuxOptions options;
  options.program = std::filesystem::read_symlink("/proc/self/exe").string();
  options.arguments = {"--gtest_also_run_disabled_tests",
                       std::string("--gtest_filter=") + kPictureFilter};
  // The terminal tmux itself is: with xterm's description curses clears runs
  // of coloured blanks by erasing, which tmux's pane capture shows without
  // their colour.
  options.term = "screen-256color";
  TmuxSession session(options);
  // 80 x 25 cells hold the 4:3 picture as 66 x 24 cells, centred. Solid
  // cells are blanks on a coloured background: wait for the colours.
  ASSERT_TRUE(session.WaitFor("")) << session.LastCapture();
  std::string pane;
  // The whole picture: the last rows are light blue.
  for (int i = 0; i < 200 && !HasColour(Row(pane, 24), 12); ++i) {
    usleep(100000);
    pane = session.Capture(true);
  }
  ASSERT_TRUE(HasColour(Row(pane, 24), 12)) << pane;
  EXPECT_EQ(pane.find("text screen"), std::string::npos);
  // Green (ANSI 2) in the upper rows, light blue (ANSI 12) in the lower, white
  // (ANSI 15) across the middle.
  EXPECT_TRUE(HasColour(Row(pane, 4), 2)) << Row(pane, 4);
  EXPECT_FALSE(HasColour(Row(pane, 4), 12)) << Row(pane, 4);
  EXPECT_TRUE(HasColour(Row(pane, 21), 12)) << Row(pane, 21);
  EXPECT_FALSE(HasColour(Row(pane, 21), 2)) << Row(pane, 21);
  EXPECT_TRUE(HasColour(Row(pane, 13), 15)) << Row(pane, 13);

  session.SendKeys({"t"});
  ASSERT_TRUE(session.WaitFor("text screen is back")) << session.LastCapture();
  EXPECT_FALSE(HasColour(session.Capture(true), 12));
  session.SendKeys({"q"});
  EXPECT_TRUE(session.WaitFor("[exit 0]")) << session.LastCapture();
}

}  // namespace
}  // namespace satwatch
