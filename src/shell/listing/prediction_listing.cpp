#include "shell/listing/prediction_listing.h"

#include <algorithm>

#include "core/locator.h"
#include "core/pass_summary.h"
#include "core/time_base.h"
#include "state/program_clock.h"
#include "state/program_model.h"

namespace satwatch {

namespace {

// A rise this close ahead is stepped to rather than jumped to.
constexpr DayNumber kJumpMargin = 0.003472222L;  // 5 minutes
// After a verdict the time is set this far beyond the period, so that the next
// step ends the listing.
constexpr DayNumber kBeyondPeriod = 0.000694444L;  // 1 minute

// A listing runs in simulated time: its present is the override time.
DayNumber ListingTime(const ProgramState& state) { return state.clock.override.time; }

ListingForm FormOf(const RunState& run) {
  if (run.passListForm) return ListingForm::kPasses;
  return run.twoSiteMode ? ListingForm::kTwoSites : ListingForm::kOneSite;
}

// Drops a listing whose file could not be written: the old file stays, the
// prediction goes on without the file.
void DropListing(ProgramState& state) {
  RunState& run = state.run;
  if (run.listingFile) {
    run.listingError = run.listingFile->ErrorText();
    run.listingFile->Abandon();
  }
  run.listingFile.reset();
  run.listingProblem =
      (state.settings.english ? "Listing not written: " : "Liste nicht geschrieben: ") +
      run.predictionFile;
  run.predictionToFile = false;
  run.predictionFile.clear();
}

bool Write(ProgramState& state, const std::string& text) {
  if (text.empty()) return true;
  if (state.run.listingFile && state.run.listingFile->Write(text)) return true;
  DropListing(state);
  return false;
}

ListingStep StepOf(const ProgramState& state, DayNumber t, const TrackedRow& row) {
  const SatState one = InShownUnits(state, row.site1.seen);
  const SatState two = InShownUnits(state, row.site2.seen);
  const bool twoSites = state.run.twoSiteMode;
  const TimeOfDay time = TimeOfDayOf(t);
  ListingStep step;
  step.date = FormatDate(state, t);
  step.clock = FormatClockTime(time.hours, time.minutes, time.seconds);
  step.elevation = one.elevation;
  step.previousElevation = state.run.listing.previousStepElevation;
  step.azimuth = one.azimuth;
  step.range = one.range;
  step.height = twoSites ? two.height : one.height;
  step.phase = one.phase;
  step.subLatitude = one.subLatitude;
  step.subLongitude = one.subLongitude;
  step.orbitNumber = one.orbitNumber;
  step.azimuth2 = two.azimuth;
  step.elevation2 = two.elevation;
  step.range2 = two.range;
  step.mode = row.mode;
  step.visibility = row.visibility;
  return step;
}

ListedPoint PointOf(const ProgramState& state, DayNumber t, Real azimuth, Real elevation) {
  const TimeOfDay time = TimeOfDayOf(t);
  return {FormatDate(state, t), FormatClockTime(time.hours, time.minutes, time.seconds), azimuth,
          elevation};
}

ListedPoint PointOf(const ProgramState& state, const PassPoint& point) {
  return PointOf(state, point.time, point.azimuth, point.elevation);
}

// At the rise of a pass in a pass listing with precise passes, the pass is
// searched from the previous step: its crossings and culmination are then
// those of the search, the numbers the passes command gives. The samples
// give the rest (listing_text).
void RefinePass(ProgramState& state, DayNumber t, const ListingStep& step) {
  ListingState& listing = state.run.listing;
  if (!(step.elevation >= 0 && step.previousElevation < 0)) return;
  ListedPass& pass = listing.pass;
  pass = ListedPass{};
  if (!state.settings.precisePasses) return;
  const DayNumber from = listing.previousStepTime != 0 ? listing.previousStepTime : t;
  const std::optional<PassSummary> found =
      SummariseNextPass(*state.math, state.satellites[state.run.predictionSatellite],
                        state.settings.ownSite, from, true);
  if (!found) return;
  // The search must have found this pass: a rise no later than the sample.
  const bool thisPass = !found->risen || found->rise.time <= t + kOneSecond;
  if (!thisPass) return;
  if (found->risen) {
    pass.rise = PointOf(state, found->rise);
    pass.peak = PointOf(state, found->peak);
    pass.riseRefined = pass.peakRefined = true;
  }
  if (found->set) {
    pass.set = PointOf(state, *found->set);
    pass.setRefined = true;
  }
}

// A step outside the elevation range of a step listing: below the horizon,
// and not about to rise, the time jumps to five minutes before the next rise.
ListingStepResult OutOfRange(ProgramState& state, DayNumber t, Real elevation,
                             const PassStatus& status) {
  if (elevation >= 0) return ListingStepResult::kGoesOn;
  RunState& run = state.run;
  const NextPass& pass = state.satellites[run.predictionSatellite].pass;
  if (pass.aosTime >= t && pass.aosTime - t <= kJumpMargin) return ListingStepResult::kGoesOn;
  UpdateNextPass(state, t, run.predictionSatellite, status);
  if (IsPassVerdict(pass.aosText)) {
    if (!Write(state, ListingVerdictText(state.settings.english, pass.aosText)))
      return ListingStepResult::kFailed;
    state.clock.override.time = state.prediction.periodEnd + kBeyondPeriod;
  } else if (t < state.prediction.periodEnd) {
    // A rise beyond the period: the next step ends the listing.
    state.clock.override.time = std::min(pass.aosTime - kJumpMargin, state.prediction.periodEnd);
  }
  return ListingStepResult::kGoesOn;
}

}  // namespace

ListingHead ListingHeadOf(const ProgramState& state) {
  const Settings& settings = state.settings;
  ListingHead head;
  head.english = settings.english;
  head.form = FormOf(state.run);
  head.callSign = settings.callSign;
  head.locator = settings.locator;
  const int satellite = state.run.predictionSatellite;
  if (satellite >= 1 && satellite <= state.satellites.count) {
    // The whole name line where the set has one; the table's column cuts it.
    const ElementSet& entry = state.satellites[satellite];
    head.satelliteName = entry.nameLine.empty() ? entry.name : entry.nameLine;
  }
  head.latitude1 = settings.ownSite.latitude;
  head.longitude1 = settings.ownSite.longitude;
  head.latitude2 = settings.secondSite.latitude;
  head.longitude2 = settings.secondSite.longitude;
  head.secondLocator = settings.secondLocator;
  head.secondName = settings.secondSite.name;
  head.useMiles = settings.useMiles;
  if (head.form == ListingForm::kTwoSites) {
    head.distance = GreatCircleDistance(*state.math, head.longitude1, head.latitude1,
                                        head.longitude2, head.latitude2);
  }
  return head;
}

void SwitchPredictionOn(ProgramState& state) {
  state.clock.override.active = true;
  state.run.predictionRunning = true;
  state.run.listingProblem.clear();
  state.satellites.SaveNextPasses();
}

void StartListing(ProgramState& state) {
  RunState& run = state.run;
  const DayNumber t = ListingTime(state);
  run.listing = ListingState{};
  run.listing.lastDate = FormatDate(state, t);
  // The live next pass was searched from the real time, not the listing's.
  state.satellites[run.predictionSatellite].pass.Forget();
  Write(state, PredictionHeadText(ListingHeadOf(state), run.listing.lastDate, run.listing));
}

ListingStepResult PredictionFileStep(ProgramState& state, Platform& /*platform*/,
                                     const TrackedRow& row, const PassStatus& status) {
  return PredictionFileStep(state, row, status);
}

ListingStepResult PredictionFileStep(ProgramState& state, const TrackedRow& row,
                                     const PassStatus& status) {
  RunState& run = state.run;
  const DayNumber t = ListingTime(state);
  if (t > state.prediction.periodEnd) {
    EndListingFile(state);
    return ListingStepResult::kEnded;
  }
  const Real elevation = InShownUnits(state, row.site1.seen).elevation;
  const Real lastElevation = run.twoSiteMode ? row.site2.seen.elevation : elevation;
  ListingStepResult result = ListingStepResult::kGoesOn;
  if (!run.passListForm &&
      (elevation < state.prediction.elevationMin || elevation > state.prediction.elevationMax)) {
    result = OutOfRange(state, t, elevation, status);
  } else {
    const ListingStep step = StepOf(state, t, row);
    if (run.passListForm) RefinePass(state, t, step);
    if (!Write(state, ListingStepText(ListingHeadOf(state), step, run.listing)))
      result = ListingStepResult::kFailed;
  }
  run.listing.previousStepElevation = lastElevation;
  run.listing.previousStepTime = t;
  return result;
}

bool WriteListingToEnd(ProgramState& state) {
  const int index = state.run.predictionSatellite;
  const TablePass pass;
  while (state.run.predictionToFile) {
    const DayNumber t = ListingTime(state);
    const TrackedRow row = state.run.twoSiteMode
                               ? TrackTwoSites(state, t, pass, index)
                               : TrackOneSite(state, t, pass, index, PassStatus());
    if (PredictionFileStep(state, row, PassStatus()) != ListingStepResult::kGoesOn) break;
    state.clock.override.time += state.run.timeStep;
  }
  return state.run.listingProblem.empty();
}

bool EndListingFile(ProgramState& state) {
  RunState& run = state.run;
  if (!run.predictionToFile) return true;
  if (!Write(state, ListingEndText(state.settings.english, run.listing))) return false;
  const bool written = run.listingFile->Commit();
  if (!written) {
    DropListing(state);
    return false;
  }
  run.listingFile.reset();
  run.predictionToFile = false;
  return true;
}

void CloseListingFile(ProgramState& state) {
  RunState& run = state.run;
  if (!run.predictionToFile) return;
  if (!run.listingFile || !run.listingFile->Commit()) {
    DropListing(state);
    return;
  }
  run.listingFile.reset();
  run.predictionToFile = false;
  run.predictionFile.clear();
}

}  // namespace satwatch
