/*
 * Checks an element set's values in a fixed order and returns the first reason it fails, or an
 * empty view when it passes. The day count of the epoch year follows the Gregorian leap-year rule.
 */
#include "elements/element_validation.h"

#include <cmath>

#include "core/time_base.h"
#include "elements/catalog_number.h"
#include "elements/element_format.h"
#include "elements/element_parsers.h"

namespace satwatch {
namespace {

// 2000 is a leap year, 2100 is not.
bool LeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

int DaysInEpochYear(Real epochYear) { return LeapYear(EpochCalendarYear(epochYear)) ? 366 : 365; }

std::string_view ElementSetProblem(const ElementSet& set, bool catalogNumberGiven) {
  // The catalogue number is checked only when the notation gave one.
  if (catalogNumberGiven && (set.catalogNumber < 1 || set.catalogNumber > kMaxAlpha5Number))
    return kBadCatalogNumber;
  const Real year = std::floor(set.epochYear);
  const Real day = EpochDayOfYear(set);
  // The year must be a whole 0..99. The day must be at least 1 and below the day count plus one:
  // in a common year 365.5 passes and 366.0 fails. The negated form also refuses NaN.
  if (!(year >= 0 && year <= 99 && year == set.epochYear) || !(day >= 1) ||
      !(day < DaysInEpochYear(set.epochYear) + 1))
    return kBadEpoch;
  if (!EccentricityUsable(set.eccentricity)) return "eccentricity not 0 or more and below 1";
  if (!MeanMotionUsable(set.meanMotion)) return "mean motion not 0.001..100 revolutions a day";
  if (!OrbitSolvable(set)) return "elements the model cannot move";
  return {};
}

}  // namespace satwatch
