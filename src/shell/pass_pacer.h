#pragma once
// The pace of the live table. A refresh pass of the main screen lasts
// kPassMilliseconds: five passes a second, live and during an interactive
// prediction (which then advances its simulated clock by timeStep five times
// a second). The rows of a pass are spread evenly over it, and between two
// rows the loop waits for input with a timeout instead of spinning, so a key
// or a mouse event is answered within one row's share (12.5 ms with 16 rows)
// and the clock field, rewritten after every row, changes on time. A
// prediction written to a file runs unpaced.

#include "platform/platform.h"

namespace satwatch {

inline constexpr int kPassMilliseconds = 200;

// Milliseconds on the platform clock, running on across midnight.
class HostTimer {
 public:
  explicit HostTimer(Platform& platform) : platform_(platform) {}
  double NowMs();

 private:
  Platform& platform_;
  double lastSeconds_ = -1;
  double dayOffsetSeconds_ = 0;
};

class PassPacer {
 public:
  explicit PassPacer(Platform& platform) : platform_(platform), timer_(platform) {}

  // A new pass of `rows` rows lasting passMs (0: unpaced) begins now.
  void StartPass(int rows, int passMs);
  // Waits until row k (1..rows) of the pass has had its share of the pass, or
  // until input arrives, whichever comes first.
  void WaitAfterRow(int k);

 private:
  Platform& platform_;
  HostTimer timer_;
  double passStartMs_ = 0;
  int rows_ = 1;
  int passMs_ = 0;
};

// Lets ms milliseconds pass while mouse events still reach the mouse state
// (so a button released meanwhile is seen as released afterwards); typed
// keys stay waiting.
void PauseWithInput(Platform& platform, int ms);

}  // namespace satwatch
