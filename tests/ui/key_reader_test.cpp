/*
 * Checks how the key reader turns platform input into what the editors read. ReadEditKey turns
 * each key word into one or two characters, ReadInputChar splits extended keys, WaitInputWord
 * turns mouse motion and buttons into key words, and WaitKeyOrMouse reports either a key or the
 * mouse. The reader keeps pending characters, motion sums and mouse presence in state.ui, and this
 * state carries over between calls, so the tests reset or drain it between cases. A key word's low
 * byte is its character; when that byte is 0, the high byte is the scan code.
 */
#include "ui/key_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit_fixture.h"

namespace satwatch {
namespace {

class KeyReaderTest : public ToolkitTest {
 protected:
  // Sets the headless mouse, then runs detection so that state.ui.mousePresent follows it.
  void UseMouse(bool present) {
    headless.input.SetMousePresent(present);
    DetectMouse(state.ui, platform().input);
    ASSERT_EQ(state.ui.mousePresent, present);
  }
};

constexpr KeyWord kX = 0x2D78;  // 'x'

TEST_F(KeyReaderTest, EditKeyTranslations) {
  const struct {
    KeyWord key;
    // Cursor keys become single control characters, and Home, End and the Ctrl-page keys become
    // 0x11 followed by one. Keys with no character give 0 followed by the scan code; every other
    // key, including a typed Ctrl-S and an umlaut, gives its low byte.
    std::string chars;  // what successive ReadEditKey calls give
  } cases[] = {
      {keys::kUp, "\x05"},
      {keys::kDown, "\x18"},
      {keys::kLeft, "\x13"},
      {keys::kRight, "\x04"},
      {keys::kPgUp, "\x12"},
      {keys::kPgDn, "\x03"},
      {keys::kIns, "\x16"},
      {keys::kDel, "\x07"},
      {keys::kCtrlLeft, "\x01"},
      {keys::kCtrlRight, "\x06"},
      {keys::kHome, "\x11\x13"},
      {keys::kEnd, "\x11\x04"},
      {keys::kCtrlPgUp, "\x11\x12"},
      {keys::kCtrlPgDn, "\x11\x03"},
      {keys::kCtrlHome, "\x11\x05"},
      {keys::kCtrlEnd, "\x11\x18"},
      {keys::FunctionKey(5), std::string("\0\x3F", 2)},
      {keys::kF1, std::string("\0;", 2)},
      {0x8500 /* F11 */, std::string("\0\x85", 2)},
      {0x1E61 /* a */, "a"},
      {keys::kEnter, "\r"},
      {keys::kEsc, "\x1B"},
      {0x1F13 /* Ctrl-S typed */, "\x13"},
      {0x1A81 /* u umlaut */, "\x81"},
  };
  for (bool mouse : {false, true}) {
    UseMouse(mouse);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "mouse " << mouse << " key " << std::hex << c.key);
      headless.input.PushKey(c.key);
      headless.input.PushKey(kX);
      std::string got;
      for (std::size_t i = 0; i < c.chars.size(); ++i)
        got.push_back(ReadEditKey(state.ui, platform().input));
      EXPECT_EQ(got, c.chars);
      // Nothing of the key is left over: the next read is the next key.
      EXPECT_EQ(ReadEditKey(state.ui, platform().input), 'x');
      // The second character of a pair is held in state.ui between calls, and both holders must be
      // empty once it has been read.
      EXPECT_TRUE(state.ui.pendingKeys.empty());
      EXPECT_FALSE(state.ui.scanPending);
    }
  }
}

TEST_F(KeyReaderTest, PendingQueueComesFirstAndResets) {
  UseMouse(false);
  // Characters already in pendingKeys are served before any new input; ResetKeyQueue drops the b,
  // so the next read is the pushed x.
  state.ui.pendingKeys = {'a', 'b'};
  headless.input.PushKey(kX);
  EXPECT_EQ(ReadEditKey(state.ui, platform().input), 'a');
  ResetKeyQueue(state.ui);
  EXPECT_EQ(ReadEditKey(state.ui, platform().input), 'x');
}

