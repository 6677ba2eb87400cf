/*
 * Puts rotator deliveries and messages on the status line. A shown message is remembered with the
 * second of day it appeared. RecentRotatorFailure returns it for kRotatorFailureHoldSeconds to
 * screens that rewrite the line. A delivered direction removes it only while the line still shows
 * that same text. With a station engine running, the engine's own rotator failure is returned
 * instead, without any hold.
 */
#include "shell/rotator/rotator_status.h"

#include "ui/status_line.h"

namespace satwatch {
namespace {

void ShowFailure(ProgramState& state, Platform& platform, const std::string& message) {
  ShowStatus(state, platform, message);
  // The line is read back after ShowStatus, so the check at 378 compares against what was actually
  // shown.
  state.rotator.failureShown = state.ui.statusLine;
  state.rotator.failureShownAt = platform.clock.SecondsOfDay();
}

// A delivered direction takes back a failure message that is still showing.
void ClearFailure(ProgramState& state, Platform& platform) {
  RotatorConfig& config = state.rotator;
  // Another message that has since replaced the failure is left standing.
  if (!config.failureShown.empty() && state.ui.statusLine == config.failureShown)
    ClearStatusLine(state, platform);
  config.failureShown.clear();
}

// Shows what became of a delivery; true when the direction went out.
bool Report(ProgramState& state, Platform& platform, const RotatorDelivery& delivery) {
  if (delivery.delivered)
    ClearFailure(state, platform);
  else if (!delivery.failure.empty())
    ShowFailure(state, platform, delivery.failure);
  return delivery.delivered;
}

}  // namespace

void ShowRotatorMessage(ProgramState& state, Platform& platform, const std::string& message) {
  ShowFailure(state, platform, message);
}

std::string RecentRotatorFailure(const ProgramState& state, Platform& platform) {
  if (state.station.engine && !state.station.view.rotator.failure.empty())
    return state.station.view.rotator.failure;
  const RotatorConfig& config = state.rotator;
  if (config.failureShown.empty()) return {};
  // Age counts seconds of the day, so a clock past midnight gives a negative age and nothing is
  // returned: shown at 86398, now 2, age -86396.
  const double age = platform.clock.SecondsOfDay() - config.failureShownAt;
  return age >= 0 && age < kRotatorFailureHoldSeconds ? config.failureShown : std::string();
}

bool SendScalePosition(ProgramState& state, Platform& platform, const RotatorCommand& position) {
  return Report(state, platform,
                DeliverScalePosition(state.rotator, state.settings.english, platform, position));
}

}  // namespace satwatch
