#pragma once
// The programs ROTOR.INI names for the life of a pass: ONPREPOSITION before
// it, ONAOS at its start and exactly one ONLOS after every ONAOS, however the
// pass ends: at LOS, when the rotator is switched off, when another satellite
// is chosen, when the program quits, or when the satellite leaves the element
// file. The program learns why in SATWATCH_REASON.

#include <string>
#include <string_view>

#include "platform/process_launcher.h"
#include "rotator/hook_command.h"
#include "rotator/rotator_config.h"
#include "station/station_news.h"

namespace satwatch {

// Why a pass ended, as SATWATCH_REASON says it.
inline constexpr std::string_view kEndedAtLos = "los";
inline constexpr std::string_view kEndedRotatorOff = "rotator-off";
inline constexpr std::string_view kEndedOtherSatellite = "other-satellite";
inline constexpr std::string_view kEndedQuit = "quit";
inline constexpr std::string_view kEndedRemoved = "removed";

class PassEvents {
 public:
  // The pass starts: ONAOS runs (when named) and the pass is open.
  void Aos(ProcessLauncher* launcher, const RotatorConfig& config, const PassFacts& facts,
           StationNews& news);
  // The pass ends: ONLOS runs once when a pass is open, with the reason.
  void Los(ProcessLauncher* launcher, const RotatorConfig& config, std::string_view reason,
           StationNews& news);
  void Preposition(ProcessLauncher* launcher, const RotatorConfig& config, const PassFacts& facts,
                   StationNews& news);
  bool Open() const { return open_; }

 private:
  bool open_ = false;
  PassFacts facts_;  // of the open pass, kept for its end
};

// Reports the programs that ended since the last look (exit status, and the
// first line of a failure's error output). Never waits.
void ReportEndedPrograms(ProcessLauncher* launcher, StationNews& news);

}  // namespace satwatch
