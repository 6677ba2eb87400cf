#pragma once
// Precise pass times from the samples of a coarse pass search: the horizon
// crossing by bisection between a sample below the horizon and one at or
// above it, and the highest elevation by a golden-section search around the
// best sample. Both take the elevation as a function of time, so they work
// with any orbit model and site.

#include <functional>

#include "core/day_number.h"

namespace satwatch {

// Elevation in degrees at an instant.
using ElevationFunction = std::function<Real(DayNumber)>;

inline constexpr DayNumber kCrossingTolerance = 0.1L * kOneSecond;
inline constexpr DayNumber kPeakTolerance = 0.1L * kOneSecond;

// The horizon crossing between `below` (elevation under 0) and `above`
// (elevation 0 or more), in either order: below before above for a rise,
// above before below for a set. Returns an instant at or above the horizon
// no farther than `tolerance` from the crossing: the first such instant of a
// rise, the last of a set.
DayNumber RefineHorizonCrossing(const ElevationFunction& elevation, DayNumber below, DayNumber above,
                                DayNumber tolerance = kCrossingTolerance);

struct PeakElevation {
  DayNumber time = 0;
  Real elevation = 0;  // degrees
};

// The highest elevation between `left` and `right`, given a sample `best`
// between them whose elevation is at least that at both ends (the best
// sample of the search and its neighbours). The search narrows the bracket
// by the golden section until it is shorter than `tolerance`; the result is
// never lower than the best sample.
PeakElevation RefinePeak(const ElevationFunction& elevation, DayNumber left, DayNumber best,
                         DayNumber right, DayNumber tolerance = kPeakTolerance);

}  // namespace satwatch
