/*
 * Converts an entry's elements to SGP4 mean elements in double and pairs them with the model
 * Sgp4Init prepares from them, in an unchangeable shared Sgp4Orbit that the entry holds while SGP4
 * is selected. A lookup compares the entry's current mean elements with that stored source and
 * prepares a model for the one call when they differ.
 */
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

std::shared_ptr<const Sgp4Orbit> Prepared(const Sgp4Elements& source) {
  return std::make_shared<const Sgp4Orbit>(Sgp4Orbit{source, Sgp4Init(source)});
}

}  // namespace

void SelectSgp4(Elements& elements, bool on) {
  if (!on) {
    elements.sgp4.reset();
    return;
  }
  elements.sgp4 = Prepared(Sgp4MeanElements(elements));
}

void PrepareSgp4Again(Elements& elements) {
  if (elements.sgp4) SelectSgp4(elements, true);
}

const std::shared_ptr<const Sgp4Orbit>& Sgp4OrbitOf(const Elements& elements,
                                                    std::shared_ptr<const Sgp4Orbit>& fresh) {
  const Sgp4Elements source = Sgp4MeanElements(elements);
  // Requires SGP4 to be selected, because elements.sgp4 is dereferenced here without a check.
  if (elements.sgp4->source == source) return elements.sgp4;
  // The returned reference then points into the caller's fresh, so it stays valid only as long as
  // fresh does.
  fresh = Prepared(source);
  return fresh;
}

}  // namespace satwatch
