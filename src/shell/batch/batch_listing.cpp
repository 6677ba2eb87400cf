/*
 * Runs the listing command. It turns the arguments into the prediction dialog's form values, loads
 * the data files and the satellite, and applies the model and site options. It then hands the
 * values to the same prediction path the interactive program uses and writes the whole listing to
 * the --out file. The start instant becomes the dialog's two-character day, month, year, hour and
 * minute texts, which are then range-checked as the dialog checks them. The output target is
 * vetted before anything is loaded, and a signal guard exists before the listing's temporary file
 * is created.
 */
#include "shell/batch/batch_listing.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>

#include "core/time_base.h"
#include "dialogs/prediction_dialog.h"
#include "platform/civil_date.h"
#include "platform/number_text.h"
#include "platform/printable_text.h"
#include "platform/signal_cleanup.h"
#include "platform/write_guard.h"
#include "shell/batch/batch_common.h"
#include "shell/batch/site_argument.h"
#include "shell/listing/prediction_listing.h"

namespace satwatch {

namespace {

// The dialog's two-digit year covers 1957 to 2056.
constexpr int kFirstYear = 1957;
constexpr int kLastYear = 2056;

// What ParseArguments collects: parameters holds the dialog values, while from, daysGiven and out
// record whether the required options were seen.
struct ListingArguments {
  BatchWords words;
  std::optional<std::int64_t> from;
  PredictionParameters parameters;
  bool daysGiven = false;
  std::optional<SiteArgument> site, secondSite;
  std::string out;
};

// A form text as the dialog would hold it: two characters, a blank in front
// below 10.
std::string TwoCharacters(int value) {
  // Only called with values under 100, so the result is always two characters: 5 gives " 5", 0
  // gives " 0", 31 gives "31".
  return value < 10 ? " " + std::to_string(value) : std::to_string(value);
}

// The start as the dialog's texts: day, month, two-digit year, hour, minute.
bool TakeStart(std::int64_t seconds, PredictionParameters& p, std::string& error) {
  // Floor division, so instants before the epoch land on the previous day with a non-negative time
  // of day: seconds -60 gives days -1 and inDay 86340, that is 23:59.
  const std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  const std::int64_t inDay = seconds - days * 86400;
  const CalendarDate date = CivilFromDays(days);
  // Seconds within the minute cannot be held in the dialog's texts, so 90061 (inDay 3661) is
  // refused, while 90060 gives hour " 1" and minute " 1".
  if (inDay % 60 != 0 || date.year < kFirstYear || date.year > kLastYear) {
    error = "--from: the start is a whole minute from 1957 to 2056";
    return false;
  }
  p.dayText = TwoCharacters(date.day);
  p.monthText = TwoCharacters(date.month);
  // Only the last two digits are kept, which is why the years are bounded: 2056 gives "56", 1957
  // gives "57", 2000 gives " 0".
  p.yearText = TwoCharacters(date.year % 100);
  p.startHourText = TwoCharacters(static_cast<int>(inDay / 3600));
  p.startMinuteText = TwoCharacters(static_cast<int>(inDay / 60 % 60));
  return true;
}

bool TakeReal(std::string_view option, const std::string& value, Real& out, std::string& error) {
  const auto number = ParseRealText(value);
  if (!number) {
    error = std::string(option) + ": \"" + value + "\" is not a number";
    return false;
  }
  out = *number + 0.0L;
  return true;
}

std::optional<ListingArguments> ParseArguments(std::vector<std::string> args, std::string& error) {
  ListingArguments out;
  PredictionParameters& p = out.parameters;
  // Defaults when no option overrides them: zero hours and minutes on top of the required days,
  // the full 0 to 90 degree elevation band and a one-minute step.
  p.durationDaysText = p.durationHoursText = p.durationMinutesText = "0";
  p.elevationMin = 0;
  p.elevationMax = 90;
  p.incrementMinutes = 1;
  // The flags without a value.
  for (const char* flag : {"--short", "--pass-list"}) {
    // Every copy of the flag is removed before ParseBatchWords sees the words; either flag, given
    // once or more, turns on the short output.
    const auto found = std::remove(args.begin(), args.end(), std::string(flag));
    if (found != args.end()) p.shortOutput = true;
    args.erase(found, args.end());
  }
  const auto takeValue = [&out, &p](std::string_view option, const std::string& value,
                                    std::string& why) {
    if (option == "--from") return (out.from = ParseInstantValue(option, value, why)).has_value();
    // The duration options are stored as raw text and only checked later by
    // FirstBadPredictionText; --days also marks itself as given, because its text starts as "0"
    // and cannot show that.
    if (option == "--days") out.daysGiven = true;
    if (option == "--days" || option == "--hours" || option == "--minutes") {
      (option == "--days"    ? p.durationDaysText
       : option == "--hours" ? p.durationHoursText
                             : p.durationMinutesText) = value;
      return true;
    }
    if (option == "--step") {
      if (!TakeReal(option, value, p.incrementMinutes, why)) return false;
      // ListingStepTooShort decides the lower bound; a step that parses but is shorter is refused
      // with the one-second rule.
      if (!ListingStepTooShort(p.incrementMinutes)) return true;
      why = "--step: the step is at least one second (1/60 minute)";
      return false;
    }
    if (option == "--min-elevation") return TakeReal(option, value, p.elevationMin, why);
    if (option == "--max-elevation") return TakeReal(option, value, p.elevationMax, why);
    if (option == "--site") return (out.site = ParseSiteArgument(option, value, why)).has_value();
    if (option == "--second-site")
      return (out.secondSite = ParseSiteArgument(option, value, why)).has_value();
    // Every option not matched above ends here and is taken as the output file name.
    out.out = value;
    return true;
  };
  const auto words = ParseBatchWords(args, SyntaxOf("listing"), takeValue, error);
  if (!words) return std::nullopt;
  out.words = *words;
  // --hours and --minutes may stay at "0", but the start, the days and a non-empty output name
  // must be present.
  if (!out.from || !out.daysGiven || out.out.empty()) {
    error = "--from, --days and --out are needed";
    return std::nullopt;
  }
  // The start texts are filled only after all options are read, so the range check that follows
  // sees the complete parameter set.
  if (!TakeStart(*out.from, p, error)) return std::nullopt;
  if (const auto bad = FirstBadPredictionText(p, true)) {
    error = "the " + *bad + " is out of range";
    return std::nullopt;
  }
  return out;
}

}  // namespace

// Argument parsing and the write check come before the data files are loaded, so bad arguments or
// a refused target end the command without loading anything.
int RunListingCommand(const std::vector<std::string>& args, const std::filesystem::path& dir) {
  std::string error;
  const auto arguments = ParseArguments(args, error);
  if (!arguments) return ReportUsageError("listing", error, UsageOf("listing"));
  // Whatever directory it names, a listing never takes the place of one of
  // the program's data files, a folder or a block device, also through a link.
  const WriteCheck check = CheckWrite(arguments->out, WriteJob::kBatchOutput);
  if (!check.Allowed())
    return ReportUsageError(
        "listing", "--out: " + PrintableText(arguments->out) + " " + RefusalText(check, true),
        UsageOf("listing"));
  BatchSession session(dir);
  int index = 0;
  if (const int exitCode = LoadWithSatellite(session, "listing", arguments->words.satellite, index))
    return exitCode;
  ProgramState& state = session.state();
  Settings& settings = state.settings;
  ApplyModelOptions(state, arguments->words);
  if (arguments->site) UseSite(state, *arguments->site);
  // Applied after --site, so the second site takes its height from the own site as --site left it;
  // giving a second site also puts the run into two-site mode.
  if (arguments->secondSite) {
    settings.secondSite =
        SiteOfArgument(*state.math, *arguments->secondSite, settings.ownSite.height);
    settings.secondLocator = arguments->secondSite->locator;
    state.run.twoSiteMode = true;
  }

  // What the prediction command does with the dialog's values.
  state.prediction = arguments->parameters;
  // std::filesystem::absolute resolves a relative --out against the current directory at this
  // point.
  state.prediction.outputFileName = std::filesystem::absolute(arguments->out).string();
  // From before the listing's temporary file is made: a signal that ends the
  // command removes it.
  const TemporaryFilesRemovedOnSignals cleanup;
  ApplyPredictionParameters(state, session.files(), index, WriteJob::kBatchOutput);
  // Text of the last failure, taken from the open listing file if there is one, else from the
  // run's listing error; it is prefixed with ": ", or empty when nothing was recorded.
  const auto reason = [&state] {
    const std::string text =
        state.run.listingFile ? state.run.listingFile->ErrorText() : state.run.listingError;
    return text.empty() ? std::string() : ": " + text;
  };
  // If ApplyPredictionParameters did not set up output to a file, the command ends with the
  // data-file exit code.
  if (!state.run.predictionToFile) {
    std::cerr << "satwatch listing: cannot write " << PrintableText(arguments->out) << reason()
              << "\n";
    return kExitDataFile;
  }
  // Prediction is switched on and the listing started before WriteListingToEnd runs it to
  // completion.
  SwitchPredictionOn(state);
  StartListing(state);

  // A write failure part way through is reported the same way as a failure to open.
  if (!WriteListingToEnd(state)) {
    std::cerr << "satwatch listing: cannot write " << PrintableText(arguments->out) << reason()
              << "\n";
    return kExitDataFile;
  }
  return 0;
}

}  // namespace satwatch
