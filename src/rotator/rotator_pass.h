#pragma once
// The pass the rotator plans for: the one in progress or else the next, with
// its rise, culmination and set and the satellite's directions at even steps
// from rise to set, found from the elements, the site and an instant alone.

#include <vector>

#include "core/day_number.h"
#include "core/elements.h"
#include "core/math_functions.h"
#include "core/observer_site.h"
#include "rotator/rotator_plan.h"

namespace satwatch {

// At most this many steps between rise and set; never closer than a second.
inline constexpr int kPassSampleSteps = 600;

struct RotatorPass {
  bool found = false;  // false: no pass within the search's two days (or a verdict)
  DayNumber aos = 0, los = 0, culmination = 0;
  Real maxElevation = 0;
  Real aosAzimuth = 0, losAzimuth = 0;
  std::vector<PassSample> samples;  // from aos to los
};

// The satellite's directions from `from` to `to` (both included) in even steps.
std::vector<PassSample> SamplePass(const MathFunctions& math, const Elements& elements,
                                   const ObserverSite& site, DayNumber from, DayNumber to);

// The pass under way at `now` (its rise looked up backwards) or else the next
// one, with its samples. The rise and the set are the horizon crossings to a
// tenth of a second.
RotatorPass FindRotatorPass(const MathFunctions& math, const Elements& elements,
                            const ObserverSite& site, DayNumber now);

// What the rotator keeps of the pass it plans for and what it has done in it.
struct RotatorPassState {
  int target = 0;  // the satellite the pass belongs to (0: none yet)
  bool planned = false;
  DayNumber searchAgainAt = 0;  // no pass was found: look again then
  RotatorPass pass;
  RotatorPlan plan;
  bool prepositioned = false;
  bool aosDone = false;  // the pass's start was handled (hook, first command)
  bool parked = false;
  DayNumber previousLos = -1e9L;  // the set of the pass before, if there was one
};

}  // namespace satwatch
