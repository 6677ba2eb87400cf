// The SGP4/SDP4 model prepared once per set of elements: copies share it
// without touching each other, elements changed since it was prepared are
// computed from themselves, and the integrator progress a caller lends gives
// the states it would get without.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "common/sample_sets.h"
#include "core/locator.h"
#include "core/math_functions.h"
#include "core/observer.h"
#include "core/sgp4_orbit.h"
#include "elements/element_parsers.h"
#include "elements/element_set.h"

namespace satwatch {
namespace {

constexpr DayNumber kDemoTime = 14631.75L;  // 2018-01-21 18:00 UTC

SatState SeenAt(const Elements& entry, DayNumber t, OrbitScratch* scratch = nullptr,
                const MathFunctions& math = kSoftwareMathFunctions) {
  return StateSeenFrom(math, entry, DemoSite(), t, scratch);
}

void ExpectSameState(const SatState& a, const SatState& b) {
  EXPECT_NEAR(a.azimuth, b.azimuth, 1e-9);
  EXPECT_NEAR(a.elevation, b.elevation, 1e-9);
  EXPECT_NEAR(a.range, b.range, 1e-6);
  EXPECT_NEAR(a.subLongitude, b.subLongitude, 1e-9);
  EXPECT_NEAR(a.height, b.height, 1e-6);
}

TEST(PreparedModel, ChangedElementsAreComputedFromThemselvesAndCopiesStayApart) {
  const ElementSet original = SampleSgp4Entry("ISS (ZARYA)");
  const SatState before = SeenAt(original, kDemoTime);

  ElementSet edited = original;  // shares the prepared model
  edited.meanAnomaly += 10;
  ElementSet prepared = edited;
  SelectSgp4(prepared, true);  // what a fresh load of the edited set gives

  // Not prepared again yet: the edited set is still computed from itself.
  ExpectSameState(SeenAt(edited, kDemoTime), SeenAt(prepared, kDemoTime));
  EXPECT_GT(std::fabs(SeenAt(edited, kDemoTime).subLongitude - before.subLongitude), 0.1L);
  // And the set it was copied from is untouched by it.
  ExpectSameState(SeenAt(original, kDemoTime), before);

  PrepareSgp4Again(edited);
  EXPECT_NE(edited.sgp4, original.sgp4);
  EXPECT_EQ(edited.sgp4->source, Sgp4MeanElements(edited));
  ExpectSameState(SeenAt(edited, kDemoTime), SeenAt(prepared, kDemoTime));

  ElementSet kepler = original;
  SelectSgp4(kepler, false);
  PrepareSgp4Again(kepler);  // the Kepler model stays selected
  EXPECT_EQ(kepler.sgp4, nullptr);
}

// The times a tracker and a pass search ask for: on in small steps, a jump
// ahead, and back behind the point the integrator reached.
std::vector<DayNumber> AskedTimes() {
  std::vector<DayNumber> times;
  for (int i = 0; i < 200; ++i) times.push_back(kDemoTime + i * kOneSecond * 60);
  times.push_back(kDemoTime + 20);
  times.push_back(kDemoTime - 3);
  for (int i = 0; i < 20; ++i) times.push_back(kDemoTime + 2 + i * 0.25L);
  return times;
}

TEST(PreparedModel, ALentScratchGivesTheStatesComputedWithout) {
  const ElementSet molniya = SampleSgp4Entry("MOLNIYA 1-53");  // half-day resonance
  const ElementSet goes = SampleSgp4Entry("GOES 16");          // synchronous
  OrbitScratch own, shared;
  for (const DayNumber t : AskedTimes()) {
    SCOPED_TRACE(static_cast<double>(t));
    ExpectSameState(SeenAt(molniya, t, &own), SeenAt(molniya, t));
    // One scratch lent to two satellites in turn starts afresh for each.
    ExpectSameState(SeenAt(molniya, t, &shared), SeenAt(molniya, t));
    ExpectSameState(SeenAt(goes, t, &shared), SeenAt(goes, t));
  }
  EXPECT_EQ(own.sgp4, molniya.sgp4);
}

TEST(PreparedModel, ALentScratchFollowsTheKeplerElementsAndFunctionSet) {
  ElementSet iss = SampleSgp4Entry("ISS (ZARYA)");
  ElementSet molniya = SampleSgp4Entry("MOLNIYA 1-53");
  SelectSgp4(iss, false);
  SelectSgp4(molniya, false);
  OrbitScratch shared;
  for (const DayNumber t : AskedTimes()) {
    SCOPED_TRACE(static_cast<double>(t));
    for (const MathFunctions* math : {&kSoftwareMathFunctions, &MathFunctionsFor(true)}) {
      ExpectSameState(SeenAt(iss, t, &shared, *math), SeenAt(iss, t, nullptr, *math));
      ExpectSameState(SeenAt(molniya, t, &shared, *math), SeenAt(molniya, t, nullptr, *math));
    }
  }
  iss.inclination += 20;  // an edit: the scratch's sine is of the old inclination
  ExpectSameState(SeenAt(iss, kDemoTime, &shared), SeenAt(iss, kDemoTime));
}

}  // namespace
}  // namespace satwatch
