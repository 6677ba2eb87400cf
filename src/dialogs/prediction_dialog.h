#pragma once
// The prediction parameter dialog: start, length and step of a prediction,
// the elevation range and form of its listing, and an optional output file.

#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/write_guard.h"
#include "state/program_state.h"
#include "ui/form_field.h"

namespace satwatch {

FormValues BindPredictionParameters(PredictionParameters& parameters);

// The four-digit year of a two-digit year text's value: 2000 + yy below 57,
// otherwise 1900 + yy.
int FullPredictionYear(int twoDigitYear);

// Checks the date, start and duration texts in field order, each read as a
// whole number (blanks in front allowed, nothing behind) within its range. The
// first that fails gives the name its error box shows; nothing when all pass.
// The day is not compared with the length of the month. Behind them, an
// output name that is one of the program's own data files (case-blind) is
// refused with the name of its field, and so is a step of 0 or less for a
// listing to a file, which would never end, and a step shorter than a second.
std::optional<std::string> FirstBadPredictionText(const PredictionParameters& parameters,
                                                  bool english);

// A step (in minutes) below one second, or not a number: refused for every
// listing, since the listing's clock would all but stand still.
bool ListingStepTooShort(Real stepMinutes);

struct PredictionPeriod {
  DayNumber start = 0;
  DayNumber end = 0;
};
// Start and end of the period of texts that passed the checks.
PredictionPeriod PredictionPeriodOf(const PredictionParameters& parameters);

// The whole dialog for satellite (its name in the title). Esc and Enter on the
// last field lead to the checks, a bad text is reported and asked for again;
// F10 (named on the form) cancels: the parameters stay as they were and the
// result is false. Otherwise true, with: the override time set to the start,
// periodEnd, timeStep, predictionSatellite, passListForm (never in two-site
// mode), and with an output file name that file created empty as
// predictionFile with predictionToFile on; a file that cannot be created gives
// a prediction without listing and no message. An output name the write guard
// refuses (a data file, also through a link, a folder, a device) is reported
// as a wrong Output File and asked for again; an existing file is overwritten
// only when the user answers the question with yes.
bool RunPredictionDialog(ProgramState& state, Platform& platform, int satellite);

// What the dialog does with checked values: elevations limited to -90..90, the
// override time at the start, periodEnd, timeStep, predictionSatellite,
// passListForm, and with an output file name a listing file opened (the named
// file is replaced only when the listing ends).
void ApplyPredictionParameters(ProgramState& state, Platform& platform, int satellite);
// The same with the listing file opened among files through the write guard
// for job: what `satwatch listing` calls (a batch output), with no screen.
void ApplyPredictionParameters(ProgramState& state, const Files& files, int satellite,
                               WriteJob job);

}  // namespace satwatch
