#pragma once
// The choice of the second site from the observer list: a window of 16 sites
// at a time with a search field that finds a site by the beginning of its
// name.

#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

// Shows the loaded observer list; Enter makes the highlighted site the
// second site (with its locator and derived values), Esc keeps the old one.
void SelectSecondSite(ProgramState& state, Platform& platform);

}  // namespace satwatch
