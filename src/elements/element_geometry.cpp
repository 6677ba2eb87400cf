/*
 * Derives the element screen's live values by plain geometry; the communication distance comes
 * from the triangle of the Earth's centre, the observer and the satellite.
 */
#include "elements/element_geometry.h"

#include <algorithm>

#include "core/orbit.h"  // kEarthRadius
#include "core/time_base.h"

namespace satwatch {

Real DayOfEpochYear(DayNumber t, Real epochYear) { return t - EpochDayNumber(epochYear, 0); }

Real CommunicationDistance(const MathFunctions& math, Real elevation, Real height, Real range) {
  if (elevation < 0 || height <= 0) return 0;
  const Real radius = kEarthRadius + height;
  // Numbers of one instant rounded apart may put the cosine a hair beyond 1.
  const auto clampedArcCos = [&math](Real x) { return math.arccos(std::clamp(x, -1.0L, 1.0L)); };
  // Law of cosines with sides R, R+h and range gives the angle at the centre between the observer
  // and the sub-point.
  const Real toSubPoint =
      clampedArcCos((radius * radius + kEarthRadius * kEarthRadius - range * range) /
                    (2 * radius * kEarthRadius));
  const Real toFootprintEdge = clampedArcCos(kEarthRadius / radius);
  return kEarthRadius * (toSubPoint + toFootprintEdge);
}

}  // namespace satwatch
