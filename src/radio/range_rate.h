#pragma once
// The range rate behind the Doppler numbers: the one the table shows, the
// range difference over the second before t (or the SGP4/SDP4 model's own
// rate where it gives one), in km/s, positive when the distance grows.

#include "core/day_number.h"
#include "core/elements.h"
#include "core/math_functions.h"
#include "core/observer_site.h"

namespace satwatch {

Real RangeRateAt(const MathFunctions& math, const Elements& elements, const ObserverSite& site,
                 DayNumber t);

// The range rate a radio is tuned with, for the instant t: the model's own
// rate where it gives one, else the range difference over the second around
// t (a central difference, so the tuning does not lag half a second behind).
Real TuningRangeRate(const MathFunctions& math, const Elements& elements, const ObserverSite& site,
                     DayNumber t);

}  // namespace satwatch
