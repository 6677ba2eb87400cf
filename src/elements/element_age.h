#pragma once
// How old a satellite's element set is, and which sets are stale: a set
// older than STALE days predicts positions that may be far off.

#include <string>

#include "core/day_number.h"
#include "elements/element_set.h"

namespace satwatch {

// Days from the set's epoch to t (negative for a set from the future).
inline Real SetAgeDays(const Elements& set, DayNumber t) { return t - set.epoch; }

inline bool SetStale(const Elements& set, DayNumber t, Real staleDays) {
  return SetAgeDays(set, t) > staleDays;
}

int CountStaleSets(const SatelliteTable& table, DayNumber t, Real staleDays);

// "3 of 114 element sets older than 14 days" (German alike); empty when none is.
std::string StaleNoticeText(const SatelliteTable& table, DayNumber t, Real staleDays, bool english);

}  // namespace satwatch
