// The model against a second, independent implementation of the same formulas
// (reference_model.h) for the real amateur element sets of January 2018, seen
// from the demo site. Agreement is required to 1e-6 degrees and 1e-3 km.

#include <gtest/gtest.h>

#include <string>

#include "core/core_fixtures.h"
#include "core/locator.h"
#include "core/observer.h"
#include "core/orbit.h"
#include "core/time_base.h"

namespace satwatch {
namespace {

// Angles, including both sub-satellite coordinates, must agree to 1e-6 degrees and ranges to 1e-3
// km.
constexpr double kDegreeTolerance = 1e-6;
constexpr double kKmTolerance = 1e-3;

// A calendar date plus the time of day in fractional hours; 3.2583333333 hours, for example, is 3
// h 15.5 min.
struct Instant {
  int year, month, day;
  double hours;
};

// Five instants per set, so the closing count check expects 114 * 5 = 570 comparisons.
constexpr Instant kInstants[] = {{2018, 1, 20, 0.0},
                                 {2018, 1, 21, 6.5},
                                 {2018, 1, 21, 18.0},
                                 {2018, 1, 22, 12.0},
                                 {2018, 1, 25, 3.2583333333}};

// The bool parameter chooses the coprocessor (true) or the software math set, so both sets are
// held to the reference.
class CrossCheck : public ::testing::TestWithParam<bool> {};

TEST_P(CrossCheck, AmateurSetsAgreeWithTheReferenceImplementation) {
  const MathFunctions& math = GetParam() ? CoprocessorMathFunctions() : kSoftwareMathFunctions;
  const auto sets = SampleSets("amateur.tle");
  // The count is fixed, so a shortened sample file fails here rather than silently comparing fewer
  // sets.
  ASSERT_EQ(sets.size(), 114u);

  const GeoPosition corner = LocatorToPosition("JO50SE");
  ObserverSite site;
  site.longitude = corner.longitude;
  site.latitude = corner.latitude;
  // The height is in metres, and the reference site is given the same 500.
  site.height = 500;
  PrepareSite(math, site);
  const reference::Site refSite{static_cast<double>(corner.longitude),
                                static_cast<double>(corner.latitude), 500.0};

  int compared = 0;
  for (const auto& el : sets) {
    ElementSet set = ElementSetOf(el);
    for (const Instant& at : kInstants) {
      // The hours are cast before dividing so the division happens in DayNumber; 6.5 h adds
      // 0.2708333 days.
      const DayNumber t =
          DayNumberOfDate(at.day, at.month, at.year) + static_cast<DayNumber>(at.hours) / 24.0L;
      const double refT = reference::Day(at.year, at.month, at.day, at.hours);
      // The two time bases must agree first, so any differences below come from the orbit models
      // and not from the clock.
      ASSERT_NEAR(static_cast<double>(t), refT, 1e-9);

      const SatState model = StateSeenFrom(math, set, site, t);
      const reference::Look ref = reference::Observe(el, refSite, refT);
      SCOPED_TRACE(el.name + " at day " + std::to_string(refT));
      // Azimuths are compared through AngleDifference, so values either side of the 0/360 wrap
      // count as close.
      EXPECT_NEAR(reference::AngleDifference(static_cast<double>(model.azimuth), ref.azimuth), 0,
                  kDegreeTolerance);
      EXPECT_NEAR(static_cast<double>(model.elevation), ref.elevation, kDegreeTolerance);
      EXPECT_NEAR(static_cast<double>(model.range), ref.range, kKmTolerance);
      EXPECT_NEAR(static_cast<double>(model.subLatitude), ref.subLatitude, kDegreeTolerance);
      EXPECT_NEAR(
          reference::AngleDifference(static_cast<double>(model.subLongitude), ref.subLongitude), 0,
          kDegreeTolerance);
      // The model's sub-longitude must also lie in [-180, 180).
      EXPECT_GE(model.subLongitude, -180);
      EXPECT_LT(model.subLongitude, 180);
      ++compared;
    }
  }
  // Confirms that no set or instant was skipped.
  EXPECT_EQ(compared, 114 * 5);
}

INSTANTIATE_TEST_SUITE_P(BothFunctionSets, CrossCheck, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Coprocessor" : "Software"; });

}  // namespace
}  // namespace satwatch
