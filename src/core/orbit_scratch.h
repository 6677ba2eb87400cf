#pragma once
// What one caller keeps between states of one satellite at nearby times, so
// that not every state derives it again: the sine and cosine of the
// inclination and the start of the epoch year for the Kepler model, the deep-space integrator's
// progress for SGP4/SDP4. It belongs to its caller (the live table's track of a satellite, a pass
// search), never to the elements, and follows what it was last used with: for other elements,
// another function set or another prepared model it starts afresh. The states are the same with and
// without it.

#include <limits>
#include <memory>

#include "core/day_number.h"
#include "core/sgp4.h"

namespace satwatch {

struct MathFunctions;
struct Sgp4Orbit;

// What the Kepler model derives from the elements alone: the sine and
// cosine of the inclination, and the sidereal angle (revolutions) and day
// number at the start of the epoch year; beside them the inclination, epoch
// year and function set they were computed for.
struct KeplerTerms {
  Real inclination = std::numeric_limits<Real>::quiet_NaN();
  Real epochYear = std::numeric_limits<Real>::quiet_NaN();
  const MathFunctions* functionSet = nullptr;
  Real sinInclination = 0, cosInclination = 1;
  Real yearSiderealAngle = 0;
  DayNumber yearStart = 0;
};

struct OrbitScratch {
  KeplerTerms kepler;

  // SGP4/SDP4: the prepared model the integrator's progress belongs to.
  std::shared_ptr<const Sgp4Orbit> sgp4;
  Sgp4Resonance resonance;
};

}  // namespace satwatch
