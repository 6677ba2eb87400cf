/*
 * Tests orbit propagation, the sidereal angle and the angle helpers from core/orbit.h. The
 * OrbitBothSets tests run once with the software math functions and once with the coprocessor
 * ones, because its bool parameter picks the set. They check the Sun set at known dates, the
 * revolution count with its orbit number and phase, circular and highly eccentric Kepler
 * solutions, and that unsolvable sets still give finite outputs. The sidereal angle is compared
 * against the IAU 1982 expression, which the test computes itself in double precision.
 */
#include "core/orbit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "core/core_fixtures.h"
#include "core/time_base.h"

namespace satwatch {
namespace {

const MathFunctions& kSoft = kSoftwareMathFunctions;

// Adds the hours as a fraction of a day, so 18 hours adds 0.75 to the date's day number.
DayNumber At(int day, int month, int year, Real hours) {
  return DayNumberOfDate(day, month, year) + hours / 24.0L;
}

// Greenwich mean sidereal angle in degrees by the IAU 1982 expression
// (Aoki et al. 1982, as given in the Astronomical Almanac), from a day number.
double IauGmstDegrees(DayNumber x) {
  const double jd = static_cast<double>(x) + 2443508.5;  // day 0 is JD 2443508.5
  // d counts days from JD 2451545.0, and t turns d into Julian centuries for the small
  // higher-order terms.
  const double d = jd - 2451545.0;
  const double t = d / 36525.0;
  const double g =
      280.46061837 + 360.98564736629 * d + 0.000387933 * t * t - t * t * t / 38710000.0;
  // fmod keeps the sign of g, so the inner result can be negative; adding 360 and reducing again
  // maps -10 to 350.
  return std::fmod(std::fmod(g, 360.0) + 360.0, 360.0);
}

class OrbitBothSets : public ::testing::TestWithParam<bool> {
 protected:
  // The parameter true selects the coprocessor functions, matching the suite names given at
  // instantiation.
  const MathFunctions& m() const {
    return GetParam() ? CoprocessorMathFunctions() : kSoftwareMathFunctions;
  }
};

TEST_P(OrbitBothSets, SunAtItsEpoch) {
  const Elements sun = SunElements();
  const OrbitPosition p = PropagateOrbit(m(), sun, sun.epoch);
  EXPECT_EQ(p.orbitNumber, 1989);
  EXPECT_EQ(p.phase, 53);
  EXPECT_NEAR(static_cast<double>(p.radius), 2.15e6, 0.01e6);
  EXPECT_NEAR(static_cast<double>(p.semiMajorAxis), 2.16e6, 0.01e6);
  EXPECT_NEAR(static_cast<double>(p.subLatitude), 0.0, 0.05);  // the March equinox
}

TEST_P(OrbitBothSets, SunAtTheJuneSolstice1992) {
  const Elements sun = SunElements();
  const OrbitPosition p = PropagateOrbit(m(), sun, At(21, 6, 1992, 12));
  EXPECT_NEAR(static_cast<double>(p.subLatitude), 23.44, 0.01);
  EXPECT_NEAR(static_cast<double>(p.subLongitude), 0.5, 0.3);
}

TEST_P(OrbitBothSets, CircularOrbitSolvesInOnePass) {
  ElementSet set;
  set.epochYear = 18;
  set.epoch = At(1, 1, 2018, 0);
  set.meanMotion = 14.0L;
  set.meanAnomaly = 90;
  // The set is propagated at its own epoch, so the position comes straight from the mean anomaly
  // with no elapsed time.
  const OrbitPosition p = PropagateOrbit(m(), set, set.epoch);
  EXPECT_TRUE(p.keplerSolved);
  EXPECT_EQ(p.radius, p.semiMajorAxis);
  // In the equatorial frame with node and perigee at 0, a quarter revolution
  // from perigee lies on the y axis.
  EXPECT_NEAR(static_cast<double>(p.inertial.x), 0.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(p.inertial.y), static_cast<double>(p.semiMajorAxis), 1e-9);
  EXPECT_EQ(p.inertial.z, 0);
}

TEST_P(OrbitBothSets, RevolutionsAndSemiMajorAxis) {
  // Expected revolutions are epochRev + meanAnomaly/360 + meanMotion*dt + decayRate*dt^2; the
  // third case gives 10 + 0.25 + 20 + 0.1 = 30.35, so orbit 30 and phase trunc(0.35*256) = 89. For
  // -0.75 the share wraps to 0.25, giving phase 64.
  struct Case {
    Real meanAnomaly, epochRev, meanMotion, decayRate, dt;
    Real revolutions, orbitNumber, phase;
  } cases[] = {
      {180, 1234, 14, 0, 0, 1234.5L, 1234, 128},
      {0, 100, 1, 0, 0.25L, 100.25L, 100, 64},
      // The decay rate enters as decayRate * dt^2.
      {90, 10, 2, 0.001L, 10, 10.25L + 2.01L * 10, 30, 89},
      {359.9L, 7, 15.5L, 0, 0, 7 + 359.9L / 360, 7, 255},
      // Before revolution 0 the phase still counts 0..255 from the revolution's start.
      {0, -1, 1, 0, 0.25L, -0.75L, 0, 64},
      {-1e-30L, 0, 1, 0, 0, -1e-30L / 360, 0, 255},
  };
  for (const Case& c : cases) {
    ElementSet set;
    set.epochYear = 18;
    set.epoch = At(21, 1, 2018, 0);
    set.meanAnomaly = c.meanAnomaly;
    set.epochRev = c.epochRev;
    set.meanMotion = c.meanMotion;
    set.decayRate = c.decayRate;
    set.eccentricity = 0.01L;
    const OrbitPosition p = PropagateOrbit(m(), set, set.epoch + c.dt);
    EXPECT_NEAR(static_cast<double>(p.revolutions), static_cast<double>(c.revolutions), 1e-12);
    EXPECT_EQ(p.orbitNumber, c.orbitNumber);
    EXPECT_EQ(p.phase, c.phase);
    // The mean motion at t grows by decayRate*dt, and the expected axis is cbrt(75369793000000 /
    // n^2); n = 1 gives about 42,240 km.
    const Real n = c.meanMotion + c.decayRate * c.dt;
    EXPECT_NEAR(static_cast<double>(p.semiMajorAxis),
                std::cbrt(75369793000000.0 / static_cast<double>(n * n)), 1e-6);
  }
}

TEST_P(OrbitBothSets, HighlyEccentricOrbitsConverge) {
  ElementSet set;
  set.epochYear = 18;
  set.epoch = At(1, 1, 2018, 0);
  set.meanMotion = 2.0L;
  for (Real e : {0.5L, 0.9L, 0.99L, 0.999L}) {
    set.eccentricity = e;
    // 64 steps of 1/128 day cover half a day, one full revolution at 2 revolutions per day.
    for (int step = 0; step < 64; ++step) {
      const OrbitPosition p = PropagateOrbit(m(), set, set.epoch + step / 128.0L);
      EXPECT_TRUE(p.keplerSolved) << e << " " << step;
      const Real length = std::sqrt(p.inertial.x * p.inertial.x + p.inertial.y * p.inertial.y +
                                    p.inertial.z * p.inertial.z);
      // The inertial vector's length must equal the reported radius to a relative 1e-12, so the
      // solved anomaly and the radius agree.
      EXPECT_NEAR(static_cast<double>(length / p.radius), 1.0, 1e-12);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Orbit, OrbitBothSets, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Coprocessor" : "Software"; });

TEST(Orbit, UnsolvableOrbitsReturnWithoutHanging) {
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  const Real inf = std::numeric_limits<Real>::infinity();
  struct Case {
    const char* what;
    Real eccentricity, meanMotion, decayRate = 0;
  } cases[] = {
      {"e = 1", 1, 14},
      {"e = 1.5", 1.5L, 14},
      {"e = 30", 30, 14},
      {"NaN e", nan, 14},
      {"n = 0", 0, 0},
      {"n < 0", 0.1L, -3},
      {"NaN n", 0.1L, nan},
      {"infinite n", 0.1L, inf},
      // Found by fuzzing: a decay rate far below the double range makes the
      // mean motion of a zero-motion set tiny but not zero after the epoch,
      // and its axis 1e510 km.
      {"n = 0 with a decay rate of 4.4e-760", 0, 0, 4.4e-760L},
      {"e < 0 (found by fuzzing)", -3.1L, 2.68L},
      {"n = 0 with a decay rate of -4e2788 (found by fuzzing)", 0, 0, -4e2788L},
  };
  for (const Case& c : cases) {
    ElementSet set;
    set.epochYear = 18;
    set.epoch = At(1, 1, 2018, 0);
    set.eccentricity = c.eccentricity;
    set.meanMotion = c.meanMotion;
    set.decayRate = c.decayRate;
    set.meanAnomaly = 100;
    for (Real dt : {0.0L, 0.3L, 7.7L}) {
      const OrbitPosition p = PropagateOrbit(kSoft, set, set.epoch + dt);
      // Only NaN or infinite inputs must report an unsolved Kepler equation; the other cases need
      // only finite outputs.
      if (std::isnan(c.eccentricity) || std::isnan(c.meanMotion) || std::isinf(c.meanMotion)) {
        EXPECT_FALSE(p.keplerSolved) << c.what;
      }
      // Whatever the set, the numbers shown stay finite, also as doubles.
      for (Real value : {p.revolutions, p.orbitNumber, p.phase, p.radius, p.inertial.x,
                         p.inertial.y, p.inertial.z, p.earthFixed.x, p.earthFixed.y, p.earthFixed.z,
                         p.subLongitude, p.subLatitude}) {
        // The cast matters because a long double such as 1e510 km is finite as Real but becomes
        // infinite as a double.
        EXPECT_TRUE(std::isfinite(static_cast<double>(value)))
            << c.what << " dt " << static_cast<double>(dt);
      }
    }
  }
}

TEST(Orbit, ElementSetOfEpochYear18PropagatesIn2018) {
  ElementSet iss = TestIssEntry();
  const DayNumber t = At(21, 1, 2018, 18);
  const OrbitPosition p = PropagateOrbit(kSoft, iss, t);
  // Less than a day after the epoch: the revolution count has grown by about
  // fifteen, not by a century of revolutions.
  const Real dt = t - iss.epoch;
  EXPECT_GT(dt, 0.8L);
  EXPECT_LT(dt, 1.0L);
  // The expected count is the epoch revolution plus the mean anomaly's share of a turn plus mean
  // motion times dt, accurate to a thousandth of a revolution.
  EXPECT_NEAR(static_cast<double>(p.revolutions), 9561 + 39.5332 / 360 + 15.5419008 * dt, 1e-3);
  EXPECT_NEAR(static_cast<double>(p.semiMajorAxis), 6780.0, 15.0);
  EXPECT_NEAR(static_cast<double>(p.radius), 6780.0, 30.0);
  EXPECT_LE(std::fabs(p.subLatitude), 51.7L);
}

TEST(Orbit, SiderealAngleFollowsTheIauExpression) {
  struct Case {
    Real epochYear;
    DayNumber t;
  } cases[] = {
      {18, At(21, 1, 2018, 18)}, {18, At(20, 1, 2018, 0)},  {18, At(31, 12, 2018, 23.5L)},
      {92, At(21, 6, 1992, 12)}, {89, At(20, 3, 1989, 15)}, {0, At(1, 1, 2000, 12)},
      {56, At(30, 6, 2056, 0)},
  };
  for (const Case& c : cases) {
    ElementSet set;
    set.epochYear = c.epochYear;
    // SiderealAngle returns radians, converted here to degrees for comparison.
    const double model = static_cast<double>(SiderealAngle(set, c.t)) * 180.0 / std::numbers::pi;
    // remainder folds the difference into -180..180, so 359.99 against 0.01 counts as 0.02
    // degrees.
    const double diff = std::remainder(model - IauGmstDegrees(c.t), 360.0);
    // The yearly formula is a few hundredths of a degree from the full expression.
    EXPECT_NEAR(diff, 0.0, 0.05) << c.epochYear << " " << static_cast<double>(c.t);
  }
}

TEST(Orbit, SiderealAngleRepeatsAfterOneSiderealDay) {
  ElementSet set;
  set.epochYear = 18;
  for (DayNumber t0 : {At(21, 1, 2018, 18), At(3, 7, 2018, 1.25L)}) {
    const Real a = SiderealAngle(set, t0);
    // One sidereal day is 1/1.0027379093 solar days, about 0.99727 days. The angle must return to
    // its value modulo 2π, measured as a fraction of a turn.
    const Real b = SiderealAngle(set, t0 + 1.0L / 1.0027379093L);
    EXPECT_NEAR(static_cast<double>(std::remainder(a - b, kTwoPi) / kTwoPi), 0.0, 1e-9);
  }
}

TEST(Orbit, YearSiderealAngle) {
  // YearSiderealAngle returns turns, so times 360 gives degrees. Each year after 1989 subtracts
  // 0.2387 degrees, and each leap day passed adds 0.9856; 2018 has 29 years and 7 leap days.
  struct Case {
    int year;
    double degrees;
  } cases[] = {
      {1989, 99.6367},
      {1993, 99.6367 - 4 * 0.2387 + 0.9856},
      {1992, 99.6367 - 3 * 0.2387},
      {2018, 99.6367 - 29 * 0.2387 + 7 * 0.9856},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(static_cast<double>(YearSiderealAngle(c.year) * 360), c.degrees, 1e-12) << c.year;
  }
}

TEST(Orbit, FullCircleAngle) {
  const double pi = std::numbers::pi;
  // Expected angles lie in [0, 2π), so negative y gives angles past π. The case (0, 0) is pinned
  // at π/2.
  struct Case {
    Real y, x;
    double want;
  } cases[] = {
      {-1, 0, 3 * pi / 2},      {0, -1, pi},         {0, 0, pi / 2},
      {1, 0, pi / 2},           {0, 1, 0},           {1, 1, pi / 4},
      {-1, 1, 2 * pi - pi / 4}, {1, -1, 3 * pi / 4}, {-1, -1, 5 * pi / 4},
  };
  // Both math function sets must give the same angles to 1e-15.
  for (const bool copro : {false, true}) {
    const MathFunctions& m = copro ? CoprocessorMathFunctions() : kSoftwareMathFunctions;
    for (const Case& c : cases) {
      EXPECT_NEAR(static_cast<double>(FullCircleAngle(m, c.y, c.x)), c.want, 1e-15)
          << c.y << "," << c.x;
    }
  }
}

TEST(Orbit, SignedLongitude) {
  struct Case {
    // East longitudes above 180 become negative; 180 itself maps to -180 and 180.5 to -179.5.
    Real east, want;
  } cases[] = {{10, 10}, {350, -10}, {180, -180}, {0, 0}, {179.5L, 179.5L}, {180.5L, -179.5L}};
  for (const Case& c : cases) EXPECT_EQ(SignedLongitude(c.east), c.want) << c.east;
}

}  // namespace
}  // namespace satwatch
