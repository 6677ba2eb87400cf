/*
 * Checks the six-character grid locators: which texts are valid, how a position maps to its
 * locator at ordinary points, at the grid's east and north edges and for far-out or non-finite
 * input, how a locator maps back to a position, and great-circle distances in km or miles under
 * both math function sets. Each table reports the input that failed.
 */
#include "core/locator.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <numbers>
#include <string>

#include "core/units.h"

namespace satwatch {
namespace {

// A valid text has letters A-R, then two digits, then letters A-X, all upper case. Characters
// after the sixth are ignored, so "JO50SEXYZ" passes.
TEST(LocatorValid, Table) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"JO50AA", true},    {"JO50SE", true},  {"RR99XX", true},  {"AA00AA", true},
      {"JO50SEXYZ", true}, {"jo50aa", false}, {"JO5AA", false},  {"SO50AA", false},
      {"JS50AA", false},   {"JO50AY", false}, {"JO50YA", false}, {"JOA0AA", false},
      {"JO5AAA", false},   {"", false},       {"JO50S", false},
  };
  for (const Case& c : cases) EXPECT_EQ(LocatorValid(c.text), c.valid) << c.text;
}

// Worked example for 11.5 E, 50.2 N. The longitude plus 180 is 191.5, which gives field 9 (J),
// square 5 and subsquare 18 (S) in steps of 20, 2 and 1/12 degrees. The latitude plus 90 is 140.2,
// which gives O, 0 and E in steps of 10, 1 and 1/24 degrees.
TEST(PositionToLocator, Table) {
  struct Case {
    Real longitude, latitude;
    const char* want;
  } cases[] = {
      {11.5L, 50.2L, "JO50SE"},  {-180.0L, -90.0L, "AA00AA"}, {179.99L, 89.99L, "RR99XX"},
      {-0.01L, 0.01L, "IJ90XA"}, {13.4L, 52.52L, "JO62QM"},   {-77.0L, 38.9L, "FM18MV"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PositionToLocator(c.longitude, c.latitude), c.want)
        << c.longitude << " " << c.latitude;
  }
  // 190 E is read as -170: 10 degrees into field A, square 5, subsquare A.
  EXPECT_EQ(PositionToLocator(190.0L, 50.2L), "AO50AE");
  // The east edge and the north pole belong to the grid's last squares.
  struct Edge {
    Real longitude, latitude;
    const char* want;
  } edges[] = {
      {180.0L, 90.0L, "RR99XX"},
      {180.0L, 10.0L, "RK90XA"},
      {10.0L, 90.0L, "JR59AX"},
      {-180.0L, 90.0L, "AR09AX"},
  };
  for (const Edge& e : edges) {
    EXPECT_EQ(PositionToLocator(e.longitude, e.latitude), e.want)
        << e.longitude << " " << e.latitude;
    EXPECT_TRUE(LocatorValid(PositionToLocator(e.longitude, e.latitude)));
  }
}

// Longitudes wrap by 360, so -200 becomes 160 (RO00AE), while latitudes clamp, so -100 becomes -90
// (JA50SA). Infinite or NaN input gives "------".
TEST(PositionToLocator, PositionsFarOutsideStayInTheGrid) {
  const Real inf = std::numeric_limits<Real>::infinity();
  struct Case {
    Real longitude, latitude;
    const char* want;  // nullptr: any text of grid characters
  } cases[] = {
      {3e9L, 10.0L, nullptr},
      {-3e9L, 10.0L, nullptr},
      {1e300L, -1e300L, nullptr},
      {-200.0L, 50.2L, "RO00AE"},
      {550.0L, 50.2L, "AO50AE"},
      {11.5L, -100.0L, "JA50SA"},
      {inf, 10.0L, "------"},
      {10.0L, -inf, "------"},
      {std::numeric_limits<Real>::quiet_NaN(), 10.0L, "------"},
  };
  for (const Case& c : cases) {
    const std::string locator = PositionToLocator(c.longitude, c.latitude);
    SCOPED_TRACE(locator);
    if (c.want != nullptr) {
      EXPECT_EQ(locator, c.want) << c.longitude << " " << c.latitude;
      continue;
    }
    // For huge inputs only the shape is checked: six characters, with digits in the middle pair
    // and A-X in the last.
    ASSERT_EQ(locator.size(), 6u);
    EXPECT_TRUE(LocatorValid(locator));
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(locator[2])) &&
                std::isdigit(static_cast<unsigned char>(locator[3])));
    EXPECT_TRUE(locator[4] >= 'A' && locator[4] <= 'X' && locator[5] >= 'A' && locator[5] <= 'X');
  }
}

// The result is the south-west corner of the subsquare, so RR99XX sits 1/12 degree west of 180 and
// 1/24 degree south of 90.
TEST(LocatorToPosition, SouthWestCornerOfTheSubsquare) {
  struct Case {
    const char* locator;
    Real longitude, latitude;
  } cases[] = {
      {"JO50SE", 11.5L, 50.0L + 1.0L / 6.0L},
      {"AA00AA", -180.0L, -90.0L},
      {"RR99XX", 180.0L - 1.0L / 12.0L, 90.0L - 1.0L / 24.0L},
      {"JJ00AA", 0.0L, 0.0L},
  };
  for (const Case& c : cases) {
    const GeoPosition p = LocatorToPosition(c.locator);
    EXPECT_NEAR(static_cast<double>(p.longitude), static_cast<double>(c.longitude), 1e-12)
        << c.locator;
    EXPECT_NEAR(static_cast<double>(p.latitude), static_cast<double>(c.latitude), 1e-12)
        << c.locator;
    // Going back gives the same locator.
    EXPECT_EQ(PositionToLocator(p.longitude + 1e-9L, p.latitude + 1e-9L), c.locator);
  }
}

class Distance : public ::testing::TestWithParam<bool> {};

TEST_P(Distance, Table) {
  const MathFunctions& m = GetParam() ? CoprocessorMathFunctions() : kSoftwareMathFunctions;
  // A quarter of a great circle on a sphere of radius 6372 km; the miles case scales it by
  // 0.621504.
  const double quarter = 6372.0 * std::numbers::pi / 2;
  struct Case {
    Real lon1, lat1, lon2, lat2;
    bool miles;
    double want;
  } cases[] = {
      {0, 0, 90, 0, false, quarter},
      {0, 0, 90, 0, true, quarter * 0.621504},
      {0, 0, 0, 90, false, quarter},
      {11.5L, 50.2L, 11.5L, 50.2L, false, 0},
      {-77.0366L, 38.8977L, -77.0366L, 38.8977L, false, 0},
      {0, 0, 180, 0, false, 2 * quarter},
      {11.5L, 50.2L, -168.5L, -50.2L, false, 2 * quarter},
      {13.4L, 52.52L, 2.35L, 48.86L, false, 877.5},
  };
  for (const Case& c : cases) {
    const Real d = ShownDistance(GreatCircleDistance(m, c.lon1, c.lat1, c.lon2, c.lat2), c.miles);
    EXPECT_TRUE(std::isfinite(d));
    // Only the 877.5 km case is a rounded figure, so it gets 1 km of slack while exact cases get
    // 1e-6.
    EXPECT_NEAR(static_cast<double>(d), c.want, c.want == 877.5 ? 1.0 : 1e-6)
        << c.lon1 << " " << c.lat1 << " " << c.lon2 << " " << c.lat2;
  }
}

INSTANTIATE_TEST_SUITE_P(GreatCircle, Distance, ::testing::Values(false, true));

}  // namespace
}  // namespace satwatch
