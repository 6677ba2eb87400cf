// Invariants of the passes the search finds over three days, for low orbits,
// Molniya orbits and geosynchronous orbits of the sample table: AOS before
// the highest elevation before LOS, the elevation rising at AOS and falling at
// LOS, the next search starting after the set finds a later rise, and the
// geosynchronous satellites either passing or getting " GEO?".

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/pass_fixture.h"

namespace satwatch {
namespace {

constexpr DayNumber kTenSeconds = 10.0L / 86400.0L;

enum class OrbitKind { kLeo, kMolniya, kGeo };

struct KindCase {
  OrbitKind kind;
  const char* label;
  int limit;  // sets of the kind taken from the file
};

bool IsKind(const reference::Elements& el, OrbitKind kind) {
  switch (kind) {
    case OrbitKind::kLeo:
      return el.motion > 11.0;
    case OrbitKind::kMolniya:
      return el.motion > 1.9 && el.motion < 2.1 && el.ecc > 0.5;
    case OrbitKind::kGeo:
      return std::fabs(el.motion - 1.0) < 0.02;
  }
  return false;
}

class PassInvariants : public PassFixture, public ::testing::WithParamInterface<KindCase> {
 protected:
  // Nothing above the horizon between one set and the minute before the next
  // rise (the rise may be found up to a minute after the true rise).
  void ExpectBelowHorizon(int index, DayNumber from, DayNumber to) {
    for (DayNumber t = from + kTenSeconds; t < to; t += 3 * kTenSeconds) {
      const Real elevation = ElevationAt(index, t);
      if (elevation >= 0) {
        ADD_FAILURE() << "a pass between two searches: " << static_cast<double>(elevation)
                      << " degrees, " << static_cast<double>((t - from) * 1440) << " min after LOS";
        return;
      }
    }
  }

  // Walks the passes from t0 for three days as the batch listing does and
  // checks each one. Returns the number of complete passes.
  int WalkPasses(int index, DayNumber t0) {
    ElementSet& entry = Entry(index);
    DayNumber t = t0;
    DayNumber previousLos = 0;
    int passes = 0;
    while (t < t0 + 3.0L) {
      entry.pass.Forget();
      Search(index, t);
      if (IsPassVerdict(entry.pass.aosText) || IsPassVerdict(entry.pass.losText)) {
        EXPECT_EQ(passes, 0) << "a verdict comes at the first search";
        const bool geo = entry.pass.aosText == kVerdictGeo || entry.pass.losText == kVerdictGeo;
        EXPECT_TRUE(geo || GetParam().kind != OrbitKind::kGeo) << entry.pass.aosText;
        return passes;
      }
      DayNumber los = 0;
      if (entry.pass.losText != "*****") {
        // Up at t: the pass in progress.
        EXPECT_EQ(passes, 0) << "only the first search can start inside a pass";
        los = entry.pass.losTime;
      } else {
        const DayNumber aos = entry.pass.aosTime;
        const DayNumber highest = entry.pass.maxElevationTime;
        const Real maxElevation = entry.pass.maxElevation;
        EXPECT_GE(aos, t);
        EXPECT_GT(aos, previousLos);
        EXPECT_GE(ElevationAt(index, aos), 0);
        // A grazing pass may peak between two minute samples, so that the
        // first sample above the horizon is already past its peak.
        if (maxElevation > 2) {
          EXPECT_GT(ElevationAt(index, aos), ElevationAt(index, aos - kTenSeconds)) << "rising";
        }
        // A geosynchronous satellite that grazes the horizon may rise by a few
        // thousandths of a degree inside a skip step; the skip steps over it.
        if (previousLos > 0 && GetParam().kind != OrbitKind::kGeo) {
          ExpectBelowHorizon(index, previousLos, aos - kPassStep1Minute);
        }
        EXPECT_GE(highest, aos - 0.01L * kTenSeconds);
        EXPECT_EQ(ElevationAt(index, highest), maxElevation);
        // aos is held to 40 bits, a few milliseconds from the sample time.
        EXPECT_GE(maxElevation, ElevationAt(index, aos) - 1e-3);
        entry.pass.Forget();
        Search(index, highest);
        los = entry.pass.losTime;
        EXPECT_GT(los, highest);
        ++passes;
      }
      EXPECT_LE(ElevationAt(index, los), 0);
      EXPECT_LT(ElevationAt(index, los), ElevationAt(index, los - kTenSeconds)) << "falling";
      previousLos = los;
      t = los + kPassStep1Minute;
    }
    return passes;
  }
};

TEST_P(PassInvariants, PassesOverThreeDays) {
  const KindCase c = GetParam();
  const DayNumber t0 = ClockNow();
  int sets = 0;
  int passes = 0;
  for (const auto& el : SampleSets("all.tle")) {
    if (!IsKind(el, c.kind)) continue;
    const int index = Add(ElementSetOf(el));
    SCOPED_TRACE(Entry(index).name);
    passes += WalkPasses(index, t0);
    if (++sets == c.limit) break;
  }
  EXPECT_EQ(sets, c.limit);
  if (c.kind != OrbitKind::kGeo) {
    EXPECT_GT(passes, sets);
  }
}

INSTANTIATE_TEST_SUITE_P(Orbits, PassInvariants,
                         ::testing::Values(KindCase{OrbitKind::kLeo, "Leo", 40},
                                           KindCase{OrbitKind::kMolniya, "Molniya", 10},
                                           KindCase{OrbitKind::kGeo, "Geo", 15}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace satwatch
