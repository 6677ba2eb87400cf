// ELEMENTE.DAT in both notations, read into the satellite table as at
// start-up. A problem is an answer; every set the table takes must be one the
// model can move: its state at the epoch and ten days on is finite.

#include <cmath>

#include "config/read_reporter.h"
#include "core/observer.h"
#include "elements/element_file.h"
#include "fuzz/fuzz_input.h"
#include "platform/heap.h"
#include "state/program_files.h"
#include "state/program_model.h"
#include "state/program_state.h"

using namespace satwatch;

namespace {

bool Finite(Real value) { return std::isfinite(static_cast<double>(value)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ProgramState state;
  Heap heap;
  const ElementFileResult result =
      ReadElementText(state, heap, fuzz::Text(data, size), SilentReporter());
  if (result.problem) fuzz::Require(!result.problem->report.empty(), "a problem has its report");
  const SatelliteTable& table = state.satellites;
  fuzz::Require(table.count >= 0 && table.count <= kMaxSatellites, "the table stays in bounds");
  fuzz::Require(table.entries.size() == static_cast<std::size_t>(table.count) + 1,
                "one entry per satellite behind the Sun");
  PrepareSite(state, 1);
  // The model is exercised for the first few sets only: reading is what the
  // fuzzer explores, and an input of hundreds of sets must still run fast.
  for (int index = 1; index <= table.count && index <= 4; ++index) {
    for (const Real days : {0.0L, 10.0L}) {
      const DayNumber t = table[index].epoch + days;
      const SatState seen = ComputeState(state, t, index, 1, false);
      fuzz::Require(Finite(seen.azimuth) && Finite(seen.elevation) && Finite(seen.range),
                    "a set the table took gives a finite state");
    }
  }
  return 0;
}
