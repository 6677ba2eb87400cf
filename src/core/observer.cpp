#include "core/observer.h"

#include <algorithm>
#include <cmath>

#include "core/inline_math.h"
#include "core/locator.h"
#include "core/orbit.h"
#include "core/sgp4_earth.h"
#include "core/sgp4_orbit.h"

namespace satwatch {

namespace {

// Radius factor of the flattened Earth at a geodetic latitude.
Real FlatteningFactor(const MathFunctions& math, Real latitudeRadians) {
  return kFlatteningBase + kFlatteningTerm * math.cos(2.0L * latitudeRadians);
}

// arcsin of a ratio that rounding may push a hair past 1 (a body straight
// overhead, a satellite on the Earth-Sun line).
template <typename Math>
Real ArcSinOfRatio(const Math& math, Real ratio) {
  return math.arcsin(std::clamp(ratio, -1.0L, 1.0L));
}

Real Length(Real x, Real y, Real z) { return std::sqrt(x * x + y * y + z * z); }

// Height above the flattened Earth of a Kepler position. The flattening
// factor's cos 2(latitude) as 1 - 2 sin^2(latitude), from the sine the
// latitude comes from: one cosine fewer per state.
Real KeplerHeight(const OrbitPosition& orbit) {
  const Real sinLatitude =
      orbit.radius > 0 ? std::clamp(orbit.earthFixed.z / orbit.radius, -1.0L, 1.0L) : 0.0L;
  return (orbit.radius - kEarthRadius) *
         (kFlatteningBase + kFlatteningTerm * (1.0L - 2.0L * sinLatitude * sinLatitude));
}

}  // namespace

void PrepareSite(const MathFunctions& math, ObserverSite& site) {
  const Real latitude = DegToRad(site.latitude);
  math.sincos(latitude, site.sinLatitude, site.cosLatitude);
  math.sincos(DegToRad(site.longitude), site.sinLongitude, site.cosLongitude);
  site.siteRadius = kEarthRadius * FlatteningFactor(math, latitude) + site.height / 1000.0L;
  site.geocentricLatitude = math.arctan(kGeocentricFactor * site.sinLatitude / site.cosLatitude);
  Real sinPsi, cosPsi;
  math.sincos(site.geocentricLatitude, sinPsi, cosPsi);
  site.siteZ = sinPsi * site.siteRadius;
  site.siteX = cosPsi * site.siteRadius * site.cosLongitude;
  site.siteY = cosPsi * site.siteRadius * site.sinLongitude;
}

namespace {

template <typename Math>
LookAngles Look(const Math& math, const Vector3& earthFixed, const ObserverSite& site,
                bool withAzimuth) {
  LookAngles out;
  const Real dx = earthFixed.x - site.siteX;
  const Real dy = earthFixed.y - site.siteY;
  const Real dz = earthFixed.z - site.siteZ;
  out.range = Length(dx, dy, dz);

  // Up, north and east at the site, from its geodetic latitude.
  const Real h = dx * site.cosLongitude + dy * site.sinLongitude;
  const Real up = h * site.cosLatitude + dz * site.sinLatitude;
  const Real north = -h * site.sinLatitude + dz * site.cosLatitude;
  const Real east = dy * site.cosLongitude - dx * site.sinLongitude;
  out.elevation = out.range > 0 ? RadToDeg(ArcSinOfRatio(math, up / out.range)) : 90.0L;
  if (withAzimuth) out.azimuth = RadToDeg(FullCircleAngleWith(math, east, north));
  return out;
}

}  // namespace

LookAngles LookFromSite(const MathFunctions& math, const Vector3& earthFixed,
                        const ObserverSite& site, bool withAzimuth) {
  return WithFunctionSet(math,
                         [&](const auto& set) { return Look(set, earthFixed, site, withAzimuth); });
}

namespace {

// The state under the SGP4/SDP4 model: position and velocity from the model,
// put on the rotating Earth; the orbit number and the phase still count the
// revolutions as the Kepler model does, so that mode schedules keep their
// meaning. A set the model cannot propagate stands at the Earth's centre,
// inside the Earth, which the pass search reads as decayed. The geometry is
// in the model's double precision.
SatState Sgp4StateSeenFrom(const Elements& entry, const ObserverSite& site, DayNumber t,
                           OrbitScratch* scratch) {
  std::shared_ptr<const Sgp4Orbit> fresh;
  const std::shared_ptr<const Sgp4Orbit>& orbit = Sgp4OrbitOf(entry, fresh);
  Sgp4Resonance* resonance = nullptr;
  if (scratch != nullptr) {
    if (scratch->sgp4 != orbit) {
      scratch->sgp4 = orbit;
      scratch->resonance = Sgp4Resonance{};
    }
    resonance = &scratch->resonance;
  }
  const double minutes = static_cast<double>((t - orbit->model.epoch) * 1440.0L);
  const Sgp4Result result = Sgp4Propagate(orbit->model, minutes, resonance);

  SatState out;
  const Real revolutions = RevolutionCount(entry, t);
  if (std::isfinite(static_cast<double>(revolutions))) {
    out.orbitNumber = std::trunc(revolutions);
    // As the Keplerian model counts it: the phase runs from the start of the
    // revolution also before revolution 0, and stays within 0..255.
    const Real fraction = revolutions - out.orbitNumber;
    out.phase = std::min<Real>(std::trunc((fraction < 0 ? fraction + 1 : fraction) * 256.0L), 255);
  }

  TemeState fixed;  // Earth-fixed; at the centre when the model failed
  if (result.error == Sgp4Error::kNone) {
    fixed = TemeToEarthFixedDouble(result.teme, t);
    out.inertialX = result.teme.position[0];
    out.inertialY = result.teme.position[1];
    out.inertialZ = result.teme.position[2];
  } else {
    out.modelFailed = true;
  }
  constexpr double kDegrees = 180.0 / 3.14159265358979323846;
  const auto& p = fixed.position;
  const double radius = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
  const double sinLatitude = radius > 0 ? std::clamp(p[2] / radius, -1.0, 1.0) : 0.0;
  if (radius > 0) {
    out.subLongitude = SignedLongitude(FullTurnAngle(p[1], p[0]) * kDegrees);
    out.subLatitude = std::asin(sinLatitude) * kDegrees;
  }

  const Sgp4Look look = Sgp4LookFromSite(fixed, site);
  out.azimuth = look.azimuth;
  out.elevation = look.elevation;
  out.range = look.range;
  if (!out.modelFailed && look.range > 0) {
    out.rangeRate = look.rangeRate;
    out.rangeRateKnown = true;
  }
  // The flattening factor's cos 2 latitude is 1 - 2 sin^2 latitude.
  const double cos2Latitude = 1.0 - 2.0 * sinLatitude * sinLatitude;
  out.height = (radius - kEarthRadius) * (kFlatteningBase + kFlatteningTerm * cos2Latitude);
  return out;
}

// A state with a value that is not a number (or infinite) is one the model
// could not place: it is marked so, and shown as DECAY, never as a number.
SatState MarkedWhenNotFinite(SatState out) {
  for (const Real value : {out.azimuth, out.elevation, out.range, out.height, out.subLatitude,
                           out.subLongitude, out.orbitNumber, out.phase}) {
    if (!std::isfinite(static_cast<double>(value))) out.modelFailed = true;
  }
  if (out.rangeRateKnown && !std::isfinite(static_cast<double>(out.rangeRate))) {
    out.rangeRateKnown = false;
    out.modelFailed = true;
  }
  return out;
}

}  // namespace

SatState StateSeenFrom(const MathFunctions& math, const Elements& entry, const ObserverSite& site,
                       DayNumber t, OrbitScratch* scratch) {
  if (entry.sgp4) return MarkedWhenNotFinite(Sgp4StateSeenFrom(entry, site, t, scratch));
  const OrbitPosition orbit = PropagateOrbit(math, entry, t, scratch);
  SatState out;
  out.subLongitude = orbit.subLongitude;
  out.subLatitude = orbit.subLatitude;
  out.orbitNumber = orbit.orbitNumber;
  out.phase = orbit.phase;
  out.inertialX = orbit.inertial.x;
  out.inertialY = orbit.inertial.y;
  out.inertialZ = orbit.inertial.z;

  const LookAngles look = LookFromSite(math, orbit.earthFixed, site);
  out.azimuth = look.azimuth;
  out.elevation = look.elevation;
  out.range = look.range;

  out.height = KeplerHeight(orbit);
  return MarkedWhenNotFinite(out);
}

ElevationAndHeight ElevationAndHeightSeenFrom(const MathFunctions& math, const Elements& entry,
                                              const ObserverSite& site, DayNumber t,
                                              OrbitScratch* scratch) {
  if (entry.sgp4) {
    const SatState state = StateSeenFrom(math, entry, site, t, scratch);
    return {state.elevation, state.height};
  }
  const OrbitPosition orbit = PropagateOrbitInSpace(math, entry, t, scratch);
  return {LookFromSite(math, orbit.earthFixed, site, false).elevation, KeplerHeight(orbit)};
}

void RenewRangeRate(TrackMemory& track, const SatState& seen, DayNumber t) {
  if (t == track.lastRangeTime) return;
  track.rangeRate = seen.rangeRateKnown    ? seen.rangeRate
                    : track.lastRange == 0 ? 0
                                           : (seen.range - track.lastRange) /
                                                 (t - track.lastRangeTime) / kSecondsPerDay;
  track.lastRange = seen.range;
  track.lastRangeTime = t;
}

char Illumination(const MathFunctions& math, const SatState& sat, const SatState& sunState) {
  const Real sunDistance = Length(sunState.inertialX, sunState.inertialY, sunState.inertialZ);
  const Real satDistance = Length(sat.inertialX, sat.inertialY, sat.inertialZ);
  // Distance along the Sun direction, and from the Earth-Sun line.
  const Real along = (sat.inertialX * sunState.inertialX + sat.inertialY * sunState.inertialY +
                      sat.inertialZ * sunState.inertialZ) /
                     sunDistance;
  const Real off = std::sqrt(std::max(0.0L, satDistance * satDistance - along * along));

  const bool dark = sunState.elevation <= kTwilightElevation;
  const char seen = sat.elevation >= 0 && dark ? 'V' : 'D';
  if (along > 0) return seen;

  const Real earthFromSun = ArcSinOfRatio(math, kEarthRadius / sunDistance);
  const Real fromLine = math.arctan(off / (along + sunDistance));
  return fromLine < earthFromSun ? 'E' : seen;
}

Real DopplerShift(Real rangeRate, Real mhz) {
  return (mhz - mhz * (1.0L + rangeRate / kSpeedOfLight)) * 1000.0L;
}

}  // namespace satwatch
