// The pass search with refinement on the SGP4/SDP4 model, as the tables and
// `satwatch passes` run it: rise, set and highest elevation against a scan of
// the same model every second, and the same pass whatever instant the search
// started from.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "common/sample_sets.h"
#include "core/locator.h"
#include "core/observer.h"
#include "core/pass_refine.h"
#include "core/pass_search.h"
#include "elements/element_parsers.h"
#include "elements/element_set.h"

namespace satwatch {
namespace {

constexpr DayNumber kDemoDay = 14631.0L;  // 2018-01-21 00:00 UTC

// The first pass that rises after `from`, as `satwatch passes` lists it: the
// rise with its highest elevation, and the set searched from the highest
// elevation.
struct ListedPass {
  DayNumber aos = 0, los = 0, highestTime = 0;
  Real highest = 0;
};

ListedPass NextPass(const ElementSet& entry, const ObserverSite& site, DayNumber from) {
  PassSearchResult rise =
      FindNextPass(kSoftwareMathFunctions, entry, site, from, {}, nullptr, true);
  if (rise.setSearched) {  // up at the start: the next pass after this one
    rise =
        FindNextPass(kSoftwareMathFunctions, entry, site, rise.los + kOneMinute, {}, nullptr, true);
  }
  EXPECT_EQ(rise.verdict, PassVerdict::kNone);
  EXPECT_FALSE(rise.setSearched);
  const PassSearchResult set =
      FindNextPass(kSoftwareMathFunctions, entry, site, rise.maxElevationTime, {}, nullptr, true);
  EXPECT_TRUE(set.setSearched);
  return {rise.aos, set.los, rise.maxElevationTime, rise.maxElevation};
}

struct ScannedPass {
  DayNumber aos = 0, los = 0;
  Real highest = -90;
};

// Every second from two minutes before the listed rise to two after its set.
ScannedPass SecondScan(const ElementSet& entry, const ObserverSite& site, const ListedPass& pass) {
  ScannedPass scan;
  bool up = false;
  for (DayNumber t = pass.aos - 2 * kOneMinute; t <= pass.los + 2 * kOneMinute; t += kOneSecond) {
    const Real e = StateSeenFrom(kSoftwareMathFunctions, entry, site, t).elevation;
    if (e < 0) continue;
    if (!up) scan.aos = t;
    up = true;
    scan.los = t;
    scan.highest = std::max(scan.highest, e);
  }
  return scan;
}

TEST(PrecisePassSearch, AgreesWithASecondScanWhereverTheSearchStarts) {
  struct Case {
    const char* name;
    DayNumber from;
    Real minimumPeak;  // the first pass at least this high
  };
  const Case cases[] = {
      {"SAUDISAT 1C (SO-50)", kDemoDay + 0.75L, 0},
      {"ISS (ZARYA)", kDemoDay, 60},  // a high pass
      {"MOLNIYA 1-53", kDemoDay, 0},
  };
  const ObserverSite site = DemoSite();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ElementSet entry = SampleSgp4Entry(c.name);
    ListedPass pass = NextPass(entry, site, c.from);
    for (int n = 0; n < 20 && pass.highest < c.minimumPeak; ++n)
      pass = NextPass(entry, site, pass.los + kOneMinute);
    ASSERT_GE(pass.highest, c.minimumPeak);

    const ScannedPass scan = SecondScan(entry, site, pass);
    EXPECT_LE(std::fabs(pass.aos - scan.aos), kOneSecond);
    EXPECT_LE(std::fabs(pass.los - scan.los), kOneSecond);
    EXPECT_GE(pass.highest, scan.highest - 1e-9L);
    EXPECT_LE(pass.highest - scan.highest, 0.05L);
    EXPECT_GE(pass.highestTime, pass.aos);
    EXPECT_LE(pass.highestTime, pass.los);

    // Two searches started 30 minutes apart, both before the rise, sample
    // the pass at other instants and arrive at the same pass.
    const ListedPass early = NextPass(entry, site, pass.aos - 40 * kOneMinute);
    const ListedPass late = NextPass(entry, site, pass.aos - 10 * kOneMinute);
    for (const ListedPass& other : {early, late}) {
      EXPECT_LE(std::fabs(other.aos - pass.aos), 2 * kCrossingTolerance);
      EXPECT_LE(std::fabs(other.los - pass.los), 2 * kCrossingTolerance);
      EXPECT_NEAR(static_cast<double>(other.highest), static_cast<double>(pass.highest), 1e-4);
    }
  }
}

// A set the model cannot propagate (a satellite that decayed days after its
// epoch) has no position and gets the decay verdict.
TEST(PrecisePassSearch, ModelFailureGivesTheDecayVerdict) {
  ElementSet entry;
  ParseTwoLineSet("1 41939U 98067KZ  18011.28402027  .11925055  12489-4  54124-3 0  9997",
                  "2 41939 051.6147 038.9582 0001091 231.1728 128.9202 16.43639489055773", entry);
  const ObserverSite site = DemoSite();
  const DayNumber t = kDemoDay + 0.75L;
  SelectSgp4(entry, true);
  const SatState seen = StateSeenFrom(kSoftwareMathFunctions, entry, site, t);
  EXPECT_TRUE(seen.modelFailed);
  EXPECT_LT(seen.elevation, 0);
  for (const bool precise : {false, true}) {
    EXPECT_EQ(FindNextPass(kSoftwareMathFunctions, entry, site, t, {}, nullptr, precise).verdict,
              PassVerdict::kDecayed);
  }
}

}  // namespace
}  // namespace satwatch
