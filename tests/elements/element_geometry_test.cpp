#include "elements/element_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/locator.h"
#include "core/orbit.h"
#include "core/time_base.h"
#include "core/units.h"

namespace satwatch {
namespace {

// The day of the epoch year of a calendar instant, around the leap days and
// on both sides of the century rule (two-digit years below 57 are 20YY).
TEST(DayOfEpochYear, CountsFromTheFirstOfJanuaryOfTheEpochYear) {
  struct Case {
    int epochYear;
    int day, month, year;
    Real dayOfYear;
  };
  const Case cases[] = {
      {20, 1, 1, 2020, 1},  {20, 29, 2, 2020, 60}, {20, 1, 3, 2020, 61},    {20, 31, 12, 2020, 366},
      {21, 1, 3, 2021, 60}, {0, 1, 3, 2000, 61},   {0, 31, 12, 2000, 366},  {56, 31, 12, 2056, 366},
      {57, 1, 3, 1957, 60}, {96, 1, 3, 1996, 61},  {99, 31, 12, 1999, 365}, {18, 1, 1, 2019, 366},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.day << "." << c.month << "." << c.year);
    const DayNumber t = DayNumberOfDate(c.day, c.month, c.year) + 0.25L;
    EXPECT_NEAR(static_cast<double>(DayOfEpochYear(t, c.epochYear)),
                static_cast<double>(c.dayOfYear + 0.25L), 1e-9);
    // The inverse of the reader's epoch conversion.
    EXPECT_NEAR(static_cast<double>(EpochDayNumber(c.epochYear, DayOfEpochYear(t, c.epochYear))),
                static_cast<double>(t), 1e-9);
    // In the last century it is the formula the element file's epochs were
    // always shown with: d = t + 28489 - 365 - Trunc((Y - 1) x 365.25).
    if (c.year < 2000) {
      const Real d = t + 28489 - 365 - std::trunc((c.epochYear - 1) * 365.25L);
      EXPECT_NEAR(static_cast<double>(DayOfEpochYear(t, c.epochYear)), static_cast<double>(d),
                  1e-9);
    }
  }
}

TEST(CommunicationDistance, FootprintGeometryAndBelowTheHorizon) {
  const MathFunctions& math = kSoftwareMathFunctions;
  const Real height = 400;
  const Real radius = kEarthRadius + height;
  // From the point below the satellite to the footprint's edge.
  const Real footprint = kEarthRadius * std::acos(kEarthRadius / radius);
  const Real horizonRange = std::sqrt(radius * radius - kEarthRadius * kEarthRadius);
  struct Case {
    const char* name;
    Real elevation, range;
    bool miles;
    Real distance;
  };
  const Case cases[] = {
      {"overhead: the footprint's radius", 90, height, false, footprint},
      {"overhead in miles", 90, height, true, footprint * kMilesPerKilometre},
      {"on the horizon: across the whole footprint", 0, horizonRange, false, 2 * footprint},
      // Rounded apart, a range a hair short of the height would put the
      // cosine beyond 1.
      {"range a hair below the height", 90, height - 1e-9L, false, footprint},
      {"below the horizon", -0.01L, horizonRange + 1, false, 0},
      {"far below the horizon", -60, 12000, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Real distance =
        ShownDistance(CommunicationDistance(math, c.elevation, height, c.range), c.miles);
    EXPECT_TRUE(std::isfinite(distance));
    EXPECT_NEAR(static_cast<double>(distance), static_cast<double>(c.distance), 1e-3);
  }
  EXPECT_NEAR(static_cast<double>(footprint), 2202, 1);  // the ISS's footprint radius in km
  // A decayed satellite, below the Earth's surface, links no one.
  EXPECT_EQ(CommunicationDistance(math, 10, -5, 100), 0);
}

}  // namespace
}  // namespace satwatch
