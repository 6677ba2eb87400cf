// The next-pass search as a function of elements, site and start: a low
// orbit's pass, a pass already in progress, and the verdicts, with no
// program state, clock or screen behind it.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

#include "core/core_fixtures.h"
#include "core/math_functions.h"
#include "core/observer.h"
#include "core/pass_search.h"

namespace satwatch {
namespace {

const MathFunctions& kMath = kSoftwareMathFunctions;
const DayNumber kStart = DayNumberOfDate(21, 1, 2018) + 0.75L;

ObserverSite CentralEurope() {
  ObserverSite site;
  site.latitude = 50.0L;
  site.longitude = 10.0L;
  site.height = 150.0L;
  PrepareSite(kMath, site);
  return site;
}

class FindNextPassTest : public ::testing::Test {
 protected:
  Real ElevationAt(const Elements& elements, DayNumber t) const {
    return StateSeenFrom(kMath, elements, site, t).elevation;
  }

  PassSearchResult Find(const Elements& elements, DayNumber from) {
    stages.clear();
    return FindNextPass(kMath, elements, site, from,
                        [this](PassSearchStage stage) { stages.push_back(stage); });
  }

  ObserverSite site = CentralEurope();
  std::vector<PassSearchStage> stages;
};

TEST_F(FindNextPassTest, LowOrbitRisesCulminatesAndSets) {
  const ElementSet iss = TestIssEntry();
  const PassSearchResult rise = Find(iss, kStart);
  ASSERT_EQ(rise.verdict, PassVerdict::kNone);
  ASSERT_FALSE(rise.setSearched);
  EXPECT_EQ(stages, std::vector{PassSearchStage::kRiseSearch});
  EXPECT_GT(rise.aos, kStart);
  EXPECT_LT(rise.aos, kStart + kRiseSearchLimit);
  EXPECT_LT(ElevationAt(iss, rise.aos - kPassStep1Minute), 0);
  EXPECT_GE(ElevationAt(iss, rise.aos), 0);
  // The highest elevation is the last minute sample before the first lower one.
  EXPECT_EQ(ElevationAt(iss, rise.maxElevationTime), rise.maxElevation);
  EXPECT_GT(rise.maxElevationTime, rise.aos);
  EXPECT_LT(ElevationAt(iss, rise.maxElevationTime + kPassStep1Minute), rise.maxElevation);
  EXPECT_EQ(rise.los, 0) << "a rise search leaves the set open";

  // From the culmination the pass is in progress: its set is searched.
  const PassSearchResult set = Find(iss, rise.maxElevationTime);
  ASSERT_EQ(set.verdict, PassVerdict::kNone);
  ASSERT_TRUE(set.setSearched);
  EXPECT_EQ(stages, std::vector{PassSearchStage::kSetSearch});
  EXPECT_GT(set.los, rise.maxElevationTime);
  EXPECT_LT(set.los, rise.maxElevationTime + 0.02L) << "a low orbit's pass lasts minutes";
  EXPECT_LE(ElevationAt(iss, set.los), 0);
  EXPECT_GT(ElevationAt(iss, set.los - kPassStep1Minute), 0);
  EXPECT_EQ(set.aos, 0);

  // The same inputs give the same pass.
  EXPECT_EQ(Find(iss, kStart), rise);
}

struct VerdictCase {
  const char* label;
  Real meanMotion;
  Real inclination;
  Real longitude;  // of the sub-satellite point at the start, degrees east
  PassVerdict verdict;
  bool setSearched;
  DayNumber holdAtLeast;  // days after the start
};

TEST_F(FindNextPassTest, VerdictsAndHowLongTheyHold) {
  // Seen from 50 N, 10 E: a geostationary satellite 53 E stands at about
  // 20 degrees, one 94 E at about -5; an orbit 18 times a day lies inside
  // the Earth; an equatorial low orbit never comes up.
  const VerdictCase cases[] = {
      {"geostationary up", 1.0027L, 0, 53.0L, PassVerdict::kGeostationary, true, kGeoDecayHold},
      {"geostationary down", 1.0027L, 0, 94.0L, PassVerdict::kGeostationary, false, kGeoDecayHold},
      {"inside the Earth", 18.0L, 50, 10.0L, PassVerdict::kDecayed, false, kGeoDecayHold},
      {"never rises", 15.2L, 0, 10.0L, PassVerdict::kNotVisible, false,
       kUnvisHold + kRiseSearchLimit},
  };
  for (const VerdictCase& c : cases) {
    SCOPED_TRACE(c.label);
    const ElementSet set = CircularOrbit(kMath, c.meanMotion, c.inclination, c.longitude, kStart);
    const PassSearchResult found = Find(set, kStart);
    EXPECT_EQ(found.verdict, c.verdict);
    EXPECT_EQ(found.setSearched, c.setSearched);
    EXPECT_GE(found.verdictUntil, kStart + c.holdAtLeast);
    EXPECT_LT(found.verdictUntil, kStart + c.holdAtLeast + 0.05L);
    EXPECT_EQ(found.maxElevation, 0);
    EXPECT_TRUE(IsPassVerdict(VerdictText(found.verdict)));
  }
}

TEST_F(FindNextPassTest, GeosynchronousThatCrossesTheHorizonGetsAPass) {
  const ElementSet set = CircularOrbit(kMath, 1.0027L, 60, 95.0L, kStart);
  const PassSearchResult found = Find(set, kStart);
  EXPECT_EQ(found.verdict, PassVerdict::kNone);
  EXPECT_FALSE(stages.empty()) << "a search that steps reports its stage";
}

struct BrokenSkyCase {
  const char* label;
  std::function<SkySample(DayNumber days)> sky;  // days since the start
  PassVerdict verdict;
};

// Skies the model gives for numbers it cannot handle: every search ends
// within its two days, and a state that is not finite reads as decayed.
TEST_F(FindNextPassTest, EveryLoopEndsWhateverTheSkySays) {
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  const BrokenSkyCase cases[] = {
      {"stuck at the zenith",
       [](DayNumber) {
         return SkySample{90, 500};
       },
       PassVerdict::kNotVisible},
      {"elevation not a number",
       [nan](DayNumber) {
         return SkySample{nan, 500};
       },
       PassVerdict::kDecayed},
      {"height not a number",
       [nan](DayNumber) {
         return SkySample{10, nan};
       },
       PassVerdict::kDecayed},
      {"breaks during the rise search",
       [nan](DayNumber d) {
         return SkySample{d < 0.1L ? -20.0L : nan, 500};
       },
       PassVerdict::kDecayed},
      {"breaks during the set search",
       [nan](DayNumber d) {
         return SkySample{d < 0.01L ? 40.0L : nan, 500};
       },
       PassVerdict::kDecayed},
      {"rises for ever",
       [](DayNumber d) {
         return SkySample{static_cast<Real>(d) - 0.5L, 500};
       },
       PassVerdict::kNone},
      {"rises and stays level",
       [](DayNumber d) {
         return SkySample{d < 0.5L ? -1.0L : 30.0L, 500};
       },
       PassVerdict::kNone},
  };
  const ElementSet iss = TestIssEntry();
  for (const BrokenSkyCase& c : cases) {
    SCOPED_TRACE(c.label);
    PassSearchProbe probe;
    probe.sky = [&](DayNumber t) {
      // Far more samples than two days of minute steps: the search is stuck.
      if (probe.statesComputed > 100000) throw std::runtime_error("the search does not end");
      return c.sky(t - kStart);
    };
    PassSearchResult found;
    ASSERT_NO_THROW(found = FindNextPass(kMath, iss, site, kStart, {}, &probe));
    EXPECT_EQ(found.verdict, c.verdict);
    if (found.verdict == PassVerdict::kNone && !found.setSearched) {
      EXPECT_TRUE(std::isfinite(found.maxElevation));
      EXPECT_LE(found.maxElevationTime, kStart + 2 * kRiseSearchLimit);
    }
  }
}

}  // namespace
}  // namespace satwatch
