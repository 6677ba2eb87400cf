// The SGP4/SDP4 model: nanoseconds per propagation for a near-Earth set (the
// ISS of January 2018) and deep-space sets (a 12-hour resonant Molniya, a
// geostationary and a non-resonant high orbit), per state with look angles
// from the demo site and per whole program state, and the specified Kepler
// model's ComputeState core as the reference in the same process; then the
// elevation evaluations one precise pass refinement (rise, set, highest
// elevation) costs and the propagations of a whole next-pass search.
//
//   cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSATWATCH_SANITIZE=OFF
//     -DSATWATCH_BENCH=ON && cmake --build build --target bench_sgp4 && build/bench/bench_sgp4

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/locator.h"
#include "core/observer.h"
#include "core/orbit.h"
#include "core/pass_refine.h"
#include "core/pass_search.h"
#include "core/sgp4.h"
#include "core/sgp4_earth.h"
#include "core/sgp4_orbit.h"
#include "core/time_base.h"
#include "elements/element_parsers.h"
#include "elements/tle_sgp4.h"

namespace satwatch {
namespace {

const std::filesystem::path kSourceDir = SATWATCH_SOURCE_DIR;

const char* const kSetNames[] = {"ISS (ZARYA)", "MOLNIYA 1-53", "GOES 16",
                                 "CLUSTER II-FM5 (RUMBA)"};

struct TwoLines {
  std::string line1, line2;
};

TwoLines LinesOf(const std::string& name) {
  std::ifstream in(kSourceDir / "data/elements/all.tle");
  std::string title, line1, line2;
  while (std::getline(in, title) && std::getline(in, line1) && std::getline(in, line2))
    if (title == name) return {line1, line2};
  std::abort();
}

Sgp4Model ModelOf(const std::string& name) {
  const TwoLines lines = LinesOf(name);
  return Sgp4Init(*ParseSgp4Elements(lines.line1, lines.line2));
}

ObserverSite DemoSite() {
  ObserverSite site;
  const GeoPosition p = LocatorToPosition("JO50SE");
  site.latitude = p.latitude;
  site.longitude = p.longitude;
  site.height = 500;
  PrepareSite(kSoftwareMathFunctions, site);
  return site;
}

const DayNumber kDemoTime = DayNumberOfDate(21, 1, 2018) + 0.75L;

// range(0): index into kSetNames. One second of model time per propagation,
// as the live table steps, keeping the resonance state as a tracker would.
void BM_Sgp4Propagate(benchmark::State& bench) {
  const char* name = kSetNames[bench.range(0)];
  const Sgp4Model model = ModelOf(name);
  Sgp4Resonance resonance;
  double minutes = static_cast<double>((kDemoTime - model.epoch) * 1440.0L);
  for (auto _ : bench) {
    minutes += 1.0 / 60.0;
    benchmark::DoNotOptimize(Sgp4Propagate(model, minutes, &resonance));
  }
  bench.SetLabel(std::string(name) + (model.deepSpace ? ", deep space" : ", near Earth"));
}
BENCHMARK(BM_Sgp4Propagate)->DenseRange(0, 3);

// Propagation, the Earth-fixed frame and azimuth, elevation, range and range
// rate: what a propagation library's look angles give.
void BM_Sgp4LookAngles(benchmark::State& bench) {
  const char* name = kSetNames[bench.range(0)];
  const Sgp4Model model = ModelOf(name);
  const ObserverSite site = DemoSite();
  Sgp4Resonance resonance;
  DayNumber t = kDemoTime;
  for (auto _ : bench) {
    t += kOneSecond;
    const double minutes = static_cast<double>((t - model.epoch) * 1440.0L);
    const Sgp4Result result = Sgp4Propagate(model, minutes, &resonance);
    benchmark::DoNotOptimize(Sgp4LookFromSite(TemeToEarthFixedDouble(result.teme, t), site));
  }
  bench.SetLabel(std::string(name) + (model.deepSpace ? ", deep space" : ", near Earth"));
}
BENCHMARK(BM_Sgp4LookAngles)->DenseRange(0, 1);

// The program's whole state of a satellite with SGP4 selected, as the table
// and the pass search get it: look angles, range rate, sub-satellite point,
// height and orbit number. range(1): 1 lends the scratch the live table
// keeps for each satellite, 0 computes every state from the epoch alone.
void BM_Sgp4State(benchmark::State& bench) {
  const char* name = kSetNames[bench.range(0)];
  const bool lent = bench.range(1) != 0;
  const TwoLines lines = LinesOf(name);
  ElementSet entry;
  ParseTwoLineSet(lines.line1, lines.line2, entry);
  SelectSgp4(entry, true);
  const ObserverSite site = DemoSite();
  OrbitScratch scratch;
  DayNumber t = kDemoTime;
  for (auto _ : bench) {
    t += kOneSecond;
    benchmark::DoNotOptimize(
        StateSeenFrom(kSoftwareMathFunctions, entry, site, t, lent ? &scratch : nullptr));
  }
  bench.SetLabel(std::string(name) + ", StateSeenFrom" + (lent ? ", scratch lent" : ""));
}
BENCHMARK(BM_Sgp4State)->ArgsProduct({{0, 1}, {0, 1}});

// The reference: the specified model's state with look angles for the same
// ISS set (StateSeenFrom, the core of ComputeState).
void BM_KeplerModelLookAngles(benchmark::State& bench) {
  const TwoLines lines = LinesOf("ISS (ZARYA)");
  const Sgp4Elements e = *ParseSgp4Elements(lines.line1, lines.line2);
  ElementSet entry;
  entry.epochYear = 18;
  entry.epoch = e.epoch;
  entry.decayRate = e.meanMotionDot;
  entry.inclination = e.inclination;
  entry.raan = e.raan;
  entry.eccentricity = e.eccentricity;
  entry.argPerigee = e.argPerigee;
  entry.meanAnomaly = e.meanAnomaly;
  entry.meanMotion = e.meanMotion;
  const ObserverSite site = DemoSite();
  OrbitScratch scratch;  // as the live table lends its own
  DayNumber t = kDemoTime;
  for (auto _ : bench) {
    t += kOneSecond;
    benchmark::DoNotOptimize(StateSeenFrom(kSoftwareMathFunctions, entry, site, t, &scratch));
  }
  bench.SetLabel("ISS (ZARYA), specified Kepler model");
}
BENCHMARK(BM_KeplerModelLookAngles);

// One refined pass from the samples of a minute-step search: the rise, the
// set and the highest elevation. The counter is the elevation evaluations
// (propagations) the refinement adds to the search.
void BM_PrecisePassRefinement(benchmark::State& bench) {
  const char* name = kSetNames[bench.range(0)];
  const Sgp4Model model = ModelOf(name);
  const ObserverSite site = DemoSite();
  Sgp4Resonance resonance;
  long evaluations = 0;
  const ElevationFunction elevation = [&](DayNumber t) {
    ++evaluations;
    const double minutes = static_cast<double>((t - model.epoch) * 1440.0L);
    const Sgp4Result result = Sgp4Propagate(model, minutes, &resonance);
    return static_cast<Real>(
        Sgp4LookFromSite(TemeToEarthFixedDouble(result.teme, t), site).elevation);
  };
  // The first pass after the demo time, sampled every minute.
  DayNumber t = kDemoTime;
  while (elevation(t) >= 0) t += kOneMinute;
  while (elevation(t + kOneMinute) < 0) t += kOneMinute;
  const DayNumber beforeAos = t;
  DayNumber best = t + kOneMinute;
  for (t = best; elevation(t) >= 0; t += kOneMinute)
    if (elevation(t) > elevation(best)) best = t;
  const DayNumber firstDown = t;

  evaluations = 0;
  long passes = 0;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(RefineHorizonCrossing(elevation, beforeAos, beforeAos + kOneMinute));
    benchmark::DoNotOptimize(RefineHorizonCrossing(elevation, firstDown, firstDown - kOneMinute));
    benchmark::DoNotOptimize(RefinePeak(elevation, best - kOneMinute, best, best + kOneMinute));
    ++passes;
  }
  bench.counters["propagations/pass"] =
      static_cast<double>(evaluations) / static_cast<double>(passes);
  bench.SetLabel(name);
}
BENCHMARK(BM_PrecisePassRefinement)->DenseRange(0, 1);

// The whole next-pass search as the tables run it under SGP4, from the demo
// time: the rise with its highest elevation, then the set searched from the
// highest elevation. range(1) 0: sample steps only, 1: precise. The counter is
// the propagations (states) per pass.
void BM_NextPassSearch(benchmark::State& bench) {
  const char* name = kSetNames[bench.range(0)];
  const bool precise = bench.range(1) != 0;
  const TwoLines lines = LinesOf(name);
  ElementSet entry;
  ParseTwoLineSet(lines.line1, lines.line2, entry);
  SelectSgp4(entry, true);
  const ObserverSite site = DemoSite();
  PassSearchProbe probe;
  long passes = 0;
  for (auto _ : bench) {
    PassSearchResult rise =
        FindNextPass(kSoftwareMathFunctions, entry, site, kDemoTime, {}, &probe, precise);
    if (rise.setSearched) {
      rise = FindNextPass(kSoftwareMathFunctions, entry, site, rise.los + kOneMinute, {}, &probe,
                          precise);
    }
    benchmark::DoNotOptimize(FindNextPass(kSoftwareMathFunctions, entry, site,
                                          rise.maxElevationTime, {}, &probe, precise));
    ++passes;
  }
  bench.counters["propagations/pass"] =
      static_cast<double>(probe.statesComputed) / static_cast<double>(passes);
  bench.SetLabel(std::string(name) + (precise ? ", precise" : ", sample steps"));
}
BENCHMARK(BM_NextPassSearch)->ArgsProduct({{0, 1}, {0, 1}});

}  // namespace
}  // namespace satwatch
