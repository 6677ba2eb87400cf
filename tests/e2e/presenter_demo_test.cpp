// The terminal layer on its own, in a real terminal (tmux): a demo screen with
// frame characters, the degree sign, umlauts and colours, which echoes every
// key word and mouse report it gets. The demo is a disabled test of this
// program that the tests below start inside tmux.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "e2e/tmux_session.h"
#include "platform/real_platform.h"

namespace satwatch {
namespace {

constexpr const char* kDemoFilter = "PresenterDemo.DISABLED_Interactive";

void WriteAt(TextScreen& screen, int column, int row, std::uint8_t attribute,
             const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    screen.PutCell(column + static_cast<int>(i), row,
                   MakeCell(static_cast<unsigned char>(text[i]), attribute));
}

void DrawDemo(TextScreen& screen) {
  const std::uint8_t frame = 0x1E;  // yellow on blue
  WriteAt(screen, 1, 1, frame, "\xC9" + std::string(38, '\xCD') + "\xBB");
  for (int row = 2; row <= 4; ++row) {
    WriteAt(screen, 1, row, frame, "\xBA" + std::string(38, ' ') + "\xBA");
  }
  WriteAt(screen, 1, 5, frame, "\xC8" + std::string(38, '\xCD') + "\xBC");
  WriteAt(screen, 3, 2, frame, "Az 123.4\xF8 El 45\xF8");
  WriteAt(screen, 3, 3, frame, "\x84\x94\x81\xE1 \x8E\x99\x9A \x18\x19");
  // Black on light grey, and white on light red through the blink bit.
  WriteAt(screen, 1, 7, 0x70, "status");
  WriteAt(screen, 10, 7, 0xCF, "bright");
  char line[40];
  std::snprintf(line, sizeof line, "pid %d", static_cast<int>(getpid()));
  WriteAt(screen, 1, 10, 0x07, line);
  WriteAt(screen, 80, 25, 0x07, "+");  // the bottom right corner
}

void ShowKey(TextScreen& screen, KeyWord key) {
  char line[40];
  std::snprintf(line, sizeof line, "key %04X ", key);
  WriteAt(screen, 1, 12, 0x07, line);
}

void ShowMouse(TextScreen& screen, const MouseState& mouse, const MouseMotion& motion) {
  char line[60];
  std::snprintf(line, sizeof line, "mouse %d at %d,%d moved %d,%d      ", mouse.buttons, mouse.x,
                mouse.y, motion.dx, motion.dy);
  WriteAt(screen, 1, 13, 0x07, line);
}

// Runs only when started by the tests below: q ends it, a aborts, h hides the
// cursor, b makes it a block, s raises a segmentation fault.
TEST(PresenterDemo, DISABLED_Interactive) {
  RealPlatform real({});
  real.Start();
  Platform& platform = real.platform();
  TextScreen& screen = platform.screen;
  DrawDemo(screen);
  char mouseLine[40];
  std::snprintf(mouseLine, sizeof mouseLine, "mouse present %d",
                platform.input.MousePresent() ? 1 : 0);
  WriteAt(screen, 1, 11, 0x07, mouseLine);
  screen.SetWindow(5, 15, 60, 20);
  screen.GotoXY(3, 2);  // screen column 7, row 16
  MouseMotion motion;
  for (;;) {
    platform.input.WaitForEvent(200);
    const MouseMotion m = platform.input.ReadMotion();
    motion.dx += m.dx;
    motion.dy += m.dy;
    ShowMouse(screen, platform.input.Mouse(), motion);
    if (!platform.input.KeyPressed()) continue;
    const KeyWord key = platform.input.ReadKey();
    ShowKey(screen, key);
    if (key == 'q' + (0x10 << 8)) break;
    if (KeyChar(key) == 'a') std::abort();
    if (KeyChar(key) == 's') std::raise(SIGSEGV);
    if (KeyChar(key) == 'h') screen.SetCursorShape(CursorShape::kHidden);
    if (KeyChar(key) == 'b') screen.SetCursorShape(CursorShape::kBlock);
  }
  real.Stop();
}

class PresenterInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  }

  static TmuxOptions DemoOptions(int columns = 80, int rows = 25) {
    TmuxOptions options;
    options.program = std::filesystem::read_symlink("/proc/self/exe").string();
    options.arguments = {"--gtest_also_run_disabled_tests",
                         std::string("--gtest_filter=") + kDemoFilter};
    options.columns = columns;
    options.rows = rows;
    return options;
  }

