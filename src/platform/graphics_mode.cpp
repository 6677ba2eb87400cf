/*
 * Turns a mode name, environment variables and terminal reply bytes into a display choice, as
 * functions of their inputs alone. ProtocolFromEnvironment and ParseTerminalAnswers each supply
 * evidence of a pixel protocol. ChooseGraphics merges that evidence and resolves the requested
 * mode.
 */
#include "platform/graphics_mode.h"

#include <cstdlib>
#include <vector>

namespace satwatch {
namespace {

bool Contains(const std::optional<std::string>& value, std::string_view part) {
  return value && value->find(part) != std::string::npos;
}

bool Is(const std::optional<std::string>& value, std::string_view text) {
  return value && *value == text;
}

// The numbers of a CSI answer's body, "62;4;22" -> {62, 4, 22}.
std::vector<int> Numbers(std::string_view body) {
  // Starts with one zero so an empty body still yields a slot; e.g. "62;;4" gives {62, 0, 4}.
  std::vector<int> numbers(1, 0);
  for (const char ch : body) {
    if (ch == ';') {
      numbers.push_back(0);
    } else if (ch >= '0' && ch <= '9' && numbers.back() < 100000) {
      numbers.back() = numbers.back() * 10 + (ch - '0');
    }
  }
  return numbers;
}

}  // namespace

std::optional<GraphicsMode> ParseGraphicsMode(std::string_view text) {
  if (text == "auto") return GraphicsMode::kAuto;
  if (text == "terminal") return GraphicsMode::kTerminal;
  if (text == "window") return GraphicsMode::kWindow;
  if (text == "symbols") return GraphicsMode::kSymbols;
  return std::nullopt;
}

std::optional<std::string> HostEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

PixelProtocol ProtocolFromEnvironment(const EnvironmentLookup& env) {
  const auto term = env("TERM");
  // Any sign of tmux or screen yields kNone before the outer terminal's variables are consulted;
  // rfind(prefix, 0) is a prefix test.
  if (env("TMUX") || env("STY") ||
      (term && (term->rfind("screen", 0) == 0 || term->rfind("tmux", 0) == 0)))
    return PixelProtocol::kNone;
  const auto program = env("TERM_PROGRAM");
  if (env("KITTY_WINDOW_ID") || Is(term, "xterm-kitty") || Is(term, "xterm-ghostty") ||
      Is(program, "ghostty") || Is(program, "WezTerm"))
    return PixelProtocol::kKitty;
  if (Is(program, "iTerm.app") || Is(env("LC_TERMINAL"), "iTerm2")) return PixelProtocol::kIterm2;
  if (Contains(term, "foot") || Contains(term, "mlterm") || Contains(term, "contour"))
    return PixelProtocol::kSixel;
  return PixelProtocol::kNone;
}

bool WindowDisplayAvailable(const EnvironmentLookup& env) {
  const auto x = env("DISPLAY"), wayland = env("WAYLAND_DISPLAY");
  // A variable set to an empty string does not count as a display.
  return (x && !x->empty()) || (wayland && !wayland->empty());
}

TerminalAnswers ParseTerminalAnswers(std::string_view bytes) {
  TerminalAnswers answers;
  std::size_t at = 0;
  // Each CSI introducer starts a candidate answer whose body runs up to the first byte in
  // 0x40..0x7E, its final byte.
  while ((at = bytes.find("\x1b[", at)) != std::string_view::npos) {
    at += 2;
    std::size_t end = at;
    while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E)) ++end;
    // An answer cut off at the end is dropped, and nothing after it is read.
    if (end >= bytes.size()) break;
    const char final = bytes[end];
    std::string_view body = bytes.substr(at, end - at);
    at = end + 1;
    if (final == 'c' && !body.empty() && body[0] == '?') {
      answers.attributesSeen = true;
      const std::vector<int> numbers = Numbers(body.substr(1));
      // The first number is skipped; only later ones are checked for attribute 4.
      for (std::size_t i = 1; i < numbers.size(); ++i)
        if (numbers[i] == 4) answers.sixel = true;
    } else if (final == 't') {
      const std::vector<int> numbers = Numbers(body);
      // Only a 6;height;width reply with both sizes positive sets the cell size; e.g. "6;16;8t"
      // gives height 16, width 8.
      if (numbers.size() >= 3 && numbers[0] == 6 && numbers[1] > 0 && numbers[2] > 0) {
        answers.cellHeight = numbers[1];
        answers.cellWidth = numbers[2];
      }
    } else if (final == 'y' && body.size() > 1 && body[0] == '?' && body.back() == '$') {
      const std::vector<int> numbers = Numbers(body.substr(1, body.size() - 2));
      // 1 set, 2 reset, 3 permanently set: the terminal knows the mode.
      if (numbers.size() >= 2 && numbers[0] == 1016 && numbers[1] >= 1 && numbers[1] <= 3)
        answers.pixelMouse = true;
    }
  }
  return answers;
}

GraphicsChoice ChooseGraphics(GraphicsMode wanted, PixelProtocol fromEnvironment,
                              const TerminalAnswers& answers, bool windowAvailable) {
  PixelProtocol protocol = fromEnvironment;
  // A protocol named by the environment wins; the DA1 sixel attribute fills in only when it named
  // none.
  if (protocol == PixelProtocol::kNone && answers.sixel) protocol = PixelProtocol::kSixel;
  switch (wanted) {
    case GraphicsMode::kSymbols:
      return {GraphicsMode::kSymbols, PixelProtocol::kNone};
    case GraphicsMode::kWindow:
      return {GraphicsMode::kWindow, PixelProtocol::kNone};
    case GraphicsMode::kTerminal:
      // Terminal pixels asked for without a protocol fall back to symbols, not a window.
      if (protocol == PixelProtocol::kNone) return {GraphicsMode::kSymbols, PixelProtocol::kNone};
      return {GraphicsMode::kTerminal, protocol};
    case GraphicsMode::kAuto:
      break;
  }
  if (protocol != PixelProtocol::kNone) return {GraphicsMode::kTerminal, protocol};
  if (windowAvailable) return {GraphicsMode::kWindow, PixelProtocol::kNone};
  return {GraphicsMode::kSymbols, PixelProtocol::kNone};
}

}  // namespace satwatch
