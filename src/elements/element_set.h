#pragma once
// One satellite of the table: its elements as the file gives them, and beside
// them, each owned apart, the next pass (live and saved copy), the track
// memory of the live table, the transponder mode schedule and the selection
// mark; and the table of all satellites behind the built-in Sun.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/mode_schedule.h"
#include "core/elements.h"
#include "core/next_pass.h"
#include "core/orbit.h"
#include "core/sgp4_orbit.h"
#include "core/track_memory.h"

namespace satwatch {

inline constexpr int kMaxSatellites = 700;

struct ElementSet : Elements {
  // The whole name line of a two-line set (capitals, without trailing
  // blanks); empty for a verbose set. The table shows `name`.
  std::string nameLine;
  NextPass pass;
  // The live next pass, kept while a prediction or the map runs the model at
  // other times, so that it can be put back.
  NextPass savedPass;
  TrackMemory track;
  ModeSchedule modes;
  bool selected = false;

  void SaveNextPass() { savedPass = pass; }
  void RestoreNextPass() { pass = savedPass; }
};

// The built-in Sun as entry 0 of the table.
inline ElementSet SunEntry() {
  ElementSet sun;
  static_cast<Elements&>(sun) = SunElements();
  return sun;
}

// Entry 0 is the Sun; entries 1..count are the satellites.
struct SatelliteTable {
  std::vector<std::unique_ptr<ElementSet>> entries;  // size count + 1 once loaded
  int count = 0;

  ElementSet& operator[](int index) { return *entries[static_cast<std::size_t>(index)]; }
  const ElementSet& operator[](int index) const {
    return *entries[static_cast<std::size_t>(index)];
  }

  // Every satellite's next-pass values into, or back from, its save blocks.
  void SaveNextPasses() {
    for (int i = 1; i <= count; ++i) (*this)[i].SaveNextPass();
  }
  void RestoreNextPasses() {
    for (int i = 1; i <= count; ++i) (*this)[i].RestoreNextPass();
  }
  // The orbit model of every satellite: SGP4/SDP4 (on) or the Kepler model
  // (off). The Sun keeps the Kepler model.
  void SelectSgp4(bool on) {
    for (int i = 1; i <= count; ++i) satwatch::SelectSgp4((*this)[i], on);
  }
};

}  // namespace satwatch
