#include "ui/key_reader.h"

#include <array>

#include "ui/mouse.h"

namespace satwatch {

namespace {

constexpr int kPollMs = 50;

// Key words of the mouse buttons pressed alone.
constexpr KeyWord kLeftButtonKey = 0x000D;
constexpr KeyWord kMiddleButtonKey = 0x3B00;
constexpr KeyWord kRightButtonKey = 0x001B;

constexpr char kCtrlQ = 0x11;

struct EditTranslation {
  unsigned char scan;
  char first;
  char second;  // 0: a one-character result
};

// Cursor and paging keys in the classic editor key set.
constexpr std::array<EditTranslation, 16> kEditKeys{{
    {0x48, 0x05, 0},       // Up: Ctrl-E
    {0x50, 0x18, 0},       // Down: Ctrl-X
    {0x4B, 0x13, 0},       // Left: Ctrl-S
    {0x4D, 0x04, 0},       // Right: Ctrl-D
    {0x49, 0x12, 0},       // PgUp: Ctrl-R
    {0x51, 0x03, 0},       // PgDn: Ctrl-C
    {0x52, 0x16, 0},       // Ins: Ctrl-V
    {0x53, 0x07, 0},       // Del: Ctrl-G
    {0x73, 0x01, 0},       // Ctrl-Left: Ctrl-A
    {0x74, 0x06, 0},       // Ctrl-Right: Ctrl-F
    {0x47, kCtrlQ, 0x13},  // Home: Ctrl-Q Ctrl-S
    {0x4F, kCtrlQ, 0x04},  // End: Ctrl-Q Ctrl-D
    {0x84, kCtrlQ, 0x12},  // Ctrl-PgUp: Ctrl-Q Ctrl-R
    {0x76, kCtrlQ, 0x03},  // Ctrl-PgDn: Ctrl-Q Ctrl-C
    {0x77, kCtrlQ, 0x05},  // Ctrl-Home: Ctrl-Q Ctrl-E
    {0x75, kCtrlQ, 0x18},  // Ctrl-End: Ctrl-Q Ctrl-X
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

KeyWord WaitForKey(Platform& platform) {
  while (!platform.input.KeyPressed()) platform.input.WaitForEvent(kPollMs);
  return platform.input.ReadKey();
}

}  // namespace

void ResetKeyQueue(ProgramState& state) { state.ui.pendingKeys.clear(); }

void DetectMouse(ProgramState& state, Platform& platform) {
  state.ui.mousePresent = platform.input.MousePresent();
}

KeyWord WaitInputWord(ProgramState& state, Platform& platform) {
  if (!state.ui.mousePresent) return WaitForKey(platform);

  UiState& ui = state.ui;
  platform.input.ReadMotion();  // only movement from now on counts
  for (;;) {
    const MouseMotion motion = platform.input.ReadMotion();
    ui.motionSumX += motion.dx;
    ui.motionSumY += motion.dy;
    if (motion.dx != 0) {
      if (const KeyWord key = MotionKey(ui.motionSumX, keys::kLeft, keys::kRight)) return key;
    }
    if (motion.dy != 0) {
      if (const KeyWord key = MotionKey(ui.motionSumY, keys::kUp, keys::kDown)) return key;
    }

    const KeyWord buttonKey = ButtonKey(platform.input.Mouse().buttons & 7);
    if (buttonKey != 0) {
      while (platform.input.Mouse().buttons != 0) platform.input.WaitForEvent(kPollMs);
      return buttonKey;
    }

    if (platform.input.KeyPressed()) return platform.input.ReadKey();
    platform.input.WaitForEvent(kPollMs);
  }
}

char ReadInputChar(ProgramState& state, Platform& platform) {
  UiState& ui = state.ui;
  if (ui.scanPending) {
    ui.scanPending = false;
    return static_cast<char>(KeyScan(ui.lastKeyWord));
  }
  ui.lastKeyWord = WaitInputWord(state, platform);
  const char ch = static_cast<char>(KeyChar(ui.lastKeyWord));
  if (ch == 0) ui.scanPending = true;
  return ch;
}

char ReadEditKey(ProgramState& state, Platform& platform) {
  auto& pending = state.ui.pendingKeys;
  if (!pending.empty()) {
    const char ch = pending.front();
    pending.pop_front();
    return ch;
  }
  const char ch = ReadInputChar(state, platform);
  if (ch != 0) return ch;

  const char scan = ReadInputChar(state, platform);
  for (const EditTranslation& t : kEditKeys) {
    if (t.scan != static_cast<unsigned char>(scan)) continue;
    if (t.second != 0) pending.push_back(t.second);
    return t.first;
  }
  pending.push_back(scan);
  return 0;
}

void FlushKeyboard(Platform& platform) { platform.input.Flush(); }

void WaitKeyOrMouse(ProgramState& state, Platform& platform, char& key, int& buttons, int& x,
                    int& y) {
  for (;;) {
    if (state.ui.graphicsActive)
      GetMouseState(state, platform, buttons, x, y);
    else
      GetMouseCell(state, platform, buttons, x, y);
    if (buttons != 0 || platform.input.KeyPressed()) break;
    platform.input.WaitForEvent(kPollMs);
  }
  if (platform.input.KeyPressed()) key = static_cast<char>(KeyChar(platform.input.ReadKey()));
  if (buttons == kMouseRight) key = 0x1B;
  FlushKeyboard(platform);
}

}  // namespace satwatch
