#include "elements/tle_sgp4.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/sgp4_orbit.h"
#include "core/time_base.h"
#include "elements/catalog_number.h"

namespace satwatch {

namespace {

// Columns first..last (1-based, inclusive) without surrounding blanks; empty
// when the line is shorter.
std::string Field(std::string_view line, std::size_t first, std::size_t last) {
  if (line.size() < first) return {};
  std::string_view field = line.substr(first - 1, last - first + 1);
  const auto begin = field.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  const auto end = field.find_last_not_of(' ');
  return std::string(field.substr(begin, end - begin + 1));
}

// The whole text as a number, or nothing.
std::optional<long double> Number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const long double value = std::strtold(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A field in the sets' exponent notation: sign, digits with an implied
// leading decimal point, then the power of ten with its sign ("-13525-3" is
// -0.13525e-3). A blank field is 0.
std::optional<long double> ExponentField(std::string text) {
  if (text.empty()) return 0.0L;
  const auto split = text.find_last_of("+-");
  std::string exponent = "0";
  if (split != std::string::npos && split > 0) {
    exponent = text.substr(split);
    text.erase(split);
  }
  std::string mantissa = text;
  std::string sign;
  if (!mantissa.empty() && (mantissa[0] == '-' || mantissa[0] == '+')) {
    sign = mantissa.substr(0, 1);
    mantissa.erase(0, 1);
  }
  if (mantissa.find('.') == std::string::npos) mantissa = "." + mantissa;
  return Number(sign + "0" + mantissa + "e" + exponent);
}

}  // namespace

std::optional<Sgp4Elements> ParseSgp4Elements(std::string_view line1, std::string_view line2) {
  // Both lines must reach the end of their last field (B*, the mean motion).
  if (line1.size() < 61 || line2.size() < 63) return std::nullopt;
  const auto catalog = ParseCatalogColumns(line1.substr(2, 5));
  const auto year = Number(Field(line1, 19, 20));
  const auto day = Number(Field(line1, 21, 32));
  const auto ndot = Number(Field(line1, 34, 43));
  const auto nddot = ExponentField(Field(line1, 45, 52));
  const auto bstar = ExponentField(Field(line1, 54, 61));
  const auto inclination = Number(Field(line2, 9, 16));
  const auto raan = Number(Field(line2, 18, 25));
  const std::string eccentricityDigits = Field(line2, 27, 33);
  const auto eccentricity = Number("." + eccentricityDigits);
  const auto argPerigee = Number(Field(line2, 35, 42));
  const auto meanAnomaly = Number(Field(line2, 44, 51));
  const auto meanMotion = Number(Field(line2, 53, 63));
  if (!catalog || !year || !day || !ndot || !nddot || !bstar || !inclination || !raan ||
      eccentricityDigits.empty() || !eccentricity || !argPerigee || !meanAnomaly || !meanMotion)
    return std::nullopt;

  Sgp4Elements e;
  e.catalogNumber = static_cast<int>(*catalog);
  e.epoch = EpochDayNumber(*year, *day);
  e.meanMotionDot = static_cast<double>(*ndot);
  e.meanMotionDdot = static_cast<double>(*nddot);
  e.bstar = static_cast<double>(*bstar);
  e.inclination = static_cast<double>(*inclination);
  e.raan = static_cast<double>(*raan);
  e.eccentricity = static_cast<double>(*eccentricity);
  e.argPerigee = static_cast<double>(*argPerigee);
  e.meanAnomaly = static_cast<double>(*meanAnomaly);
  e.meanMotion = static_cast<double>(*meanMotion);
  return e;
}

Sgp4Elements Sgp4ElementsOf(const ElementSet& entry, double bstar) {
  Sgp4Elements e = Sgp4MeanElements(entry);
  e.bstar = bstar;
  return e;
}

}  // namespace satwatch
