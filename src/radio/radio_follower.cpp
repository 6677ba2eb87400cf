#include "radio/radio_follower.h"

#include <cstdlib>

namespace satwatch {

namespace {

bool MovedMoreThan(std::optional<Hertz> last, Hertz now, Hertz step) {
  return !last || std::llabs(now - *last) > step;
}

}  // namespace

Hertz TuningStep(Hertz configuredStep, const Transponder& transponder) {
  if (configuredStep > 0) return configuredStep;
  return transponder.IsFm() ? kFmStep : kSsbStep;
}

void RadioFollower::Start(const Transponder& transponder, Hertz passbandPoint) {
  started_ = true;
  point_ = ClampToPassband(transponder, passbandPoint);
  lastDownlink_.reset();
  lastUplink_.reset();
  lastSend_.reset();
}

void RadioFollower::MovePassbandPoint(const Transponder& transponder, Hertz by) {
  point_ = ClampToPassband(transponder, point_ + by);
}

RadioCommands RadioFollower::Tick(const Transponder& transponder, Real rangeRateKmPerSecond,
                                  double seconds, std::optional<Hertz> dial, Hertz step,
                                  bool holdDownlink) {
  RadioCommands commands;
  if (!started_) return commands;
  if (step < 1) step = 1;
  if (dial) {
    // A rig that keeps its dial in coarser steps than ours reads back within
    // half a step of what it was given; more than that is the user's knob.
    const bool turned = lastDownlink_ && std::llabs(*dial - *lastDownlink_) > step / 2;
    if (holdDownlink || turned) {
      point_ = PassbandPointForDial(transponder, *dial, rangeRateKmPerSecond);
      lastDownlink_ = *dial;
    }
  }
  if (lastSend_ && seconds - *lastSend_ < kShortestSendInterval && seconds >= *lastSend_)
    return commands;

  const DopplerNumbers numbers = ComputeDopplerNumbers(transponder, point_, rangeRateKmPerSecond);
  if (!holdDownlink && MovedMoreThan(lastDownlink_, numbers.downlink, step)) {
    commands.downlink = numbers.downlink;
    lastDownlink_ = numbers.downlink;
  }
  if (numbers.uplink && MovedMoreThan(lastUplink_, *numbers.uplink, step)) {
    commands.uplink = *numbers.uplink;
    lastUplink_ = *numbers.uplink;
  }
  if (commands.Any()) lastSend_ = seconds;
  return commands;
}

void RadioFollower::Undelivered(const RadioCommands& commands) {
  if (commands.downlink) lastDownlink_.reset();
  if (commands.uplink) lastUplink_.reset();
}

}  // namespace satwatch
