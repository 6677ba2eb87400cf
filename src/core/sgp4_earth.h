#pragma once
// From the SGP4/SDP4 model's TEME frame to the rotating Earth: the
// Greenwich mean sidereal angle of 1982 turns true-equator, mean-equinox
// positions into the Earth-fixed frame of the observer geometry (x toward
// longitude 0, y toward 90 degrees east, z toward the north pole). UTC stands
// in for UT1 and the pole is taken as fixed; both are below a kilometre-level
// model's error.

#include "core/day_number.h"
#include "core/orbit.h"
#include "core/sgp4.h"

namespace satwatch {

inline constexpr Real kEarthRotationRate = 7.29211514670698e-5L;  // rad/s

// Greenwich mean sidereal angle (IAU 1982) at t, radians in [0, 2 pi).
Real GreenwichMeanSiderealAngle(DayNumber t);

struct EarthFixedState {
  Sgp4Error error = Sgp4Error::kNone;  // no position or velocity when set
  Vector3 position;                    // km
  Vector3 velocity;                    // km/s, relative to the rotating Earth
};

// The TEME state at t in the Earth-fixed frame.
EarthFixedState TemeToEarthFixed(const TemeState& teme, DayNumber t);

// The model's state at t in the Earth-fixed frame. The resonance state is
// passed on to Sgp4Propagate.
EarthFixedState Sgp4EarthFixed(const Sgp4Model& model, DayNumber t,
                               Sgp4Resonance* resonance = nullptr);

}  // namespace satwatch
