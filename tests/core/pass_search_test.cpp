// The next-pass search on real element sets (amateur satellites of January
// 2018) and on orbits made for one verdict each.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/orbit.h"
#include "core/pass_fixture.h"
#include "state/program_model.h"
#include "ui/status_line.h"

namespace satwatch {
namespace {

constexpr DayNumber kSecond = 1.0L / 86400.0L;

// hh:mm of t as the clock shows it (truncated); the search may differ by the
// rounding of the stored time, so both sides of t are accepted.
bool ShowsClockOf(const std::string& text, DayNumber t) {
  auto hhmm = [](DayNumber x) {
    const long seconds = static_cast<long>((x - std::floor(x)) * 86400.0L);
    return TwoDigits(static_cast<int>(seconds / 3600)) + ":" +
           TwoDigits(static_cast<int>(seconds / 60 % 60));
  };
  return text == hhmm(t - 0.01L * kSecond) || text == hhmm(t + 0.01L * kSecond);
}

class PassSearch : public PassFixture {
 protected:
  // The first LEO sets of the amateur file.
  std::vector<int> AddLeoSets(int how_many) {
    std::vector<int> indices;
    for (const auto& el : SampleSets("amateur.tle")) {
      if (el.motion < 12.0) continue;
      indices.push_back(Add(ElementSetOf(el)));
      if (static_cast<int>(indices.size()) == how_many) break;
    }
    return indices;
  }
};

TEST_F(PassSearch, RiseIsTheFirstMinuteSampleAboveTheTrueRise) {
  for (int index : AddLeoSets(12)) {
    // A satellite up at the start is searched from one minute after its set.
    DayNumber t0 = SetClock(DayNumberOfDate(21, 1, 2018) + 0.75L);
    if (ElevationAt(index, t0) > 0) {
      Search(index, t0);
      t0 = SetClock(Entry(index).pass.losTime + kPassStep1Minute);
    }
    for (bool overrideOn : {false, true}) {
      ElementSet& entry = Entry(index);
      entry.pass.aosTime = 0;
      Search(index, t0, overrideOn);
      SCOPED_TRACE(entry.name);
      ASSERT_FALSE(IsPassVerdict(entry.pass.aosText));
      const DayNumber aos = entry.pass.aosTime;
      ASSERT_GT(aos, t0);
      ASSERT_LT(ElevationAt(index, aos - kPassStep1Minute), 0);
      ASSERT_GE(ElevationAt(index, aos), 0);
      const DayNumber trueRise = Crossing(index, aos - kPassStep1Minute, aos);
      EXPECT_GE(aos - trueRise, -0.01L * kSecond);
      EXPECT_LE(aos - trueRise, kPassStep1Minute);
      EXPECT_TRUE(ShowsClockOf(entry.pass.aosText, aos)) << entry.pass.aosText;
      // The highest elevation is sampled minute by minute from the rise.
      EXPECT_EQ(ElevationAt(index, entry.pass.maxElevationTime), entry.pass.maxElevation);
      EXPECT_GE(entry.pass.maxElevation, ElevationAt(index, aos));
      EXPECT_LT(ElevationAt(index, entry.pass.maxElevationTime + kPassStep1Minute),
                entry.pass.maxElevation);
      EXPECT_EQ(state.ui.statusLine, "AOS-computation for " + entry.name);
    }
  }
}

TEST_F(PassSearch, SatelliteAlreadyUpGetsItsSet) {
  const DayNumber t0 = ClockNow();
  for (int index : AddLeoSets(6)) {
    ElementSet& entry = Entry(index);
    Search(index, t0);
    const DayNumber aos = entry.pass.aosTime;
    const DayNumber culmination = entry.pass.maxElevationTime;
    SCOPED_TRACE(entry.name);

    Search(index, culmination);
    const DayNumber los = entry.pass.losTime;
    EXPECT_EQ(entry.pass.aosTime, aos) << "the set search leaves the rise alone";
    ASSERT_GT(los, culmination);
    ASSERT_LE(ElevationAt(index, los), 0);
    ASSERT_GT(ElevationAt(index, los - kPassStep1Minute), 0);
    const DayNumber trueSet = Crossing(index, los - kPassStep1Minute, los);
    EXPECT_GE(los - trueSet, -0.01L * kSecond);
    EXPECT_LE(los - trueSet, kPassStep1Minute);
    EXPECT_TRUE(ShowsClockOf(entry.pass.losText, los)) << entry.pass.losText;
    EXPECT_EQ(state.ui.statusLine, "") << "the set search clears the status line";

    // While the set is still ahead nothing is searched: one look only.
    PassSearchProbe probe;
    Search(index, culmination + kPassStep1Minute, &probe);
    EXPECT_EQ(probe.statesComputed, 1);
    EXPECT_EQ(entry.pass.losTime, los);
  }
}

TEST_F(PassSearch, CachedRiseIsNotSearchedAgain) {
  const int index = AddLeoSets(1).front();
  const DayNumber t0 = ClockNow();
  Search(index, t0);
  const ElementSet before = Entry(index);
  PassSearchProbe probe;
  Search(index, t0 + (before.pass.aosTime - t0) / 2, &probe);
  EXPECT_EQ(probe.statesComputed, 1);
  EXPECT_EQ(Entry(index).pass.aosTime, before.pass.aosTime);
  EXPECT_EQ(Entry(index).pass.maxElevationTime, before.pass.maxElevationTime);

  // A caller forces a new search by clearing aosTime.
  Entry(index).pass.aosTime = 0;
  Search(index, t0, &probe);
  EXPECT_GT(probe.statesComputed, 10);
  EXPECT_EQ(Entry(index).pass.aosTime, before.pass.aosTime);
}

// Before 1977-12-31, where day numbers are negative, a pass never searched
// is searched too: no instant stands for "not searched yet".
TEST_F(PassSearch, PassNeverSearchedIsSearchedAtAnyInstant) {
  const int index = AddLeoSets(1).front();
  for (const DayNumber t0 : {-0.5L, 0.0L, ClockNow()}) {
    SCOPED_TRACE(static_cast<double>(t0));
    Entry(index).pass.Forget();
    PassSearchProbe probe;
    Search(index, t0, &probe);
    EXPECT_GT(probe.statesComputed, 1) << "more than the one look at a stored pass";
    // Whichever was searched shows a clock time of that day.
    const NextPass& pass = Entry(index).pass;
    const std::string& shown = pass.aosText != kNoPassText ? pass.aosText : pass.losText;
    EXPECT_NE(shown, kNoPassText);
    const DayNumber time = pass.aosText != kNoPassText ? pass.aosTime : pass.losTime;
    EXPECT_TRUE(ShowsClockOf(shown, time)) << shown;
  }
}

struct GeoCase {
  Real longitudeOffset;  // from the site, degrees east
  Real expectedElevation;
  bool up;
};

TEST_F(PassSearch, GeostationaryThatNeverCrossesGetsGeoVerdict) {
  const DayNumber t0 = ClockNow();
  // Seen from 50 N: 43 degrees off in longitude gives about 20 degrees
  // elevation, 84 degrees off about -5.
  for (const GeoCase& c : {GeoCase{43, 20, true}, GeoCase{84, -5, false}}) {
    const int index = Add(CircularOrbit(*state.math, 1.0027L, 0, 10.0L + c.longitudeOffset, t0));
    ASSERT_NEAR(ElevationAt(index, t0), c.expectedElevation, 1.5);
    Search(index, t0);
    const ElementSet& entry = Entry(index);
    if (c.up) {
      EXPECT_EQ(entry.pass.losText, " GEO?");
      EXPECT_NEAR(entry.pass.losTime, t0 + 100, 1e-6);
      EXPECT_EQ(entry.pass.aosText, "*****");
    } else {
      EXPECT_EQ(entry.pass.aosText, " GEO?");
      EXPECT_NEAR(entry.pass.aosTime, t0 + 100, 1e-6);
      EXPECT_EQ(entry.pass.maxElevation, 0);
      EXPECT_EQ(entry.pass.losText, "*****");
    }
    // The verdict holds: the next call only looks.
    PassSearchProbe probe;
    Search(index, t0 + 1, &probe);
    EXPECT_EQ(probe.statesComputed, 1);
  }
}

TEST_F(PassSearch, GeosynchronousThatCrossesTheHorizonIsSearched) {
  // Inclined by 60 degrees and 85 degrees off in longitude: it swings up and
  // down across the horizon once a day.
  const DayNumber t0 = ClockNow();
  const int index = Add(CircularOrbit(*state.math, 1.0027L, 60, 95.0L, t0));
  Search(index, t0);
  const ElementSet& entry = Entry(index);
  EXPECT_FALSE(IsPassVerdict(entry.pass.aosText)) << entry.pass.aosText;
  EXPECT_FALSE(IsPassVerdict(entry.pass.losText)) << entry.pass.losText;
}

TEST_F(PassSearch, OrbitInsideTheEarthDecays) {
  const DayNumber t0 = ClockNow();
  const int index = Add(CircularOrbit(*state.math, 18.0L, 50, 10.0L, t0));
  for (bool overrideOn : {false, true}) {
    Entry(index).pass.aosTime = 0;
    Search(index, t0, overrideOn);
    const ElementSet& entry = Entry(index);
    EXPECT_EQ(entry.pass.aosText, "DECAY");
    EXPECT_NEAR(entry.pass.aosTime, t0 + 100, 1e-6);
    EXPECT_EQ(entry.pass.maxElevation, 0);
    // The state at its start shows the satellite inside the Earth.
    EXPECT_LT(ComputeState(state, t0, index, 1, false).height, 0);
  }
}

TEST_F(PassSearch, NoRiseWithinTwoDaysIsUnvisAndHeldForAThousandDays) {
  // An equatorial orbit 500 km up never comes above the horizon at 50 N.
  const DayNumber t0 = ClockNow();
  const int index = Add(CircularOrbit(*state.math, 15.2L, 0, 10.0L, t0));
  PassSearchProbe probe;
  Search(index, t0, &probe);
  ElementSet& entry = Entry(index);
  EXPECT_EQ(entry.pass.aosText, "UNVIS");
  EXPECT_GT(entry.pass.aosTime, t0 + 1002.0L - 0.01L);
  EXPECT_LT(entry.pass.aosTime, t0 + 1002.0L + 0.05L);
  EXPECT_EQ(entry.pass.maxElevation, 0);
  EXPECT_EQ(state.ui.statusLine, "");
  // Two days of search in steps of at least 10 minutes far below the horizon.
  EXPECT_GT(probe.statesComputed, 96);
  EXPECT_LT(probe.statesComputed, 1500);

  for (DayNumber later : {t0 + 30.0L, t0 + 1001.0L}) {
    PassSearchProbe look;
    Search(index, later, &look);
    EXPECT_EQ(look.statesComputed, 1);
    EXPECT_EQ(entry.pass.aosText, "UNVIS");
  }
  PassSearchProbe again;
  Search(index, t0 + 1003.0L, &again);
  EXPECT_GT(again.statesComputed, 96) << "once the hold has run out it is searched again";
}

TEST_F(PassSearch, SwitchedOffOrAnotherSatellitesPredictionDoesNothing) {
  const std::vector<int> indices = AddLeoSets(2);
  const DayNumber t0 = ClockNow();
  struct Case {
    bool aosEnabled;
    bool mapOpen;
    bool predictionToFile;
    int predictionSatellite;
    bool searches;
  };
  // The open map and a listing of steps search whatever the setting says.
  for (const Case& c :
       {Case{false, false, false, 0, false}, Case{true, false, true, indices[1], false},
        Case{true, false, true, indices[0], true}, Case{true, false, false, indices[1], true},
        Case{false, true, false, 0, true}, Case{false, false, true, indices[0], true},
        Case{false, true, true, indices[1], false}}) {
    state.settings.aosEnabled = c.aosEnabled;
    state.run.mapOpen = c.mapOpen;
    state.run.predictionToFile = c.predictionToFile;
    state.run.predictionSatellite = c.predictionSatellite;
    ClearStatusLine(state, platform());
    ElementSet& entry = Entry(indices[0]);
    entry.pass.aosTime = 0;
    entry.pass.aosText = "*****";
    state.clock.override = {true, t0};
    PassSearchProbe probe;
    UpdateNextPass(state, platform(), indices[0], StatusLineReporter(state, platform()), &probe);
    EXPECT_EQ(probe.statesComputed > 0, c.searches);
    EXPECT_EQ(entry.pass.aosText != "*****", c.searches);
    EXPECT_EQ(state.clock.override.time, t0);
    EXPECT_TRUE(state.clock.override.active);
    EXPECT_EQ(state.settings.aosEnabled, c.aosEnabled);
    if (c.searches && c.predictionToFile) {
      EXPECT_EQ(state.ui.statusLine, "Prediction to file for " + entry.name);
    }
  }
}

TEST_F(PassSearch, StatusMessagesFollowTheLanguage) {
  const int index = AddLeoSets(1).front();
  state.settings.english = false;
  Search(index, ClockNow());
  EXPECT_EQ(state.ui.statusLine, "AOS-Berechnung f\x81r " + Entry(index).name);
}

}  // namespace
}  // namespace satwatch
