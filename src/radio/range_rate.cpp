/*
 * Gives the range rate in km/s: the model's own rate when the state says it knows one, else a
 * difference of ranges over one second. RangeRateAt takes the second before t, and TuningRangeRate
 * the second centred on t.
 */
#include "radio/range_rate.h"

#include "core/observer.h"

namespace satwatch {

Real RangeRateAt(const MathFunctions& math, const Elements& elements, const ObserverSite& site,
                 DayNumber t) {
  const SatState now = StateSeenFrom(math, elements, site, t);
  if (now.rangeRateKnown) return now.rangeRate;
  const SatState before = StateSeenFrom(math, elements, site, t - kOneSecond);
  // The divisor is taken from the two instants as stored, so their rounding enters it too.
  // Dividing km per day by kSecondsPerDay gives km/s.
  return (now.range - before.range) / (t - (t - kOneSecond)) / kSecondsPerDay;
}

Real TuningRangeRate(const MathFunctions& math, const Elements& elements, const ObserverSite& site,
                     DayNumber t) {
  const SatState now = StateSeenFrom(math, elements, site, t);
  if (now.rangeRateKnown) return now.rangeRate;
  const SatState before = StateSeenFrom(math, elements, site, t - kOneSecond / 2);
  const SatState after = StateSeenFrom(math, elements, site, t + kOneSecond / 2);
  // The same units as above, from instants half a second either side of t.
  return (after.range - before.range) / ((t + kOneSecond / 2) - (t - kOneSecond / 2)) /
         kSecondsPerDay;
}

}  // namespace satwatch
