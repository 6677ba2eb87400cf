#pragma once
// What the station engine publishes for the screens: a value copied under
// the engine's lock, so a screen never waits on the radio or the rotator.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/day_number.h"
#include "radio/doppler.h"
#include "radio/transponder.h"
#include "rotator/rotator_plan.h"

namespace satwatch {

// The news lines the engine keeps for screens that look late.
inline constexpr std::size_t kStationNewsKept = 32;

struct StationRadioView {
  int catalog = 0;  // the satellite of the radio side; 0 = none
  bool tracking = false;
  std::optional<Transponder> transponder;  // the chosen one, with its calibration
  bool calibrateUplink = false;
  DopplerNumbers numbers;  // now, at the passband point
  Real rangeRate = 0;      // km/s
  Hertz step = 0;
  std::string model;          // the orbit model that tunes: "SGP4" or "Kepler"
  std::optional<Hertz> dial;  // the receiver's dial as read last
  std::optional<Hertz> sentDownlink, sentUplink;
  long downlinkSends = 0, uplinkSends = 0;
  double downlinkInterval = 0.1, uplinkInterval = 0.1;  // seconds between two sends at most
  std::string problem;  // what is wrong with the radio now, empty when nothing
};

struct StationRotatorView {
  int catalog = 0;  // the satellite followed; 0 = none
  bool tracking = false;
  long moves = 0;                   // directions delivered so far
  Real azimuth = 0, elevation = 0;  // the target's direction at the last move (true)
  bool passFound = false;
  DayNumber aos = 0, los = 0;
  Real maxElevation = 0;
  std::vector<RotatorCommand> plannedPath;  // on the rotator's scale
  std::string failure;                      // the last delivery failure while it is recent
};

struct StationView {
  StationRadioView radio;
  StationRotatorView rotator;
  // What the station did worth a line (a program started or ended, parked,
  // pre-positioned, a satellite gone): the latest kStationNewsKept, and how
  // many there were in all, so that a screen shows only those it has not.
  std::vector<std::string> news;
  long newsCount = 0;
  long steps = 0;
  long commandsTaken = 0;  // every command applied so far

  // The news lines after the first `seen` of all.
  std::vector<std::string> NewsAfter(long seen) const {
    std::vector<std::string> lines;
    const long first = newsCount - static_cast<long>(news.size());
    for (long i = std::max(seen, first); i < newsCount; ++i)
      lines.push_back(news[static_cast<std::size_t>(i - first)]);
    return lines;
  }
};

}  // namespace satwatch
