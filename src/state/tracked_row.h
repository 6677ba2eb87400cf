#pragma once
// A satellite's row of the live views at the current instant: what the table
// (and the views that follow it) show and sound, computed apart from drawing.
// Computing a row renews the satellite's track memory (range rate, elevation
// and trend of the last showing) and, when it rose or set, its next pass.

#include <string>

#include "core/next_pass.h"
#include "core/pass_search.h"
#include "core/sat_state.h"

namespace satwatch {

struct ProgramState;
struct Platform;

inline constexpr char kTrendUp = '\x18';    // code page 437 24
inline constexpr char kTrendDown = '\x19';  // code page 437 25

// Where the loop of refresh passes stands: no signal sounds in the first pass
// after a screen starts (the previous elevations are unknown), and the second
// pass computes the next pass of every shown satellite.
struct TablePass {
  bool firstPass = false;
  bool aosPass = false;
};

// One site's part of a row.
struct TrackedSite {
  SatState seen;           // ranges and height in km
  char trendBefore = ' ';  // the trend of the previous showing (the row's colour)
  char trend = ' ';        // the trend after this showing
};

struct TrackedRow {
  TrackedSite site1;
  TrackedSite site2;   // two-site form only
  Real rangeRate = 0;  // km/s, one-site form only
  char visibility = 'D';
  std::string mode;  // "---" without a schedule
  NextPass pass;     // after any renewal in this row
  // Site 1 rose above or set below the horizon since the previous showing
  // (never in the first pass).
  bool rose = false;
  bool set = false;
};

// The one-site row of satellite index: the state from site 1 with the range
// rate renewed; in the second pass, and when the satellite rose or set (unless
// a listing is written), its next pass renewed first, reporting to status.
TrackedRow TrackOneSite(ProgramState& state, Platform& platform, TablePass pass, int index,
                        const PassStatus& status);

// The two-site row: site 1 and site 2 without range rate or next pass.
TrackedRow TrackTwoSites(ProgramState& state, Platform& platform, TablePass pass, int index);

// The same rows at the instant t instead of the current time (a listing, which
// runs in simulated time, computes its rows without a clock).
TrackedRow TrackOneSite(ProgramState& state, DayNumber t, TablePass pass, int index,
                        const PassStatus& status);
TrackedRow TrackTwoSites(ProgramState& state, DayNumber t, TablePass pass, int index);

// Ranges and heights as the settings show them (miles when useMiles is on).
SatState InShownUnits(const ProgramState& state, SatState seen);

}  // namespace satwatch
