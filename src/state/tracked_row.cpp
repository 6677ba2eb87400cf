/*
 * Builds a satellite's table row from the shared ProgramState, either at a clock reading or at a
 * fixed instant. The four public functions wrap the time source and the pass renewal in lambdas
 * and hand them to the OneSiteRow and TwoSitesRow templates, so the live form and the listing form
 * share one body. Each row reads the satellite's TrackMemory and compares the new elevation with
 * the one shown last. It then writes that elevation and trend back, so the memory always describes
 * the previous showing of that satellite.
 */
#include "state/tracked_row.h"

#include "config/mode_schedule.h"
#include "core/units.h"
#include "state/program_clock.h"
#include "state/program_model.h"
#include "state/program_state.h"

namespace satwatch {

namespace {

// The arrow changes only when the elevation moved; an equal elevation keeps the previous arrow.
// For example, a last value of 10.2 and a new value of 10.5 give kTrendUp. The new value is then
// stored for the next comparison.
void UpdateTrend(Real elevation, Real& listElevation, char& trend) {
  if (elevation != listElevation) trend = elevation > listElevation ? kTrendUp : kTrendDown;
  listElevation = elevation;
}

// The rise and set of site 1 against the elevation the row showed last.
void PassEvents(TablePass pass, Real elevation, Real previous, TrackedRow& row) {
  // In the first pass the stored elevation describes no real previous showing, so rose and set
  // stay false.
  if (pass.firstPass) return;
  // Both comparisons are strict, so an elevation of exactly 0 on either side counts as neither
  // event. For example, a previous value of -0.3 and a new value of 0.4 give rose.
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
  // Renewing before the state is computed lets row.pass, copied at the end, already hold the new
  // pass.
  if (pass.aosPass) renewPass();  // the search itself asks PassSearchOn

  TrackedRow row;
  // The time is read after any renewal, so in the live form the state belongs to the clock after
  // the search.
  const DayNumber t = now();
  // The last argument is true here and false in the two-site form; row.rangeRate is taken from
  // track only after this call.
  row.site1.seen = ComputeState(state, t, index, 1, true);
  row.visibility = Illumination(state, t, row.site1.seen);
  row.mode = CurrentMode(entry.modes, row.site1.seen.phase);
  const Real elevation = row.site1.seen.elevation;
  // The previous arrow must be taken before UpdateTrend overwrites listTrend1.
  row.site1.trendBefore = track.listTrend1;

  // This must run before UpdateTrend, because it needs the elevation of the previous showing.
  PassEvents(pass, elevation, track.listElevation1, row);
  // Renewal runs after a rise or set so the row carries the next pass, but not while a listing is
  // written.
  if ((row.rose || row.set) && !state.run.predictionToFile) renewPass();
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

  // In the live form each site gets its own clock reading; in the fixed form both get the same t.
  DayNumber t = now();
  row.site1.seen = ComputeState(state, t, index, 1, false);
  row.visibility = Illumination(state, t, row.site1.seen);
  row.site1.trendBefore = track.listTrend1;
  // Rise and set are judged for site 1 only; site 2 keeps its trend alone.
  PassEvents(pass, row.site1.seen.elevation, track.listElevation1, row);
  UpdateTrend(row.site1.seen.elevation, track.listElevation1, track.listTrend1);
  row.site1.trend = track.listTrend1;

  t = now();
  row.site2.seen = ComputeState(state, t, index, 2, false);
  row.site2.trendBefore = track.listTrend2;
  UpdateTrend(row.site2.seen.elevation, track.listElevation2, track.listTrend2);
  row.site2.trend = track.listTrend2;
  // The mode follows site 2's phase here, but site 1's phase in the one-site form.
  row.mode = CurrentMode(entry.modes, row.site2.seen.phase);
  row.pass = entry.pass;
  return row;
}

}  // namespace

// Only height and range are converted; all other fields pass through unchanged.
SatState InShownUnits(const ProgramState& state, SatState seen) {
  seen.height = ShownDistance(seen.height, state.settings.useMiles);
  seen.range = ShownDistance(seen.range, state.settings.useMiles);
  return seen;
}

TrackedRow TrackOneSite(ProgramState& state, Platform& platform, TablePass pass, int index,
                        const PassStatus& status) {
  // The lambda captures by reference and reads the clock again on every call.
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
  // t is captured by value, so every now() call in the row returns the same instant.
  const auto now = [t] { return t; };
  const auto renewPass = [&] { UpdateNextPass(state, t, index, status); };
  return OneSiteRow(state, now, renewPass, pass, index);
}

TrackedRow TrackTwoSites(ProgramState& state, DayNumber t, TablePass pass, int index) {
  return TwoSitesRow(
      state, [t] { return t; }, pass, index);
}

}  // namespace satwatch
