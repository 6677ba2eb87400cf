#pragma once
// The deep-space part of the SGP4/SDP4 model (orbits of 225 minutes and
// more): the lunar and solar perturbations and the geopotential resonance of
// 12- and 24-hour orbits. Used by the model's initialisation and propagation.

#include <cmath>

#include "core/sgp4.h"

namespace satwatch::sgp4_detail {

inline constexpr double kFullTurn = 6.283185307179586476925286766559;
inline constexpr double kHalfTurn = 3.14159265358979323846264338327950;
inline constexpr double kTwoThirds = 2.0 / 3.0;

// sqrt(mu) in Earth radii^1.5 per minute, and its inverse.
double Xke();

// x less its whole turns, as std::fmod(x, kFullTurn) (same sign as x) but
// without the division loop; the result differs from fmod's by the rounding
// of the turns subtracted, some 1e-15 radians per turn.
inline double ReduceTurns(double x) {
  constexpr double kTurnsPerRadian = 1.0 / kFullTurn;
  const double turns = x * kTurnsPerRadian;
  // Out of the range of whole doubles (or not a number): leave it to fmod.
  if (!(std::fabs(turns) < 4.0e15)) return std::fmod(x, kFullTurn);
  return x - static_cast<double>(static_cast<long long>(turns)) * kFullTurn;
}

// The largest angle AddSmallAngle takes; its series are then exact to the
// last bit of a double.
inline constexpr double kSmallAngle = 0.05;

// Turns the sine s and cosine c of an angle into those of the angle plus d,
// |d| <= kSmallAngle, by the series of sin d and cos d: no library call for
// the small corrections the model adds to an angle whose sine it already has.
inline void AddSmallAngle(double& s, double& c, double d) {
  const double d2 = d * d;
  double sind, cosdm1;  // sin d and cos d - 1
  if (d2 <= 1.0e-6) {
    // The terms left out stay below 1e-20.
    sind = d * (1.0 + d2 * (-1.0 / 6.0 + d2 * (1.0 / 120.0)));
    cosdm1 = d2 * (-0.5 + d2 * (1.0 / 24.0));
  } else {
    sind = d * (1.0 + d2 * (-1.0 / 6.0 +
                            d2 * (1.0 / 120.0 + d2 * (-1.0 / 5040.0 + d2 * (1.0 / 362880.0)))));
    cosdm1 = d2 * (-0.5 + d2 * (1.0 / 24.0 + d2 * (-1.0 / 720.0 + d2 * (1.0 / 40320.0))));
  }
  const double s0 = s;
  s = s0 + (s0 * cosdm1 + c * sind);
  c = c + (c * cosdm1 - s0 * sind);
}

// Sine and cosine of a + d given those of a: by the series for a small d,
// else by the library.
inline void SinCosPlus(double a, double sina, double cosa, double d, double& s, double& c) {
  if (std::fabs(d) <= kSmallAngle) {
    s = sina;
    c = cosa;
    AddSmallAngle(s, c, d);
  } else {
    s = std::sin(a + d);
    c = std::cos(a + d);
  }
}

// Sets the lunar and solar coefficients and the resonance terms of a
// deep-space model whose near-Earth terms are already set. eccsq is the
// squared eccentricity at epoch.
void DeepSpaceInit(Sgp4Model& model, double epochDays1950, double eccsq);

// Mean elements of a deep-space orbit at time t (minutes since epoch): the
// lunar-solar secular rates and, for resonant orbits, the integrated mean
// motion (`nm`) and anomaly.
struct DeepSpaceMean {
  double em, argpm, inclm, mm, nodem, nm;
};
void DeepSpaceSecular(const Sgp4Model& model, double t, Sgp4Resonance& resonance,
                      DeepSpaceMean& mean);

// Adds the lunar-solar periodic terms at time t to the elements, in
// Lyddane's form below 0.2 rad of inclination, and gives the sine and cosine
// of the perturbed inclination. The anchor in `cache` is used and renewed.
struct DeepSpaceOsculating {
  double ep, inclp, nodep, argpp, mp;
  double sinip = 0, cosip = 1;
};
void DeepSpacePeriodics(const Sgp4Model& model, double t, Sgp4Resonance& cache,
                        DeepSpaceOsculating& elements);

}  // namespace satwatch::sgp4_detail
