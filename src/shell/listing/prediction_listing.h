#pragma once
// The prediction listing of one satellite, written while a prediction runs:
// the page head when it starts, one step per refresh pass of the satellite's
// row, the jump ahead over the time it is out of the elevation range, and the
// end. The screens and `satwatch listing` write it through these functions,
// which need no screen and no clock: a listing runs in simulated time, at the
// override time, and writes to the listing file the state holds.
// The file is written to a temporary file and renamed over the named one when
// the listing ends; a failed write drops the listing and keeps the old file.

#include "core/pass_search.h"
#include "platform/platform.h"
#include "shell/listing/listing_text.h"
#include "state/program_state.h"
#include "state/tracked_row.h"

namespace satwatch {

// The head values of the listing as the state stands.
ListingHead ListingHeadOf(const ProgramState& state);

// Switches the prediction on at the override time the parameters set, with
// the live next passes saved; a listing searches the passes of its step form.
void SwitchPredictionOn(ProgramState& state);

// The start of the listing (predictionToFile on, the prediction switched on):
// the first page head, and the listed satellite's next pass searched anew from
// the start.
void StartListing(ProgramState& state);

enum class ListingStepResult {
  kGoesOn,  // written, skipped or jumped ahead; the prediction steps on
  kEnded,   // the period is over: the listing is closed (listingProblem tells
            // when the file could not be written)
  kFailed,  // a write failed: the listing is dropped, the prediction goes on
};

// One step of the listed satellite, whose row values were just computed at the
// override time. status reports the pass search (may be empty).
ListingStepResult PredictionFileStep(ProgramState& state, const TrackedRow& row,
                                     const PassStatus& status);
// The same as the table's row calls it.
ListingStepResult PredictionFileStep(ProgramState& state, Platform& platform, const TrackedRow& row,
                                     const PassStatus& status);

// The whole listing without a screen: the table's passes with only the
// listed satellite's row, from the override time to the end of the period.
// False when the file could not be written (listingProblem tells).
bool WriteListingToEnd(ProgramState& state);

// Writes the end of the listing and renames it over the named file; false with
// listingProblem set when it could not be written. predictionToFile goes off.
bool EndListingFile(ProgramState& state);

// The listing stopped before its end (S or Esc): what was written replaces the
// named file, without the end line.
void CloseListingFile(ProgramState& state);

}  // namespace satwatch
