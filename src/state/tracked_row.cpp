#include "state/tracked_row.h"

#include "config/mode_schedule.h"
#include "core/locator.h"  // kMilesPerKilometre
#include "core/observer.h"
#include "core/time_base.h"
#include "state/program_state.h"

namespace satwatch {

namespace {

void UpdateTrend(Real elevation, Real& listElevation, char& trend) {
  if (elevation != listElevation) trend = elevation > listElevation ? kTrendUp : kTrendDown;
  listElevation = elevation;
}

// ComputeState, returning the state in km; currentState is published in
// the units the settings show, as ComputeState publishes it.
SatState ComputeInKm(ProgramState& state, DayNumber t, int index, int site, bool updateRate) {
  const bool miles = state.settings.useMiles;
  state.settings.useMiles = false;
  ComputeState(state, t, index, site, updateRate);
  state.settings.useMiles = miles;
  const SatState km = state.currentState;
  state.currentState = InShownUnits(state, km);
  return km;
}

// The rise and set of site 1 against the elevation the row showed last.
void PassEvents(TablePass pass, Real elevation, Real previous, TrackedRow& row) {
  if (pass.firstPass) return;
  row.rose = elevation > 0 && previous < 0;
  row.set = elevation < 0 && previous > 0;
}

// The rows, reading the time from now() where the table reads its clock;
// renewPass() brings the satellite's next pass up to date at that time.
template <typename Now, typename RenewPass>
TrackedRow OneSiteRow(ProgramState& state, const Now& now, const RenewPass& renewPass,
                      TablePass pass, int index) {
  ElementSet& entry = state.satellites[index];
  TrackMemory& track = entry.track;
  const bool aosEnabled = state.settings.aosEnabled;
  if (pass.aosPass && aosEnabled) renewPass();

  TrackedRow row;
  const DayNumber t = now();
  row.site1.seen = ComputeInKm(state, t, index, 1, true);
  row.visibility = Illumination(state, t);
  row.mode = CurrentMode(state, index);
  // The pass search below may compute states of its own; currentState keeps
  // the one the row shows.
  const SatState shown = state.currentState;
  const Real elevation = shown.elevation;
  row.site1.trendBefore = track.listTrend1;

  PassEvents(pass, elevation, track.listElevation1, row);
  if ((row.rose || row.set) && aosEnabled && !state.run.predictionToFile) {
    renewPass();
    state.currentState = shown;
  }
  UpdateTrend(elevation, track.listElevation1, track.listTrend1);
  row.site1.trend = track.listTrend1;
  row.rangeRate = track.rangeRate;
  row.pass = entry.pass;
  return row;
}

template <typename Now>
TrackedRow TwoSitesRow(ProgramState& state, const Now& now, TablePass pass, int index) {
  ElementSet& entry = state.satellites[index];
  TrackMemory& track = entry.track;
  TrackedRow row;

  DayNumber t = now();
  row.site1.seen = ComputeInKm(state, t, index, 1, false);
  row.visibility = Illumination(state, t);
  row.site1.trendBefore = track.listTrend1;
  PassEvents(pass, row.site1.seen.elevation, track.listElevation1, row);
  UpdateTrend(row.site1.seen.elevation, track.listElevation1, track.listTrend1);
  row.site1.trend = track.listTrend1;

  t = now();
  row.site2.seen = ComputeInKm(state, t, index, 2, false);
  row.site2.trendBefore = track.listTrend2;
  UpdateTrend(row.site2.seen.elevation, track.listElevation2, track.listTrend2);
  row.site2.trend = track.listTrend2;
  row.mode = CurrentMode(state, index);
  row.pass = entry.pass;
  return row;
}

}  // namespace

SatState InShownUnits(const ProgramState& state, SatState seen) {
  if (state.settings.useMiles) {
    seen.height *= kMilesPerKilometre;
    seen.range *= kMilesPerKilometre;
  }
  return seen;
}

TrackedRow TrackOneSite(ProgramState& state, Platform& platform, TablePass pass, int index,
                        const PassStatus& status) {
  const auto now = [&state, &platform] { return CurrentDayNumber(state, platform); };
  const auto renewPass = [&] { UpdateNextPass(state, platform, index, status); };
  return OneSiteRow(state, now, renewPass, pass, index);
}

TrackedRow TrackTwoSites(ProgramState& state, Platform& platform, TablePass pass, int index) {
  const auto now = [&state, &platform] { return CurrentDayNumber(state, platform); };
  return TwoSitesRow(state, now, pass, index);
}

TrackedRow TrackOneSite(ProgramState& state, DayNumber t, TablePass pass, int index,
                        const PassStatus& status) {
  const auto now = [t] { return t; };
  const auto renewPass = [&] { UpdateNextPass(state, t, index, status); };
  return OneSiteRow(state, now, renewPass, pass, index);
}

TrackedRow TrackTwoSites(ProgramState& state, DayNumber t, TablePass pass, int index) {
  return TwoSitesRow(
      state, [t] { return t; }, pass, index);
}

}  // namespace satwatch
