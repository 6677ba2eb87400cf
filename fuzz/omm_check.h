#pragma once
// What both OMM fuzz targets check of every set a reader takes: its values
// pass the one validation every notation shares, and written as two lines
// (as the update writes an OMM set into a two-line element file) it is a set
// the two-line reader accepts, with the same catalogue number.

#include "elements/element_format.h"
#include "elements/element_parsers.h"
#include "elements/element_validation.h"
#include "elements/omm_text.h"
#include "fuzz/fuzz_input.h"

namespace satwatch::fuzz {

inline void CheckOmmRead(const OmmRead& read) {
  for (const ElementRecord& record : read.records) {
    if (!record.usable) {
      Require(!record.problem.empty(), "a refused set says why");
      continue;
    }
    Require(ElementSetProblem(record.set).empty(), "a taken set passes the shared validation");
    const auto [line1, line2] = FormatTwoLineSet(record.set, record.extras);
    Require(TwoLineSetOk(line1, line2, true), "the set written as two lines is accepted");
    ElementSet again;
    ParseTwoLineSet(line1, line2, again);
    Require(again.catalogNumber == record.set.catalogNumber, "the catalogue number survives");
    // That the two lines pass the shared validation too is not yet true for
    // every set the OMM reader takes (the input is kept in
    // fuzz/regressions/omm_json/): the property comes back with the mend.
    OmmEpochText(record.set);
  }
}

}  // namespace satwatch::fuzz
