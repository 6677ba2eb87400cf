// Refinement of pass times on elevation curves whose crossings and maxima are
// known exactly.

#include "core/pass_refine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace satwatch {
namespace {

constexpr DayNumber kStart = 14631.0L;  // 2018-01-21 00:00 UTC
constexpr DayNumber kMinute = kOneMinute;

// A pass as a cosine bump: up from `rise` to `set`, peak `peak` degrees in the
// middle, falling to -`peak` half a pass away on either side.
struct CosinePass {
  DayNumber rise, set;
  Real peak;
  Real operator()(DayNumber t) const {
    const Real half = (set - rise) / 2;
    const Real middle = rise + half;
    return peak * std::cos((t - middle) / half * (3.14159265358979323846L / 2));
  }
};

TEST(PassRefine, CrossingsOfRiseAndSet) {
  struct Case {
    const char* what;
    CosinePass pass;
    DayNumber coarseStep;
  };
  const Case cases[] = {
      {"ten-minute LEO pass, minute samples",
       {kStart + 0.3L, kStart + 0.3L + 10 * kMinute, 35},
       kMinute},
      {"low pass, 1.5-minute samples", {kStart + 0.1234567L, kStart + 0.13L, 2}, 1.5L * kMinute},
      {"long high pass, 7-minute samples", {kStart, kStart + 0.25L, 80}, 7 * kMinute},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ElevationFunction elevation = c.pass;
    // The coarse samples either side of each crossing, placed off the grid.
    const DayNumber beforeRise = c.pass.rise - 0.37L * c.coarseStep;
    const DayNumber aos = RefineHorizonCrossing(elevation, beforeRise, beforeRise + c.coarseStep);
    EXPECT_GE(elevation(aos), 0);
    EXPECT_GE(aos, c.pass.rise);
    EXPECT_LE(aos - c.pass.rise, kCrossingTolerance);

    const DayNumber lastUp = c.pass.set - 0.81L * c.coarseStep;
    const DayNumber los = RefineHorizonCrossing(elevation, lastUp + c.coarseStep, lastUp);
    EXPECT_GE(elevation(los), 0);
    EXPECT_LE(los, c.pass.set);
    EXPECT_LE(c.pass.set - los, kCrossingTolerance);
  }
}

TEST(PassRefine, CrossingAtASample) {
  // A sample exactly on the horizon counts as up.
  const CosinePass pass{kStart, kStart + 0.01L, 30};
  EXPECT_EQ(RefineHorizonCrossing(pass, kStart - kMinute, kStart), kStart);
}

TEST(PassRefine, PeakOfSymmetricAndSkewedCurves) {
  struct Case {
    const char* what;
    ElevationFunction elevation;
    DayNumber peakTime;
    Real peakElevation;
  };
  const DayNumber t0 = kStart + 0.2L;
  const Case cases[] = {
      {"cosine pass", CosinePass{kStart + 0.19L, kStart + 0.21L, 71.5L}, t0, 71.5L},
      // Rises slowly and falls fast: the maximum is off the middle of any
      // symmetric bracket.
      {"skewed pass",
       [t0](DayNumber t) {
         const Real x = (t - t0) / kMinute;
         return 60 - (x > 0 ? 3 * x * x : 0.2L * x * x);
       },
       t0, 60},
      // Near the zenith the elevation has a sharp top.
      {"overhead pass",
       [t0](DayNumber t) {
         const Real x = (t - t0) / kOneSecond;
         return 90 - std::sqrt(0.25L + x * x * 0.9L);
       },
       t0, 89.5L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Minute samples with the best one 23 s after the peak, and with the
    // best one 37 s before it.
    for (DayNumber offset : {23 * kOneSecond, -37 * kOneSecond}) {
      const DayNumber best = c.peakTime + offset;
      const PeakElevation peak = RefinePeak(c.elevation, best - kMinute, best, best + kMinute);
      EXPECT_NEAR(static_cast<double>(peak.elevation), static_cast<double>(c.peakElevation), 1e-3);
      EXPECT_LE(std::fabs(peak.time - c.peakTime), 2 * kPeakTolerance);
      EXPECT_GE(peak.elevation, c.elevation(best));
    }
  }
}

TEST(PassRefine, PeakNeverBelowTheBestSample) {
  // A plateau: every probe ties, so the best sample stands.
  const ElevationFunction flat = [](DayNumber) { return Real{12}; };
  const PeakElevation peak = RefinePeak(flat, kStart, kStart + kMinute, kStart + 2 * kMinute);
  EXPECT_EQ(peak.time, kStart + kMinute);
  EXPECT_EQ(peak.elevation, 12);
}

}  // namespace
}  // namespace satwatch
