/*
 * Turns terminal pointer reports into the driver's state. Report maps a cell to text-screen pixels
 * for ReportPixel, which adds the move since the last report to the mickey counters; TakeMotion
 * hands those counters out and zeroes them. Every position change is clamped to the set range.
 */
#include "platform/mouse_tracker.h"

#include <algorithm>

namespace satwatch {
namespace {

// The driver's counters are 16-bit.
int Saturate(long value) { return static_cast<int>(std::clamp(value, -32768L, 32767L)); }

}  // namespace

void MouseTracker::Report(const TerminalEvent& event, int originColumn, int originRow) {
  if (event.kind != TerminalEvent::Kind::kMouse) return;
  ReportPixel(event.buttons, (event.column - originColumn) * 8, (event.row - originRow) * 8);
}

void MouseTracker::ReportPixel(int buttons, int x, int y) {
  // The first report only sets the reference point. After that, one column (8 pixels) adds 8
  // mickeys and one row adds 16.
  if (seen_) {
    motion_.dx = Saturate(motion_.dx + long{x - lastX_} * kMickeysPerColumn / 8);
    motion_.dy = Saturate(motion_.dy + long{y - lastY_} * kMickeysPerRow / 8);
  }
  seen_ = true;
  lastX_ = x;
  lastY_ = y;
  state_.buttons = buttons;
  state_.x = x;
  state_.y = y;
  range_.Clamp(state_);
}

MouseMotion MouseTracker::TakeMotion() {
  const MouseMotion motion = motion_;
  motion_ = {};
  return motion;
}

void MouseTracker::SetPosition(int x, int y) {
  state_.x = x;
  state_.y = y;
  range_.Clamp(state_);
}

void MouseTracker::SetRange(int left, int top, int right, int bottom) {
  range_.Set(left, top, right, bottom);
  range_.Clamp(state_);
}

}  // namespace satwatch