TEST_F(KeyReaderTest, ReadInputCharSplitsExtendedKeys) {
  UseMouse(false);
  headless.input.PushKey(keys::kDel);
  headless.input.PushKey(kX);
  // Unlike ReadEditKey, Del is not mapped here: it comes out as 0 and then its scan code.
  EXPECT_EQ(ReadInputChar(state.ui, platform().input), 0);
  EXPECT_EQ(ReadInputChar(state.ui, platform().input), 0x53);
  EXPECT_EQ(ReadInputChar(state.ui, platform().input), 'x');
}

struct Motion {
  int dx, dy;
};

// A sum reaching 25 in magnitude on one axis gives one cursor key and resets that sum: 24 stays as
// 24, 24 + 1 = 25 gives Right and 0, and 20 - 10 = 10 gives nothing. The sums persist in state.ui,
// so each case zeroes them first.
TEST_F(KeyReaderTest, MouseMotionThresholds) {
  const struct {
    const char* name;
    std::vector<Motion> motions;
    KeyWord first;  // kX: the movement gave no key
    int sumX, sumY;
  } cases[] = {
      {"30 right", {{30, 0}}, keys::kRight, 0, 0},
      {"24 right", {{24, 0}}, kX, 24, 0},
      {"24 then 1 right", {{24, 0}, {1, 0}}, keys::kRight, 0, 0},
      {"20 right then 10 left", {{20, 0}, {-10, 0}}, kX, 10, 0},
      {"25 left", {{-25, 0}}, keys::kLeft, 0, 0},
      {"30 up", {{0, -30}}, keys::kUp, 0, 0},
      {"25 down", {{0, 25}}, keys::kDown, 0, 0},
      {"24 down", {{0, 24}}, kX, 0, 24},
      // One key per call; the other sum keeps its value.
      {"30 right and 40 down", {{30, 40}}, keys::kRight, 0, 40},
      {"10 right then 30 down", {{10, 0}, {0, 30}}, keys::kDown, 10, 0},
  };
  UseMouse(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    state.ui.motionSumX = state.ui.motionSumY = 0;
    for (const Motion& m : c.motions) headless.input.PushMotion(m.dx, m.dy);
    headless.input.PushKey(kX);
    // The x pushed after the motions comes back here only when the motions gave no key.
    EXPECT_EQ(WaitInputWord(state.ui, platform().input), c.first);
    EXPECT_EQ(state.ui.motionSumX, c.sumX);
    EXPECT_EQ(state.ui.motionSumY, c.sumY);
    // A sum left over turns into a key only when movement on its axis follows.
    if (c.first != kX) {
      EXPECT_EQ(WaitInputWord(state.ui, platform().input), kX);
    }
    EXPECT_TRUE(headless.input.ScriptEmpty());
  }
}

TEST_F(KeyReaderTest, MovementBeforeTheWaitDoesNotCount) {
  UseMouse(true);
  headless.input.PushMotion(40, 0);
  headless.input.WaitForEvent(0);  // the driver has counted it
  headless.input.PushKey(kX);
  // The 40 was taken before this wait began, so it adds nothing to motionSumX.
  EXPECT_EQ(WaitInputWord(state.ui, platform().input), kX);
  EXPECT_EQ(state.ui.motionSumX, 0);
}

