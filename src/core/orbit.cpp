#include "core/orbit.h"

#include <algorithm>
#include <cmath>

#include "core/time_base.h"

namespace satwatch {

Elements SunElements() {
  Elements sun;
  sun.name = "SUN        ";
  sun.epochYear = 89;
  sun.epoch = EpochDayNumber(89, 79.638194444L);
  sun.inclination = 23.4406L;
  sun.eccentricity = 0.0167133L;
  sun.argPerigee = 282.7685L;
  sun.meanAnomaly = 75.38L;
  sun.meanMotion = 0.002737909256L;
  sun.epochRev = 1989;
  return sun;
}

OrbitPosition PropagateOrbit(const MathFunctions& math, const Elements& entry, DayNumber t) {
  OrbitPosition out;
  const Real dt = t - entry.epoch;
  const Real e = entry.eccentricity;

  // The mean motion grows linearly with the decay rate, so the revolution
  // count takes the decay rate times dt squared.
  const Real n = entry.meanMotion + entry.decayRate * dt;
  out.revolutions = entry.meanAnomaly / 360.0L + entry.epochRev + n * dt;
  out.orbitNumber = std::trunc(out.revolutions);
  const Real fraction = out.revolutions - out.orbitNumber;
  // The phase counts from the start of the revolution also before revolution
  // 0 (a negative count), and stays within 0..255.
  const Real phaseFraction = fraction < 0 ? fraction + 1 : fraction;
  out.phase = std::min<Real>(std::trunc(phaseFraction * 256.0L), 255);
  const Real meanAnomaly = fraction * kTwoPi;

  // Kepler's equation by Newton's method. The loop stops one correction after
  // the residual fell below the tolerance; s and c stay those of the last
  // pass. The pass limit keeps an orbit the model cannot solve from hanging.
  Real eccentricAnomaly =
      meanAnomaly + e * math.sin(meanAnomaly) + 0.5L * e * e * math.sin(2.0L * meanAnomaly);
  Real s = 0, c = 1;
  bool solved = false;
  for (int pass = 0; pass < kKeplerPassLimit; ++pass) {
    math.sincos(eccentricAnomaly, s, c);
    const Real f = eccentricAnomaly - e * s - meanAnomaly;
    eccentricAnomaly -= f / (1.0L - e * c);
    if (std::fabs(f) < kKeplerTolerance) {
      solved = true;
      break;
    }
  }
  out.keplerSolved = solved;

  const Real a = math.exp(math.ln(kGravityConstant / (n * n)) / 3.0L);
  out.semiMajorAxis = a;

  const Real oneMinusE2 = 1.0L - e * e;
  const Real planeX = a * (c - e);
  const Real planeY = a * std::sqrt(oneMinusE2) * s;
  out.radius = a * (1.0L - e * c);

  // Node regression and perigee advance from the Earth's oblateness, in
  // degrees per day.
  const Real rate =
      kOblatenessRate * math.exp(3.5L * math.ln(kEarthRadius / a)) / (oneMinusE2 * oneMinusE2);
  Real si, ci;
  math.sincos(DegToRad(entry.inclination), si, ci);
  const Real node = entry.raan - dt * rate * ci;
  const Real perigee = entry.argPerigee + dt * rate * (2.5L * ci * ci - 0.5L);
  Real sinNode, cosNode, sinPerigee, cosPerigee;
  math.sincos(DegToRad(node), sinNode, cosNode);
  math.sincos(DegToRad(perigee), sinPerigee, cosPerigee);

  const Real px = cosPerigee * cosNode - sinPerigee * sinNode * ci;
  const Real py = cosPerigee * sinNode + sinPerigee * cosNode * ci;
  const Real pz = sinPerigee * si;
  const Real qx = -sinPerigee * cosNode - cosPerigee * sinNode * ci;
  const Real qy = -sinPerigee * sinNode + cosPerigee * cosNode * ci;
  const Real qz = cosPerigee * si;

  out.inertial = {planeX * px + planeY * qx, planeX * py + planeY * qy, planeX * pz + planeY * qz};

  const Real theta = SiderealAngle(entry, t);
  Real sinTheta, cosTheta;
  math.sincos(theta, sinTheta, cosTheta);
  const Vector3& p = out.inertial;
  out.earthFixed = {p.x * cosTheta + p.y * sinTheta, -p.x * sinTheta + p.y * cosTheta, p.z};

  // East longitude in [0, 360) folded to -180 <= lon < 180.
  const Real east = RadToDeg(FullCircleAngle(math, out.earthFixed.y, out.earthFixed.x));
  out.subLongitude = SignedLongitude(east);
  // The ratio is held to -1..1: rounding must not push it past the pole.
  const Real sinLatitude = std::clamp(out.earthFixed.z / out.radius, -1.0L, 1.0L);
  out.subLatitude = RadToDeg(math.arcsin(sinLatitude));
  return out;
}

Real SiderealAngle(const Elements& entry, DayNumber t) {
  const int year = EpochCalendarYear(entry.epochYear);
  const DayNumber dayZero = EpochDayNumber(entry.epochYear, 0);
  const Real g = YearSiderealAngle(year) + (t - dayZero) * kSiderealRate;
  return (g - std::trunc(g)) * kTwoPi;
}

Real YearSiderealAngle(int year) {
  const Real d = year - 1989;
  return (99.6367L - d * 0.2387L + std::trunc(d / 4.0L) * 0.9856L) / 360.0L;
}

Real SignedLongitude(Real eastDegrees) {
  const Real west = 360.0L - eastDegrees;
  return west > 180.0L ? 360.0L - west : -west;
}

Real FullCircleAngle(const MathFunctions& math, Real y, Real x) {
  if (x > 0) {
    const Real angle = math.arctan(y / x);
    return y >= 0 ? angle : angle + kTwoPi;
  }
  if (x < 0) return math.arctan(y / x) + math.pi();
  return y >= 0 ? kHalfPi : 4.71238898038469L;
}

}  // namespace satwatch
