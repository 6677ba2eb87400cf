#pragma once
// An observer's site: where it stands, and the values derived from that once
// (PrepareSite) for every look at a satellite.

#include <string>

#include "core/day_number.h"

namespace satwatch {

// Where a site can be: latitudes and longitudes in degrees, heights in metres
// from the shore of the lowest sea to above the highest summit.
inline constexpr Real kMaxSiteLatitude = 90;
inline constexpr Real kMaxSiteLongitude = 180;
inline constexpr Real kMinSiteHeight = -1000;
inline constexpr Real kMaxSiteHeight = 10000;

struct ObserverSite {
  std::string name;    // at most 25 characters; empty for the own site
  Real latitude = 0;   // degrees, north positive (geodetic)
  Real longitude = 0;  // degrees, east positive
  Real height = 0;     // metres above sea level
  // Derived by PrepareSite.
  Real sinLongitude = 0, cosLongitude = 1;
  Real sinLatitude = 0, cosLatitude = 1;
  Real siteX = 0, siteY = 0, siteZ = 0;  // km, Earth-fixed
  Real siteRadius = 0;                   // km
  Real geocentricLatitude = 0;           // radians
};

}  // namespace satwatch
