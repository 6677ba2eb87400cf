#pragma once
// The observer a command-line option names (--site and its kind): a
// Maidenhead locator or a latitude and longitude, anywhere on Earth, without
// the observer list.

#include <optional>
#include <string>
#include <string_view>

#include "core/day_number.h"
#include "core/math_functions.h"
#include "core/observer_site.h"

namespace satwatch {

// LOCATOR: 6 characters (the south-west corner of the subsquare, as the
// settings file places the own site) or 4 (the middle of the square),
// case-blind. LAT,LON[,HEIGHT_M]: degrees, north and east positive, and
// metres above sea level.
struct SiteArgument {
  Real latitude = 0;
  Real longitude = 0;
  std::optional<Real> height;  // metres; none given
  std::string locator;         // 6 capitals: given, or the subsquare of the position
};

// nullopt with the reason (naming the option) in error for anything else.
std::optional<SiteArgument> ParseSiteArgument(std::string_view option, std::string_view value,
                                              std::string& error);

// The site, prepared for looking at satellites; without a height of its own
// it stands at defaultHeight (the own site's HEIGHT).
ObserverSite SiteOfArgument(const MathFunctions& math, const SiteArgument& argument,
                            Real defaultHeight);

}  // namespace satwatch
