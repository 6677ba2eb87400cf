// The next-pass search (FindNextPass): states computed and time per search
// for a LEO set (the ISS of January 2018) from the demo site, and the next
// pass of every satellite of a full 700-satellite table
// (data/elements/all.tle), with each function set.
//
//   build/bench/bench_pass_search
//
// The counter "states/search" is the number of propagations one search makes.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "config/read_reporter.h"
#include "core/math_functions.h"
#include "core/pass_search.h"
#include "core/time_base.h"
#include "elements/element_file.h"
#include "shell/batch/batch_common.h"
#include "state/program_files.h"

namespace satwatch {
namespace {

// The source tree (a compiler cache may make __FILE__ relative to the build).
const std::filesystem::path kSourceDir = SATWATCH_SOURCE_DIR;

std::string SourceFile(const std::string& relative) {
  std::ifstream in(kSourceDir / relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The demo working directory, optionally with another element table.
std::unique_ptr<BatchSession> DemoSession(const std::string& elementFile = "") {
  auto session = std::make_unique<BatchSession>(kSourceDir / "data/demo");
  if (!session->Load(std::cerr)) std::abort();
  if (!elementFile.empty()) {
    ReadElementText(session->state(), session->heap(), SourceFile(elementFile), SilentReporter());
  }
  // The specified model and search: the demo settings switch on the SGP4/SDP4
  // model and the refined pass times, which bench_sgp4 times.
  ProgramState& state = session->state();
  state.settings.aosEnabled = true;
  state.settings.sgp4Model = false;
  state.settings.precisePasses = false;
  state.satellites.SelectSgp4(false);
  return session;
}

const DayNumber kStart = DayNumberOfDate(21, 1, 2018) + 0.75L;

// The function set of the searches: range(0) 0 the software set (the
// default), 1 the coprocessor set.
const MathFunctions& FunctionSet(const benchmark::State& bench) {
  return bench.range(0) != 0 ? CoprocessorMathFunctions() : kSoftwareMathFunctions;
}

std::string SetLabel(const benchmark::State& bench) {
  return bench.range(0) != 0 ? ", coprocessor set" : ", software set";
}

// One search per iteration, each from a start 37 minutes after the previous
// one (over two days), so that rise searches from every point of the orbit
// and set searches inside passes are mixed as the table meets them.
void BM_FindNextPassLeo(benchmark::State& bench) {
  auto session = DemoSession();
  const ProgramState& state = session->state();
  const MathFunctions& math = FunctionSet(bench);
  const ElementSet& iss = state.satellites[FindSatellite(state, "25544")];
  PassSearchProbe probe;
  long long searches = 0;
  for (auto _ : bench) {
    const DayNumber t = kStart + static_cast<DayNumber>(searches % 78) * 37.0L / 1440.0L;
    const PassSearchResult found = FindNextPass(math, iss, state.settings.ownSite, t, {}, &probe);
    benchmark::DoNotOptimize(found);
    ++searches;
  }
  bench.counters["states/search"] =
      benchmark::Counter(static_cast<double>(probe.statesComputed) / static_cast<double>(searches));
  bench.SetLabel("LEO (ISS), own site JO50SE" + SetLabel(bench));
}
BENCHMARK(BM_FindNextPassLeo)->Arg(0)->Arg(1);

// The next pass of all 700 satellites of the table from one instant, as a
// table refresh with every result run out computes them.
void BM_NextPassOf700Satellites(benchmark::State& bench) {
  auto session = DemoSession("data/elements/all.tle");
  const ProgramState& state = session->state();
  const MathFunctions& math = FunctionSet(bench);
  const int count = state.satellites.count;
  PassSearchProbe probe;
  long long rounds = 0;
  int verdicts = 0;
  for (auto _ : bench) {
    verdicts = 0;
    for (int i = 1; i <= count; ++i) {
      const PassSearchResult found =
          FindNextPass(math, state.satellites[i], state.settings.ownSite, kStart, {}, &probe);
      if (found.verdict != PassVerdict::kNone) ++verdicts;
      benchmark::DoNotOptimize(found);
    }
    ++rounds;
  }
  bench.counters["satellites"] = count;
  bench.counters["verdicts"] = verdicts;
  bench.counters["states/search"] = benchmark::Counter(static_cast<double>(probe.statesComputed) /
                                                       static_cast<double>(rounds * count));
  bench.SetLabel("all.tle, 700 of 979 sets" + SetLabel(bench));
}
BENCHMARK(BM_NextPassOf700Satellites)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace satwatch
