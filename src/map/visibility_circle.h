#pragma once
// The circle on the Earth within which a body at distance r from the Earth's
// centre stands above the horizon: the footprint of a satellite, the day/night
// boundary for the Sun.

#include <functional>
#include <vector>

namespace satwatch {

inline constexpr int kMaxCirclePoints = 255;
inline constexpr double kEarthRadiusKm = 6378.135;

struct CirclePoint {
  double longitude = 0;  // radians east, -pi..pi
  double latitude = 0;   // radians north
};

// n points (1..255) of the circle around the sub-point (radians) for a body at
// distanceKm from the Earth's centre. The latitude follows the circle's
// linear approximation (exact longitudes); when the circle contains a pole
// its far half is turned by 180 degrees of longitude so that the points make
// one band around the pole. `poll`, when given, runs after every fifth point
// (the map keeps its pointer following the mouse through it).
std::vector<CirclePoint> ComputeVisibilityCircle(double longitude, double latitude,
                                                 double distanceKm, int n,
                                                 const std::function<void()>& poll = {});

}  // namespace satwatch
