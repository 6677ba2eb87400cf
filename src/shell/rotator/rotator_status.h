#pragma once
// The rotator on the status line: a direction sent from the program state
// shows its failure there and takes it back once a direction is delivered;
// the screens that rewrite the status line on every pass keep a failure
// standing long enough to be read.

#include <functional>
#include <string>

#include "core/day_number.h"
#include "platform/platform.h"
#include "rotator/rotator_output.h"
#include "state/program_state.h"

namespace satwatch {

// A screen that rewrites the status line on every pass leaves a rotator
// failure standing this long, so the user gets to read it.
inline constexpr double kRotatorFailureHoldSeconds = 5;

// The last rotator failure while it is younger than kRotatorFailureHoldSeconds,
// else empty. Screens that rewrite the status line show this instead.
std::string RecentRotatorFailure(const ProgramState& state, Platform& platform);
// Shows what the rotator did (parked, pre-positioned) on the status line,
// held there as a failure is held.
void ShowRotatorMessage(ProgramState& state, Platform& platform, const std::string& message);

// Collects the rotator's news of one step and shows it on the status line,
// joined, when it goes out of scope: a plan's loss and the park that follows
// at once are both read.
class RotatorStatusNews {
 public:
  RotatorStatusNews(ProgramState& state, Platform& platform) : state_(state), platform_(platform) {}
  ~RotatorStatusNews() {
    if (!line_.empty()) ShowRotatorMessage(state_, platform_, line_);
  }
  RotatorStatusNews(const RotatorStatusNews&) = delete;
  RotatorStatusNews& operator=(const RotatorStatusNews&) = delete;
  std::function<void(const std::string&)> Sink() {
    return [this](const std::string& text) { line_ += (line_.empty() ? "" : " - ") + text; };
  }

 private:
  ProgramState& state_;
  Platform& platform_;
  std::string line_;
};

// Sends a position on the rotator's scale (within OutputRange) to the rotctld
// server of ROTOR.INI or else to the printer port, as it stands: no offsets,
// no turning for SOUTH. A failure is told on the status line (a port that
// cannot be opened once). True when it was delivered.
bool SendScalePosition(ProgramState& state, Platform& platform, const RotatorCommand& position);

}  // namespace satwatch
