#pragma once
// The mean elements of the SGP4/SDP4 model read from the two lines of a
// two-line set, at the full precision the lines give, with the B* drag term
// of line 1 (columns 54-61). The lines are taken as they stand: check digits
// and the other acceptance rules are the element reader's business.

#include <optional>
#include <string_view>

#include "core/sgp4.h"
#include "elements/element_set.h"

namespace satwatch {

// The elements of lines 1 and 2, or nothing when a line ends before its last
// field (B* in line 1, the mean motion in line 2) or a field the model needs
// is not a number.
std::optional<Sgp4Elements> ParseSgp4Elements(std::string_view line1, std::string_view line2);

// The model's elements of a table entry: its Keplerian elements, which the
// reader keeps at full precision, with the drag term B* of its line 1, or 0
// for a verbose set (that notation has none).
Sgp4Elements Sgp4ElementsOf(const ElementSet& entry, double bstar = 0);

}  // namespace satwatch
