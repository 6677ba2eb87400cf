// SATMODE.DAT, read into a table of the satellites the sample schedules name,
// then the mode of each at phases across the whole orbit.

#include "config/mode_schedule.h"
#include "config/read_reporter.h"
#include "elements/element_file.h"
#include "elements/table_modes.h"
#include "fuzz/fuzz_input.h"
#include "platform/heap.h"
#include "state/program_files.h"
#include "state/program_state.h"

using namespace satwatch;

namespace {

// Sample sets in the form the element reader takes; a schedule in the input can only attach to a
// satellite this table holds.
constexpr std::string_view kElements =
    "OSCAR 7 (AO-7)\n"
    "1 07530U 74089B   18020.92882759 -.00000031  00000-0  83259-4 0  9990\n"
    "2 07530 101.6660 350.5859 0011799 260.7489 115.8236 12.53630761975916\n"
    "JAS-2 (FO-29)\n"
    "1 24278U 96046B   18020.85842795 -.00000002  00000-0  31335-4 0  9999\n"
    "2 24278  98.5306 239.7962 0351150 133.0233 230.0898 13.53080693 58061\n"
    "ISS (ZARYA)\n"
    "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992\n"
    "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614\n";

// The table is read once; each input gets a copy without schedules.
const ProgramState& Template() {
  // Built on the first call only; the heap lives just for the reading, while the state it fills
  // stays for the whole run, so every input starts from the same table.
  static ProgramState* state = [] {
    auto* s = new ProgramState;
    Heap heap;
    ReadElementText(*s, heap, kElements, SilentReporter());
    return s;
  }();
  return *state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The low bit of the first byte picks English messages; an empty input reads in German.
  const bool english = size > 0 && (data[0] & 1);
  ProgramState state;
  const SatelliteTable& table = Template().satellites;
  // Each set is copied into a new object, so the schedules read below land in this input's copy
  // and the template keeps none.
  for (const auto& entry : table.entries)
    state.satellites.entries.push_back(std::make_unique<ElementSet>(*entry));
  state.satellites.count = table.count;
  const auto problem = ReadModeScheduleText(fuzz::Text(data, size), state.satellites, english);
  if (problem) fuzz::Require(!problem->report.empty(), "a problem has its report");
  for (int index = 1; index <= state.satellites.count; ++index) {
    const ModeSchedule& modes = state.satellites[index].modes;
    fuzz::Require(modes.modeCount >= 0 && modes.modeCount <= kMaxModes, "at most ten modes");
    // Sixteen phases, 0, 17, up to 255, touching both ends of the 0..255 range.
    for (int phase = 0; phase < 256; phase += 17) {
      fuzz::Require(CurrentMode(modes, phase).size() == 3, "a mode has three characters");
    }
  }
  return 0;
}
