/*
 * Keeps the passband point and, for each link, the value last given, when it was sent and the
 * shortest interval between sends. Tick first lets a dial reading move the point (TakeDial). It
 * then asks DueLinks which links moved more than a step and are past their interval, and records
 * those as sent. Undelivered clears a link's last value so it becomes due again. Tick, TakeDial
 * and DueLinks do nothing before Start.
 */
#include "radio/radio_follower.h"

#include <algorithm>
#include <cstdlib>

namespace satwatch {

namespace {

bool MovedMoreThan(std::optional<Hertz> last, Hertz now, Hertz step) {
  // No value given yet always counts as moved. Example: last 145,900,000, now 145,900,008, step 10
  // counts as not moved.
  return !last || std::llabs(now - *last) > step;
}

// A dial far from the passband is another band or another VFO, not a turn of
// the knob through the transponder: the passband point stays.
bool NearPassband(const Transponder& transponder, Hertz dial, Real rangeRateKmPerSecond) {
  // The margin is the larger of the passband width and kKnobMargin. A 30,000 Hz wide passband
  // accepts points up to 30,000 Hz beyond either edge, while a single frequency (width 0) gets
  // 10,000 Hz.
  const Hertz point = SentBySatellite(dial - transponder.downlinkOffset, rangeRateKmPerSecond);
  const Hertz margin =
      std::max<Hertz>(transponder.downlinkHigh - transponder.downlinkLow, kKnobMargin);
  return point >= transponder.downlinkLow - margin && point <= transponder.downlinkHigh + margin;
}

}  // namespace

Hertz TuningStep(Hertz configuredStep, const Transponder& transponder) {
  // A configured step of zero or less falls back to the default for the mode.
  if (configuredStep > 0) return configuredStep;
  return transponder.IsFm() ? kFmStep : kSsbStep;
}

bool RadioFollower::LinkState::Waiting(double seconds) const {
  // A clock that ran backwards (midnight, a reset) does not hold the link.
  return sentAt && seconds >= *sentAt && seconds - *sentAt < interval - 1e-9;
}

void RadioFollower::Start(const Transponder& transponder, Hertz passbandPoint) {
  started_ = true;
  // Both links lose their last value, so MovedMoreThan is true for each and the next tick sends
  // both.
  point_ = ClampToPassband(transponder, passbandPoint);
  for (LinkState* link : {&down_, &up_}) {
    link->last.reset();
    link->sentAt.reset();
  }
}

void RadioFollower::MovePassbandPoint(const Transponder& transponder, Hertz by) {
  point_ = ClampToPassband(transponder, point_ + by);
}

void RadioFollower::TakeDial(const Transponder& transponder, Real rangeRateKmPerSecond, Hertz dial,
                             Hertz step, bool holdDownlink) {
  if (!started_) return;
  // A step of 1 gives step / 2 = 0, so any change of the dial counts as turned.
  if (step < 1) step = 1;
  // A rig that keeps its dial in coarser steps than ours reads back within
  // half a step of what it was given; more than that is the user's knob.
  const bool turned = down_.last && std::llabs(dial - *down_.last) > step / 2;
  // With the downlink held, the dial is read every tick whether turned or not. Example: step 10,
  // last 145,950,000, reading 145,950,004 is within 5 Hz, so it is not a turn.
  if ((holdDownlink || turned) && NearPassband(transponder, dial, rangeRateKmPerSecond)) {
    point_ = PassbandPointForDial(transponder, dial, rangeRateKmPerSecond);
    down_.last = dial;
  } else if (turned && !holdDownlink) {
    down_.last = dial;  // where the radio really is: tuned back below
  }
}

std::vector<DueLink> RadioFollower::DueLinks(const Transponder& transponder,
                                             Real rangeRateKmPerSecond, double seconds, Hertz step,
                                             bool holdDownlink) const {
  std::vector<DueLink> due;
  if (!started_) return due;
  if (step < 1) step = 1;
  // Frequencies come from the stored point. The held downlink is skipped because the user owns
  // that dial.
  const DopplerNumbers numbers = ComputeDopplerNumbers(transponder, point_, rangeRateKmPerSecond);
  const auto consider = [&](RadioLink link, Hertz value) {
    const LinkState& state = Of(link);
    if (state.Waiting(seconds) || !MovedMoreThan(state.last, value, step)) return;
    // Never-sent links use their whole value as the distance. The stable sort keeps the downlink
    // ahead of the uplink on a tie.
    const Hertz distance = state.last ? std::llabs(value - *state.last) : value;
    due.push_back({link, value, distance});
  };
  if (!holdDownlink) consider(RadioLink::kDown, numbers.downlink);
  if (numbers.uplink) consider(RadioLink::kUp, *numbers.uplink);
  std::stable_sort(due.begin(), due.end(),
                   [](const DueLink& a, const DueLink& b) { return a.distance > b.distance; });
  return due;
}

void RadioFollower::Sent(RadioLink link, Hertz value, double seconds) {
  LinkState& state = Of(link);
  // sentAt is what Waiting measures the interval from.
  state.last = value;
  state.sentAt = seconds;
}

// Only the value is cleared; sentAt stays, so the resend still waits out the link's interval.
void RadioFollower::Undelivered(RadioLink link) { Of(link).last.reset(); }

void RadioFollower::SetInterval(RadioLink link, double seconds) {
  // The interval never drops below 0.1 s, whatever the caller asks.
  Of(link).interval = std::max(seconds, kShortestSendInterval);
}

double RadioFollower::Interval(RadioLink link) const { return Of(link).interval; }

RadioCommands RadioFollower::Tick(const Transponder& transponder, Real rangeRateKmPerSecond,
                                  double seconds, std::optional<Hertz> dial, Hertz step,
                                  bool holdDownlink) {
  RadioCommands commands;
  if (!started_) return commands;
  // The dial is taken before the due links are computed, so the uplink is corrected for the point
  // the knob just set.
  if (dial) TakeDial(transponder, rangeRateKmPerSecond, *dial, step, holdDownlink);
  for (const DueLink& due :
       DueLinks(transponder, rangeRateKmPerSecond, seconds, step, holdDownlink)) {
    (due.link == RadioLink::kDown ? commands.downlink : commands.uplink) = due.value;
    Sent(due.link, due.value, seconds);
  }
  return commands;
}

void RadioFollower::Undelivered(const RadioCommands& commands) {
  // Only links that carried a command in that tick are reset.
  if (commands.downlink) Undelivered(RadioLink::kDown);
  if (commands.uplink) Undelivered(RadioLink::kUp);
}

}  // namespace satwatch
