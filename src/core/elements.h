#pragma once
// One satellite's Keplerian elements as the element file gives them: what the
// orbit model reads. The model never writes them.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "core/day_number.h"

namespace satwatch {

struct Sgp4Orbit;

struct Elements {
  std::int32_t catalogNumber = 0;  // 0..99999, 0 for the Sun
  std::string name;                // capitals, padded to 11 characters after loading
  Real raan = 0;                   // degrees
  Real argPerigee = 0;             // degrees
  Real inclination = 0;            // degrees
  Real epochYear = 0;              // two-digit year
  Real decayRate = 0;              // rev/day^2 (ndot/2)
  DayNumber epoch = 0;
  Real eccentricity = 0;
  Real meanMotion = 0;  // rev/day
  Real epochRev = 0;
  Real meanAnomaly = 0;  // degrees
  Real bstar = 0;        // drag term B* of a two-line set, 1/Earth radii; 0 for a verbose set
  // Set while the SGP4/SDP4 model propagates these elements (see
  // core/sgp4_orbit.h); the Kepler model without.
  std::shared_ptr<Sgp4Orbit> sgp4;

  // What the Kepler model derives from the elements alone, as it last
  // computed it, so that not every state computes it again: the sine and
  // cosine of the inclination (with the inclination and the function set
  // they belong to) and the start of the epoch year. Only the model fills it;
  // an edited set or another function set is computed anew.
  struct KeplerCache {
    Real inclination = std::numeric_limits<Real>::quiet_NaN();
    const void* functionSet = nullptr;
    Real sinInclination = 0, cosInclination = 1;
    Real epochYear = std::numeric_limits<Real>::quiet_NaN();
    Real yearSiderealAngle = 0;  // revolutions, at the start of the epoch year
    DayNumber yearStart = 0;
  };
  mutable KeplerCache keplerCache;
};

}  // namespace satwatch
