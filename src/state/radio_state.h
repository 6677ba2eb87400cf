#pragma once
// What the program keeps of the radio side while it runs: the transponders of
// TRANSPONDERS.DAT, the one chosen, the follower that tunes the radio, and the
// state of the link to rigctld.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "radio/radio_follower.h"
#include "radio/transponder.h"

namespace satwatch {

struct RadioState {
  bool loaded = false;                    // TRANSPONDERS.DAT read (once, when first needed)
  std::vector<Transponder> transponders;  // of TRANSPONDERS.DAT, in file order
  std::vector<std::string> fileProblems;  // each refused line, named
  int catalogNumber = 0;                  // the satellite followed; 0 = none chosen
  int chosen = -1;                        // index into transponders; -1 = none
  bool calibrateUplink = false;           // the calibration keys move the uplink offset
  bool tracking = false;                  // the radio is tuned every pass
  bool panelShown = false;                // the Doppler window on the main screen
  RadioFollower follower;

  // The link: the last problem (shown on the status line) and when the radio
  // is tried again (seconds of the day); setCommands counts what went out.
  std::string problem;
  std::optional<double> retryAt;
  double problemSince = 0;
  int setCommands = 0;
  int budgetMs = 100;  // what one pass may wait for the radios, all exchanges together
  std::optional<std::int64_t> lastDial;  // the receiver's dial as read last

  const Transponder* Chosen() const {
    return chosen >= 0 && chosen < static_cast<int>(transponders.size())
               ? &transponders[static_cast<std::size_t>(chosen)]
               : nullptr;
  }
};

}  // namespace satwatch
