#include "ui/ask_yes_no.h"

#include <cctype>

#include "platform/control_keys.h"
#include "ui/colours.h"
#include "ui/windows.h"

namespace satwatch {

namespace {

constexpr std::size_t kMaxQuestionLength = 30;
constexpr int kPollMs = 50;

// The next key word from the keyboard, waiting without spinning.
KeyWord NextKey(Platform& platform) {
  while (!platform.input.KeyPressed()) platform.input.WaitForEvent(kPollMs);
  return platform.input.ReadKey();
}

}  // namespace

bool AskYesNo(UiState& ui, Platform& platform, bool monochrome, std::string_view question) {
  TextScreen& screen = platform.screen;
  const ScreenRect kept = screen.Window();
  if (monochrome)
    SetColours(ui, screen, Colour(ui, kBlack), Colour(ui, kLightGrey));
  else
    SetColours(ui, screen, Colour(ui, kYellow), Colour(ui, kRed));

  question = question.substr(0, kMaxQuestionLength);
  const int half = static_cast<int>(question.size()) / 2;
  DrawFramedWindow(platform, "", 38 - half, 9, 42 + half, 11);
  screen.Write(question);

  bool answer = false;
  for (;;) {
    const KeyWord key = NextKey(platform);
    // An extended key is ignored as a whole: its scan code is not a letter the
    // user typed (Alt-F3 would otherwise read as 'j').
    const int ch = std::toupper(KeyChar(key));
    if (ch == 0) continue;
    if (ch == 'J' || ch == 'Y') {
      answer = true;
      break;
    }
    if (ch == 'N' || ch == kEnter || ch == kEsc) break;
  }

  if (monochrome)
    SetColours(ui, screen, Colour(ui, kWhite), Colour(ui, kBlack));
  else
    SetColours(ui, screen, Colour(ui, kBlack), Colour(ui, kLightGrey));
  screen.SetWindow(kept.left, kept.top, kept.right, kept.bottom);
  return answer;
}

}  // namespace satwatch
