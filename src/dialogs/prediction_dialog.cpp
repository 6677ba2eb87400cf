/*
 * Collects the start, length, step, elevation range and output file of a prediction in a form,
 * checks them, and turns them into the running prediction state. RunPredictionDialog repeats
 * RunForm, then FirstBadPredictionText, then OutputFileAgreed, until every check passes or F10
 * cancels. ApplyPredictionParameters then sets the override clock to the start, the period end and
 * the step in days, and opens the listing file. The four-argument form of
 * ApplyPredictionParameters does the same work without a screen, so the interactive and batch
 * paths share one way of building a prediction. PredictionPeriodOf expects texts that have already
 * passed the checks.
 */
#include "dialogs/prediction_dialog.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>

#include "config/line_scanner.h"
#include "config/mode_schedule.h"
#include "config/observer_list_file.h"
#include "config/settings_file.h"
#include "core/time_base.h"
#include "dialogs/dialog_fields.h"
#include "dialogs/dialog_window.h"
#include "dialogs/field_error.h"
#include "elements/element_file.h"
#include "platform/write_guard.h"
#include "rotator/rotor_settings.h"
#include "state/program_clock.h"
#include "ui/ask_yes_no.h"
#include "ui/colours.h"
#include "ui/form.h"
#include "ui/windows.h"

