#pragma once
// The form of the element screen: the nine elements of one satellite as
// reals of 6-byte precision, and how an edited form goes back into the table.

#include <array>
#include <string_view>

#include "core/day_number.h"
#include "elements/element_set.h"
#include "ui/form_field.h"

namespace satwatch {

inline constexpr int kElementFieldCount = 9;

// Epoch year (two digits), epoch as day of the epoch year, inclination, RAAN,
// argument of perigee, mean anomaly, mean motion, eccentricity, decay rate.
using ElementFormValues = std::array<Real, kElementFieldCount>;

// The nine fields at column 1, rows 3 to 11; the labels are the same in both
// languages.
const std::array<FormField, kElementFieldCount>& ElementFormFields();

FormValues BindElementForm(ElementFormValues& values);

// The entry's values as the form holds them: each cut to the precision of a
// 6-byte real (40 significant bits).
ElementFormValues ElementFormValuesOf(const Elements& entry);

// What became of an edited form.
struct ElementFormResult {
  bool changed = false;  // the entry's elements differ from before
  // The label (without its blanks and colon) of the first value the orbit
  // model cannot use; the entry then keeps its elements. Empty when taken.
  std::string_view badField;
};

// Writes all nine values back into the entry, each cut to 6-byte precision,
// the day of the epoch year through the epoch year. A value whose text the
// form shows as it showed the value at the start keeps that value: passing a
// field with Enter does not round it to its decimals. When a value is outside
// what the model can propagate (an eccentricity of 1 or more, say), nothing is
// written and the field is named.
ElementFormResult ApplyElementForm(const ElementFormValues& shown, const ElementFormValues& edited,
                                   ElementSet& entry);

// Whether two sets of elements propagate alike (name and working fields aside).
bool SameElements(const Elements& a, const Elements& b);

}  // namespace satwatch
