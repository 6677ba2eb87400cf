#pragma once
// The element screen: one satellite's Keplerian elements as stored, with the
// present day of the epoch year, orbit phase, azimuth, elevation and
// communication distance kept live beside them; the elements can be edited,
// updated from a file of two-line sets, and the satellite's notes opened.

#include <functional>
#include <string>

#include "core/day_number.h"
#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

// What the screen calls on that lives in the layers above it.
struct ElementScreenHooks {
  // Opens the notes of satellite (I, Enter, the Info button).
  std::function<void(ProgramState&, Platform&, int satellite)> showInfo;
  // Writes the date and time on the top row (every pass of the loop).
  std::function<void(ProgramState&, Platform&)> showClock;
};

// The window from column 11, row 5 to column 66, row 21 for satellite
// (1..count) until Esc or a right click off the Info button. Up and PgUp page
// to the previous satellite, Down and PgDn to the next, where there is one.
// The live values are renewed five times a second while the input is waited
// for; during a prediction (not one written to a file) its time advances by
// timeStep at each renewal. Elements changed by E or U get their next pass
// searched anew.
// The calendar day of an epoch, " 9 Jan" ("20 Okt" in German), shown beside
// its day of the year.
std::string EpochDateText(DayNumber epoch, bool english);

void RunElementScreen(ProgramState& state, Platform& platform, int satellite,
                      const ElementScreenHooks& hooks);

}  // namespace satwatch
