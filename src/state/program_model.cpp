/*
 * Adapters between the program state and the model's orbit, Sun and pass functions. Each picks the
 * function set, the site and the table entry out of the state and stores what the screens read
 * back: the range rate, the kept Sun state and the next pass. SunStateAt caches the Sun in
 * state.sunState, keyed by the Sun entry's lastRangeTime. The pass updates check the run's
 * switches before calling SearchNextPass, which renews entry.pass and reports its stages through
 * status.
 */
#include "state/program_model.h"

#include <cmath>
#include <string>

#include "state/program_clock.h"
#include "state/program_state.h"

namespace satwatch {

void SelectMathFunctions(ProgramState& state) {
  state.math = &MathFunctionsFor(state.settings.coprocessorMath);
}

void PrepareSite(ProgramState& state, int site) {
  PrepareSite(*state.math, state.settings.Site(site));
}

SatState ComputeState(ProgramState& state, DayNumber t, int index, int site, bool updateRate) {
  ElementSet& entry = state.satellites[index];
  const SatState result =
      StateSeenFrom(*state.math, entry, state.settings.Site(site), t, &entry.track.scratch);
  if (updateRate) RenewRangeRate(entry.track, result, t);
  // Any call for index 0 replaces state.sunState, whatever the site; SunStateAt asks with site 1.
  if (index == 0) state.sunState = result;  // the Sun's state kept a minute
  return result;
}

const SatState& SunStateAt(ProgramState& state, DayNumber t) {
  ElementSet& sun = state.satellites[0];
  // Recomputed when t lies kSunRecomputeInterval or more away from the last computation, in either
  // direction; ForgetSunState sets that time to 0, so any present-day t recomputes.
  if (std::fabs(t - sun.track.lastRangeTime) >= kSunRecomputeInterval) {
    ComputeState(state, t, 0, 1, false);
    sun.track.lastRangeTime = t;
  }
  return state.sunState;
}

void ForgetSunState(ProgramState& state) { state.satellites[0].track.lastRangeTime = 0; }

char Illumination(ProgramState& state, DayNumber t, const SatState& satellite) {
  const SatState& sun = SunStateAt(state, t);
  return Illumination(*state.math, satellite, sun);
}

Real DopplerShift(const ProgramState& state, int index, Real mhz) {
  return DopplerShift(state.satellites[index].track.rangeRate, mhz);
}

bool PassSearchOn(const ProgramState& state) {
  const RunState& run = state.run;
  // A file listing in the pass-list form does not switch the search on by itself.
  return state.settings.aosEnabled || run.mapOpen || (run.predictionToFile && !run.passListForm);
}

namespace {

// Searches only for the listed satellite while a listing is written.
bool SearchedNow(const ProgramState& state, int index) {
  if (!PassSearchOn(state)) return false;
  // While a listing is written only predictionSatellite is searched; otherwise every index is.
  return !state.run.predictionToFile || index == state.run.predictionSatellite;
}

}  // namespace

void UpdateNextPass(ProgramState& state, Platform& platform, int index, const PassStatus& status,
                    PassSearchProbe* probe) {
  if (!SearchedNow(state, index)) return;
  SearchNextPass(state, CurrentDayNumber(state, platform), index, status, probe);
}

void UpdateNextPass(ProgramState& state, DayNumber t0, int index, const PassStatus& status,
                    PassSearchProbe* probe) {
  if (!SearchedNow(state, index)) return;
  SearchNextPass(state, t0, index, status, probe);
}

void SearchNextPass(ProgramState& state, DayNumber t0, int index, const PassStatus& status,
                    PassSearchProbe* probe) {
  ElementSet& entry = state.satellites[index];

  auto show = [&](std::string_view english, std::string_view german) {
    if (status) status(std::string(state.settings.english ? english : german) + entry.name);
  };
  const PassProgress progress = [&](PassSearchStage stage) {
    if (stage == PassSearchStage::kRiseSearch) {
      show("AOS-computation for ", "AOS-Berechnung f\x81r ");
    } else {
      show("LOS-computation for ", "LOS-Berechnung f\x81r ");
    }
  };
  const PassRenewal renewal = RenewNextPass(*state.math, entry, state.settings.ownSite, entry.pass,
                                            t0, progress, state.settings.precisePasses, probe);
  // The renewed pass is stored even when nothing was found, so the next search starts from it.
  entry.pass = renewal.pass;
  if (!renewal.found) return;

  const PassSearchResult& found = *renewal.found;
  // The status is cleared for a pass that is not visible, or when the set search ran with no
  // verdict; no verdict without a set search, while a listing is written, announces the file
  // prediction instead.
  if (found.verdict == PassVerdict::kNotVisible ||
      (found.setSearched && found.verdict == PassVerdict::kNone)) {
    if (status) status("");
  } else if (found.verdict == PassVerdict::kNone && state.run.predictionToFile) {
    show("Prediction to file for ", "Vorhersage in Datei f\x81r ");
  }
}

}  // namespace satwatch
