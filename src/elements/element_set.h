#pragma once
// One satellite's Keplerian elements with the working values other parts keep
// per satellite, and the table of all satellites behind the built-in Sun.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/day_number.h"

namespace satwatch {

inline constexpr int kMaxModes = 10;
inline constexpr int kMaxSatellites = 700;

struct ModeSchedule {
  bool modesLoaded = false;
  int modeCount = 0;                                // 0..10
  std::array<std::uint8_t, kMaxModes> modeStart{};  // start phase 0..255
  std::array<std::string, kMaxModes> modeName{};    // 3 characters each
};

// A copy of one satellite's next-pass values, taken while a prediction or the
// map runs the model at other times, so that the live values can be put back.
struct SavedNextPass {
  DayNumber aosTime = 0;
  std::string aosText = "*****";
  Real maxElevation = 0;
  DayNumber maxElevationTime = 0;
  DayNumber losTime = 0;
  std::string losText = "*****";
};

struct ElementSet {
  std::int32_t catalogNumber = 0;  // 0..99999, 0 for the Sun
  std::string name;                // capitals, padded to 11 characters after loading
  Real raan = 0;                   // degrees
  Real argPerigee = 0;             // degrees
  Real semiMajorAxis = 0;          // km, recomputed at every propagation
  Real inclination = 0;            // degrees
  Real epochYear = 0;              // two-digit year
  Real decayRate = 0;              // rev/day^2 (ndot/2)
  DayNumber epoch = 0;
  Real eccentricity = 0;
  Real meanMotion = 0;  // rev/day
  Real epochRev = 0;
  Real meanAnomaly = 0;  // degrees
  Real lastRange = 0;    // km, 0 = no sample yet
  DayNumber lastRangeTime = 0;
  Real listElevation1 = 0, listElevation2 = 0;
  char listTrend1 = ' ', listTrend2 = ' ';
  Real rangeRate = 0;  // km/s, positive when the distance grows
  // Next pass. aosTime/losTime are kept at reduced (6-byte real) precision.
  DayNumber aosTime = 0;
  std::string aosText = "*****";
  Real maxElevation = 0;
  DayNumber maxElevationTime = 0;
  DayNumber losTime = 0;
  std::string losText = "*****";
  ModeSchedule modes;
  bool selected = false;
  SavedNextPass savedPass;  // the live next pass, kept while a prediction or the map runs

  void SaveNextPass() {
    savedPass = {aosTime, aosText, maxElevation, maxElevationTime, losTime, losText};
  }
  void RestoreNextPass() {
    aosTime = savedPass.aosTime;
    aosText = savedPass.aosText;
    maxElevation = savedPass.maxElevation;
    maxElevationTime = savedPass.maxElevationTime;
    losTime = savedPass.losTime;
    losText = savedPass.losText;
  }
};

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
};

}  // namespace satwatch
