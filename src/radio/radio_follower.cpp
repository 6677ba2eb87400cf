#include "radio/radio_follower.h"

#include <algorithm>
#include <cstdlib>

namespace satwatch {

namespace {

bool MovedMoreThan(std::optional<Hertz> last, Hertz now, Hertz step) {
  return !last || std::llabs(now - *last) > step;
}

// A dial far from the passband is another band or another VFO, not a turn of
// the knob through the transponder: the passband point stays.
bool NearPassband(const Transponder& transponder, Hertz dial, Real rangeRateKmPerSecond) {
  const Hertz point = SentBySatellite(dial - transponder.downlinkOffset, rangeRateKmPerSecond);
  const Hertz margin =
      std::max<Hertz>(transponder.downlinkHigh - transponder.downlinkLow, kKnobMargin);
  return point >= transponder.downlinkLow - margin && point <= transponder.downlinkHigh + margin;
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
    if ((holdDownlink || turned) && NearPassband(transponder, *dial, rangeRateKmPerSecond)) {
      point_ = PassbandPointForDial(transponder, *dial, rangeRateKmPerSecond);
      lastDownlink_ = *dial;
    } else if (turned && !holdDownlink) {
      lastDownlink_ = *dial;  // where the radio really is: tuned back below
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
