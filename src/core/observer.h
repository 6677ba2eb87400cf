#pragma once
// What an observer at a site sees of a body: azimuth, elevation, range,
// height, range rate and Doppler shift, and whether the satellite can be seen.

#include "core/day_number.h"
#include "core/math_functions.h"
#include "core/observer_site.h"
#include "core/orbit.h"
#include "core/sat_state.h"
#include "core/track_memory.h"

namespace satwatch {

inline constexpr Real kFlatteningBase = 0.9983230480279045L;
inline constexpr Real kFlatteningTerm = 0.0016769519720955192L;
inline constexpr Real kGeocentricFactor = 0.9933034407832848L;
inline constexpr Real kSpeedOfLight = 299792.458L;  // km/s
inline constexpr Real kTwilightElevation = -6.0L;   // degrees: the sky is dark below
inline constexpr DayNumber kSunRecomputeInterval = 1.0L / 1440.0L;

// Derived values of one site (sines and cosines, Earth-fixed position).
void PrepareSite(const MathFunctions& math, ObserverSite& site);

// Direction and distance of an Earth-fixed point seen from a prepared site.
struct LookAngles {
  Real azimuth = 0;    // degrees from true north through east, 0 <= az < 360
  Real elevation = 0;  // degrees above the horizon; a point at the site counts as overhead
  Real range = 0;      // km
};
// Without withAzimuth the azimuth stays 0.
LookAngles LookFromSite(const MathFunctions& math, const Vector3& earthFixed,
                        const ObserverSite& site, bool withAzimuth = true);

// The state of the entry at t seen from the site, in km (no miles), without
// touching the range-rate sample. The pure core of ComputeState. A caller
// that asks for many nearby times of one satellite may lend its scratch
// (core/orbit_scratch.h); the numbers are the same without it.
SatState StateSeenFrom(const MathFunctions& math, const Elements& elements,
                       const ObserverSite& site, DayNumber t, OrbitScratch* scratch = nullptr);

// Elevation (degrees) and height (km) of the entry at t seen from the site,
// the same numbers as StateSeenFrom gives, without the rest of the state:
// what the pass search samples.
struct ElevationAndHeight {
  Real elevation = 0;
  Real height = 0;
};
ElevationAndHeight ElevationAndHeightSeenFrom(const MathFunctions& math, const Elements& elements,
                                              const ObserverSite& site, DayNumber t,
                                              OrbitScratch* scratch = nullptr);

// Renews the range rate of the track memory from the state seen at t: the
// model's own rate where it gives one, else the change of range since the
// previous sample (0 for the first sample). A second sample at the same
// instant changes nothing.
void RenewRangeRate(TrackMemory& track, const SatState& seen, DayNumber t);

// 'E' in the Earth's shadow, 'V' above the horizon while the Sun is low enough
// for a dark sky, 'D' otherwise; for the satellite's state and the Sun's, both
// seen from the same site at the same instant.
char Illumination(const MathFunctions& math, const SatState& satellite, const SatState& sun);

// Doppler shift in kHz of a frequency in MHz at the range rate (km/s).
Real DopplerShift(Real rangeRate, Real mhz);

}  // namespace satwatch
