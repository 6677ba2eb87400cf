/*
 * Computes points of the circle within which a body stands above the horizon. The angular radius
 * psi comes from the Earth's radius at the sub-point's latitude and the body's distance. Points
 * are stepped evenly in azimuth alpha, worked out for the absolute latitude and given back its
 * sign.
 */
#include "map/visibility_circle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace satwatch {
namespace {

double Clamped(double v) { return std::clamp(v, -1.0, 1.0); }

}  // namespace

std::vector<CirclePoint> ComputeVisibilityCircle(double longitude, double latitude,
                                                 double distanceKm, int n,
                                                 const std::function<void()>& poll) {
  constexpr double pi = std::numbers::pi;
  // n is held to 1..255, so a zero or negative count gives one point and never a zero step.
  n = std::clamp(n, 1, kMaxCirclePoints);
  const double sign = latitude < 0 ? -1.0 : 1.0;
  const double phi = std::fabs(latitude);
  // The Earth's radius at that latitude.
  const double rho =
      kEarthRadiusKm * (0.9983230480279045 + 0.0016769519720955192 * std::cos(2.0 * phi));
  // Below the surface the circle shrinks to the sub-point.
  const double a = distanceKm > rho ? rho / distanceKm : 1.0;
  // E.g. a body at twice rho gives a = 0.5 and psi = 60 degrees.
  const double psi = std::acos(a);  // angular radius
  const double s = std::sin(psi);
  const double p = std::sin(phi), q = std::cos(phi);
  const double step = 2.0 * pi / n;

  // Beyond this azimuth either side of north the points lie across the pole.
  double w = s > 0 ? 1.0 - (q / s) * (q / s) : 0.0;
  // A negative w gives a critical azimuth of 0, so no point is turned across the pole.
  w = w >= 0.0 ? (p > 0.0 ? std::sqrt(w) / p : 1.0) : 0.0;
  const double critical = std::fabs(std::asin(Clamped(w)));
  const bool poleInside = phi + psi >= pi / 2.0;

  std::vector<CirclePoint> points;
  points.reserve(static_cast<std::size_t>(n));
  double alpha = 0.0;
  // alpha runs from one step up to 2 pi, so the last point is the one due north.
  for (int i = 1; i <= n; ++i) {
    alpha += step;
    const double theta = std::acos(Clamped(q * s * std::cos(alpha) + p * a));
    const double sinTheta = std::sin(theta);
    double lambda =
        longitude + (sinTheta > 0.0 ? std::asin(Clamped(std::sin(alpha) * s / sinTheta)) : 0.0);
    double f;
    if (!poleInside) {
      // Latitude is linear in cos(alpha): phi + psi at north, phi - psi at south.
      f = phi + psi * std::cos(alpha);
    } else {
      // Measured over the pole: at alpha 0 this gives pi - phi - psi, the point beyond the pole,
      // and at pi it gives phi - psi as before.
      f = (pi / 2.0 - psi) + (pi / 2.0 - phi) * std::cos(alpha);
      if (alpha < critical || 2.0 * pi - alpha < critical) lambda += pi;
    }
    // One wrap brings lambda back into -pi..pi.
    if (std::fabs(lambda) > pi) lambda -= 2.0 * pi * (lambda > 0 ? 1.0 : -1.0);
    points.push_back({lambda, sign * f});
    if (i % 5 == 0 && poll) poll();
  }
  return points;
}

}  // namespace satwatch
