#pragma once
// From the SGP4/SDP4 model's TEME frame to the rotating Earth: the
// Greenwich mean sidereal angle of 1982 turns true-equator, mean-equinox
// positions into the Earth-fixed frame of the observer geometry (x toward
// longitude 0, y toward 90 degrees east, z toward the north pole). UTC stands
// in for UT1 and the pole is taken as fixed; both are below a kilometre-level
// model's error.

#include "core/day_number.h"
#include "core/observer_site.h"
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

// The same in the model's double precision: position in km, velocity in km/s
// relative to the rotating Earth.
TemeState TemeToEarthFixedDouble(const TemeState& teme, DayNumber t);

// An angle of a point (x, y) from the x axis toward the y axis, radians in
// [0, 2 pi); the origin counts as 90 degrees, as in the Kepler model.
double FullTurnAngle(double y, double x);

// What a prepared site sees of an Earth-fixed state, in double precision:
// azimuth from north through east and elevation in degrees (a point at the
// site counts as overhead), range in km and range rate in km/s.
struct Sgp4Look {
  double azimuth = 0, elevation = 0, range = 0, rangeRate = 0;
};
Sgp4Look Sgp4LookFromSite(const TemeState& earthFixed, const ObserverSite& site);

// The model's state at t in the Earth-fixed frame. The resonance state is
// passed on to Sgp4Propagate.
EarthFixedState Sgp4EarthFixed(const Sgp4Model& model, DayNumber t,
                               Sgp4Resonance* resonance = nullptr);

}  // namespace satwatch
