#pragma once
// One pass summed up as a pass list shows it: the rise (AOS), the highest
// point and the set (LOS), each with its time, azimuth and elevation, from
// the same searches as the next-pass search, so that a listing and the
// passes command give the same numbers.

#include <optional>

#include "core/day_number.h"
#include "core/elements.h"
#include "core/math_functions.h"
#include "core/observer_site.h"

namespace satwatch {

struct PassPoint {
  DayNumber time = 0;
  Real azimuth = 0;    // degrees
  Real elevation = 0;  // degrees
};

struct PassSummary {
  // False when the satellite was already up at the start of the search: the
  // rise and the highest point then lie before it and are not known.
  bool risen = false;
  PassPoint rise, peak;
  // Empty when the search ended in a verdict before the set.
  std::optional<PassPoint> set;
};

// The pass that is up at `from` or rises next, seen from the prepared site:
// the rise with the highest elevation of the pass found from `from`, and the
// set found by a search started at that highest point. Times are held as the
// tables hold them. Precise: the horizon crossings and the culmination
// refined between the samples. Empty when the search ends in a verdict.
std::optional<PassSummary> SummariseNextPass(const MathFunctions& math, const Elements& elements,
                                             const ObserverSite& site, DayNumber from,
                                             bool precise);

}  // namespace satwatch
