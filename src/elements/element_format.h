#pragma once
// Element sets written as text: the two lines of the NASA notation (with
// their check digits and the Alpha-5 catalogue number) and the values of the
// AMSAT verbose notation, so that a set read in one notation can be stored
// in another. Numbers are written independently of the host's locale.

#include <string>
#include <utility>

#include "elements/element_records.h"

namespace satwatch {

// Line 1 and line 2 of the set, 69 characters each.
std::pair<std::string, std::string> FormatTwoLineSet(const ElementSet& set,
                                                     const TwoLineExtras& extras);

// The check digit of columns 1-68 (digits add their value, '-' adds 1).
char CheckDigit(std::string_view line);

// The value a verbose key line holds for the set ("EPOCH TIME" gives
// "18020.92882759"); empty for a key that holds no element.
std::string VerboseValue(const ElementSet& set, std::string_view key);

// The day of the epoch's year with fraction (1.0 = 1 January 00:00 UTC).
long double EpochDayOfYear(const ElementSet& set);

}  // namespace satwatch
