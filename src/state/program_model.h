#pragma once
// The model for the screens: its functions fed from the program state (the
// function set, the sites of the settings, the satellite table) and their
// results kept where the screens read them. The model itself never sees the
// program state; these adapters are the only place that hands it over.

#include "core/observer.h"
#include "core/pass_search.h"

namespace satwatch {

struct ProgramState;
struct Platform;

// Points state.math at the function set the settings choose (COPRO387).
void SelectMathFunctions(ProgramState& state);

// Derived values of site 1 (own) or 2 (second) of the settings.
void PrepareSite(ProgramState& state, int site);

// The state of entry index (1..count) at t seen from site 1 or 2, in km.
// With updateRate the entry's range rate is renewed from the previous range
// sample. The Sun (index 0) is also kept in state.sunState.
SatState ComputeState(ProgramState& state, DayNumber t, int index, int site, bool updateRate);

// The Sun seen from site 1 at t, computed again when the kept state is a
// minute or more away from t (state.sunState; ForgetSunState makes the next
// request compute it).
const SatState& SunStateAt(ProgramState& state, DayNumber t);
void ForgetSunState(ProgramState& state);

// The visibility of the satellite whose state at t is given ('E', 'V' or 'D'),
// against the Sun from site 1.
char Illumination(ProgramState& state, DayNumber t, const SatState& satellite);

// Doppler shift in kHz of a frequency in MHz at the entry's range rate.
Real DopplerShift(const ProgramState& state, int index, Real mhz);

// Whether next passes are searched now: while the AOS setting asks for them,
// while the map is open (its panel shows the pass), and while a prediction
// writes a listing of steps (whose lines name the pass). Only the setup
// changes the setting itself; the others are facts of the run.
bool PassSearchOn(const ProgramState& state);

// Brings the next pass of satellite index (1..count) up to date for site 1
// at the current time (the override time while it is on). Does nothing while
// the pass search is off (PassSearchOn), or while a prediction is written to
// a file for another satellite. The clock override is not touched. The
// settings choose the precise search; status hears what the search does.
void UpdateNextPass(ProgramState& state, Platform& platform, int index, const PassStatus& status,
                    PassSearchProbe* probe = nullptr);
// The same with the current time given: t0 is the instant the pass is brought
// up to date for (the override time while a prediction runs).
void UpdateNextPass(ProgramState& state, DayNumber t0, int index, const PassStatus& status,
                    PassSearchProbe* probe = nullptr);
// The same whatever the run's switches say: the map of one instant drawn
// without a screen shows its pass in any case.
void SearchNextPass(ProgramState& state, DayNumber t0, int index, const PassStatus& status,
                    PassSearchProbe* probe = nullptr);

}  // namespace satwatch
