#include "core/sgp4_earth.h"

#include <cmath>

namespace satwatch {

namespace {

constexpr DayNumber kJ2000 = 8036.5L;  // 2000 January 1 12:00 (JD 2451545.0) as a day number
constexpr double kFullCircle = 6.283185307179586476925286766559;

}  // namespace

Real GreenwichMeanSiderealAngle(DayNumber t) {
  // Double precision is enough here: the angle reaches some 1e5 radians
  // before the reduction, leaving it good to 1e-11 radians.
  const double tut1 = static_cast<double>(t - kJ2000) / 36525.0;
  const double seconds = -6.2e-6 * tut1 * tut1 * tut1 + 0.093104 * tut1 * tut1 +
                         (876600.0 * 3600.0 + 8640184.812866) * tut1 + 67310.54841;
  // 240 seconds of sidereal time make one degree.
  double angle = std::fmod(seconds * (kFullCircle / 86400.0), kFullCircle);
  if (angle < 0) angle += kFullCircle;
  return angle;
}

EarthFixedState TemeToEarthFixed(const TemeState& teme, DayNumber t) {
  const double g = static_cast<double>(GreenwichMeanSiderealAngle(t));
  const Real s = std::sin(g), c = std::cos(g);
  const auto& r = teme.position;
  const auto& v = teme.velocity;
  EarthFixedState out;
  out.position = {c * r[0] + s * r[1], -s * r[0] + c * r[1], static_cast<Real>(r[2])};
  // The frame turns under the satellite: subtract omega x r.
  out.velocity = {c * v[0] + s * v[1] + kEarthRotationRate * out.position.y,
                  -s * v[0] + c * v[1] - kEarthRotationRate * out.position.x,
                  static_cast<Real>(v[2])};
  return out;
}

EarthFixedState Sgp4EarthFixed(const Sgp4Model& model, DayNumber t, Sgp4Resonance* resonance) {
  const double minutes = static_cast<double>((t - model.epoch) * 1440.0L);
  const Sgp4Result result = Sgp4Propagate(model, minutes, resonance);
  if (result.error != Sgp4Error::kNone) {
    EarthFixedState failed;
    failed.error = result.error;
    return failed;
  }
  return TemeToEarthFixed(result.teme, t);
}

}  // namespace satwatch
