// Time of one ComputeState: a LEO satellite (the ISS of January 2018) and the
// Sun, seen from the demo site, with each function set.

#include <benchmark/benchmark.h>

#include <memory>

#include "core/locator.h"
#include "core/math_functions.h"
#include "core/observer.h"
#include "core/time_base.h"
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

ProgramState DemoState(bool coprocessor) {
  ProgramState state;
  state.satellites.entries.push_back(std::make_unique<ElementSet>(SunEntry()));
  state.satellites.entries.push_back(Iss());
  state.satellites.count = 1;
  const GeoPosition site = LocatorToPosition("JO50SE");
  state.settings.ownSite.longitude = site.longitude;
  state.settings.ownSite.latitude = site.latitude;
  state.settings.ownSite.height = 500;
  state.settings.coprocessorMath = coprocessor;
  SelectMathFunctions(state);
  PrepareSite(state, 1);
  return state;
}

// range(0): satellite index (0 the Sun, 1 the ISS); range(1): coprocessor set.
void BM_ComputeState(benchmark::State& bench) {
  ProgramState state = DemoState(bench.range(1) != 0);
  const int index = static_cast<int>(bench.range(0));
  DayNumber t = DayNumberOfDate(21, 1, 2018) + 0.75L;
  for (auto _ : bench) {
    // One second per state, as the live table steps, with the range-rate update.
    t += kOneSecond;
    ComputeState(state, t, index, 1, true);
    benchmark::DoNotOptimize(state.currentState);
    benchmark::DoNotOptimize(state.sunState);
  }
  bench.SetLabel(std::string(index == 0 ? "Sun" : "LEO (ISS)") +
                 (bench.range(1) != 0 ? ", coprocessor set" : ", software set"));
}
BENCHMARK(BM_ComputeState)->ArgsProduct({{1, 0}, {0, 1}});

}  // namespace
}  // namespace satwatch
