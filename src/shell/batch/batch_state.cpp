/*
 * Computes one satellite's state at an instant and prints it as a text line or a JSON object,
 * optionally with the Doppler numbers of its transponders. RunStateCommand parses the arguments,
 * loads the data with the named satellite, applies model options and any --site, then calls
 * Compute. Computable decides whether the result can be shown at all. Unit conversion for display
 * happens on a copy, so the Doppler numbers always use the range rate in km/s. Transponders are
 * loaded only when --json or --transponder asks for them.
 */
#include "shell/batch/batch_state.h"

#include <cmath>
#include <iostream>
#include <optional>
#include <string>

#include "config/mode_schedule.h"
#include "core/observer.h"
#include "core/pass_search.h"
#include "platform/number_text.h"
#include "radio/doppler.h"
#include "radio/transponder_file.h"
#include "shell/batch/batch_common.h"
#include "shell/batch/batch_radio.h"
#include "radio/transponder_loading.h"
#include "state/program_state.h"
#include "state/tracked_row.h"

namespace satwatch {

namespace {

struct StateArguments {
  BatchWords words;
  std::optional<std::int64_t> at;
  std::optional<SiteArgument> site;
  std::optional<int> transponder;  // only this one of the satellite's transponders
};

// Value options other than --at and --transponder fall through to the site parser, so whatever
// ParseBatchWords hands over for a site is read as a locator or LAT,LON[,HEIGHT_M].
std::optional<StateArguments> ParseArguments(const std::vector<std::string>& args,
                                             std::string& error) {
  StateArguments out;
  const auto takeValue = [&out](std::string_view option, const std::string& value,
                                std::string& why) {
    if (option == "--at") return (out.at = ParseInstantValue(option, value, why)).has_value();
    if (option == "--transponder") {
      // The upper bound only limits the parse; whether the satellite has that many transponders is
      // checked after the transponder file is loaded.
      const auto number = ParseWholeOption(option, value, 1, 9999, why);
      if (number) out.transponder = static_cast<int>(*number);
      return number.has_value();
    }
    return (out.site = ParseSiteArgument(option, value, why)).has_value();
  };
  const auto words = ParseBatchWords(args, SyntaxOf("state"), takeValue, error);
  if (!words) return std::nullopt;
  out.words = *words;
  return out;
}

struct StateReport {
  DayNumber t = 0;
  SatState seen;       // from the chosen site
  Real rangeRate = 0;  // km/s over the second before t
  char visibility = 'D';
  std::optional<std::string> mode;
};

// The range rate is the quotient over the second before t, from two samples
// as the table takes them. Seen from the own site, which --site has replaced;
// ranges and heights in km.
StateReport Compute(const ProgramState& state, int index, DayNumber t) {
  const MathFunctions& math = *state.math;
  const ElementSet& entry = state.satellites[index];
  const ObserverSite& site = state.settings.ownSite;
  TrackMemory track;
  // The first sample, one second before t, primes the track memory so that the second
  // RenewRangeRate call can form a quotient: the range change over that second, in km/s.
  RenewRangeRate(track, StateSeenFrom(math, entry, site, t - kOneSecond), t - kOneSecond);

  StateReport report;
  report.t = t;
  report.seen = StateSeenFrom(math, entry, site, t);
  RenewRangeRate(track, report.seen, t);
  report.rangeRate = track.rangeRate;
  // Entry 0 lies outside the 1..count range the satellites use; its state seen from the site is
  // taken as the sun's and fed to Illumination for the visibility letter.
  const SatState sun = StateSeenFrom(math, state.satellites[0], site, t);
  report.visibility = Illumination(math, report.seen, sun);
  // The mode is left empty unless the satellite's schedule is loaded; CurrentMode picks it by the
  // orbit phase just computed.
  if (entry.modes.modesLoaded) report.mode = CurrentMode(entry.modes, report.seen.phase);
  return report;
}

// Whether every number of the report is finite: elements the model cannot
// move give no state to show. A set the SGP4/SDP4 model cannot propagate at t
// is told apart: its position fields are null (JSON) or left out, and the
// verdict says why.
bool Computable(const StateReport& r) {
  const SatState& s = r.seen;
  // A model failure counts as computable: it is shown with the decay verdict instead of ending the
  // command with an error.
  if (s.modelFailed) return true;
  for (const long double value : {s.azimuth, s.elevation, s.range, s.height, s.subLatitude,
                                  s.subLongitude, s.orbitNumber, s.phase, r.rangeRate}) {
    if (!std::isfinite(value)) return false;
  }
  return true;
}

// The Doppler numbers of the satellite's transponders (or of the one asked
// for) at the report's range rate.
std::string TranspondersJson(const std::vector<Transponder>& own, std::optional<int> only,
                             const StateReport& r) {
  std::string json = "[";
  for (std::size_t i = 0; i < own.size(); ++i) {
    // Indices count from 1, the same numbering --transponder uses, so index 1 is own[0].
    const int index = static_cast<int>(i) + 1;
    if (only && *only != index) continue;
    // A separator is added only once something follows the opening bracket, which keeps the first
    // element free of a leading comma.
    if (json.size() > 1) json += ", ";
    json += TransponderNumbersJson(index, own[i], std::nullopt, r.rangeRate);
  }
  return json + "]";
}

void PrintJson(const ElementSet& entry, const StateReport& r, const std::string& transponders) {
  const SatState& s = r.seen;
  // Only the fields wrapped in this lambda become null after a model failure; orbit number, phase
  // and element age are still written as numbers.
  const auto number = [&s](long double value) {
    return s.modelFailed ? std::string("null") : JsonNumber(value);
  };
  std::cout << "{\"name\": " << JsonString(DisplayName(entry))
            << ", \"tableName\": " << JsonString(TableName(entry))
            << ", \"catalogNumber\": " << entry.catalogNumber
            << ", \"dayNumber\": " << JsonNumber(r.t) << ", \"time\": " << JsonString(IsoTime(r.t))
            << ", \"azimuth\": " << number(s.azimuth) << ", \"elevation\": " << number(s.elevation)
            << ", \"range\": " << number(s.range) << ", \"height\": " << number(s.height)
            << ", \"subLatitude\": " << number(s.subLatitude)
            << ", \"subLongitude\": " << number(s.subLongitude)
            << ", \"orbitNumber\": " << JsonNumber(s.orbitNumber)
            << ", \"phase\": " << JsonNumber(s.phase) << ", \"rangeRate\": " << number(r.rangeRate)
            << ", \"elementAgeDays\": " << JsonNumber(ElementAgeDays(entry, r.t))
            << ", \"visibility\": \"" << r.visibility << "\"";
  if (s.modelFailed) std::cout << ", \"verdict\": " << JsonString(kVerdictDecay);
  if (r.mode) std::cout << ", \"mode\": " << JsonString(*r.mode);
  // After a model failure the transponders are left out, since their range rate would come from
  // positions the model could not give.
  if (!transponders.empty() && !s.modelFailed) std::cout << ", \"transponders\": " << transponders;
  std::cout << "}\n";
}

void PrintLine(const ProgramState& state, const ElementSet& entry, const StateReport& r) {
  const SatState& s = r.seen;
  // Range and height arrive already converted by InShownUnits, so only the unit label follows the
  // setting; the range rate stays in km/s.
  const char* unit = state.settings.useMiles ? "mi" : "km";
  std::cout << DisplayName(entry) << " (" << entry.catalogNumber << ") " << IsoTime(r.t);
  if (s.modelFailed) {
    std::cout << " " << kVerdictDecay << ": the orbit model cannot place it at this time";
  } else {
    // Rounded as the pass list rounds: a tenth of a degree, whole kilometres.
    std::cout << " az " << Fixed(s.azimuth, 0, 1) << " el " << Fixed(s.elevation, 0, 1) << " range "
              << Fixed(s.range, 0, 0) << " " << unit << " height " << Fixed(s.height, 0, 0) << " "
              << unit << " lat " << Fixed(s.subLatitude, 0, 1) << " lon "
              << Fixed(s.subLongitude, 0, 1);
  }
  std::cout << " orbit " << Fixed(s.orbitNumber, 0, 0) << " phase " << Fixed(s.phase, 0, 0);
  if (!s.modelFailed) std::cout << " rate " << Fixed(r.rangeRate, 0, 2) << " km/s";
  std::cout << " vis " << r.visibility;
  if (r.mode) std::cout << " mode " << *r.mode;
  std::cout << "\n";
}

}  // namespace

int RunStateCommand(const std::vector<std::string>& args, const std::filesystem::path& dir) {
  std::string error;
  const auto arguments = ParseArguments(args, error);
  if (!arguments) {
    return ReportUsageError("state", error, UsageOf("state"));
  }
  BatchSession session(dir);
  int index = 0;
  // LoadWithSatellite returns 0 on success with index set to the satellite's table position, or
  // the exit code to end with.
  if (const int exitCode = LoadWithSatellite(session, "state", arguments->words.satellite, index))
    return exitCode;
  ProgramState& state = session.state();
  // Model options and the site go into the state before Compute reads them, since Compute always
  // sees from settings.ownSite.
  ApplyModelOptions(state, arguments->words);
  if (arguments->site) UseSite(state, *arguments->site);
  // Without --at the host clock gives the instant.
  const DayNumber t = DayNumberOfEpochSeconds(arguments->at.value_or(HostEpochSeconds()));
  const StateReport report = Compute(state, index, t);
  if (!Computable(report)) {
    std::cerr << "satwatch state: the state of " << DisplayName(state.satellites[index]) << " at "
              << IsoTime(t) << " cannot be computed from its elements\n";
    return kExitDataFile;
  }
  if (const std::string warning = StaleElementsWarning(state.satellites[index], t);
      !warning.empty()) {
    std::cerr << "satwatch state: " << warning << "\n";
    // The warning always goes to standard error, and to standard output only in text mode, so the
    // JSON stays a single parseable object.
    if (!arguments->words.json) std::cout << warning << "\n";
  }
  // The transponders: every one of the satellite's with --json, or the one
  // --transponder names.
  std::string transponders;
  if (arguments->words.json || arguments->transponder) {
    const LoadedTransponders loaded = LoadTransponders(session.files());
    for (const std::string& line : loaded.ProblemLines())
      std::cerr << "satwatch state: " << line << "\n";
    const std::vector<Transponder> own =
        TranspondersOf(loaded.file.transponders, state.satellites[index].catalogNumber);
    // Example: --transponder 3 for a satellite with two listed transponders ends here with
    // kExitUsage; this check also keeps the text branch's index within range.
    if (arguments->transponder && *arguments->transponder > static_cast<int>(own.size())) {
      std::cerr << "satwatch state: " << DisplayName(state.satellites[index]) << " has "
                << own.size() << " transponder(s) in " << kTransponderFileName << "\n";
      return kExitUsage;
    }
    transponders = TranspondersJson(own, arguments->transponder, report);
  }
  // The copy carries the display units; report keeps km and km/s for the Doppler computation
  // below.
  StateReport shown = report;  // ranges and heights as the settings show them
  shown.seen = InShownUnits(state, report.seen);
  if (arguments->words.json) {
    PrintJson(state.satellites[index], shown, transponders);
  } else {
    PrintLine(state, state.satellites[index], shown);
    if (arguments->transponder && !report.seen.modelFailed) {
      // Reached only with --transponder, so the block above has already checked the number against
      // this satellite's transponder count.
      const LoadedTransponders loaded = LoadTransponders(session.files());
      const Transponder& t =
          TranspondersOf(loaded.file.transponders,
                         state.satellites[index]
                             .catalogNumber)[static_cast<std::size_t>(*arguments->transponder - 1)];
      // Computed at the passband centre, from the unconverted range rate.
      const DopplerNumbers n = ComputeDopplerNumbers(t, PassbandCentre(t), report.rangeRate);
      std::cout << "transponder " << *arguments->transponder << " (" << t.description
                << "): on the satellite " << n.downlinkOnSatellite << " Hz, downlink " << n.downlink
                << " Hz";
      if (n.uplink)
        std::cout << ", uplink " << *n.uplink << " Hz (" << *n.uplinkOnSatellite
                  << " Hz on the satellite)";
      std::cout << "\n";
    }
  }
  return 0;
}

}  // namespace satwatch