// A button gives its key word only once all buttons are released, and pressing two or more
// together gives none: left gives 0x000D, right 0x001B, middle 0x3B00, which reads as F1 does. A
// left press still counts as left when right joins later.
TEST_F(KeyReaderTest, ButtonsGiveOneKeyAfterRelease) {
  const struct {
    const char* name;
    std::vector<int> buttons;
    KeyWord first;
  } cases[] = {
      {"left", {kMouseLeft, 0}, 0x000D},
      {"right", {kMouseRight, 0}, 0x001B},
      {"middle", {kMouseMiddle, 0}, 0x3B00},
      {"left held while right joins", {kMouseLeft, kMouseLeft | kMouseRight, 0}, 0x000D},
      {"left and right", {kMouseLeft | kMouseRight, 0}, kX},
      {"all three", {7, 0}, kX},
  };
  UseMouse(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int b : c.buttons) headless.input.PushMouseButtons(b);
    headless.input.PushKey(kX);
    EXPECT_EQ(WaitInputWord(state.ui, platform().input), c.first);
    if (c.first != kX) {
      // The key came after the release, and only once.
      EXPECT_EQ(headless.input.Mouse().buttons, 0);
      EXPECT_EQ(WaitInputWord(state.ui, platform().input), kX);
    }
    EXPECT_TRUE(headless.input.ScriptEmpty());
  }
}

TEST_F(KeyReaderTest, EditKeysFromTheMouse) {
  UseMouse(true);
  headless.input.PushMotion(0, -26);
  headless.input.PushMouseButtons(kMouseLeft);
  headless.input.PushMouseButtons(0);
  headless.input.PushMouseButtons(kMouseMiddle);
  headless.input.PushMouseButtons(0);
  headless.input.PushMouseButtons(kMouseRight);
  headless.input.PushMouseButtons(0);
  std::string got;
  // Five reads come from four mouse actions: 26 up gives Up as 0x05, left gives Enter, middle
  // gives 0 and ';' over two reads, and right gives Esc.
  for (int i = 0; i < 5; ++i) got.push_back(ReadEditKey(state.ui, platform().input));
  EXPECT_EQ(got, std::string("\x05\r\0;\x1B", 5));
}

TEST_F(KeyReaderTest, WaitKeyOrMouse) {
  const struct {
    const char* name;
    bool mouse, graphics;
    std::vector<int> buttons;
    KeyWord key;  // 0: none
    char expectedKey;
    int expectedButtons, x, y;
  } cases[] = {
      {"right button", true, false, {kMouseRight}, 0, 0x1B, 2, 13, 7},
      {"left button keeps the caller's key", true, false, {kMouseLeft}, 0, 'q', 1, 13, 7},
      {"middle button", true, false, {kMouseMiddle}, 0, 'q', 4, 13, 7},
      {"key", true, false, {}, 0x1E61, 'a', 0, 13, 7},
      {"extended key", true, false, {}, keys::kF1, 0, 0, 13, 7},
      {"pixels while graphics", true, true, {kMouseLeft}, 0, 'q', 1, 100, 50},
      {"no mouse", false, false, {kMouseRight}, 0x1E61, 'a', 0, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UseMouse(c.mouse);
    state.ui.graphicsActive = c.graphics;
    // The mouse is at 100, 50 in every case: the expected position is 13, 7 in text mode and the
    // pixels themselves while graphicsActive; without a mouse, x and y stay at -1.
    headless.input.SetMouse(100, 50);
    for (int b : c.buttons) headless.input.PushMouseButtons(b);
    if (c.key != 0) {
      headless.input.PushKey(c.key);
      headless.input.PushTypeAhead("zz");
    }
    // The left and middle buttons leave key as the caller set it, the right button sets it to Esc,
    // and an extended key sets it to 0.
    char key = 'q';
    int buttons = -1, x = -1, y = -1;
    WaitKeyOrMouse(state.ui, platform().input, key, buttons, x, y);
    EXPECT_EQ(key, c.expectedKey);
    EXPECT_EQ(buttons, c.expectedButtons);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_FALSE(headless.input.KeyPressed()) << "typed-ahead keys are flushed";
    // Releasing the buttons and waiting lets the next case begin with no button held.
    headless.input.PushMouseButtons(0);
    headless.input.WaitForEvent(0);
  }
}

}  // namespace
}  // namespace satwatch
