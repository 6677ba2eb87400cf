// The terminal presenter's graphics on a pseudo-terminal: the display chosen
// from the environment and the terminal's answers, the picture sent in the
// terminal's protocol, the pointer reported in pixels mapped to the surface,
// and the text screen and the terminal's modes given back in every mode.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "common/pty_run.h"
#include "platform/terminal_input.h"
#include "platform/terminal_presenter.h"

namespace satwatch {
namespace {

constexpr const char* kShown = "<<shown>>";
constexpr const char* kTextBack = "<<text>>";

void Say(const std::string& text) {
  [[maybe_unused]] const ssize_t n = write(STDOUT_FILENO, text.data(), text.size());
}

// This test program again, running the child below on a pseudo-terminal of
// 80 x 30 cells of 10 x 20 pixels, in an environment without any variable
// that names a terminal or a display, plus `extra`.
PtyRun RunChild(const std::string& mode, bool giveTextBack, const std::vector<std::string>& extra,
                const PtyAnswer& terminal) {
  std::vector<std::string> environment = {
      "TERM=xterm-256color", "SATWATCH_CHILD_MODE=" + mode,
      std::string("SATWATCH_CHILD_TEXT_BACK=") + (giveTextBack ? "1" : "0")};
  for (const char* name :
       {"PATH", "HOME", "LANG", "LC_ALL", "ASAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"})
    if (const char* value = std::getenv(name))
      environment.push_back(std::string(name) + "=" + value);
  environment.insert(environment.end(), extra.begin(), extra.end());
  return RunProgramOnPty(
      80, 30, 10, 20,
      {std::filesystem::read_symlink("/proc/self/exe").string(), "--gtest_also_run_disabled_tests",
       "--gtest_color=no", "--gtest_filter=TerminalGraphicsChild.DISABLED_ShowPictureUntilClicked"},
      environment, terminal);
}

GraphicsSurface TestPicture() {
  GraphicsSurface s;
  s.SetFillColour(2);
  s.Bar(0, 0, 639, 239);
  s.SetFillColour(9);
  s.Bar(0, 240, 639, 479);
  return s;
}

// The child: the text screen with a line, the picture shown until a mouse
// button is reported (its surface position is written out), then the text
// screen back when SATWATCH_CHILD_TEXT_BACK is 1, and the end.
TEST(TerminalGraphicsChild, DISABLED_ShowPictureUntilClicked) {
  const char* modeName = std::getenv("SATWATCH_CHILD_MODE");
  const auto mode = ParseGraphicsMode(modeName != nullptr ? modeName : "");
  ASSERT_TRUE(mode.has_value());
  const char* back = std::getenv("SATWATCH_CHILD_TEXT_BACK");
  const bool giveTextBack = back != nullptr && std::string(back) == "1";
  TextScreen screen;
  const std::string line = "text screen is back";
  for (std::size_t i = 0; i < line.size(); ++i)
    screen.PutCell(static_cast<int>(i) + 1, 1, MakeCell(static_cast<unsigned char>(line[i]), 7));
  TerminalPresenter presenter(screen, *mode);
  TerminalInput input(presenter, true);
  presenter.Start();
  input.Start();
  input.SetMouseRange(0, 0, 639, 479);  // as the map sets it
  const GraphicsSurface picture = TestPicture();
  presenter.ShowGraphics(&picture);
  presenter.Present();
  Say(kShown);
  for (int i = 0; i < 50 && input.Mouse().buttons == 0; ++i) input.WaitForEvent(100);
  const MouseState mouse = input.Mouse();
  char text[64];
  std::snprintf(text, sizeof text, "pointer %d,%d,%d;", mouse.buttons, mouse.x, mouse.y);
  Say(text);
  if (giveTextBack) {
    presenter.ShowGraphics(nullptr);
    presenter.Present();
    Say(kTextBack);
  }
  presenter.Stop();
}

// The parent's side: the terminal's answers to the queries at start, and a
// mouse press once the picture is up.
struct Terminal {
  std::string answers;
  std::string click;
  bool answered = false, clicked = false;
  std::string operator()(const std::string& output) {
    if (!answered && output.find("\x1b[c") != std::string::npos) {
      answered = true;
      return answers;
    }
    if (!clicked && output.find(kShown) != std::string::npos) {
      clicked = true;
      return click;
    }
    return {};
  }
};

std::size_t Last(const std::string& s, const std::string& what) { return s.rfind(what); }

// Every mode the program switched on is off again at the end, and the
// normal screen is back.
void ExpectModesGivenBack(const std::string& out) {
  for (const char* mode : {"1000", "1003", "1006", "1016"}) {
    const std::size_t on = Last(out, std::string("\x1b[?") + mode + "h");
    if (on == std::string::npos) continue;
    const std::size_t off = Last(out, std::string("\x1b[?") + mode + "l");
    ASSERT_NE(off, std::string::npos) << "mode " << mode;
    EXPECT_GT(off, on) << "mode " << mode;
  }
  EXPECT_GT(Last(out, "\x1b[?1049l"), Last(out, "\x1b[?1049h"));
}

TEST(TerminalGraphics, SixelFromTheTerminalsAnswersWithPixelMouseAndTheTextBack) {
  Terminal terminal;
  terminal.answers = "\x1b[6;20;10t\x1b[?1016;2$y\x1b[?62;4;22c";
  // 80 x 30 cells of 10 x 20: the picture at pixel (80, 40), scale 1; the
  // report is 1-based, so pixel (400, 240) of the pane is surface (320, 200).
  terminal.click = "\x1b[<0;401;241M";
  const PtyRun run = RunChild("auto", true, {}, std::ref(terminal));
  ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
  const std::string& out = run.output;
  const std::size_t shown = out.find(kShown), back = out.find(kTextBack);
  ASSERT_NE(shown, std::string::npos);
  ASSERT_NE(back, std::string::npos);
  const std::size_t picture = out.find("\x1b[3;9H\x1bP0;1;0q\"1;1;640;480");
  EXPECT_LT(picture, shown);
  const std::size_t pixelMouse = out.find("\x1b[?1016h");
  EXPECT_LT(out.find("\x1b[?1006h"), pixelMouse);
  EXPECT_LT(pixelMouse, shown);
  EXPECT_NE(out.find("pointer 1,320,200;"), std::string::npos) << out.substr(shown, 80);
  // Pixel reports end with the picture; the text screen is drawn again.
  const std::size_t pixelMouseOff = out.find("\x1b[?1016l", shown);
  EXPECT_LT(pixelMouseOff, back);
  EXPECT_LT(out.find("text screen is back", shown), back);
  ExpectModesGivenBack(out);
}

TEST(TerminalGraphics, KittyPicturesAreRemovedWhenTheProgramEndsOverThem) {
  Terminal terminal;
  terminal.answers = "\x1b[?62;22c";  // no sixel, no cell size: from the pane's pixels
  // Without pixel reports the cell's middle counts: cell (40, 12) is pane
  // pixel (405, 250), surface (325, 210).
  terminal.click = "\x1b[<0;41;13M";
  const PtyRun run = RunChild("terminal", false, {"KITTY_WINDOW_ID=1"}, std::ref(terminal));
  ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
  const std::string& out = run.output;
  const std::size_t shown = out.find(kShown);
  ASSERT_NE(shown, std::string::npos);
  EXPECT_LT(out.find("\x1b[3;9H\x1b_Ga=T,f=100,q=2,C=1,c=64,r=24,"), shown);
  EXPECT_EQ(out.find("\x1b[?1016h"), std::string::npos);
  EXPECT_NE(out.find("pointer 1,325,210;"), std::string::npos) << out.substr(shown, 80);
  EXPECT_NE(out.find("\x1b_Ga=d,d=A", shown), std::string::npos);
  ExpectModesGivenBack(out);
}

TEST(TerminalGraphics, SymbolsWhereTheTerminalHasNoPicturesAndNoDisplayIsThere) {
  Terminal terminal;
  terminal.answers = "\x1b[?1;2c";
  // 80 x 30 cells hold the picture as 80 x 30 symbol cells: cell (40, 15)
  // is surface (324, 248).
  terminal.click = "\x1b[<0;41;16M";
  const PtyRun run = RunChild("auto", true, {}, std::ref(terminal));
  ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
  const std::string& out = run.output;
  const std::size_t shown = out.find(kShown);
  ASSERT_NE(shown, std::string::npos);
  EXPECT_EQ(out.find("\x1bP"), std::string::npos);
  EXPECT_EQ(out.find("\x1b_G"), std::string::npos);
  EXPECT_NE(out.find("pointer 1,324,248;"), std::string::npos) << out.substr(shown, 80);
  EXPECT_LT(out.find("text screen is back", shown), out.find(kTextBack));
  ExpectModesGivenBack(out);
}

// The child of the tests below: a picture shown through a display forced by
// SATWATCH_CHILD_DISPLAY (sixel or symbols) on a scripted time source, with
// every conversion on the worker held until the child lets it go. Marks in
// the output separate the steps.
TEST(TerminalGraphicsChild, DISABLED_ChangesWhileAConversionIsHeld) {
  const char* display = std::getenv("SATWATCH_CHILD_DISPLAY");
  ASSERT_NE(display, nullptr);
  const GraphicsChoice choice = std::string(display) == "sixel"
                                    ? GraphicsChoice{GraphicsMode::kTerminal, PixelProtocol::kSixel}
                                    : GraphicsChoice{GraphicsMode::kSymbols, PixelProtocol::kNone};
  TextScreen screen;
  double now = 100;
  TerminalPresenter presenter(screen);
  presenter.ForceGraphics(choice);
  presenter.SetTimeSource([&now] { return now; });
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future().share();
  std::atomic<int> held{0};
  std::promise<void> entered;
  presenter.SetConversionGate([&] {
    if (held++ == 0) entered.set_value();
    released.wait();
  });
  TerminalInput input(presenter, false);
  presenter.Start();
  GraphicsSurface picture = TestPicture();
  presenter.ShowGraphics(&picture);
  presenter.Present();  // the first picture whole, at once
  Say("<<first>>");
  // The pointer's square moved: a pixel display sends it at once.
  picture.SetFillColour(12);
  picture.Bar(300, 200, 315, 215);
  presenter.Present();
  Say("<<small>>");
  // Half the picture changed, its frame due: the conversion starts and is
  // held; no Present waits for it.
  picture.SetFillColour(14);
  picture.Bar(0, 0, 639, 200);
  now += 1;
  for (int i = 0; i < 5; ++i) presenter.Present();
  ASSERT_EQ(entered.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
  for (int i = 0; i < 5; ++i) presenter.Present();
  EXPECT_EQ(held.load(), 1);
  Say("<<held>>");
  release.set_value();
  // The input's polls show the picture once it is ready.
  for (int i = 0; i < 2000 && presenter.DisplayPollMs() >= 0; ++i) input.WaitForEvent(10);
  EXPECT_EQ(presenter.DisplayPollMs(), -1);
  Say("<<after>>");
  presenter.Stop();
}

// The bytes between two marks of the child's output.
std::string Between(const std::string& out, const std::string& from, const std::string& to) {
  const std::size_t a = out.find(from), b = out.find(to);
  if (a == std::string::npos || b == std::string::npos || b < a) return "<marks missing>";
  return out.substr(a + from.size(), b - a - from.size());
}

PtyRun RunHeldConversion(const std::string& display) {
  std::vector<std::string> environment = {"TERM=xterm-256color",
                                          "SATWATCH_CHILD_DISPLAY=" + display};
  for (const char* name :
       {"PATH", "HOME", "LANG", "LC_ALL", "ASAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"})
    if (const char* value = std::getenv(name))
      environment.push_back(std::string(name) + "=" + value);
  return RunProgramOnPty(
      80, 30, 10, 20,
      {std::filesystem::read_symlink("/proc/self/exe").string(), "--gtest_also_run_disabled_tests",
       "--gtest_color=no",
       "--gtest_filter=TerminalGraphicsChild.DISABLED_ChangesWhileAConversionIsHeld"},
      environment, {});
}

TEST(TerminalGraphics, SixelSendsASmallChangeAtOnceAndNeverWaitsForAWholePicture) {
  const PtyRun run = RunHeldConversion("sixel");
  ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
  const std::string& out = run.output;
  EXPECT_NE(out.substr(0, out.find("<<first>>")).find("\"1;1;640;480"), std::string::npos);
  // The square (16 x 16 surface pixels at scale 1) as a few cells' pictures.
  const std::string small = Between(out, "<<first>>", "<<small>>");
  EXPECT_NE(small.find("\x1bP"), std::string::npos);
  EXPECT_EQ(small.find(";640;"), std::string::npos);
  EXPECT_LT(small.size(), 2000u);
  // Nothing while the whole picture is converted; then the whole picture.
  EXPECT_EQ(Between(out, "<<small>>", "<<held>>"), "");
  EXPECT_NE(Between(out, "<<held>>", "<<after>>").find("\"1;1;640;480"), std::string::npos);
}

TEST(TerminalGraphics, SymbolCellsAreConvertedWithoutStoppingThePresents) {
  const PtyRun run = RunHeldConversion("symbols");
  ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
  const std::string& out = run.output;
  // The first picture drawn whole at once: green above (not bright green),
  // light blue below, blanks on the background.
  const std::string first = out.substr(0, out.find("<<first>>"));
  EXPECT_NE(first.find("\x1b[42m"), std::string::npos);
  EXPECT_EQ(first.find("\x1b[102m"), std::string::npos);
  EXPECT_NE(first.find("\x1b[104m"), std::string::npos);
  EXPECT_EQ(Between(out, "<<small>>", "<<held>>"), "");
  // The changed half drawn once the conversion was let go.
  EXPECT_GT(Between(out, "<<held>>", "<<after>>").size(), 200u);
}

}  // namespace
}  // namespace satwatch
