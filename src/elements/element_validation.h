#pragma once
// The one check of an element set's values, whatever notation it came in
// (two-line, verbose, OMM JSON or CSV): a set refused in one notation is
// refused in every other for the same reason, in the same words.

#include <string_view>

#include "core/day_number.h"
#include "elements/element_set.h"

namespace satwatch {

// The number of days in the calendar year of a two-digit epoch year (57..99
// are 1957..1999, 00..56 are 2000..2056).
int DaysInEpochYear(Real epochYear);

inline constexpr std::string_view kBadCatalogNumber =
    "catalogue number not 1..99999 or A0000..Z9999";
inline constexpr std::string_view kBadEpoch =
    "epoch not day 1..365 of a year 1957..2056 (366 in a leap year)";

// Why the set cannot be taken, empty when it can. catalogNumberGiven is false
// for a verbose entry without a CATALOG NUMBER line (matched by its name).
// The reasons:
//   "catalogue number not 1..99999 or A0000..Z9999"
//   "epoch not day 1..365 of a year 1957..2056" (366 in a leap year)
//   "eccentricity not 0 or more and below 1"
//   "mean motion not 0.001..100 revolutions a day"
//   "elements the model cannot move" (an angle, decay rate, revolution count
//   or drag term beyond what the fields can hold)
std::string_view ElementSetProblem(const ElementSet& set, bool catalogNumberGiven = true);

}  // namespace satwatch
