#include "core/orbit.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

#include "core/inline_math.h"
#include "core/time_base.h"

namespace satwatch {

namespace {

// std::trunc of an extended real switches the x87 rounding mode there and
// back, which stalls the pipeline at every call. Rounding to nearest by adding
// and taking away the power of two from which on every number is whole, then
// stepping back by one where that went past x, gives the same result. The
// sign is handled by a branch: copysign of an extended real goes through
// memory.
Real WholePartOfPositive(Real x) {
#if LDBL_MANT_DIG == 64
  constexpr Real kAllWhole = 0x1p63L;
  if (!(x < kAllWhole)) return x;  // whole already, infinite or NaN
  Real whole = (x + kAllWhole) - kAllWhole;
  if (whole > x) whole -= 1.0L;
  return whole;
#else
  return std::trunc(x);
#endif
}

Real WholePart(Real x) {
  // -0.5 gives -0 and -0 stays -0, as std::trunc does.
  if (x < 0) return -WholePartOfPositive(-x);
  return x == 0 ? x : WholePartOfPositive(x);
}

// An angle in degrees within one revolution (exactly: fmod does not round).
Real WithinOneRevolution(Real degrees) {
  return std::fabs(degrees) < 360.0L ? degrees : std::fmod(degrees, 360.0L);
}

// The position of an orbit the model cannot solve (Kepler's equation not
// converging, an eccentricity below 0 or of 1 or more, a mean motion that
// gives no finite axis, none at all or one far beyond any orbit): the Earth's
// centre, with the revolution count kept where it fits a double.
OrbitPosition AtTheEarthsCentre(OrbitPosition out) {
  if (!std::isfinite(static_cast<double>(out.revolutions))) {
    out.revolutions = out.orbitNumber = out.phase = 0;
  }
  out.radius = 0;
  out.inertial = out.earthFixed = {};
  out.subLongitude = out.subLatitude = 0;
  out.keplerSolved = false;
  return out;
}

}  // namespace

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

Real RevolutionCount(const Elements& entry, DayNumber t) {
  const Real dt = t - entry.epoch;
  const Real n = entry.meanMotion + entry.decayRate * dt;
  return entry.meanAnomaly / 360.0L + entry.epochRev + n * dt;
}

namespace {

// The sidereal angle at the start of an epoch year and the day number of that
// start: both depend on the two-digit year alone, so they are computed once
// for each of the hundred years, not at every propagation.
struct EpochYearStart {
  Real siderealAngle = 0;  // revolutions
  DayNumber dayZero = 0;
};

EpochYearStart YearStartOf(Real epochYear) {
  return {YearSiderealAngle(EpochCalendarYear(epochYear)), EpochDayNumber(epochYear, 0)};
}

constexpr int kEpochYears = 100;

EpochYearStart EpochYearStartOf(Real epochYear) {
  static const std::array<EpochYearStart, kEpochYears> starts = [] {
    std::array<EpochYearStart, kEpochYears> table;
    for (int yy = 0; yy < kEpochYears; ++yy) table[static_cast<std::size_t>(yy)] = YearStartOf(yy);
    return table;
  }();
  // A year the table does not hold (an edited set may carry one) is computed.
  if (!(epochYear >= 0 && epochYear < kEpochYears)) return YearStartOf(epochYear);
  // The whole years through double, which converts without switching the x87
  // rounding mode; a year that rounded up on the way steps back.
  auto yy = static_cast<std::size_t>(static_cast<double>(epochYear));
  if (static_cast<Real>(yy) > epochYear) --yy;
  return starts[yy];
}

// The Kepler terms of the elements under the function set: those kept when
// they were computed for the same, else computed into `kept`.
const KeplerTerms& KeplerTermsOf(const MathFunctions& math, const Elements& entry,
                                 KeplerTerms& kept) {
  if (kept.inclination == entry.inclination && kept.epochYear == entry.epochYear &&
      kept.functionSet == &math)
    return kept;
  math.sincos(DegToRad(entry.inclination), kept.sinInclination, kept.cosInclination);
  const EpochYearStart year = EpochYearStartOf(entry.epochYear);
  kept.yearSiderealAngle = year.siderealAngle;
  kept.yearStart = year.dayZero;
  kept.inclination = entry.inclination;
  kept.epochYear = entry.epochYear;
  kept.functionSet = &math;
  return kept;
}

Real SiderealAngleFrom(Real yearSiderealAngle, DayNumber yearStart, DayNumber t) {
  const Real g = yearSiderealAngle + (t - yearStart) * kSiderealRate;
  return (g - WholePart(g)) * kTwoPi;
}

template <typename Math>
OrbitPosition Propagate(const Math& math, const Elements& entry, DayNumber t, bool subPoint,
                        const KeplerTerms& terms) {
  OrbitPosition out;
  const Real dt = t - entry.epoch;
  const Real e = entry.eccentricity;

  // The mean motion grows linearly with the decay rate, so the revolution
  // count takes the decay rate times dt squared.
  const Real n = entry.meanMotion + entry.decayRate * dt;
  out.revolutions = RevolutionCount(entry, t);
  out.orbitNumber = WholePart(out.revolutions);
  const Real fraction = out.revolutions - out.orbitNumber;
  // The phase counts from the start of the revolution also before revolution
  // 0 (a negative count), and stays within 0..255.
  const Real phaseFraction = fraction < 0 ? fraction + 1 : fraction;
  out.phase = std::min<Real>(WholePart(phaseFraction * 256.0L), 255);
  const Real meanAnomaly = fraction * kTwoPi;

  // Kepler's equation by Newton's method. The loop stops one correction after
  // the residual fell below the tolerance; s and c stay those of the last
  // pass. The pass limit keeps an orbit the model cannot solve from hanging.
  // sin 2M as 2 sin M cos M: one call of the combined sine and cosine.
  Real sinM, cosM;
  math.sincos(meanAnomaly, sinM, cosM);
  Real eccentricAnomaly = meanAnomaly + e * sinM + 0.5L * e * e * (2.0L * sinM * cosM);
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

  // The cube root in double precision (the extended one beyond the double
  // range), then one Newton step in extended precision: the axis holds the
  // precision of the extended reals, and so does the oblateness rate below,
  // whose error grows with the years from the epoch.
  const Real axisCubed = kGravityConstant / (n * n);
  Real a = axisCubed > 1e-300L && axisCubed < 1e300L
               ? static_cast<Real>(std::cbrt(static_cast<double>(axisCubed)))
               : std::cbrt(axisCubed);
  if (std::isfinite(a) && a > 0) a -= (a - axisCubed / (a * a)) / 3.0L;
  out.semiMajorAxis = a;
  // No ellipse to place the satellite on: it is put at the Earth's centre, so
  // every number stays finite and the negative height reads as decayed.
  // An axis beyond any orbit (a mean motion of almost nothing) is no
  // ellipse to show either: its distances would not even fit a double; nor
  // is an axis of 0 (a mean motion whose square overflows).
  if (!solved || !(e >= 0 && e < 1) || !(a > 0 && a <= kLargestSemiMajorAxis)) {
    return AtTheEarthsCentre(out);
  }

  const Real oneMinusE2 = 1.0L - e * e;
  const Real planeX = a * (c - e);
  const Real planeY = a * std::sqrt(oneMinusE2) * s;
  out.radius = a * (1.0L - e * c);

  // Node regression and perigee advance from the Earth's oblateness, in
  // degrees per day. The 3.5th power of the radius ratio as its cube times
  // its square root, exact in extended precision.
  const Real ratio = kEarthRadius / a;
  const Real rate =
      kOblatenessRate * ratio * ratio * ratio * std::sqrt(ratio) / (oneMinusE2 * oneMinusE2);
  const Real si = terms.sinInclination, ci = terms.cosInclination;
  // Both angles grow without bound over the years; one revolution of them is
  // taken (exactly, in degrees) before the trigonometry.
  const Real node = WithinOneRevolution(entry.raan - dt * rate * ci);
  const Real perigee = WithinOneRevolution(entry.argPerigee + dt * rate * (2.5L * ci * ci - 0.5L));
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

  const Real theta = SiderealAngleFrom(terms.yearSiderealAngle, terms.yearStart, t);
  Real sinTheta, cosTheta;
  math.sincos(theta, sinTheta, cosTheta);
  const Vector3& p = out.inertial;
  out.earthFixed = {p.x * cosTheta + p.y * sinTheta, -p.x * sinTheta + p.y * cosTheta, p.z};

  if (!subPoint) return out;
  // East longitude in [0, 360) folded to -180 <= lon < 180.
  const Real east = RadToDeg(FullCircleAngleWith(math, out.earthFixed.y, out.earthFixed.x));
  out.subLongitude = SignedLongitude(east);
  // The ratio is held to -1..1: rounding must not push it past the pole.
  const Real sinLatitude = std::clamp(out.earthFixed.z / out.radius, -1.0L, 1.0L);
  out.subLatitude = RadToDeg(math.arcsin(sinLatitude));
  return out;
}

// Calls body with the function set and the Kepler terms of the elements:
// the scratch's when one is lent, else terms of the call's own.
template <typename Body>
OrbitPosition WithKeplerTerms(const MathFunctions& math, const Elements& entry,
                              OrbitScratch* scratch, Body&& body) {
  if (scratch != nullptr) {
    const KeplerTerms& terms = KeplerTermsOf(math, entry, scratch->kepler);
    return WithFunctionSet(math, [&](const auto& set) { return body(set, terms); });
  }
  KeplerTerms own;
  const KeplerTerms& terms = KeplerTermsOf(math, entry, own);
  return WithFunctionSet(math, [&](const auto& set) { return body(set, terms); });
}

}  // namespace

OrbitPosition PropagateOrbit(const MathFunctions& math, const Elements& entry, DayNumber t,
                             OrbitScratch* scratch) {
  return WithKeplerTerms(math, entry, scratch, [&](const auto& set, const KeplerTerms& terms) {
    return Propagate(set, entry, t, true, terms);
  });
}

OrbitPosition PropagateOrbitInSpace(const MathFunctions& math, const Elements& entry, DayNumber t,
                                    OrbitScratch* scratch) {
  return WithKeplerTerms(math, entry, scratch, [&](const auto& set, const KeplerTerms& terms) {
    return Propagate(set, entry, t, false, terms);
  });
}

Real SiderealAngle(const Elements& entry, DayNumber t) {
  const EpochYearStart start = EpochYearStartOf(entry.epochYear);
  return SiderealAngleFrom(start.siderealAngle, start.dayZero, t);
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
  return FullCircleAngleWith(math, y, x);
}

}  // namespace satwatch
