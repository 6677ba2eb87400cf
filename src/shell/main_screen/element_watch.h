#pragma once
// ELEMENTE.DAT watched while the program runs: a file replaced on disk (a
// timed download) is noticed and offered for reloading on the status line;
// the reload keeps the marks, the highlighted satellite and the transponder
// modes of every satellite that is still there.

#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

inline constexpr char kReloadKey = 0x0C;  // Ctrl+L

// The stamp of ELEMENTE.DAT as it is now: the table agrees with it.
void RememberElementFile(ProgramState& state, const Files& files);

// Notes whether ELEMENTE.DAT changed on disk since it was remembered.
void WatchElementFile(ProgramState& state, const Files& files);

// The offer the status line shows while the file differs.
std::string ReloadOfferText(bool english);

// Reads ELEMENTE.DAT again into the table. On a problem the table stays as it
// was and the notice tells why; false then.
bool ReloadElementFile(ProgramState& state, Platform& platform);

}  // namespace satwatch
