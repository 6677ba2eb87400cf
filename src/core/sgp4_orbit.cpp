#include "core/sgp4_orbit.h"

#include <memory>

namespace satwatch {

Sgp4Elements Sgp4MeanElements(const Elements& elements) {
  Sgp4Elements e;
  e.catalogNumber = elements.catalogNumber;
  e.epoch = elements.epoch;
  e.bstar = static_cast<double>(elements.bstar);
  e.meanMotionDot = static_cast<double>(elements.decayRate);
  e.inclination = static_cast<double>(elements.inclination);
  e.raan = static_cast<double>(elements.raan);
  e.eccentricity = static_cast<double>(elements.eccentricity);
  e.argPerigee = static_cast<double>(elements.argPerigee);
  e.meanAnomaly = static_cast<double>(elements.meanAnomaly);
  e.meanMotion = static_cast<double>(elements.meanMotion);
  return e;
}

namespace {

void Prepare(Sgp4Orbit& orbit, const Sgp4Elements& source) {
  orbit.source = source;
  orbit.model = Sgp4Init(source);
  orbit.resonance = Sgp4Resonance{};
}

}  // namespace

void SelectSgp4(Elements& elements, bool on) {
  if (!on) {
    elements.sgp4.reset();
    return;
  }
  // A copy of its own: entries that share one would prepare it in turn.
  elements.sgp4 = std::make_shared<Sgp4Orbit>();
  Prepare(*elements.sgp4, Sgp4MeanElements(elements));
}

Sgp4Orbit& CurrentSgp4Orbit(const Elements& elements) {
  Sgp4Orbit& orbit = *elements.sgp4;
  const Sgp4Elements source = Sgp4MeanElements(elements);
  if (!(source == orbit.source)) Prepare(orbit, source);
  return orbit;
}

}  // namespace satwatch
