/*
 * Reads a --site value as either a grid locator or LAT,LON[,HEIGHT_M] and turns it into an
 * observer site. ParseSiteArgument picks the form by the presence of a comma, checks each number's
 * range and always fills in a locator, from the text or from the position. SiteOfArgument then
 * builds an ObserverSite, using a default height when none was given, and prepares it with
 * PrepareSite.
 */
#include "shell/batch/site_argument.h"

#include <cmath>
#include <vector>

#include "core/locator.h"
#include "core/observer.h"
#include "platform/cp437.h"
#include "platform/number_text.h"

namespace satwatch {

namespace {

constexpr Real kLowestHeight = -500;     // m: the shore of the Dead Sea is higher
constexpr Real kHighestHeight = 100000;  // m: a balloon, not an orbit

// Empty parts are kept: "50,,500" gives three parts with an empty middle one, and a trailing comma
// gives an empty last part; the caller rejects both when the number parse fails on them.
std::vector<std::string_view> SplitAtCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t comma = text.find(',');
    parts.push_back(Trimmed(text.substr(0, comma)));
    if (comma == std::string_view::npos) return parts;
    text.remove_prefix(comma + 1);
  }
}

std::optional<SiteArgument> LocatorArgument(std::string_view value) {
  std::string text = Capitals(Trimmed(value));
  // A four-character square is widened to six characters so it names the middle of the square, as
  // the error text tells the user.
  if (text.size() == 4) text += "MM";
  if (text.size() != 6 || !LocatorValid(text)) return std::nullopt;
  const GeoPosition position = LocatorToPosition(text);
  SiteArgument site;
  site.latitude = position.latitude;
  site.longitude = position.longitude;
  site.locator = text;
  return site;
}

}  // namespace

std::optional<SiteArgument> ParseSiteArgument(std::string_view option, std::string_view value,
                                              std::string& error) {
  const std::string shown = std::string(option) + ": \"" + std::string(value) + "\" ";
  // Without a comma only the locator form is possible.
  if (value.find(',') == std::string_view::npos) {
    if (auto site = LocatorArgument(value)) return site;
    error = shown +
            "is neither a locator (JO50SE, or JO50 for the middle of the square) nor "
            "LAT,LON[,HEIGHT_M] in degrees and metres; leave it out for the own site";
    return std::nullopt;
  }
  const std::vector<std::string_view> parts = SplitAtCommas(value);
  std::optional<long double> numbers[3];
  for (std::size_t i = 0; i < parts.size() && i < 3; ++i) numbers[i] = ParseRealText(parts[i]);
  // Example: "50.17,11.5,500" gives three numbers and passes; "50.17" is taken as a locator
  // instead, and four parts or an unparsable part fail here.
  if (parts.size() > 3 || !numbers[0] || !numbers[1] || (parts.size() == 3 && !numbers[2])) {
    error = shown + "is not LAT,LON[,HEIGHT_M] (such as 50.17,11.5,500)";
    return std::nullopt;
  }
  if (!std::isfinite(*numbers[0]) || std::fabs(*numbers[0]) > 90) {
    error = shown + "has a latitude outside -90..90 degrees";
    return std::nullopt;
  }
  if (!std::isfinite(*numbers[1]) || std::fabs(*numbers[1]) > 180) {
    error = shown + "has a longitude outside -180..180 degrees (east positive)";
    return std::nullopt;
  }
  SiteArgument site;
  site.latitude = *numbers[0];
  site.longitude = *numbers[1];
  if (numbers[2]) {
    if (!std::isfinite(*numbers[2]) || *numbers[2] < kLowestHeight ||
        *numbers[2] > kHighestHeight) {
      error = shown + "has a height outside -500..100000 m";
      return std::nullopt;
    }
    site.height = *numbers[2];
  }
  // The locator is derived from the position, so a site given by numbers still has one.
  site.locator = PositionToLocator(site.longitude, site.latitude);
  return site;
}

ObserverSite SiteOfArgument(const MathFunctions& math, const SiteArgument& argument,
                            Real defaultHeight) {
  ObserverSite site;
  site.latitude = argument.latitude;
  site.longitude = argument.longitude;
  // A site without a height takes the caller's default.
  site.height = argument.height.value_or(defaultHeight);
  PrepareSite(math, site);
  return site;
}

}  // namespace satwatch
