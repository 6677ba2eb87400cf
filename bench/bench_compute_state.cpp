// Time of one ComputeState: a LEO satellite (the ISS of January 2018) and the
// Sun, seen from the demo site, with each function set, next to the plain
// double-precision reference model of the tests (tests/core/reference_model.h)
// for the same satellite, site and instants. Every model benchmark reports its
// time per state as a ratio to the reference ("x reference"), timed in
// alternating blocks in the same process.
//
//   build/bench/bench_compute_state

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

#include "core/locator.h"
#include "core/math_functions.h"
#include "core/observer.h"
#include "core/reference_model.h"
#include "core/time_base.h"
#include "state/program_model.h"
#include "state/program_state.h"

namespace satwatch {
namespace {

std::unique_ptr<ElementSet> Iss() {
  auto iss = std::make_unique<ElementSet>();
  iss->catalogNumber = 25544;
  iss->name = "ISS (ZARYA)";
  iss->epochYear = 18;
  iss->epoch = EpochDayNumber(18, 20.89808844L);
  iss->decayRate = 0.00002078L;
  iss->inclination = 51.6424L;
  iss->raan = 32.9776L;
  iss->eccentricity = 0.0003646L;
  iss->argPerigee = 28.7227L;
  iss->meanAnomaly = 39.5332L;
  iss->meanMotion = 15.54190080L;
  iss->epochRev = 9561;
  return iss;
}

// The same set for the reference model.
reference::Elements ReferenceIss() {
  reference::Elements el;
  el.name = "ISS (ZARYA)";
  el.catalog = 25544;
  el.year = 2018;
  el.dayOfYear = 20.89808844;
  el.decay = 0.00002078;
  el.incl = 51.6424;
  el.raan = 32.9776;
  el.ecc = 0.0003646;
  el.argp = 28.7227;
  el.anomaly = 39.5332;
  el.motion = 15.54190080;
  el.rev = 9561;
  return el;
}

constexpr char kLocator[] = "JO50SE";
constexpr int kSiteHeight = 500;  // metres

ProgramState DemoState(bool coprocessor) {
  ProgramState state;
  state.satellites.entries.push_back(std::make_unique<ElementSet>(SunEntry()));
  state.satellites.entries.push_back(Iss());
  state.satellites.count = 1;
  const GeoPosition site = LocatorToPosition(kLocator);
  state.settings.ownSite.longitude = site.longitude;
  state.settings.ownSite.latitude = site.latitude;
  state.settings.ownSite.height = kSiteHeight;
  state.settings.coprocessorMath = coprocessor;
  SelectMathFunctions(state);
  PrepareSite(state, 1);
  return state;
}

// CPU time of this thread in nanoseconds: the machine may be shared, and the
// ratio must not depend on how much of it the process gets.
double ThreadNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// Times the benchmark loop from outside; `step` makes one state.
template <typename Step>
double NanosecondsPerState(benchmark::State& bench, Step step) {
  const double start = ThreadNanoseconds();
  for (auto _ : bench) step();
  const double perState = (ThreadNanoseconds() - start) / static_cast<double>(bench.iterations());
  bench.counters["ns/state"] = perState;
  return perState;
}

void BM_ReferenceModel(benchmark::State& bench) {
  const reference::Elements iss = ReferenceIss();
  const GeoPosition corner = LocatorToPosition(kLocator);
  const reference::Site site{static_cast<double>(corner.longitude),
                             static_cast<double>(corner.latitude), kSiteHeight};
  double t = reference::Day(2018, 1, 21, 18.0);
  NanosecondsPerState(bench, [&] {
    t += 1.0 / 86400.0;
    reference::Look look = reference::Observe(iss, site, t);
    benchmark::DoNotOptimize(look);
  });
  bench.SetLabel("LEO (ISS), plain double reference model");
}
BENCHMARK(BM_ReferenceModel);

// range(0): satellite index (0 the Sun, 1 the ISS); range(1): coprocessor set.
// Each iteration times a block of states of the model and a block of the
// reference model for the same instants, one after the other, so that both
// meet the same load of a shared machine; the ratio comes from their sums.
void BM_ComputeState(benchmark::State& bench) {
  ProgramState state = DemoState(bench.range(1) != 0);
  const int index = static_cast<int>(bench.range(0));
  const reference::Elements iss = ReferenceIss();
  const GeoPosition corner = LocatorToPosition(kLocator);
  const reference::Site site{static_cast<double>(corner.longitude),
                             static_cast<double>(corner.latitude), kSiteHeight};
  constexpr int kBlock = 200;
  DayNumber t = DayNumberOfDate(21, 1, 2018) + 0.75L;
  double referenceT = reference::Day(2018, 1, 21, 18.0);
  double modelTime = 0, referenceTime = 0;
  for (auto _ : bench) {
    const double start = ThreadNanoseconds();
    for (int i = 0; i < kBlock; ++i) {
      // One second per state, as the live table steps, with the range-rate update.
      t += kOneSecond;
      benchmark::DoNotOptimize(ComputeState(state, t, index, 1, true));
      benchmark::DoNotOptimize(state.sunState);
    }
    const double middle = ThreadNanoseconds();
    for (int i = 0; i < kBlock; ++i) {
      referenceT += 1.0 / 86400.0;
      reference::Look look = reference::Observe(iss, site, referenceT);
      benchmark::DoNotOptimize(look);
    }
    modelTime += middle - start;
    referenceTime += ThreadNanoseconds() - middle;
  }
  const double states = static_cast<double>(bench.iterations()) * kBlock;
  bench.counters["ns/state"] = modelTime / states;
  bench.counters["x reference"] = modelTime / referenceTime;
  bench.SetLabel(std::string(index == 0 ? "Sun" : "LEO (ISS)") +
                 (bench.range(1) != 0 ? ", coprocessor set" : ", software set"));
}
BENCHMARK(BM_ComputeState)->ArgsProduct({{1, 0}, {0, 1}});

}  // namespace
}  // namespace satwatch
