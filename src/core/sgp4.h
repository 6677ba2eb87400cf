#pragma once
// The SGP4/SDP4 orbit model for two-line element sets (Hoots and Roehrich,
// Spacetrack Report No. 3, 1980, with the corrections of Vallado, Crawford,
// Hujsak and Kelso, "Revisiting Spacetrack Report #3", AIAA 2006-6753), with
// the WGS-72 constants those sets are fitted with. Near-Earth orbits (period
// below 225 minutes) use SGP4; deeper ones SDP4 with the lunar-solar and the
// 12- and 24-hour resonance terms. Double precision throughout.
//
// Positions and velocities are in the TEME frame (true equator, mean
// equinox of date) of the element set, in km and km/s.

#include <array>

#include "core/day_number.h"

namespace satwatch {

// WGS-72 as used for the published element sets.
inline constexpr double kSgp4EarthRadius = 6378.135;  // km
inline constexpr double kSgp4Mu = 398600.8;           // km^3/s^2
inline constexpr double kSgp4J2 = 0.001082616;
inline constexpr double kSgp4J3 = -0.00000253881;
inline constexpr double kSgp4J4 = -0.00000165597;

// Why a set cannot be propagated, by the numbers of the published code.
enum class Sgp4Error {
  kNone = 0,
  kMeanEccentricity = 1,       // mean eccentricity outside -0.001..1, or elements not numbers
  kMeanMotion = 2,             // mean motion at or below zero
  kPerturbedEccentricity = 3,  // eccentricity after the lunar-solar terms outside 0..1
  kSemiLatusRectum = 4,        // semi-latus rectum below zero
  kSubOrbital = 5,             // the epoch elements are sub-orbital
  kDecayed = 6,                // the orbit radius has fallen below the Earth's radius
};

// The mean elements of a two-line set, in the set's own units.
struct Sgp4Elements {
  int catalogNumber = 0;
  DayNumber epoch = 0;        // UTC
  double bstar = 0;           // drag term, 1/Earth radii
  double meanMotionDot = 0;   // rev/day^2 (ndot/2 as the set writes it)
  double meanMotionDdot = 0;  // rev/day^3 (nddot/6 as the set writes it)
  double inclination = 0;     // degrees
  double raan = 0;            // degrees
  double eccentricity = 0;
  double argPerigee = 0;   // degrees
  double meanAnomaly = 0;  // degrees
  double meanMotion = 0;   // rev/day (Kozai mean motion)

  bool operator==(const Sgp4Elements&) const = default;
};

// Position and velocity in TEME.
struct TemeState {
  std::array<double, 3> position{};  // km
  std::array<double, 3> velocity{};  // km/s
};

struct Sgp4Result {
  Sgp4Error error = Sgp4Error::kNone;
  TemeState teme;  // valid only without error
};

// What a deep-space propagation can keep for the next one of the same set:
// the resonance integrator, which steps 720 minutes at a time from the epoch,
// with its rates at the point reached, and the Sun's and Moon's mean
// anomalies at a recent time, from which nearby times follow without new
// sines. A caller that propagates one set over and over at nearby times may
// keep one to save the steps already made; the results are the same with and
// without it.
struct Sgp4Resonance {
  bool started = false;  // the integrator values below hold
  double atime = 0;      // minutes since epoch the integrator has reached
  double xli = 0;
  double xni = 0;
  double xndt = 0, xnddt = 0, xldot = 0;  // the rates at atime

  // The lunar-solar anchor: its time (minutes since epoch) and the sine and
  // cosine of each body's mean anomaly zm and of zf = zm + 2 e sin zm there.
  bool anchored = false;
  double anchorTime = 0;
  double sinZms = 0, cosZms = 1, sinZfs = 0, cosZfs = 1;
  double sinZml = 0, cosZml = 1, sinZfl = 0, cosZfl = 1;
};

// Everything the propagation needs, computed once per element set.
struct Sgp4Model {
  Sgp4Error error = Sgp4Error::kNone;  // from the initialisation and the state at epoch
  DayNumber epoch = 0;
  bool deepSpace = false;
  bool simplified = false;  // perigee below 220 km: the shorter drag expansion

  // Elements in radians and radians per minute.
  double bstar = 0, ecco = 0, inclo = 0, nodeo = 0, argpo = 0, mo = 0, noUnkozai = 0;

  // Near-Earth secular, drag and long-period terms.
  double aycof = 0, con41 = 0, cc1 = 0, cc4 = 0, cc5 = 0, d2 = 0, d3 = 0, d4 = 0;
  double delmo = 0, eta = 0, argpdot = 0, omgcof = 0, sinmao = 0, t2cof = 0, t3cof = 0;
  double t4cof = 0, t5cof = 0, x1mth2 = 0, x7thm1 = 0, mdot = 0, nodedot = 0, xlcof = 0;
  double xmcof = 0, nodecf = 0;
  double sinio = 0, cosio = 1;  // of the inclination at epoch
  double aoMean = 0;            // semi-major axis of the mean motion without drag, Earth radii

  // Deep-space terms.
  int irez = 0;  // 0 none, 1 one-day (synchronous), 2 half-day resonance
  double gsto = 0;
  double d2201 = 0, d2211 = 0, d3210 = 0, d3222 = 0, d4410 = 0, d4422 = 0, d5220 = 0;
  double d5232 = 0, d5421 = 0, d5433 = 0, dedt = 0, del1 = 0, del2 = 0, del3 = 0;
  double didt = 0, dmdt = 0, dnodt = 0, domdt = 0;
  double e3 = 0, ee2 = 0, peo = 0, pgho = 0, pho = 0, pinco = 0, plo = 0;
  double se2 = 0, se3 = 0, sgh2 = 0, sgh3 = 0, sgh4 = 0, sh2 = 0, sh3 = 0, si2 = 0, si3 = 0;
  double sl2 = 0, sl3 = 0, sl4 = 0, xfact = 0, xgh2 = 0, xgh3 = 0, xgh4 = 0, xh2 = 0;
  double xh3 = 0, xi2 = 0, xi3 = 0, xl2 = 0, xl3 = 0, xl4 = 0, xlamo = 0, zmol = 0, zmos = 0;
};

// Prepares the model of one element set. A set the model cannot take
// (eccentricity outside 0..1, mean motion not above zero, not finite) or that
// fails at its own epoch comes back with `error` set.
Sgp4Model Sgp4Init(const Sgp4Elements& elements);

// The state minutesSinceEpoch after the epoch (negative: before). The
// resonance state, when given, is used and updated; without it the deep-space
// integrator starts from the epoch.
Sgp4Result Sgp4Propagate(const Sgp4Model& model, double minutesSinceEpoch,
                         Sgp4Resonance* resonance = nullptr);

}  // namespace satwatch
