#pragma once
// The SGP4/SDP4 model chosen for one satellite's elements: the prepared model
// beside the elements it was prepared from, and the deep-space integrator's
// place, so that every state of that satellite comes from SGP4 instead of the
// Kepler ellipse. Elements carry it while the model is selected.

#include "core/elements.h"
#include "core/sgp4.h"

namespace satwatch {

struct Sgp4Orbit {
  Sgp4Elements source;  // what `model` was prepared from
  Sgp4Model model;
  Sgp4Resonance resonance;  // a cache: results are the same without it
};

// The model's mean elements of a table entry: its elements at the precision
// the reader kept, with its drag term B* (0 for a verbose set).
Sgp4Elements Sgp4MeanElements(const Elements& elements);

// Selects SGP4/SDP4 (on) or the Kepler model (off) for the elements.
void SelectSgp4(Elements& elements, bool on);

// The prepared model of elements that have SGP4 selected, prepared again
// first when the elements changed since (an edit, an import).
Sgp4Orbit& CurrentSgp4Orbit(const Elements& elements);

}  // namespace satwatch
