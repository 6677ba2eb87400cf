#pragma once
// One satellite's Keplerian elements as the element file gives them: what the
// orbit model reads. The model never writes them.

#include <cstdint>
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
  // The SGP4/SDP4 model prepared from these elements while that model is
  // selected (core/sgp4_orbit.h); the Kepler model without. It never changes
  // once prepared, so copies of the elements may share it. Whoever changes
  // the elements prepares it again (PrepareSgp4Again); until then a state is
  // computed from a model prepared for it alone.
  std::shared_ptr<const Sgp4Orbit> sgp4;
};

}  // namespace satwatch
