/*
 * Tests how the graphics mode is chosen. ProtocolFromEnvironment maps environment variables to a
 * pixel protocol, WindowDisplayAvailable looks for a window display, ParseTerminalAnswers picks
 * the terminal's replies out of raw input, and ChooseGraphics combines the wanted mode with those
 * results. Each function is fed directly, through a map-backed environment lookup or literal byte
 * strings, so no real terminal or environment is touched.
 */
#include "platform/graphics_mode.h"

#include <gtest/gtest.h>

#include <map>

namespace satwatch {
namespace {

EnvironmentLookup Environment(std::map<std::string, std::string> variables) {
  // Captures the map by copy, so the returned lookup stays valid after the argument is gone; a
  // name not in the map gives nullopt, which differs from a variable set to an empty string.
  return [variables](const char* name) -> std::optional<std::string> {
    const auto at = variables.find(name);
    if (at == variables.end()) return std::nullopt;
    return at->second;
  };
}

TEST(GraphicsMode, TheEnvironmentNamesThePixelProtocol) {
  struct Case {
    std::map<std::string, std::string> env;
    PixelProtocol expected;
  };
  // Each of the last three cases marks a multiplexer, through TMUX, STY or a screen or tmux TERM,
  // and that outweighs kitty or iTerm variables that would otherwise choose a protocol.
  const Case cases[] = {
      {{{"TERM", "xterm-kitty"}}, PixelProtocol::kKitty},
      {{{"TERM", "xterm-256color"}, {"KITTY_WINDOW_ID", "3"}}, PixelProtocol::kKitty},
      {{{"TERM", "xterm-256color"}, {"TERM_PROGRAM", "WezTerm"}}, PixelProtocol::kKitty},
      {{{"TERM", "xterm-ghostty"}}, PixelProtocol::kKitty},
      {{{"TERM", "xterm-256color"}, {"TERM_PROGRAM", "iTerm.app"}}, PixelProtocol::kIterm2},
      {{{"TERM", "xterm-256color"}, {"LC_TERMINAL", "iTerm2"}}, PixelProtocol::kIterm2},
      {{{"TERM", "foot"}}, PixelProtocol::kSixel},
      {{{"TERM", "mlterm"}}, PixelProtocol::kSixel},
      {{{"TERM", "xterm-256color"}}, PixelProtocol::kNone},
      {{}, PixelProtocol::kNone},
      // Inside a multiplexer the outer terminal's variables are inherited
      // but the pictures would not reach it.
      {{{"TERM", "screen-256color"}, {"TMUX", "/tmp/tmux-1/default,1,0"}, {"KITTY_WINDOW_ID", "1"}},
       PixelProtocol::kNone},
      {{{"TERM", "tmux-256color"}, {"TERM_PROGRAM", "iTerm.app"}}, PixelProtocol::kNone},
      {{{"TERM", "xterm-kitty"}, {"STY", "1234.pts-0"}}, PixelProtocol::kNone},
  };
  for (const Case& c : cases) {
    std::string described;
    // The cases have no names, so the failure message lists the case's variables instead.
    for (const auto& [name, value] : c.env) described += name + "=" + value + " ";
    EXPECT_EQ(ProtocolFromEnvironment(Environment(c.env)), c.expected) << described;
  }
  EXPECT_TRUE(WindowDisplayAvailable(Environment({{"DISPLAY", ":0"}})));
  EXPECT_TRUE(WindowDisplayAvailable(Environment({{"WAYLAND_DISPLAY", "wayland-0"}})));
  // A DISPLAY that is set but empty counts as no display.
  EXPECT_FALSE(WindowDisplayAvailable(Environment({{"DISPLAY", ""}})));
  EXPECT_FALSE(WindowDisplayAvailable(Environment({})));
}

TEST(GraphicsMode, TheTerminalsAnswersAreReadOutOfWhatItSends) {
  {
    // A typed key before the answers, which come in any order.
    const TerminalAnswers a =
        ParseTerminalAnswers("x\x1b[6;20;10t\x1b[?1016;2$y\x1b[?64;1;2;4;6;9;15;18;21;22c");
    // The typed 'x' is skipped. The report that starts with 6 gives height 20, then width 10. The
    // 4 among the attributes after class 64 means sixel, and mode 1016 answered with 2 sets
    // pixelMouse.
    EXPECT_TRUE(a.attributesSeen);
    EXPECT_TRUE(a.sixel);
    EXPECT_TRUE(a.pixelMouse);
    EXPECT_EQ(a.cellWidth, 10);
    EXPECT_EQ(a.cellHeight, 20);
  }
  {
    // tmux: attributes without sixel, no cell size, mode 1016 unknown (0).
    const TerminalAnswers a = ParseTerminalAnswers("\x1b[?1016;0$y\x1b[?1;2c");
    EXPECT_TRUE(a.attributesSeen);
    EXPECT_FALSE(a.sixel);
    EXPECT_FALSE(a.pixelMouse);
    EXPECT_EQ(a.cellWidth, 0);
  }
  {
    // Cut off before the final byte: not seen yet, so the wait goes on.
    const TerminalAnswers a = ParseTerminalAnswers("\x1b[?62;4");
    // Without the closing c the attributes reply is incomplete, so attributesSeen stays false.
    EXPECT_FALSE(a.attributesSeen);
    EXPECT_FALSE(a.sixel);
  }
  // A class of 4 is not the sixel attribute; the window size report (4 t)
  // is not the cell size.
  EXPECT_FALSE(ParseTerminalAnswers("\x1b[?4;6c").sixel);
  EXPECT_EQ(ParseTerminalAnswers("\x1b[4;600;800t").cellWidth, 0);
  EXPECT_FALSE(ParseTerminalAnswers("").attributesSeen);
}

TEST(GraphicsMode, TheChoiceFollowsTheWishTheTerminalAndTheDisplay) {
  using M = GraphicsMode;
  using P = PixelProtocol;
  TerminalAnswers sixel;
  sixel.attributesSeen = sixel.sixel = true;
  const TerminalAnswers none;
  struct Case {
    M wanted;
    P environment;
    TerminalAnswers answers;
    bool window;
    GraphicsChoice expected;
  };
  // With kAuto, a protocol named by the environment wins over a sixel answer (the iTerm2 case);
  // after that come sixel from the answers, then a window if a display exists, and symbols last.
  // kTerminal with no protocol falls back to symbols even when a window is available, kWindow
  // stays a window even without a display, and kSymbols ignores everything else. The protocol is
  // kNone whenever the mode is not kTerminal.
  const Case cases[] = {
      {M::kAuto, P::kKitty, none, true, {M::kTerminal, P::kKitty}},
      {M::kAuto, P::kIterm2, sixel, false, {M::kTerminal, P::kIterm2}},
      {M::kAuto, P::kNone, sixel, true, {M::kTerminal, P::kSixel}},
      {M::kAuto, P::kNone, none, true, {M::kWindow, P::kNone}},
      {M::kAuto, P::kNone, none, false, {M::kSymbols, P::kNone}},
      {M::kTerminal, P::kNone, sixel, false, {M::kTerminal, P::kSixel}},
      {M::kTerminal, P::kNone, none, true, {M::kSymbols, P::kNone}},
      {M::kWindow, P::kKitty, sixel, false, {M::kWindow, P::kNone}},
      {M::kSymbols, P::kKitty, sixel, true, {M::kSymbols, P::kNone}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const GraphicsChoice got = ChooseGraphics(c.wanted, c.environment, c.answers, c.window);
    EXPECT_EQ(got.mode, c.expected.mode) << "case " << i;
    EXPECT_EQ(got.protocol, c.expected.protocol) << "case " << i;
  }
}

}  // namespace
}  // namespace satwatch
