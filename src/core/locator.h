#pragma once
// Maidenhead locators (6 characters) and great-circle distances.

#include <string>
#include <string_view>

#include "core/day_number.h"
#include "core/math_functions.h"

namespace satwatch {

struct GeoPosition {
  Real longitude = 0;  // degrees east
  Real latitude = 0;   // degrees north
};

inline constexpr Real kDistanceEarthRadius = 6372.0L;  // km, mean radius for distances

// Field letters A-R, square digits, subsquare letters A-X (capitals only);
// only the first 6 characters are looked at.
bool LocatorValid(std::string_view text);

// The locator of the subsquare holding the position. Longitudes above 180 are
// taken as west longitudes.
std::string PositionToLocator(Real longitude, Real latitude);

// The south-west corner of the locator's subsquare. No test is made; callers
// check LocatorValid first.
GeoPosition LocatorToPosition(std::string_view locator);

// km.
Real GreatCircleDistance(const MathFunctions& math, Real longitude1, Real latitude1,
                         Real longitude2, Real latitude2);

}  // namespace satwatch
