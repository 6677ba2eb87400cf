#include "ui/key_reader.h"

#include <array>

#include "platform/control_keys.h"
#include "ui/mouse.h"

namespace satwatch {

namespace {

constexpr int kPollMs = 50;

// Key words of the mouse buttons pressed alone.
constexpr KeyWord kLeftButtonKey = 0x000D;
constexpr KeyWord kMiddleButtonKey = 0x3B00;
constexpr KeyWord kRightButtonKey = 0x001B;

struct EditTranslation {
  unsigned char scan;
  char first;
  char second;  // 0: a one-character result
};

// Cursor and paging keys in the classic editor key set.
constexpr std::array<EditTranslation, 16> kEditKeys{{
    {KeyScan(keys::kUp), kCtrlE, 0},
    {KeyScan(keys::kDown), kCtrlX, 0},
    {KeyScan(keys::kLeft), kCtrlS, 0},
    {KeyScan(keys::kRight), kCtrlD, 0},
    {KeyScan(keys::kPgUp), kCtrlR, 0},
    {KeyScan(keys::kPgDn), kCtrlC, 0},
    {KeyScan(keys::kIns), kCtrlV, 0},
    {KeyScan(keys::kDel), kCtrlG, 0},
    {KeyScan(keys::kCtrlLeft), kCtrlA, 0},
    {KeyScan(keys::kCtrlRight), kCtrlF, 0},
    {KeyScan(keys::kHome), kCtrlQ, kCtrlS},
    {KeyScan(keys::kEnd), kCtrlQ, kCtrlD},
    {KeyScan(keys::kCtrlPgUp), kCtrlQ, kCtrlR},
    {KeyScan(keys::kCtrlPgDn), kCtrlQ, kCtrlC},
    {KeyScan(keys::kCtrlHome), kCtrlQ, kCtrlE},
    {KeyScan(keys::kCtrlEnd), kCtrlQ, kCtrlX},
}};

// The cursor key of the movement summed along one axis once it reaches the
// threshold either way, the sum then starting again; 0 before.
KeyWord MotionKey(int& sum, KeyWord backward, KeyWord forward) {
  if (sum > -kMouseThreshold && sum < kMouseThreshold) return 0;
  const KeyWord key = sum < 0 ? backward : forward;
  sum = 0;
  return key;
}

KeyWord ButtonKey(int buttons) {
  switch (buttons) {
    case kMouseLeft:
      return kLeftButtonKey;
    case kMouseMiddle:
      return kMiddleButtonKey;
    case kMouseRight:
      return kRightButtonKey;
    default:
      return 0;  // none, or several together
  }
}

KeyWord WaitForKey(Input& input) {
  while (!input.KeyPressed()) input.WaitForEvent(kPollMs);
  return input.ReadKey();
}

// Waits for every button to be let go, reading on meanwhile: keys typed
// with a button held are dropped, except Esc, which answers at once.
KeyWord AfterRelease(Input& input, KeyWord buttonKey) {
  const KeyWord esc = WaitForButtonsUp(input);
  return esc != 0 ? esc : buttonKey;
}

}  // namespace

void ResetKeyQueue(UiState& ui) { ui.pendingKeys.clear(); }

void DetectMouse(UiState& ui, Input& input) { ui.mousePresent = input.MousePresent(); }

KeyWord WaitInputWord(UiState& ui, Input& input) {
  if (!ui.mousePresent) return WaitForKey(input);

  input.ReadMotion();  // only movement from now on counts
  for (;;) {
    const MouseMotion motion = input.ReadMotion();
    ui.motionSumX += motion.dx;
    ui.motionSumY += motion.dy;
    if (motion.dx != 0) {
      if (const KeyWord key = MotionKey(ui.motionSumX, keys::kLeft, keys::kRight)) return key;
    }
    if (motion.dy != 0) {
      if (const KeyWord key = MotionKey(ui.motionSumY, keys::kUp, keys::kDown)) return key;
    }

    const KeyWord buttonKey = ButtonKey(input.Mouse().buttons & 7);
    if (buttonKey != 0) return AfterRelease(input, buttonKey);

    if (input.KeyPressed()) return input.ReadKey();
    input.WaitForEvent(kPollMs);
  }
}

char ReadInputChar(UiState& ui, Input& input) {
  if (ui.scanPending) {
    ui.scanPending = false;
    return static_cast<char>(KeyScan(ui.lastKeyWord));
  }
  ui.lastKeyWord = WaitInputWord(ui, input);
  const char ch = static_cast<char>(KeyChar(ui.lastKeyWord));
  if (ch == 0) ui.scanPending = true;
  return ch;
}

char ReadEditKey(UiState& ui, Input& input) {
  auto& pending = ui.pendingKeys;
  if (!pending.empty()) {
    const char ch = pending.front();
    pending.pop_front();
    return ch;
  }
  const char ch = ReadInputChar(ui, input);
  if (ch != 0) return ch;

  const char scan = ReadInputChar(ui, input);
  for (const EditTranslation& t : kEditKeys) {
    if (t.scan != static_cast<unsigned char>(scan)) continue;
    if (t.second != 0) pending.push_back(t.second);
    return t.first;
  }
  pending.push_back(scan);
  return 0;
}

void FlushKeyboard(Platform& platform) { platform.input.Flush(); }

void WaitKeyOrMouse(const UiState& ui, Input& input, char& key, int& buttons, int& x, int& y) {
  for (;;) {
    if (ui.graphicsActive)
      GetMouseState(ui, input, buttons, x, y);
    else
      GetMouseCell(ui, input, buttons, x, y);
    if (buttons != 0 || input.KeyPressed()) break;
    input.WaitForEvent(kPollMs);
  }
  if (input.KeyPressed()) key = static_cast<char>(KeyChar(input.ReadKey()));
  if (buttons == kMouseRight) key = kEsc;
  input.Flush();
}

}  // namespace satwatch
