#pragma once
// What the radio is told during a pass, decided apart from the network.
//
// Every tick takes the range rate of the moment and, where the radio was
// read, its downlink dial. The follower keeps the frequency on the satellite
// (the passband point) and sends a link only when its corrected frequency has
// moved more than the tuning step from what the radio was last given, and
// never more often than ten times a second: near culmination, where the
// Doppler shift runs fastest, the radio is retuned often; far out it stays
// quiet. Each link keeps its own schedule: a link that was just sent, or a
// slow radio given a longer interval, never holds up the other.
//
// Knob tracking: a dial that stands elsewhere than the follower left it was
// turned by the user. The passband point follows the dial (Doppler undone) and
// the uplink is retuned for the new point (a dial far outside the passband is
// another band or VFO and is not followed). With the downlink held the dial is
// never set; the passband point is read from it every tick and only the
// uplink is corrected.

#include <optional>
#include <vector>

#include "core/day_number.h"
#include "radio/doppler.h"
#include "radio/transponder.h"

namespace satwatch {

inline constexpr Hertz kSsbStep = 10;
inline constexpr Hertz kFmStep = 100;
inline constexpr double kShortestSendInterval = 0.1;  // seconds: ten sends a second at most
// A dial reading more than this (or the passband's width) outside the
// passband is not taken as the knob's: the radio is on another band or VFO.
inline constexpr Hertz kKnobMargin = 10'000;

// RIGSTEP when set (above 0), else 100 Hz for FM and 10 Hz for other modes.
Hertz TuningStep(Hertz configuredStep, const Transponder& transponder);

enum class RadioLink { kDown, kUp };

// A link that is due: the value it wants and how far that is from what the
// radio was last given (the whole value when it was given nothing yet).
struct DueLink {
  RadioLink link = RadioLink::kDown;
  Hertz value = 0;
  Hertz distance = 0;
};

struct RadioCommands {
  std::optional<Hertz> downlink;  // set the receiver to this
  std::optional<Hertz> uplink;    // set the transmitter to this
  bool Any() const { return downlink || uplink; }
};

class RadioFollower {
 public:
  // Starts following at the passband point (held inside the passband): the
  // next tick sends both links.
  void Start(const Transponder& transponder, Hertz passbandPoint);
  bool Started() const { return started_; }
  void Stop() { started_ = false; }

  // One tick at `seconds` (any steady count of seconds). `dial` is the
  // receiver's downlink as read this tick, when it was read. The commands
  // returned are taken as sent; Undelivered() says otherwise.
  RadioCommands Tick(const Transponder& transponder, Real rangeRateKmPerSecond, double seconds,
                     std::optional<Hertz> dial, Hertz step, bool holdDownlink);
  // The radio did not take the commands of the last tick: they are sent again
  // when the link is back.
  void Undelivered(const RadioCommands& commands);

  // The same rules link by link, for a caller that sends each link on its
  // own. TakeDial follows the user's knob (see above); DueLinks gives the
  // links whose value moved more than the step and whose interval is over,
  // the one further from its value first; Sent and Undelivered record what
  // became of one.
  void TakeDial(const Transponder& transponder, Real rangeRateKmPerSecond, Hertz dial, Hertz step,
                bool holdDownlink);
  std::vector<DueLink> DueLinks(const Transponder& transponder, Real rangeRateKmPerSecond,
                                double seconds, Hertz step, bool holdDownlink) const;
  void Sent(RadioLink link, Hertz value, double seconds);
  void Undelivered(RadioLink link);
  // The shortest time between two sends of a link (kShortestSendInterval at
  // start; longer for a radio that answers late).
  void SetInterval(RadioLink link, double seconds);
  double Interval(RadioLink link) const;

  Hertz PassbandPoint() const { return point_; }
  // The passband point moved by the user's keys (held inside the passband).
  void MovePassbandPoint(const Transponder& transponder, Hertz by);
  std::optional<Hertz> LastDownlink() const { return down_.last; }
  std::optional<Hertz> LastUplink() const { return up_.last; }

 private:
  struct LinkState {
    std::optional<Hertz> last;     // what the radio was last given
    std::optional<double> sentAt;  // when
    double interval = kShortestSendInterval;
    bool Waiting(double seconds) const;
  };
  LinkState& Of(RadioLink link) { return link == RadioLink::kDown ? down_ : up_; }
  const LinkState& Of(RadioLink link) const { return link == RadioLink::kDown ? down_ : up_; }

  bool started_ = false;
  Hertz point_ = 0;
  LinkState down_;
  LinkState up_;
};

}  // namespace satwatch
