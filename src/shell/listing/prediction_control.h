#pragma once
// Command 1 of the main screen, a prediction: the live table runs in
// simulated time through the clock override, which advances by timeStep at the
// end of every refresh pass. The live next-pass values of every satellite are
// kept in its save blocks meanwhile and put back when the prediction stops.
// Command 6, the setup dialog, is here too.

#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

// Runs the prediction dialog for satellite and switches the override on at
// the chosen start. A listing of steps has its satellite's next pass
// searched whatever the AOS setting says (PassSearchOn).
void StartPrediction(ProgramState& state, Platform& platform, int satellite);

// Switches the override off, puts back the saved next-pass values and renews
// the next passes of the shown satellites from now.
void StopPrediction(ProgramState& state, Platform& platform);

// The end of a refresh pass: the simulated time moves on by timeStep. A
// prediction written to a file ends once its time lies beyond periodEnd.
void AdvancePrediction(ProgramState& state, Platform& platform);

// The period of a prediction written to a file is over: the listing is
// closed and renamed over its file, the live values come back, the end is
// signalled and the listing opens in the editor.
void EndFilePrediction(ProgramState& state, Platform& platform);

// The setup dialog, then the next passes of the shown satellites anew when
// AOS is on. The caller redraws the main screen in the possibly new language.
void RunSetupCommand(ProgramState& state, Platform& platform);

}  // namespace satwatch
