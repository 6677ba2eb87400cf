#pragma once
// A program state for the next-pass search: satellites from the sample
// element files behind an empty slot 0, the own site in central Europe, the
// headless clock at 2018-01-21 18:00 UTC, AOS computation on. Every search is
// run through Search(), which checks that the clock override is left alone.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/core_fixtures.h"
#include "core/observer.h"
#include "core/pass_search.h"
#include "core/time_base.h"
#include "platform/headless.h"
#include "state/program_clock.h"
#include "state/program_model.h"
#include "state/program_state.h"
#include "ui/status_line.h"

namespace satwatch {

class PassFixture : public ::testing::Test {
 protected:
  PassFixture() {
    state.settings.aosEnabled = true;
    state.settings.ownSite.latitude = 50.0L;
    state.settings.ownSite.longitude = 10.0L;
    state.settings.ownSite.height = 150.0L;
    PrepareSite(state, 1);
    state.satellites.entries.push_back(std::make_unique<ElementSet>());
    ReadCachedDate(state, platform());
  }

  Platform& platform() { return hp.platform(); }

  int Add(const ElementSet& set) {
    state.satellites.entries.push_back(std::make_unique<ElementSet>(set));
    return ++state.satellites.count;
  }
  ElementSet& Entry(int index) { return state.satellites[index]; }

  // The elevation at t, computed outside any search.
  Real ElevationAt(int index, DayNumber t) {
    return ComputeState(state, t, index, 1, false).elevation;
  }

  // The time in [below, above] where the elevation crosses 0, to 1e-7 day.
  DayNumber Crossing(int index, DayNumber below, DayNumber above) {
    const bool risingAtAbove = ElevationAt(index, above) >= 0;
    for (int i = 0; i < 60 && above - below > 1e-9L; ++i) {
      const DayNumber mid = (below + above) / 2;
      if ((ElevationAt(index, mid) >= 0) == risingAtAbove) {
        above = mid;
      } else {
        below = mid;
      }
    }
    return above;
  }

  DayNumber ClockNow() {
    const bool active = state.clock.override.active;
    state.clock.override.active = false;
    const DayNumber now = CurrentDayNumber(state, platform());
    state.clock.override.active = active;
    return now;
  }

  // Moves the headless clock to t (to the second) and returns the clock's time.
  DayNumber SetClock(DayNumber t) {
    const CalendarTime c = CalendarOfDayNumber(t);
    hp.clock.SetDateTime(c.year, c.month, c.day, c.hours, c.minutes, c.seconds);
    return ClockNow();
  }

  // Runs UpdateNextPass at t: through the override when overrideOn, else with
  // the override off (its time some other value) and the clock standing at t
  // (the clock must already show t). Checks what the search must leave alone.
  void Search(int index, DayNumber t, bool overrideOn, PassSearchProbe* probe = nullptr) {
    state.clock.override.active = overrideOn;
    state.clock.override.time = overrideOn ? t : t - 3.0L;
    UpdateNextPass(state, platform(), index, StatusLineReporter(state, platform()), probe);
    EXPECT_EQ(state.clock.override.active, overrideOn);
    EXPECT_EQ(state.clock.override.time, overrideOn ? t : t - 3.0L)
        << "the search does not borrow the override";
  }

  void Search(int index, DayNumber t, PassSearchProbe* probe = nullptr) {
    Search(index, t, true, probe);
  }

  HeadlessPlatform hp;
  ProgramState state;
};

}  // namespace satwatch
