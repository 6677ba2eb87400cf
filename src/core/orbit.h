#pragma once
// The orbit model: a Kepler ellipse whose mean motion grows with the decay
// rate and whose node and perigee move at the first-order oblateness rates,
// placed on the rotating Earth by a Greenwich sidereal angle.

#include "core/day_number.h"
#include "core/elements.h"
#include "core/math_functions.h"
#include "core/orbit_scratch.h"

namespace satwatch {

inline constexpr Real kEarthRadius = 6378.135L;              // km
inline constexpr Real kGravityConstant = 75369793000000.0L;  // km^3/day^2 / (4 pi^2)
inline constexpr Real kOblatenessRate = 9.95L;               // degrees/day
inline constexpr Real kKeplerTolerance = 1e-06L;             // radians
inline constexpr int kKeplerPassLimit = 100;
// km: far beyond any orbit about the Earth and the Sun's own entry (1.5e8 km).
inline constexpr Real kLargestSemiMajorAxis = 1e12L;  // no input can hang it
inline constexpr Real kSiderealRate = 1.0027379093L;  // revolutions per day
inline constexpr Real kDegreesToRadians = 0.017453292519943295L;
inline constexpr Real kRadiansToDegrees = 57.29577951308232L;
inline constexpr Real kTwoPi = 6.283185307179586L;

constexpr Real DegToRad(Real degrees) { return degrees * kDegreesToRadians; }
constexpr Real RadToDeg(Real radians) { return radians * kRadiansToDegrees; }

struct Vector3 {
  Real x = 0, y = 0, z = 0;
};

struct OrbitPosition {
  Real revolutions = 0;      // since the numbering origin, with fraction
  Real orbitNumber = 0;      // whole revolutions
  Real phase = 0;            // 0..255, 256ths of a revolution from perigee (mean anomaly)
  Real radius = 0;           // km from the Earth's centre
  Real semiMajorAxis = 0;    // km, for the mean motion at t
  Vector3 inertial;          // km, equatorial frame of the equinox
  Vector3 earthFixed;        // km, x toward longitude 0, y toward 90 east
  Real subLongitude = 0;     // degrees east, -180 <= lon < 180
  Real subLatitude = 0;      // degrees north, geocentric
  bool keplerSolved = true;  // false when the iteration hit its pass limit
};

// The built-in Sun, entry 0 of the satellite table: the Earth's orbit seen
// from the Earth, propagated by the same model as the satellites.
Elements SunElements();

// Propagates the elements to t.
// A caller asking for many nearby times may lend its scratch.
OrbitPosition PropagateOrbit(const MathFunctions& math, const Elements& elements, DayNumber t,
                             OrbitScratch* scratch = nullptr);
// The same without the sub-satellite point (subLongitude and subLatitude
// stay 0), for the pass search, which needs only the position.
OrbitPosition PropagateOrbitInSpace(const MathFunctions& math, const Elements& elements,
                                    DayNumber t, OrbitScratch* scratch = nullptr);

// The revolution count of the elements at t (with fraction), from which the
// orbit number and the phase come: the mean motion grows with the decay rate.
Real RevolutionCount(const Elements& elements, DayNumber t);

// Greenwich sidereal angle in radians used for the elements at t.
Real SiderealAngle(const Elements& elements, DayNumber t);

// Sidereal angle in revolutions at 00:00 UTC of day 0 (31 December of the year
// before) of the four-digit year.
Real YearSiderealAngle(int year);

// An east longitude in [0, 360) as -180 <= lon < 180 (180 itself is -180).
Real SignedLongitude(Real eastDegrees);

// Direction of the point (x, y) from the x axis toward the y axis, radians in
// [0, 2 pi). The origin gives pi/2.
Real FullCircleAngle(const MathFunctions& math, Real y, Real x);

}  // namespace satwatch
