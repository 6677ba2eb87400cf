#pragma once
// Element sets the core tests share: one real LEO set, the sets of the
// sample element files as the model holds them, and circular orbits made up.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/orbit.h"
#include "core/reference_model.h"
#include "core/time_base.h"
#include "elements/element_set.h"

namespace satwatch {

// ISS (ZARYA), catalogue 25544, epoch 2018 day 20.89808844.
inline ElementSet TestIssEntry() {
  ElementSet iss;
  iss.catalogNumber = 25544;
  iss.name = "ISS (ZARYA)";
  iss.epochYear = 18;
  iss.epoch = EpochDayNumber(18, 20.89808844L);
  iss.decayRate = 0.00002078L;
  iss.inclination = 51.6424L;
  iss.raan = 32.9776L;
  iss.eccentricity = 0.0003646L;
  iss.argPerigee = 28.7227L;
  iss.meanAnomaly = 39.5332L;
  iss.meanMotion = 15.54190080L;
  iss.epochRev = 9561;
  return iss;
}

inline ElementSet ElementSetOf(const reference::Elements& el) {
  ElementSet set;
  set.catalogNumber = static_cast<std::int32_t>(el.catalog);
  set.name = el.name.substr(0, 11);
  set.name.resize(11, ' ');
  set.epochYear = el.year % 100;
  set.epoch = EpochDayNumber(set.epochYear, el.dayOfYear);
  set.decayRate = el.decay;
  set.inclination = el.incl;
  set.raan = el.raan;
  set.eccentricity = el.ecc;
  set.argPerigee = el.argp;
  set.meanAnomaly = el.anomaly;
  set.meanMotion = el.motion;
  set.epochRev = el.rev;
  return set;
}

// A circular orbit of the given mean motion whose sub-satellite point passes
// longitude `longitude` at t (equatorial: inclination 0).
inline ElementSet CircularOrbit(const MathFunctions& math, Real meanMotion, Real inclination,
                                Real longitude, DayNumber t) {
  ElementSet set;
  set.name = "MADE UP    ";
  set.catalogNumber = 99001;
  set.epochYear = 18;
  set.epoch = t;
  set.meanMotion = meanMotion;
  set.inclination = inclination;
  const Real start = PropagateOrbit(math, set, t).subLongitude;
  set.meanAnomaly = std::fmod(longitude - start + 720.0L, 360.0L);
  return set;
}

inline std::vector<reference::Elements> SampleSets(const std::string& file) {
  return reference::ReadThreeLineSets(std::string(SATWATCH_SOURCE_DIR) + "/data/elements/" + file);
}

}  // namespace satwatch
