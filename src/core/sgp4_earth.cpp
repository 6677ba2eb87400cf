#include "core/sgp4_earth.h"

#include <algorithm>
#include <cmath>

namespace satwatch {

namespace {

constexpr DayNumber kJ2000 = 8036.5L;  // 2000 January 1 12:00 (JD 2451545.0) as a day number
constexpr double kFullCircle = 6.283185307179586476925286766559;

}  // namespace

Real GreenwichMeanSiderealAngle(DayNumber t) {
  const double tut1 = static_cast<double>(t - kJ2000) / 36525.0;
  double seconds = -6.2e-6 * tut1 * tut1 * tut1 + 0.093104 * tut1 * tut1 +
                   (876600.0 * 3600.0 + 8640184.812866) * tut1 + 67310.54841;
  // Whole days of sidereal time are whole turns: taking them off in seconds
  // is exact, and leaves no large angle to reduce. 240 seconds of sidereal
  // time make one degree.
  seconds -= std::floor(seconds / 86400.0) * 86400.0;
  if (seconds < 0) seconds += 86400.0;
  const double angle = seconds * (kFullCircle / 86400.0);
  return angle < kFullCircle ? angle : 0.0;
}

TemeState TemeToEarthFixedDouble(const TemeState& teme, DayNumber t) {
  const double g = static_cast<double>(GreenwichMeanSiderealAngle(t));
  const double s = std::sin(g), c = std::cos(g);
  constexpr double kRate = static_cast<double>(kEarthRotationRate);
  const auto& r = teme.position;
  const auto& v = teme.velocity;
  TemeState out;
  out.position = {c * r[0] + s * r[1], -s * r[0] + c * r[1], r[2]};
  // The frame turns under the satellite: subtract omega x r.
  out.velocity = {c * v[0] + s * v[1] + kRate * out.position[1],
                  -s * v[0] + c * v[1] - kRate * out.position[0], v[2]};
  return out;
}

EarthFixedState TemeToEarthFixed(const TemeState& teme, DayNumber t) {
  const TemeState fixed = TemeToEarthFixedDouble(teme, t);
  const auto& r = fixed.position;
  const auto& v = fixed.velocity;
  EarthFixedState out;
  out.position = {r[0], r[1], r[2]};
  out.velocity = {v[0], v[1], v[2]};
  return out;
}

double FullTurnAngle(double y, double x) {
  if (x == 0.0 && y == 0.0) return 0.25 * kFullCircle;
  const double angle = std::atan2(y, x);
  if (angle >= 0.0) return angle;
  const double turned = angle + kFullCircle;
  return turned < kFullCircle ? turned : 0.0;
}

Sgp4Look Sgp4LookFromSite(const TemeState& earthFixed, const ObserverSite& site) {
  constexpr double kDegrees = 180.0 / (0.5 * kFullCircle);
  const auto& p = earthFixed.position;
  const auto& v = earthFixed.velocity;
  const double dx = p[0] - static_cast<double>(site.siteX);
  const double dy = p[1] - static_cast<double>(site.siteY);
  const double dz = p[2] - static_cast<double>(site.siteZ);
  const double sinLon = static_cast<double>(site.sinLongitude);
  const double cosLon = static_cast<double>(site.cosLongitude);
  const double sinLat = static_cast<double>(site.sinLatitude);
  const double cosLat = static_cast<double>(site.cosLatitude);
  Sgp4Look out;
  out.range = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Up, north and east at the site, from its geodetic latitude.
  const double h = dx * cosLon + dy * sinLon;
  const double up = h * cosLat + dz * sinLat;
  const double north = -h * sinLat + dz * cosLat;
  const double east = dy * cosLon - dx * sinLon;
  out.elevation =
      out.range > 0 ? std::asin(std::clamp(up / out.range, -1.0, 1.0)) * kDegrees : 90.0;
  out.azimuth = FullTurnAngle(east, north) * kDegrees;
  // The site turns with the frame: the range rate is the velocity along the
  // line of sight.
  if (out.range > 0) out.rangeRate = (dx * v[0] + dy * v[1] + dz * v[2]) / out.range;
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
