#pragma once
// The deep-space part of the SGP4/SDP4 model (orbits of 225 minutes and
// more): the lunar and solar perturbations and the geopotential resonance of
// 12- and 24-hour orbits. Used by the model's initialisation and propagation.

#include "core/sgp4.h"

namespace satwatch::sgp4_detail {

inline constexpr double kFullTurn = 6.283185307179586476925286766559;
inline constexpr double kHalfTurn = 3.14159265358979323846264338327950;
inline constexpr double kTwoThirds = 2.0 / 3.0;

// sqrt(mu) in Earth radii^1.5 per minute, and its inverse.
double Xke();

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
// Lyddane's form below 0.2 rad of inclination.
struct DeepSpaceOsculating {
  double ep, inclp, nodep, argpp, mp;
};
void DeepSpacePeriodics(const Sgp4Model& model, double t, DeepSpaceOsculating& elements);

}  // namespace satwatch::sgp4_detail
