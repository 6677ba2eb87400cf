#pragma once
// Every distance inside the program is in km; miles are a way of showing them.

#include <string_view>

#include "core/day_number.h"

namespace satwatch {

inline constexpr Real kMilesPerKilometre = 0.621504L;

// A distance in km as shown: in miles when miles are chosen (MILES).
constexpr Real ShownDistance(Real km, bool miles) { return miles ? km * kMilesPerKilometre : km; }

// The unit after a shown distance: "mi" or "km".
constexpr std::string_view DistanceUnit(bool miles) { return miles ? "mi" : "km"; }

}  // namespace satwatch