  static std::string Row(const std::string& capture, int row) { return PaneRow(capture, row); }

  static int DemoPid(const std::string& capture) {
    const std::size_t at = capture.find("pid ");
    return at == std::string::npos ? -1 : std::atoi(capture.c_str() + at + 4);
  }

  // The program ended with this status and left the terminal as it found it:
  // the normal screen is back (the demo's text is gone) and the modes are the
  // same as before.
  static void ExpectEndedAndRestored(TmuxSession& session, const std::string& status) {
    ASSERT_TRUE(session.WaitFor("[exit " + status + "]")) << session.LastCapture();
    EXPECT_EQ(session.LastCapture().find("pid "), std::string::npos) << session.LastCapture();
    EXPECT_TRUE(session.WaitForModesAfter());
    EXPECT_FALSE(session.ModesBefore().empty());
    EXPECT_EQ(session.ModesAfter(), session.ModesBefore());
    EXPECT_EQ(session.Query("#{cursor_flag}"), "1");  // cursor shown again
  }
};

TEST_F(PresenterInTmux, ShowsGlyphsColoursAndCursor) {
  TmuxSession session(DemoOptions(100, 30));
  ASSERT_TRUE(session.WaitFor("pid ")) << session.LastCapture();
  const std::string text = session.Capture();
  // Centred: 10 columns and 2 rows of margin around the 80 x 25 screen.
  EXPECT_EQ(Row(text, 3).substr(0, 10), std::string(10, ' '));
  EXPECT_EQ(
      Row(text, 3).substr(10), "\u2554" + [] {
        std::string s;
        for (int i = 0; i < 38; ++i) s += "\u2550";
        return s;
      }() + "\u2557");
  EXPECT_NE(text.find("\u2551 Az 123.4\u00B0 El 45\u00B0"), std::string::npos) << text;
  EXPECT_NE(text.find("\u00E4\u00F6\u00FC\u00DF \u00C4\u00D6\u00DC \u2191\u2193"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\u255A\u2550"), std::string::npos);
  EXPECT_NE(text.find("\u2550\u255D"), std::string::npos);
  EXPECT_EQ(Row(text, 27).substr(10), std::string(79, ' ') + "+");

  const std::string colours = session.Capture(true);
  // Yellow on blue (PC 14 on 1 = ANSI bright yellow on blue), black on light
  // grey, white on light red (blink bit as bright background).
  EXPECT_NE(colours.find("\x1b[93m\x1b[44m\u2554"), std::string::npos) << colours;
  EXPECT_NE(colours.find("\x1b[30m\x1b[47mstatus"), std::string::npos) << colours;
  EXPECT_NE(colours.find("\x1b[97m\x1b[101mbright"), std::string::npos) << colours;
}

TEST_F(PresenterInTmux, KeysReachTheProgramAsPcKeyWords) {
  TmuxSession session(DemoOptions());
  ASSERT_TRUE(session.WaitFor("pid ")) << session.LastCapture();
  struct Case {
    std::vector<std::string> keys;  // tmux key names, or one literal string
    bool literal;
    const char* shown;
  };
  const Case cases[] = {
      {{"Up"}, false, "key 4800"},
      {{"C-Left"}, false, "key 7300"},
      {{"PageDown"}, false, "key 5100"},
      {{"C-PageUp"}, false, "key 8400"},
      {{"F5"}, false, "key 3F00"},
      {{"F10"}, false, "key 4400"},
      {{"Escape"}, false, "key 011B"},
      {{"Enter"}, false, "key 1C0D"},
      {{"C-j"}, false, "key 1C0A"},
      {{"BSpace"}, false, "key 0E08"},
      // Flow control and signal keys arrive as characters.
      {{"C-s"}, false, "key 1F13"},
      {{"C-q"}, false, "key 1011"},
      {{"C-c"}, false, "key 2E03"},
      {{"C-z"}, false, "key 2C1A"},
      {{"C-y"}, false, "key 1519"},
      {{"C-v"}, false, "key 2F16"},
      {{"\u00e4"}, true, "key 2884"},
      {{"\x1b[13;5u"}, true, "key 1C0A"},
  };
  for (const Case& c : cases) {
    if (c.literal) {
      session.SendLiteral(c.keys[0]);
    } else {
      session.SendKeys(c.keys);
    }
    EXPECT_TRUE(session.WaitFor(c.shown, std::chrono::seconds(5))) << c.shown << "\n"
                                                                   << session.LastCapture();
    session.SendKeys({"x"});  // a key in between, so the same word twice is seen again
    ASSERT_TRUE(session.WaitFor("key 2D78", std::chrono::seconds(5))) << session.LastCapture();
  }
  session.SendKeys({"q"});
  ExpectEndedAndRestored(session, "0");
}

TEST_F(PresenterInTmux, MouseReportsBecomeButtonsPixelsAndMickeys) {
  TmuxSession session(DemoOptions(100, 30));
  ASSERT_TRUE(session.WaitFor("mouse present 1")) << session.LastCapture();
  // SGR reports in terminal cells; the screen starts at terminal column 11, row 3.
  session.SendLiteral("\x1b[<35;20;8M");  // pointer to screen column 10, row 6
  ASSERT_TRUE(session.WaitFor("mouse 0 at 72,40 moved 0,0")) << session.LastCapture();
  session.SendLiteral("\x1b[<35;24;9M");  // 4 columns right, 1 row down
  ASSERT_TRUE(session.WaitFor("mouse 0 at 104,48 moved 32,16")) << session.LastCapture();
  session.SendLiteral("\x1b[<0;24;9M");  // left button down
  ASSERT_TRUE(session.WaitFor("mouse 1 at 104,48")) << session.LastCapture();
  session.SendLiteral("\x1b[<0;24;9m");  // and up again
  ASSERT_TRUE(session.WaitFor("mouse 0 at 104,48")) << session.LastCapture();
  session.SendLiteral("\x1b[<2;24;9M");
  ASSERT_TRUE(session.WaitFor("mouse 2 at")) << session.LastCapture();
  session.SendLiteral("\x1b[<2;24;9m");
  session.SendKeys({"q"});
  ExpectEndedAndRestored(session, "0");
}

TEST_F(PresenterInTmux, CursorShapesAndResize) {
  TmuxSession session(DemoOptions(100, 30));
  ASSERT_TRUE(session.WaitFor("pid ")) << session.LastCapture();
  // Screen column 7, row 16 of the window set by the demo, in a centred screen.
  EXPECT_EQ(session.Query("#{cursor_x},#{cursor_y},#{cursor_flag}"), "16,17,1");
  session.SendKeys({"h"});
  ASSERT_TRUE(session.WaitFor("key 2368")) << session.LastCapture();
  EXPECT_EQ(session.Query("#{cursor_flag}"), "0");

  session.Resize(60, 20);
  ASSERT_TRUE(session.WaitFor("too small")) << session.LastCapture();
  EXPECT_NE(session.LastCapture().find("needs 80 x 25"), std::string::npos);
  EXPECT_NE(session.LastCapture().find("has 60 x 20"), std::string::npos);
  EXPECT_EQ(session.LastCapture().find("pid "), std::string::npos);

  session.Resize(82, 26);
  ASSERT_TRUE(session.WaitFor("pid ")) << session.LastCapture();
  const std::string text = session.LastCapture();
  EXPECT_EQ(text.find("too small"), std::string::npos) << text;
  EXPECT_EQ(Row(text, 1).substr(0, 10), " \u2554\u2550\u2550") << text;  // origin column 1, row 0
  session.SendKeys({"q"});
  ExpectEndedAndRestored(session, "0");
}

TEST_F(PresenterInTmux, TerminalRestoredAfterACrash) {
  struct Case {
    const char* key;
    int signal;
  };
  for (const Case& c : {Case{"a", SIGABRT}, Case{"s", SIGSEGV}}) {
    TmuxSession session(DemoOptions());
    ASSERT_TRUE(session.WaitFor("pid ")) << session.LastCapture();
    session.SendKeys({c.key});
    ExpectEndedAndRestored(session, std::to_string(128 + c.signal));
  }
}

// Every signal whose default action ends the program: termination, hangup,
// interrupt, a broken pipe, an alarm, the user signals.
TEST_F(PresenterInTmux, TerminalRestoredAfterEverySignalThatEndsTheProgram) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2}) {
    SCOPED_TRACE(sig);
    TmuxSession session(DemoOptions());
    ASSERT_TRUE(session.WaitFor("pid ")) << session.LastCapture();
    const int pid = DemoPid(session.LastCapture());
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, sig), 0);
    ExpectEndedAndRestored(session, std::to_string(128 + sig));
  }
}

}  // namespace
}  // namespace satwatch
