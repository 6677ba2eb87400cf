#pragma once
// The local horizon profile (umgebung.dat) as a floor for the antenna: the
// elevation of the horizon at any azimuth, joined straight between the
// profile's points, the way the sky chart draws it.

#include <string_view>
#include <vector>

#include "core/day_number.h"

namespace satwatch {

struct HorizonPoint {
  Real azimuth = 0;  // -180..180, negative west, as the file gives it
  Real elevation = 0;
};

// The points of the text of umgebung.dat: one azimuth and elevation per line;
// blank lines are passed over and a line without two numbers ends the profile.
// Points are kept in the order of the file; azimuths outside -180..180 and
// non-finite numbers end the profile as well.
std::vector<HorizonPoint> ReadHorizonProfile(std::string_view text);

// The horizon's elevation at a true azimuth (any value, taken modulo 360).
// Between two points the line joins them; before the first point the line
// runs from elevation 0 at -180 degrees and after the last to 0 at 180, as the
// chart draws it. An empty profile is the flat horizon (0).
Real HorizonElevationAt(const std::vector<HorizonPoint>& profile, Real azimuth);

}  // namespace satwatch
