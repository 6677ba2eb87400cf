#pragma once
// The mouse driver's view of the terminal's pointer: buttons, a position in
// pixels (text cell x 8) inside the range the program set, and motion
// counters in mickeys.
//
// A terminal reports whole cells, not mickeys, so the counters grow by a fixed
// amount per cell the pointer moves: kMickeysPerColumn across and
// kMickeysPerRow down, the PC driver's default ratio in text mode (8 mickeys
// per 8 pixels across, 16 per 8 pixels down). With the key reader's
// 25-mickey thresholds one cursor key thus follows 4 columns or 2 rows of
// pointer movement, about the same distance in either direction on a
// terminal whose cells are twice as high as wide.

#include "platform/input.h"
#include "platform/key_decoder.h"

namespace satwatch {

class MouseTracker {
 public:
  static constexpr int kMickeysPerColumn = 8;
  static constexpr int kMickeysPerRow = 16;

  // A mouse report from the decoder; originColumn/originRow is the terminal
  // cell (from 0) where the program's screen column 1, row 1 is shown.
  void Report(const TerminalEvent& event, int originColumn, int originRow);
  // A pointer report already in the active surface's pixels (text cell x 8
  // on the text screen, surface pixels on the graphics surface): the counters
  // grow by kMickeysPerColumn / 8 across and kMickeysPerRow / 8 down per pixel.
  void ReportPixel(int buttons, int x, int y);

  MouseState State() const { return state_; }
  MouseMotion TakeMotion();
  // The program moves the pointer; it stays there until the terminal's next
  // report puts it where the user's pointer is.
  void SetPosition(int x, int y);
  void SetRange(int left, int top, int right, int bottom);
  // Pointer cell (from 1) on the program's screen.
  int Column() const { return state_.x / 8 + 1; }
  int Row() const { return state_.y / 8 + 1; }

 private:
  MouseState state_;
  MouseMotion motion_;
  bool seen_ = false;
  int lastX_ = 0, lastY_ = 0;
  MouseRange range_;
};

}  // namespace satwatch
