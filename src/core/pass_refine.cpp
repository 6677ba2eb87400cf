#include "core/pass_refine.h"

#include <cmath>
#include <utility>

namespace satwatch {

DayNumber RefineHorizonCrossing(const ElevationFunction& elevation, DayNumber below, DayNumber above,
                                DayNumber tolerance) {
  // Each step halves the bracket; at most a few dozen steps for any span a
  // search can hand over, and a bound so that no input can loop.
  for (int step = 0; step < 200 && std::fabs(above - below) > tolerance; ++step) {
    const DayNumber middle = below + (above - below) / 2;
    if (elevation(middle) >= 0)
      above = middle;
    else
      below = middle;
  }
  return above;
}

PeakElevation RefinePeak(const ElevationFunction& elevation, DayNumber left, DayNumber best,
                         DayNumber right, DayNumber tolerance) {
  // Golden-section search on the bracket left < best < right: the next probe
  // goes into the larger part, at the golden fraction from best.
  constexpr Real kGolden = 0.3819660112501051518L;  // (3 - sqrt 5) / 2
  DayNumber a = left, b = right;
  if (a > b) std::swap(a, b);
  DayNumber x = best;
  Real fx = elevation(best);
  for (int step = 0; step < 200 && b - a > tolerance; ++step) {
    const bool rightLarger = b - x > x - a;
    const DayNumber u = rightLarger ? x + kGolden * (b - x) : x - kGolden * (x - a);
    const Real fu = elevation(u);
    if (fu > fx) {
      // u becomes the best point; x bounds the bracket on its side.
      (rightLarger ? a : b) = x;
      x = u;
      fx = fu;
    } else {
      (rightLarger ? b : a) = u;
    }
  }
  return {x, fx};
}

}  // namespace satwatch