namespace satwatch {

namespace {

// How long the corrected values, such as clamped elevations, stay visible before the window
// closes.
constexpr int kShowCorrectionMs = 500;
// The row of the form that names its keys.
constexpr int kKeysRow = 1;
constexpr Real kLowestElevation = -90;
constexpr Real kHighestElevation = 90;
// Upper bound for the duration in days, the largest 16-bit value.
constexpr std::int32_t kNoLimit = 32767;

// One range check: a pointer to the text member it reads, the allowed whole-number range, and the
// field name shown in each language.
struct TextCheck {
  std::string PredictionParameters::*text;
  std::int32_t min, max;
  const char* englishName;
  const char* germanName;
};

// The order follows the form, so the first bad field in form order is the one reported. Hour 24
// and minute 60 pass and simply push the start on: hour "24" adds a whole day in
// PredictionPeriodOf.
constexpr std::array<TextCheck, 8> kChecks{{
    {&PredictionParameters::dayText, 1, 31, "Day", "Tag"},
    {&PredictionParameters::monthText, 1, 12, "Month", "Monat"},
    {&PredictionParameters::yearText, 0, 99, "Year", "Jahr"},
    {&PredictionParameters::startHourText, 0, 24, "Start (h)", "Start (h)"},
    {&PredictionParameters::startMinuteText, 0, 60, "Start (min)", "Start (min)"},
    {&PredictionParameters::durationDaysText, 0, kNoLimit, "Duration (d)", "Dauer (d)"},
    {&PredictionParameters::durationHoursText, 0, 24, "Duration (h)", "Dauer (h)"},
    {&PredictionParameters::durationMinutesText, 0, 60, "Duration (min)", "Dauer (min)"},
}};

// Text that does not parse counts as 0; it is only used on texts the checks have passed.
std::int32_t Number(const std::string& text) { return ParseIntegerText(text).value_or(0); }

// Two characters, a blank in front below 10.
std::string TwoCharacters(int value) {
  // 7 gives " 7" and 12 gives "12", so the form field always holds two characters.
  return value < 10 ? " " + std::to_string(value) : std::to_string(value);
}

void CreateListingFile(ProgramState& state, const Files& files, WriteJob job) {
  const std::string& name = state.prediction.outputFileName;
  // With no output name no listing is opened and the run state is left alone.
  if (name.empty()) return;
  // The old file stays as it is until the listing is complete; a link's
  // target is what gets replaced, and never a data file or a device.
  const WriteCheck check = CheckWrite(files.PathFor(name), job);
  if (!check.Allowed()) {
    // A refusal by the write guard is kept as text in the run state instead of ending the
    // prediction.
    state.run.listingError = RefusalText(check, state.settings.english);
    return;
  }
  AtomicFileWriter writer = OpenCheckedWrite(check);
  if (!writer.Ok()) {
    state.run.listingError = writer.ErrorText();
    return;
  }
  // The writer moves into shared ownership in the run state, which keeps it open for the listing
  // while it runs.
  state.run.listingFile = std::make_shared<AtomicFileWriter>(std::move(writer));
  state.run.predictionFile = name;
  state.run.predictionToFile = true;
}

// The output file passes the write guard: a folder or a device is named in a
// box and asked for again, an existing file is overwritten only when the user
// says so.
bool OutputFileAgreed(ProgramState& state, Platform& platform) {
  const bool english = state.settings.english;
  const std::string& name = state.prediction.outputFileName;
  // A blank name means a screen prediction and needs no question.
  if (Trimmed(name).empty()) return true;
  const WriteCheck check =
      CheckWrite(platform.files.PathFor(std::string(Trimmed(name))), WriteJob::kInteractive);
  if (!check.Allowed()) {
    ShowFieldError(state, platform, english ? "Output File" : "Ausgabedatei");
    return false;
  }
  // Only an existing plain file leads to the question; every other allowed name is written without
  // asking.
  if (check.verdict != WriteVerdict::kAskFirst) return true;
  // The question box covers the middle of the form, so that area is saved, and after the answer
  // the dialog's window and colours are set again for the form to go on.
  TextWindow covered = SaveArea(platform, 20, 9, 60, 11);
  const bool yes = AskYesNo(state, platform,
                            english ? "Overwrite the file?"
                                    : "Datei \x81"
                                      "berschreiben?");
  RestoreArea(platform, covered);
  platform.screen.SetWindow(kDialogInterior.left, kDialogInterior.top, kDialogInterior.right,
                            kDialogInterior.bottom);
  RestoreColours(state, platform);
  return yes;
}

}  // namespace

// The pointers must follow the order of the prediction form's fields, since the form binds them by
// position.
FormValues BindPredictionParameters(PredictionParameters& p) {
  return {&p.dayText,          &p.monthText,        &p.yearText,          &p.startHourText,
          &p.startMinuteText,  &p.durationDaysText, &p.durationHoursText, &p.durationMinutesText,
          &p.incrementMinutes, &p.elevationMin,     &p.elevationMax,      &p.shortOutput,
          &p.outputFileName};
}

int FullPredictionYear(int twoDigitYear) { return EpochCalendarYear(twoDigitYear); }

std::optional<std::string> FirstBadPredictionText(const PredictionParameters& parameters,
                                                  bool english) {
  for (const TextCheck& check : kChecks) {
    if (!ParseIntegerText(parameters.*check.text, check.min, check.max))
      return std::string(english ? check.englishName : check.germanName);
  }
  if (IsProgramDataFileName(parameters.outputFileName))
    return std::string(english ? "Output File" : "Ausgabedatei");
  // A listing to a file whose clock never moves, or moves by less than a
  // second, would take for ever; so would a screen prediction's tiny step.
  // On the screen alone the clock may stand still (0) or run backwards.
  const Real step = parameters.incrementMinutes;
  // Screen prediction: a step of 0 stands the clock still, and a negative step is judged by its
  // size, so -0.5 min (30 s) passes. File listing: the signed step must reach a second, so 0 and
  // every negative step are refused.
  const bool tooShort = Trimmed(parameters.outputFileName).empty()
                            ? step != 0 && ListingStepTooShort(std::fabs(step))
                            : ListingStepTooShort(step);
  // The field name is given in English in both languages.
  if (tooShort) return std::string("Increment (min)");
  return std::nullopt;
}

bool ListingStepTooShort(Real stepMinutes) {
  // Not (step >= 1 s), so that a NaN is too short as well.
  return !(stepMinutes * 60 >= 1 - 1e-9L);
}

// Example: days "1", hours "6", minutes "30" give 1 + 6/24 + 30/1440 = 1.2708 days. The start is
// the date's day number plus hour/24 and minute/1440.
PredictionPeriod PredictionPeriodOf(const PredictionParameters& p) {
  const DayNumber length = Number(p.durationDaysText) + Number(p.durationHoursText) / 24.0L +
                           Number(p.durationMinutesText) / 1440.0L;
  PredictionPeriod period;
  period.start = DayNumberOfDate(Number(p.dayText), Number(p.monthText),
                                 FullPredictionYear(Number(p.yearText))) +
                 Number(p.startHourText) / 24.0L + Number(p.startMinuteText) / 1440.0L;
  period.end = period.start + length;
  return period;
}

bool RunPredictionDialog(ProgramState& state, Platform& platform, int satellite) {
  const bool english = state.settings.english;
  PredictionParameters& parameters = state.prediction;
  const std::string& name = state.satellites[satellite].name;
  TextWindow window;
  OpenDialogWindow(state, platform, window,
                   (english ? " Prediction for " : " Vorausberechnung f\x81r ") + name + " ");

  // The start hour and minute are set to now each time the dialog opens; day, month and year keep
  // their earlier values.
  const TimeOfDay now = CurrentTimeOfDay(state, platform);
  parameters.startHourText = TwoCharacters(now.hours);
  parameters.startMinuteText = TwoCharacters(now.minutes);

  const DialogFields fields = BuildDialogFields(english);
  const FormValues bound = BindPredictionParameters(parameters);
  const int lineWidth = platform.screen.Window().Width();
  // The snapshot is taken after the start time is set to now, so a cancel keeps the new hour and
  // minute.
  const PredictionParameters before = parameters;
  platform.screen.GotoXY(2, kKeysRow);
  platform.screen.Write(english ? "Esc: start        F10: cancel"
                                : "Esc: Start        F10: Abbruch");
  for (;;) {
    SetCursorShape(platform, CursorShape::kNormal);
    // A name longer than the field is refused, never cut.
    const auto full = [&](int field) {
      if (field == kPredictionFieldCount)
        ShowFieldError(state, platform, english ? "Output File" : "Ausgabedatei");
      return false;
    };
    const bool accepted = RunForm(state, platform, bound, fields.prediction, lineWidth, {}, full);
    SetCursorShape(platform, CursorShape::kHidden);
    if (!accepted) {
      parameters = before;
      CloseDialogWindow(state, platform, window);
      return false;
    }
    const auto bad = FirstBadPredictionText(parameters, english);
    if (bad) {
      ShowFieldError(state, platform, *bad);
      // The form runs again with the entered values kept, so only the bad one needs changing.
      continue;
    }
    // A refused or not-agreed output file leads back to the form.
    if (OutputFileAgreed(state, platform)) break;
  }

  ApplyPredictionParameters(state, platform, satellite);
  // Redrawn after applying, so clamped elevations show in the form.
  DrawForm(state, platform, bound, fields.prediction);
  platform.clock.Sleep(kShowCorrectionMs);

  CloseDialogWindow(state, platform, window);
  return true;
}

void ApplyPredictionParameters(ProgramState& state, Platform& platform, int satellite) {
  ApplyPredictionParameters(state, platform.files, satellite, WriteJob::kInteractive);
}

void ApplyPredictionParameters(ProgramState& state, const Files& files, int satellite,
                               WriteJob job) {
  PredictionParameters& parameters = state.prediction;
  // Only the outer limits are enforced; a minimum above the maximum is left as entered.
  parameters.elevationMin = std::max(parameters.elevationMin, kLowestElevation);
  parameters.elevationMax = std::min(parameters.elevationMax, kHighestElevation);
  const PredictionPeriod period = PredictionPeriodOf(parameters);
  state.clock.override.time = period.start;
  parameters.periodEnd = period.end;
  // Minutes to days: a 2 min step gives 2/1440 = 0.001389 day.
  state.run.timeStep = parameters.incrementMinutes / 1440;
  state.run.predictionSatellite = satellite;
  CreateListingFile(state, files, job);
  // Pass-list form only with short output, and never in two-site mode.
  state.run.passListForm = parameters.shortOutput && !state.run.twoSiteMode;
}

}  // namespace satwatch
