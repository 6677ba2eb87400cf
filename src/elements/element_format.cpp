/*
 * Writes an element set back out as text. FormatTwoLineSet fills the two lines of the two-line
 * notation from the set and from the fields passed apart in TwoLineExtras; VerboseValue gives the
 * value of one verbose key. Both write the epoch through EpochDayText, and each two-line line ends
 * in CheckDigit over its first 68 columns.
 */
#include "elements/element_format.h"

#include <algorithm>
#include <cmath>

#include "core/time_base.h"
#include "elements/catalog_number.h"
#include "elements/element_validation.h"
#include "platform/number_text.h"

namespace satwatch {
namespace {

std::string ZeroPadded(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

std::string RightAligned(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text.substr(0, std::max(width, text.size()));
}

// " .00000070" / "-.00000031": sign, point and eight decimals.
std::string DecayRateField(long double value) {
  std::string digits = Fixed(std::fabs(value), 0, 8);  // "0.00000070"
  // Dropping the leading zero leaves ".00000070"; with the sign in front that makes ten columns,
  // and the substr keeps no more than ten.
  if (digits.size() > 1 && digits[0] == '0') digits.erase(0, 1);
  return RightAligned((value < 0 ? "-" : " ") + digits, 10).substr(0, 10);
}

// " 14796-4": sign, five digits with an implied leading point, the exponent.
std::string ExponentField(long double value) {
  if (value == 0 || !std::isfinite(value)) return " 00000-0";
  const long double magnitude = std::fabs(value);
  // For 1.4796e-5, log10 is -4.83, its floor is -5, and adding 1 gives -4; then 1.4796e-5 / 1e-4 *
  // 100000 rounds to 14796, which is written " 14796-4".
  int exponent = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
  long long mantissa = std::llround(magnitude / std::pow(10.0L, exponent) * 100000);
  // Rounding can reach 100000 (9.999996e-5 gives 99999.96), so one digit is dropped and the
  // exponent raised to keep five digits.
  if (mantissa >= 100000) {
    mantissa /= 10;
    ++exponent;
  }
  // The exponent has one column: one below -9 writes a zero field, and one above 9 is held at 9.
  if (exponent < -9) return " 00000-0";
  exponent = std::min(exponent, 9);
  return std::string(value < 0 ? "-" : " ") + ZeroPadded(std::to_string(mantissa), 5) +
         (exponent < 0 ? "-" : "+") + std::to_string(std::abs(exponent));
}

// An angle in the eight columns of line 2 ("101.6660"), within 0..360.
std::string AngleField(long double degrees) {
  degrees = std::fmod(degrees, 360.0L);
  // fmod keeps the sign of its input, so -0.5 becomes 359.5 here.
  if (degrees < 0) degrees += 360;
  std::string text = Fixed(degrees, 8, 4);
  // A value just under 360 can round to "360.0000"; it is written as 0.
  return text == "360.0000" ? "  0.0000" : text;
}

}  // namespace

char CheckDigit(std::string_view line) {
  int sum = 0;
  // Each digit adds its value, each '-' adds 1 and any other character adds nothing. Only the
  // first 68 columns count.
  for (std::size_t i = 0; i < 68 && i < line.size(); ++i) {
    const char c = line[i];
    if (c >= '0' && c <= '9') sum += c - '0';
    if (c == '-') sum += 1;
  }
  return static_cast<char>('0' + sum % 10);
}

long double EpochDayOfYear(const ElementSet& set) {
  // This is the day of year that the epoch field carries, counted from EpochDayNumber of day 0 of
  // the same year.
  return set.epoch - EpochDayNumber(set.epochYear, 0);
}

std::string EpochDayText(const ElementSet& set) {
  // Eight decimals; the last instant of a year is written as its last
  // hundred-millionth of a day instead of rounding up to a day that is not
  // there (day 367, or 366 of a common year).
  const long double last = DaysInEpochYear(set.epochYear) + 1 - 1e-8L;
  const long double day = std::min(std::round(EpochDayOfYear(set) * 1e8L) / 1e8L, last);
  // Day 5.5 gives "5.50000000", which is padded to the twelve columns "005.50000000".
  return ZeroPadded(Fixed(day, 0, 8), 12);
}

std::pair<std::string, std::string> FormatTwoLineSet(const ElementSet& set,
                                                     const TwoLineExtras& extras) {
  const std::string number = CatalogColumns(set.catalogNumber);
  const auto year = static_cast<int>(std::lround(set.epochYear)) % 100;
  std::string designator = extras.designator.substr(0, 8);
  designator.resize(8, ' ');
  std::string line1 = "1 " + number + extras.classification + ' ' + designator + ' ' +
                      ZeroPadded(std::to_string(year), 2) + EpochDayText(set) + ' ' +
                      DecayRateField(set.decayRate) + ' ' + ExponentField(extras.meanMotionDdot) +
                      ' ' + ExponentField(set.bstar) + " 0 " +
                      RightAligned(std::to_string(extras.elementNumber % 10000), 4);
  // Resizing to 68 puts the check digit in column 69, whatever the widths of the fields add up to.
  line1.resize(68, ' ');
  line1 += CheckDigit(line1);

  // Seven digits with an implied leading point: 0.0006703 gives 6703, written "0006703"; anything
  // at or above 1 is held at 9999999.
  const long long eccentricity = std::min(9999999LL, std::llround(set.eccentricity * 10000000.0L));
  const long long revolution = std::llround(std::fabs(set.epochRev)) % 100000;
  std::string line2 = "2 " + number + ' ' + Fixed(set.inclination, 8, 4) + ' ' +
                      AngleField(set.raan) + ' ' + ZeroPadded(std::to_string(eccentricity), 7) +
                      ' ' + AngleField(set.argPerigee) + ' ' + AngleField(set.meanAnomaly) + ' ' +
                      Fixed(set.meanMotion, 11, 8) + RightAligned(std::to_string(revolution), 5);
  line2.resize(68, ' ');
  line2 += CheckDigit(line2);
  return {line1, line2};
}

std::string VerboseValue(const ElementSet& set, std::string_view key) {
  // The number is written here as plain digits, not in the Alpha-5 form: 100001 gives "100001".
  if (key == "CATALOG NUMBER") return ZeroPadded(std::to_string(set.catalogNumber), 5);
  if (key == "EPOCH TIME") {
    const auto year = static_cast<int>(std::lround(set.epochYear)) % 100;
    return ZeroPadded(std::to_string(year), 2) + EpochDayText(set);
  }
  if (key == "INCLINATION") return Fixed(set.inclination, 0, 4);
  if (key == "RA OF NODE") return Fixed(set.raan, 0, 4);
  if (key == "ECCENTRICITY") return Fixed(set.eccentricity, 0, 7);
  if (key == "ARG OF PERIGEE") return Fixed(set.argPerigee, 0, 4);
  if (key == "MEAN ANOMALY") return Fixed(set.meanAnomaly, 0, 4);
  if (key == "MEAN MOTION") return Fixed(set.meanMotion, 0, 8);
  if (key == "DECAY RATE") return Fixed(set.decayRate, 0, 8);
  if (key == "EPOCH REV") return Fixed(set.epochRev, 0, 0);
  // A key with no field gives an empty text.
  return {};
}

}  // namespace satwatch
