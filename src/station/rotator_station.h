#pragma once
// The rotator as the station engine drives it: the satellite it follows
// named by its catalogue number, the planned path of that satellite's pass
// (turned to the pass's start ahead of AOS, resting at PARK between passes,
// along the plan from rise to set with the update rule of MODE), manual
// pointing, and the life of the pass with its programs.

#include <string>
#include <string_view>

#include "core/day_number.h"
#include "platform/process_launcher.h"
#include "rotator/rotator_output.h"
#include "station/pass_events.h"
#include "station/station_news.h"
#include "station/station_snapshot.h"
#include "station/station_view.h"

namespace satwatch {

// A direction that could not be delivered is tried again after this long.
inline constexpr DayNumber kRotatorRetryDelay = 2 * kOneSecond;
// A pass that could not be planned is looked for again after this long.
inline constexpr DayNumber kRotatorSearchAgain = 30.0L / 1440;
// Pre-positioning starts this much before the slew would end at AOS.
inline constexpr Real kPrepositionMarginSeconds = 30;
// A delivery failure stays in the view this long.
inline constexpr DayNumber kRotatorFailureHold = 5 * kOneSecond;

struct RotatorIo {
  RotatorOutputs outputs;
  ProcessLauncher* launcher = nullptr;
};

class RotatorStation {
 public:
  // A new snapshot: the settings of ROTOR.INI are taken over (the working
  // values stay), and a followed satellite that is gone ends its pass and
  // stops the rotator with a message.
  void TakeSnapshot(const StationSnapshot& snapshot, RotatorIo io, StationNews& news);
  void Follow(const StationSnapshot& snapshot, int catalog, DayNumber now, RotatorIo io,
              StationNews& news);
  void Stop(RotatorIo io, StationNews& news);
  void Point(const StationSnapshot& snapshot, Real azimuth, Real elevation, DayNumber now,
             RotatorIo io, StationNews& news);
  // The program ends: the pass is closed and the antenna parked when
  // PARKONEXIT asks for it.
  void Quit(const StationSnapshot& snapshot, DayNumber now, RotatorIo io, StationNews& news);
  void Step(const StationSnapshot& snapshot, DayNumber now, RotatorIo io, StationNews& news);
  void Publish(DayNumber now, StationRotatorView& view) const;

  const RotatorConfig& Config() const { return config_; }
  bool PassOpen() const { return events_.Open(); }

 private:
  bool Send(const StationSnapshot& snapshot, const RotatorCommand& position, DayNumber now,
            RotatorIo io);
  bool SendDirection(const StationSnapshot& snapshot, Real azimuth, Real elevation, DayNumber now,
                     RotatorIo io);
  void EndPass(std::string_view reason, RotatorIo io, StationNews& news);
  void PlanPass(const StationSnapshot& snapshot, const StationSatellite& satellite, DayNumber now,
                StationNews& news);
  bool IdleStep(const StationSnapshot& snapshot, const StationSatellite& satellite, DayNumber now,
                RotatorIo io, StationNews& news);
  bool FollowStep(const StationSnapshot& snapshot, const StationSatellite& satellite, DayNumber now,
                  RotatorIo io);
  Real PrepositionLeadSeconds() const;
  PassFacts Facts(const StationSatellite& satellite) const;

  RotatorConfig config_;
  int catalog_ = 0;
  bool tracking_ = false;
  bool havePosition_ = false;  // the antenna's position was read or sent
  PassEvents events_;
  long moves_ = 0;
  Real movedAzimuth_ = 0, movedElevation_ = 0;
  std::string failure_;
  DayNumber failureAt_ = 0;
};

}  // namespace satwatch
