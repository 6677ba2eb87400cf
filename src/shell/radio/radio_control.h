#pragma once
// The radio side of the live views: the transponder chosen for a satellite,
// its Doppler numbers now, and the keys that steer it. The station engine
// tunes the radio on its own thread; the keys post it their commands.
//
// Keys (main screen and map): Ctrl+F radio tracking on/off, Ctrl+T the next
// transponder of the satellite, '<' '>' the passband point by 1 kHz, '[' ']'
// the calibration by 10 Hz and '{' '}' by 100 Hz (saved to TRANSPONDERS.DAT
// two seconds after the last key),
// Ctrl+U calibrates the uplink instead of the downlink and back; Ctrl+D shows
// or hides the Doppler window of the main screen.

#include <optional>
#include <string>

#include "platform/platform.h"
#include "radio/doppler.h"
#include "state/program_state.h"

namespace satwatch {

// A problem of the screens' own (no transponder, the file) stays on the
// status line this long.
inline constexpr double kRadioNoteHoldSeconds = 5;

// Reads TRANSPONDERS.DAT once; a file with refused lines keeps the rest and
// names the first refused line on the status line.
void EnsureTransponders(ProgramState& state, Platform& platform);

// Chooses the satellite (table index) the radio follows: its first
// transponder, tuned to the middle of the passband. Kept when it is already
// the one followed.
void ChooseRadioSatellite(ProgramState& state, Platform& platform, int satellite);

// The satellite the radio side follows as a table index (0 when none or when
// its catalogue number is not in the table).
int RadioSatellite(const ProgramState& state);

// The chosen transponder's numbers now, from the range rate of the state the
// table shows; nullopt without a chosen transponder.
struct RadioNow {
  Transponder transponder;
  DopplerNumbers numbers;
  Real rangeRate = 0;
  Hertz step = 0;
  std::string model;  // the orbit model that tunes the radio (empty: the table's)
};
std::optional<RadioNow> CurrentRadioNumbers(ProgramState& state, Platform& platform);

// A radio key for the satellite on screen: true when the key was one (the
// caller then does nothing else with it).
bool HandleRadioKey(ProgramState& state, Platform& platform, unsigned char ch, int satellite);

// The radio's problem while it is recent, else empty ("Radio: ...").
std::string RecentRadioProblem(const ProgramState& state, Platform& platform);

}  // namespace satwatch
