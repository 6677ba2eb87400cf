#pragma once
// The live values the element screen shows beside the stored elements: the
// day of the epoch year of an instant, and the distance over which the
// satellite can link two stations.

#include "core/day_number.h"
#include "core/math_functions.h"

namespace satwatch {

// The day of the epoch year (1.0 is 1 January 00:00) of the instant t, for a
// two-digit epoch year read as EpochDayNumber reads it (below 57 the year
// 2000 + YY). The inverse of EpochDayNumber(epochYear, day).
Real DayOfEpochYear(DayNumber t, Real epochYear);

// The distance along the Earth's surface from the observer to the farthest
// point that still sees the satellite: the angle at the Earth's centre from
// the observer to the point below the satellite plus the angle from there to
// the edge of the footprint, times the Earth's radius. elevation in degrees,
// height above the Earth, range and result in km. 0 while
// the satellite is below the horizon (or not above the Earth's surface).
Real CommunicationDistance(const MathFunctions& math, Real elevation, Real height, Real range);

}  // namespace satwatch
