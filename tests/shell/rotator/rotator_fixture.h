#pragma once
// A program state on the headless platform with the own site in JO50SE and the
// ISS of January 2018 as satellite 1, the rotator's target.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string_view>

#include "core/observer.h"
#include "core/time_base.h"
#include "elements/element_parsers.h"
#include "platform/headless.h"
#include "state/program_clock.h"
#include "state/program_model.h"
#include "state/program_state.h"

namespace satwatch {

// From data/elements/amateur.tle (CelesTrak, epoch 2018-01-20).
inline constexpr std::string_view kIssLine1 =
    "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
inline constexpr std::string_view kIssLine2 =
    "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";

inline void AddSatellite(ProgramState& state, std::string_view name, std::string_view line1,
                         std::string_view line2) {
  auto& entries = state.satellites.entries;
  if (entries.empty()) entries.push_back(std::make_unique<ElementSet>());  // the Sun's slot
  auto entry = std::make_unique<ElementSet>();
  ParseTwoLineSet(line1, line2, *entry);
  entry->name = std::string(name);
  entries.push_back(std::move(entry));
  state.satellites.count = static_cast<int>(entries.size()) - 1;
}

class RotatorTest : public ::testing::Test {
 protected:
  RotatorTest() {
    state.settings.ownSite.latitude = 50.2L;
    state.settings.ownSite.longitude = 11.5L;
    state.settings.ownSite.height = 500;
    PrepareSite(state, 1);
    AddSatellite(state, "ISS (ZARYA)", kIssLine1, kIssLine2);
    state.run.rotorTarget = 1;
    headless.input.SetPollHook([this] {
      if (headless.input.ScriptEmpty() && ++idlePolls > 1000)
        throw std::runtime_error("the program kept waiting after the script ended");
    });
  }

  Platform& platform() { return headless.platform(); }
  DayNumber Now() { return CurrentDayNumber(state, platform()); }
  // Where the target stands now, as the rotator code computes it.
  SatState TargetNow() { return ComputeState(state, Now(), state.run.rotorTarget, 1, false); }

  HeadlessPlatform headless;
  ProgramState state;
  int idlePolls = 0;
};

}  // namespace satwatch
