#pragma once
// The locator window: converts a Maidenhead locator into longitude and
// latitude and back, shows the distance from the own site, and hands the last
// completed entry to the second site.

#include <string>

#include "core/day_number.h"
#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

// The position the screen works on: filled by the caller, left holding the
// last completed entry (unchanged when no entry was completed).
struct LocatorEntry {
  Real longitude = 0;  // degrees east
  Real latitude = 0;   // degrees north
  std::string locator;
};

// The dialogue, inside the window the caller opened (interior 49 x 8): a
// locator (A-R first) or a longitude and a latitude (a sign or a digit
// first), each answered with the other form and the distance from the own
// site, until Esc or a mouse button. A bad number ends the screen after its
// message.
void LocatorScreen(ProgramState& state, Platform& platform, LocatorEntry& entry);

// Main screen command 5: the locator window on the second site's position; a
// changed result becomes the second site (no name, height 0).
void RunLocatorCommand(ProgramState& state, Platform& platform);

}  // namespace satwatch
