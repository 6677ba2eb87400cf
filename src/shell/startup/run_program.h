#pragma once
// Start-up: the program-wide defaults and the start screen that reads the data
// files before the main screen takes over.

#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

// The start-up order before the start screen: mouse detection, the key queue,
// SetGlobalDefaults, the software function set and the rotator defaults
// (SetStartModel). main calls this, then RunProgram.
void InitialiseProgram(ProgramState& state, Platform& platform);

// The interactive start's defaults: mouse presence (two German lines at the
// cursor when there is none), the host's date read into the cached date, then
// SetStateDefaults for that date.
void SetGlobalDefaults(ProgramState& state, Platform& platform);

struct StartOptions {
  // The station's home was just made from the template: the setup dialog
  // asks for the own site and call sign before the main screen, with "Save?"
  // chosen.
  bool firstStart = false;
};

// The start screen: reads SATELLIT.INI, ELEMENTE.DAT, SATMODE.DAT and ROTOR.INI,
// prepares both sites, runs the main screen and ends with the screen cleared
// light grey on black. A data-file stop propagates as FatalFileError.
void RunProgram(ProgramState& state, Platform& platform, const StartOptions& options = {});

}  // namespace satwatch
