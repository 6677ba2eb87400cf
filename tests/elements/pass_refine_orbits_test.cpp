// Pass refinement on real orbits with the SGP4/SDP4 model, seen from the demo
// site: the refined rise, set and highest elevation against a scan of the same
// model every second, and the same pass from two coarse searches that sample
// it at different instants.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <string>

#include "common/sample_sets.h"
#include "core/locator.h"
#include "core/observer.h"
#include "core/pass_refine.h"
#include "core/sgp4.h"
#include "core/sgp4_earth.h"
#include "elements/tle_sgp4.h"

namespace satwatch {
namespace {

constexpr DayNumber kDemoDay = 14631.0L;  // 2018-01-21 00:00 UTC

Sgp4Model ModelOf(const std::string& name) {
  const SampleLines lines = SampleLinesOf(name);
  const auto elements = ParseSgp4Elements(lines.line1, lines.line2);
  if (!elements) return {};
  return Sgp4Init(*elements);
}

// The samples a coarse search leaves around one pass.
struct CoarsePass {
  DayNumber beforeAos = 0, aos = 0;  // last sample below, first at or above
  DayNumber best = 0;                // highest sample
  DayNumber lastUp = 0, firstDown = 0;
};

// Samples every `step` from `from`: past a pass in progress, then to the
// next rise and on to its set. Nothing when no pass begins within 3 days.
std::optional<CoarsePass> CoarseSearch(const ElevationFunction& elevation, DayNumber from,
                                       DayNumber step) {
  DayNumber t = from;
  while (elevation(t) >= 0) t += step;
  while (elevation(t + step) < 0) {
    t += step;
    if (t > from + 3) return std::nullopt;
  }
  CoarsePass pass;
  pass.beforeAos = t;
  pass.aos = t + step;
  Real best = -90;
  for (t = pass.aos; elevation(t) >= 0; t += step) {
    if (elevation(t) > best) {
      best = elevation(t);
      pass.best = t;
    }
  }
  pass.firstDown = t;
  pass.lastUp = t - step;
  return pass;
}

struct ScannedPass {
  DayNumber aos = 0, los = 0;
  Real maxElevation = -90;
};

// Every second from one coarse step before the rise to one after the set.
ScannedPass SecondScan(const ElevationFunction& elevation, const CoarsePass& coarse) {
  ScannedPass scan;
  bool up = false;
  for (DayNumber t = coarse.beforeAos; t <= coarse.firstDown; t += kOneSecond) {
    const Real e = elevation(t);
    if (e >= 0) {
      if (!up) scan.aos = t;
      up = true;
      scan.los = t;
      if (e > scan.maxElevation) scan.maxElevation = e;
    }
  }
  return scan;
}

struct RefinedPass {
  DayNumber aos, los;
  PeakElevation peak;
};

RefinedPass Refine(const ElevationFunction& elevation, const CoarsePass& c, DayNumber step) {
  return {RefineHorizonCrossing(elevation, c.beforeAos, c.aos),
          RefineHorizonCrossing(elevation, c.firstDown, c.lastUp),
          RefinePeak(elevation, c.best - step, c.best, c.best + step)};
}

TEST(PassRefineOrbits, MatchesASecondScanAndDoesNotDependOnTheStart) {
  struct Case {
    const char* name;
    DayNumber from;
    Real minimumPeak;  // search on to the first pass at least this high
  };
  const Case cases[] = {
      {"SAUDISAT 1C (SO-50)", kDemoDay + 0.75L, 0},
      {"ISS (ZARYA)", kDemoDay, 60},  // a high pass
      {"MOLNIYA 1-53", kDemoDay, 0},
  };
  const ObserverSite site = DemoSite();
  const DayNumber step = kOneMinute;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Sgp4Model model = ModelOf(c.name);
    ASSERT_EQ(model.error, Sgp4Error::kNone);
    Sgp4Resonance resonance;
    const ElevationFunction elevation = [&](DayNumber t) {
      const EarthFixedState s = Sgp4EarthFixed(model, t, &resonance);
      return LookFromSite(kSoftwareMathFunctions, s.position, site).elevation;
    };

    std::optional<CoarsePass> coarse = CoarseSearch(elevation, c.from, step);
    ScannedPass scan;
    for (; coarse; coarse = CoarseSearch(elevation, coarse->firstDown, step)) {
      scan = SecondScan(elevation, *coarse);
      if (scan.maxElevation >= c.minimumPeak) break;
    }
    ASSERT_TRUE(coarse.has_value());

    const RefinedPass refined = Refine(elevation, *coarse, step);
    EXPECT_LE(std::fabs(refined.aos - scan.aos), kOneSecond);
    EXPECT_LE(std::fabs(refined.los - scan.los), kOneSecond);
    EXPECT_GE(refined.peak.elevation, scan.maxElevation - 1e-9L);
    EXPECT_LE(refined.peak.elevation - scan.maxElevation, 0.05L);

    // A search started 30.5 minutes earlier samples the pass at other
    // instants and must arrive at the same pass.
    const std::optional<CoarsePass> earlier =
        CoarseSearch(elevation, coarse->beforeAos - 30.5L * kOneMinute, step);
    ASSERT_TRUE(earlier.has_value());
    const RefinedPass again = Refine(elevation, *earlier, step);
    EXPECT_LE(std::fabs(again.aos - refined.aos), 2 * kCrossingTolerance);
    EXPECT_LE(std::fabs(again.los - refined.los), 2 * kCrossingTolerance);
    EXPECT_NEAR(static_cast<double>(again.peak.elevation),
                static_cast<double>(refined.peak.elevation), 1e-4);
  }
}

}  // namespace
}  // namespace satwatch
