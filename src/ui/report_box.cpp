/*
 * Shows lines of text in a fixed framed box that scrolls. ShowReportBox wraps the lines once,
 * opens a window that saves the screen below, and loops: Draw repaints the page whenever the top
 * line index changes, WaitForEvent polls every 100 ms, a newly pressed right button or Esc or
 * Enter ends the loop, and extended keys (character 0) move the top line by scan code. On leaving,
 * pending keys are flushed, the colours restored and the saved screen put back.
 */
#include "ui/report_box.h"

#include <algorithm>

#include "platform/control_keys.h"
#include "platform/input.h"
#include "ui/colours.h"
#include "ui/key_reader.h"
#include "ui/mouse.h"
#include "ui/windows.h"

namespace satwatch {
namespace {

constexpr int kLeft = 3, kTop = 4, kRight = 78, kBottom = 21;
constexpr int kWidth = kRight - kLeft - 1;   // 74 columns inside
// The interior spans rows 5 to 20, which is 16 rows: 15 hold text and the last holds the key line,
// which Draw writes at row kHeight + 1.
constexpr int kHeight = kBottom - kTop - 2;  // the last row inside tells the keys
constexpr int kPollMs = 100;
constexpr unsigned char kScanHome = 0x47, kScanUp = 0x48, kScanPgUp = 0x49, kScanEnd = 0x4F,
                        kScanDown = 0x50, kScanPgDn = 0x51;

// Splits each line into pieces of at most 74 characters. It cuts at the last blank at or before
// index 74; when there is no such blank, or it lies before index 37, it cuts hard at 74. One blank
// at the cut is dropped, and each continuation starts with two blanks. An empty input line still
// gives one empty output line.
std::vector<std::string> Wrapped(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    std::string rest = line;
    do {
      std::size_t cut = rest.size();
      if (cut > kWidth) {
        cut = rest.rfind(' ', kWidth);
        if (cut == std::string::npos || cut < kWidth / 2) cut = kWidth;
      }
      out.push_back(rest.substr(0, cut));
      rest = rest.substr(std::min(rest.size(), cut + (cut < rest.size() && rest[cut] == ' ')));
      if (!rest.empty()) rest.insert(0, "  ");
    } while (!rest.empty());
  }
  return out;
}

void Draw(ProgramState& state, Platform& platform, const std::vector<std::string>& lines,
          int first) {
  TextScreen& screen = platform.screen;
  for (int row = 0; row < kHeight; ++row) {
    const auto index = static_cast<std::size_t>(first + row);
    std::string text = index < lines.size() ? lines[index] : std::string();
    text.resize(kWidth, ' ');
    screen.GotoXY(1, row + 1);
    screen.Write(text);
  }
  const bool english = state.settings.english;
  const int last = std::min(static_cast<int>(lines.size()), first + kHeight);
  std::string keys = (first > 0 ? "\x18 " : "  ") +
                     std::string(last < static_cast<int>(lines.size()) ? "\x19 " : "  ") +
                     (english ? "lines " : "Zeilen ") + std::to_string(first + 1) + "-" +
                     std::to_string(last) + (english ? " of " : " von ") +
                     std::to_string(lines.size()) +
                     (english ? "   Esc: close"
                              : "   Esc: schlie\xE1"
                                "en");
  // Not into the last cell: the window would scroll.
  keys.resize(kWidth - 1, ' ');
  screen.GotoXY(1, kHeight + 1);
  screen.Write(keys);
}

}  // namespace

void ShowReportBox(ProgramState& state, Platform& platform, std::string_view title,
                   const std::vector<std::string>& text) {
  const std::vector<std::string> lines = Wrapped(text);
  const bool mono = state.settings.monochrome;
  SetColours(state, platform, Colour(state, kBlack), Colour(state, mono ? kLightGrey : kCyan));
  TextWindow window;
  OpenTextWindow(platform, window, title, kLeft, kTop, kRight, kBottom);
  const int most = std::max(0, static_cast<int>(lines.size()) - kHeight);
  int first = 0;
  // -1 matches no index, so the first pass always draws.
  int shown = -1;
  // Starting from the current buttons means a button already held when the box opens does not
  // count as a press.
  int lastButtons = platform.input.Mouse().buttons;
  for (;;) {
    if (first != shown) {
      Draw(state, platform, lines, first);
      shown = first;
    }
    if (!platform.input.WaitForEvent(kPollMs)) continue;
    const int buttons = platform.input.Mouse().buttons;
    const int pressed = buttons & ~lastButtons;
    lastButtons = buttons;
    if (pressed & kMouseRight) break;
    if (!platform.input.KeyPressed()) continue;
    const KeyWord key = platform.input.ReadKey();
    const unsigned char ch = KeyChar(key);
    if (ch == static_cast<unsigned char>(kEsc) || ch == static_cast<unsigned char>(kEnter)) break;
    if (ch != 0) continue;
    switch (KeyScan(key)) {
      case kScanUp:
        first = std::max(0, first - 1);
        break;
      case kScanDown:
        first = std::min(most, first + 1);
        break;
      case kScanPgUp:
        first = std::max(0, first - kHeight);
        break;
      case kScanPgDn:
        first = std::min(most, first + kHeight);
        break;
      case kScanHome:
        first = 0;
        break;
      case kScanEnd:
        first = most;
        break;
      default:
        break;
    }
  }
  FlushKeyboard(platform);
  RestoreColours(state, platform);
  CloseTextWindow(platform, window);
}

}  // namespace satwatch
