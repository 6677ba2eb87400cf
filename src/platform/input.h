#pragma once
// Keyboard and mouse as the PC delivers them: key words with the character in
// the low byte and the scan code in the high byte (0 + scan code for extended
// keys), and a mouse with buttons, a pixel position (text cell x 8) and motion
// counters in mickeys.

#include <algorithm>
#include <cstdint>
#include <optional>

namespace satwatch {

using KeyWord = std::uint16_t;

constexpr unsigned char KeyChar(KeyWord k) { return static_cast<unsigned char>(k & 0xFF); }
constexpr unsigned char KeyScan(KeyWord k) { return static_cast<unsigned char>(k >> 8); }

// Key words of the keys the screens name.
namespace keys {
inline constexpr KeyWord kEnter = 0x1C0D;
inline constexpr KeyWord kEsc = 0x011B;
inline constexpr KeyWord kBackspace = 0x0E08;
inline constexpr KeyWord kTab = 0x0F09;
inline constexpr KeyWord kCtrlEnter = 0x1C0A;
inline constexpr KeyWord kUp = 0x4800;
inline constexpr KeyWord kDown = 0x5000;
inline constexpr KeyWord kLeft = 0x4B00;
inline constexpr KeyWord kRight = 0x4D00;
inline constexpr KeyWord kPgUp = 0x4900;
inline constexpr KeyWord kPgDn = 0x5100;
inline constexpr KeyWord kHome = 0x4700;
inline constexpr KeyWord kEnd = 0x4F00;
inline constexpr KeyWord kIns = 0x5200;
inline constexpr KeyWord kDel = 0x5300;
inline constexpr KeyWord kCtrlLeft = 0x7300;
inline constexpr KeyWord kCtrlRight = 0x7400;
inline constexpr KeyWord kCtrlPgUp = 0x8400;
inline constexpr KeyWord kCtrlPgDn = 0x7600;
inline constexpr KeyWord kCtrlHome = 0x7700;
inline constexpr KeyWord kCtrlEnd = 0x7500;
inline constexpr KeyWord kF1 = 0x3B00;  // F2..F10: 0x3C00..0x4400
constexpr KeyWord FunctionKey(int n) { return static_cast<KeyWord>((0x3A + n) << 8); }  // n = 1..10
}  // namespace keys

// Mouse button bits.
inline constexpr int kMouseLeft = 1;
inline constexpr int kMouseRight = 2;
inline constexpr int kMouseMiddle = 4;

struct MouseState {
  int buttons = 0;   // kMouseLeft | kMouseRight | kMouseMiddle
  int x = 0, y = 0;  // pixels; text cell (c, r) is x = (c - 1) * 8, y = (r - 1) * 8
};

// The rectangle in pixels the pointer is kept in (the whole 80 x 25 screen
// until the program sets another); corners may be given in either order.
struct MouseRange {
  int left = 0, top = 0, right = 639, bottom = 199;
  void Set(int x1, int y1, int x2, int y2) {
    left = std::min(x1, x2);
    right = std::max(x1, x2);
    top = std::min(y1, y2);
    bottom = std::max(y1, y2);
  }
  void Clamp(MouseState& mouse) const {
    mouse.x = std::clamp(mouse.x, left, right);
    mouse.y = std::clamp(mouse.y, top, bottom);
  }
};

struct MouseMotion {
  int dx = 0, dy = 0;  // mickeys, right and down positive
};

class Input {
 public:
  virtual ~Input() = default;

  // True when a key is waiting (does not remove it). Never blocks.
  virtual bool KeyPressed() = 0;
  // Removes and returns the next key; blocks until there is one.
  virtual KeyWord ReadKey() = 0;
  // Blocks at most timeoutMs for a key or a mouse event; true when something
  // arrived (a key, a button change or movement). Screens that wait call this
  // instead of spinning.
  virtual bool WaitForEvent(int timeoutMs) = 0;
  // Discards every key typed ahead.
  virtual void Flush() = 0;

  virtual bool MousePresent() const = 0;
  virtual MouseState Mouse() = 0;
  // Motion since the previous call (the driver's counters are reset by reading).
  virtual MouseMotion ReadMotion() = 0;
  virtual void SetMousePosition(int x, int y) = 0;
  virtual void SetMouseRange(int left, int top, int right, int bottom) = 0;
  virtual void ShowPointer() = 0;
  virtual void HidePointer() = 0;
};

}  // namespace satwatch
