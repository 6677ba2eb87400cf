#pragma once
// How the graphics surface reaches the user, chosen at start, and how the
// terminal's pixel protocol is found: from the environment the terminal sets
// and from its answers to a few queries. Pure: the environment and the
// answers come in as data.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace satwatch {

// --graphics: auto (the default) takes terminal pixels where the terminal has
// a pixel protocol, else a window where a display is available, else symbols.
enum class GraphicsMode { kAuto, kTerminal, kWindow, kSymbols };

// "auto", "terminal", "window", "symbols"; nullopt for anything else.
std::optional<GraphicsMode> ParseGraphicsMode(std::string_view text);

enum class PixelProtocol { kNone, kKitty, kIterm2, kSixel };

// An environment variable's value, or nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
// The process's own environment.
std::optional<std::string> HostEnvironment(const char* name);

// The protocol the environment names: kitty (KITTY_WINDOW_ID, TERM
// xterm-kitty, ghostty, WezTerm), iTerm2 (TERM_PROGRAM or LC_TERMINAL
// iTerm2), sixel (foot, mlterm, contour). Inside tmux or screen the outer
// terminal's variables do not count (the multiplexer is what the program
// talks to); kNone when the environment does not tell.
PixelProtocol ProtocolFromEnvironment(const EnvironmentLookup& env);

// Whether a graphical display is there for a window (DISPLAY or WAYLAND_DISPLAY).
bool WindowDisplayAvailable(const EnvironmentLookup& env);

// The bytes that ask the terminal for what the program wants to know: the
// cell size in pixels (CSI 16 t), whether it reports the mouse in pixels
// (DECRQM 1016), and its primary attributes (DA1), which every terminal
// answers and which therefore come last: once they are in, nothing more is
// coming.
inline constexpr std::string_view kTerminalQueries = "\x1b[16t\x1b[?1016$p\x1b[c";

struct TerminalAnswers {
  bool attributesSeen = false;        // the DA1 answer arrived
  bool sixel = false;                 // DA1 lists attribute 4
  bool pixelMouse = false;            // mode 1016 is known (set or reset)
  int cellWidth = 0, cellHeight = 0;  // 0 when not told
};

// Reads the answers out of what the terminal sent (other bytes are ignored).
TerminalAnswers ParseTerminalAnswers(std::string_view bytes);

// What the display will be: the mode resolved (never kAuto) and, for
// kTerminal, the protocol. A terminal asked for explicitly without any pixel
// protocol shows symbols.
struct GraphicsChoice {
  GraphicsMode mode = GraphicsMode::kSymbols;
  PixelProtocol protocol = PixelProtocol::kNone;
  bool operator==(const GraphicsChoice&) const = default;
};
GraphicsChoice ChooseGraphics(GraphicsMode wanted, PixelProtocol fromEnvironment,
                              const TerminalAnswers& answers, bool windowAvailable);

// Whether ChooseGraphics could use the terminal's answers for this mode.
constexpr bool NeedsTerminalAnswers(GraphicsMode wanted) {
  return wanted == GraphicsMode::kAuto || wanted == GraphicsMode::kTerminal;
}

}  // namespace satwatch
