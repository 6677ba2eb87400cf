#pragma once
// The SGP4/SDP4 model chosen for one satellite's elements: the prepared model
// beside the elements it was prepared from, so that every state of that
// satellite comes from SGP4 instead of the Kepler ellipse. Elements carry it
// while the model is selected; it is never changed once prepared.

#include <memory>

#include "core/elements.h"
#include "core/sgp4.h"

namespace satwatch {

struct Sgp4Orbit {
  Sgp4Elements source;  // what `model` was prepared from
  Sgp4Model model;
};

// The model's mean elements of a table entry: its elements at the precision
// the reader kept, with its drag term B* (0 for a verbose set).
Sgp4Elements Sgp4MeanElements(const Elements& elements);

// Selects SGP4/SDP4 (on) or the Kepler model (off) for the elements.
void SelectSgp4(Elements& elements, bool on);

// After the owner of the elements changed them (an edit, an import): the
// selected model prepared from them anew. Nothing happens under the Kepler
// model.
void PrepareSgp4Again(Elements& elements);

// The prepared model of elements that have SGP4 selected; one prepared into
// `fresh`, for the call alone, when the elements changed since theirs was.
const std::shared_ptr<const Sgp4Orbit>& Sgp4OrbitOf(const Elements& elements,
                                                    std::shared_ptr<const Sgp4Orbit>& fresh);

}  // namespace satwatch
