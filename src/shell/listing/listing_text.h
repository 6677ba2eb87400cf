#pragma once
// The text of a prediction listing, from values: the page head, the lines of
// one step, the verdict message and the end line. Code page 437, every line
// ended by CR LF; a page ends with a form feed on a line of its own.

#include <string>

#include "core/day_number.h"
#include "state/run_state.h"

namespace satwatch {

enum class ListingForm {
  kOneSite,   // one line per step while the satellite is in the elevation range
  kTwoSites,  // the same for both sites, while site 2 sees the satellite
  kPasses,    // one line per pass: rise, maximum and set
};

inline constexpr int kListingPageLines = 57;  // a step beyond this starts a new page

// What a page head shows.
struct ListingHead {
  bool english = true;
  ListingForm form = ListingForm::kOneSite;
  std::string callSign, locator;
  std::string satelliteName;
  Real latitude1 = 0, longitude1 = 0;
  Real latitude2 = 0, longitude2 = 0;
  std::string secondLocator, secondName;
  Real distance = 0;  // between the sites, km (shown in miles when useMiles)
  bool useMiles = false;
};

// One step of the listed satellite, numbers in the units the listing shows.
struct ListingStep {
  std::string date;    // "21 JAN 18"
  std::string clock;   // "18:00:00"
  Real elevation = 0;  // site 1
  Real previousElevation = 0;
  Real azimuth = 0, range = 0;  // site 1
  Real height = 0, phase = 0, subLatitude = 0, subLongitude = 0, orbitNumber = 0;
  Real azimuth2 = 0, elevation2 = 0, range2 = 0;  // site 2
  std::string mode;
  char visibility = 'D';
};

// The head of a page; date is the day of the current step. Resets the line
// count and the announced orbit.
std::string PredictionHeadText(const ListingHead& head, const std::string& date,
                               ListingState& listing);

// What one step inside the elevation range (every step of a pass listing)
// adds: a new page, the new-date and new-orbit lines, and the step's line or
// piece of a pass line. Nothing in two-site form while site 2 does not see
// the satellite.
std::string ListingStepText(const ListingHead& head, const ListingStep& step,
                            ListingState& listing);

// The message for a next pass that is one of the verdicts, after an empty line.
std::string ListingVerdictText(bool english, const std::string& aosText);

// The end of the listing: the end line when the page has room for it, and the
// form feed.
std::string ListingEndText(bool english, const ListingState& listing);

}  // namespace satwatch
