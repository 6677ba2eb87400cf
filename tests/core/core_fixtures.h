#pragma once
// Element sets the core tests share: the built-in Sun and one real LEO set.

#include "core/time_base.h"
#include "elements/element_set.h"

namespace satwatch {

inline ElementSet TestSunEntry() {
  ElementSet sun;
  sun.name = "SUN        ";
  sun.epochYear = 89;
  sun.epoch = EpochDayNumber(89, 79.638194444L);
  sun.inclination = 23.4406L;
  sun.eccentricity = 0.0167133L;
  sun.argPerigee = 282.7685L;
  sun.meanAnomaly = 75.38L;
  sun.meanMotion = 0.002737909256L;
  sun.epochRev = 1989;
  return sun;
}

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

}  // namespace satwatch
