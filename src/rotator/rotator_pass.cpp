/*
 * Finds the pass a rotator should follow and samples it. FindRotatorPass asks FindNextPass what
 * comes next from now. When that search reports setSearched, it steps back 30 s at a time until
 * the elevation is negative and bisects to the rise. Otherwise it takes the found rise and
 * searches again from the culmination for the set. SamplePass then gives directions at even steps
 * from rise to set, and the highest sample becomes the culmination unless the search's own maximum
 * is higher.
 */
#include "rotator/rotator_pass.h"

#include <algorithm>
#include <cmath>

#include "core/observer.h"
#include "core/pass_search.h"

namespace satwatch {
namespace {

// A pass under way is traced back in these steps to its rise, at most a day.
constexpr DayNumber kBackStep = 30 * kOneSecond;
// 2880 steps of 30 s span one day. If the satellite is still up at the last step, both bounds of
// Crossing are above the horizon and its result ends near `below`.
constexpr int kMostBackSteps = 2880;
constexpr DayNumber kCrossingPrecision = 0.1L * kOneSecond;

Real ElevationAt(const MathFunctions& math, const Elements& elements, const ObserverSite& site,
                 DayNumber t) {
  return ElevationAndHeightSeenFrom(math, elements, site, t).elevation;
}

// The horizon crossing between a time below (`below`) and one above.
DayNumber Crossing(const MathFunctions& math, const Elements& elements, const ObserverSite& site,
                   DayNumber below, DayNumber above) {
  // Each halving keeps `below` under the horizon and `above` at or over it. A 30 s window needs 9
  // halvings to fall within 0.1 s.
  while (std::fabs(above - below) > kCrossingPrecision) {
    const DayNumber middle = (below + above) / 2;
    if (ElevationAt(math, elements, site, middle) >= 0)
      above = middle;
    else
      below = middle;
  }
  return above;
}

}  // namespace

std::vector<PassSample> SamplePass(const MathFunctions& math, const Elements& elements,
                                   const ObserverSite& site, DayNumber from, DayNumber to) {
  std::vector<PassSample> samples;
  // Written as a negated comparison so that a NaN bound also gives an empty list.
  if (!(to >= from)) return samples;
  // Example: a 600 s pass gives a 1 s step and 601 samples, and a 1200 s pass gives a 2 s step. A
  // shorter pass still steps by one second, and the last sample is placed at `to` exactly.
  const DayNumber step = std::max<DayNumber>((to - from) / kPassSampleSteps, kOneSecond);
  const auto steps = static_cast<int>(std::ceil((to - from) / step));
  for (int i = 0; i <= steps; ++i) {
    const DayNumber t = i == steps ? to : from + step * i;
    const SatState seen = StateSeenFrom(math, elements, site, t);
    samples.push_back({t, seen.azimuth, seen.elevation});
  }
  return samples;
}

RotatorPass FindRotatorPass(const MathFunctions& math, const Elements& elements,
                            const ObserverSite& site, DayNumber now) {
  constexpr bool kPrecise = true;
  RotatorPass pass;
  const PassSearchResult first = FindNextPass(math, elements, site, now, {}, nullptr, kPrecise);
  // Any verdict other than kNone leaves `found` false.
  if (first.verdict != PassVerdict::kNone) return pass;
  if (first.setSearched) {
    // Under way: the rise lies behind.
    DayNumber above = now, below = now - kBackStep;
    int steps = 0;
    while (ElevationAt(math, elements, site, below) >= 0 && ++steps < kMostBackSteps) {
      above = below;
      below -= kBackStep;
    }
    pass.aos = Crossing(math, elements, site, below, above);
    pass.los = first.los;
  } else {
    pass.aos = first.aos;
    const PassSearchResult set =
        FindNextPass(math, elements, site, first.maxElevationTime, {}, nullptr, kPrecise);
    if (set.verdict != PassVerdict::kNone) return pass;
    // Without a reported set, the culmination time is used as LOS.
    pass.los = set.setSearched ? set.los : first.maxElevationTime;
  }
  pass.samples = SamplePass(math, elements, site, pass.aos, pass.los);
  if (pass.samples.empty()) return pass;
  const auto highest = std::max_element(
      pass.samples.begin(), pass.samples.end(),
      [](const PassSample& a, const PassSample& b) { return a.elevation < b.elevation; });
  pass.culmination = highest->time;
  pass.maxElevation = highest->elevation;
  // Samples can miss the peak between steps, so the search's own maximum wins when it is higher.
  if (!first.setSearched && first.maxElevation > pass.maxElevation) {
    pass.culmination = first.maxElevationTime;
    pass.maxElevation = first.maxElevation;
  }
  // The first and last samples lie exactly at aos and los, so they give the rise and set azimuths.
  pass.aosAzimuth = pass.samples.front().azimuth;
  pass.losAzimuth = pass.samples.back().azimuth;
  pass.found = true;
  return pass;
}

}  // namespace satwatch
