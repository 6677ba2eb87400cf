/*
 * Supports the batch commands. BatchSession loads a directory's data files into a ProgramState
 * without a screen and records the element sets the reader refused. LoadWithSatellite then
 * resolves the command's satellite word, reporting ambiguous words and refused sets.
 * ParseBatchWords splits the arguments into the satellite and the options, handing each valued
 * option to a callback. The remaining functions convert between Unix seconds, day numbers and ISO
 * 8601 text, and format names, sites and JSON values.
 */
#include "shell/batch/batch_common.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>

#include "config/mode_schedule.h"
#include "config/read_reporter.h"
#include "config/settings_file.h"
#include "core/observer.h"
#include "core/time_base.h"
#include "elements/element_file.h"
#include "elements/element_set.h"
#include "platform/civil_date.h"
#include "platform/cp437.h"
#include "platform/number_text.h"
#include "shell/batch/satellite_lookup.h"
#include "shell/startup/command_line.h"
#include "shell/startup/program_defaults.h"
#include "shell/startup/start_reading.h"
#include "state/program_files.h"
#include "state/program_model.h"

namespace satwatch {

namespace {

// Whole seconds in a day, for integer arithmetic on Unix seconds.
constexpr std::int64_t kSecondsPerDayInt = 86400;

// Keeps the sets the element reader refused, with the reason.
class RefusalRecorder : public ReadReporter {
 public:
  // Holds a reference, so the vector must outlive the recorder; Load passes the session's own
  // list.
  explicit RefusalRecorder(std::vector<BatchSession::RefusedSet>& refused) : refused_(refused) {}
  void SetRefused(std::string_view nameLine, std::string_view reason, int line) override {
    refused_.push_back({std::string(nameLine), std::string(reason), line});
  }

 private:
  std::vector<BatchSession::RefusedSet>& refused_;
};

// The refused set the word names, as the look-up names a stored one.
const BatchSession::RefusedSet* RefusedSetNamed(const BatchSession& session,
                                                std::string_view word) {
  // Look-up indices start at 1, so a blank entry fills slot 0; refused set k then sits at index k
  // + 1, and the result maps back with index - 1.
  SatelliteTable names;
  names.entries.push_back(std::make_unique<ElementSet>());
  for (const BatchSession::RefusedSet& set : session.Refused()) {
    names.entries.push_back(std::make_unique<ElementSet>());
    ElementSet& entry = names[++names.count];
    entry.nameLine = set.nameLine;
    // The table name is the first 11 characters of the name line, or all of it when the line is
    // shorter.
    entry.name = set.nameLine.substr(0, std::min<std::size_t>(set.nameLine.size(), 11));
  }
  const SatelliteLookUp found = LookUpSatellite(names, word);
  // An exact match wins; otherwise the first candidate is taken, so even an ambiguous word finds a
  // refused set.
  const int index = found.index != 0           ? found.index
                    : found.candidates.empty() ? 0
                                               : found.candidates.front();
  return index == 0 ? nullptr : &session.Refused()[static_cast<std::size_t>(index - 1)];
}

}  // namespace

BatchSession::BatchSession(const std::filesystem::path& directory)
    : directory_(directory), files_(directory), state_(std::make_unique<ProgramState>()) {}

bool BatchSession::Load(std::ostream& err) {
  // A folder that is not there is named as missing, not as one without data files.
  if (std::error_code ec; !std::filesystem::is_directory(directory_, ec)) {
    err << "satwatch: " << directory_.string()
        << (std::filesystem::exists(directory_, ec) ? ": not a directory\n"
                                                    : ": no such directory\n");
    return false;
  }
  ProgramState& state = *state_;
  // The defaults are set for the host clock's current UTC date before any file is read.
  InitialiseModel(state, DateOfEpochSeconds(HostEpochSeconds()));
  std::optional<FileProblem> problem = LoadSettings(state, files_);
  if (!problem) {
    RefusalRecorder recorder(refused_);
    // Every set of the file: the 700 are the interactive table's limit.
    const ElementFileResult elements =
        LoadElementFile(state, files_, heap_, recorder, std::numeric_limits<int>::max());
    problem = elements.problem;
    // Sets beyond the table's capacity are reported as a warning but do not stop the load.
    if (elements.unread > 0) {
      err << "satwatch: " << elements.unread << " more element sets in elemente.dat were left "
          << "unread: the table holds " << kMaxSatellites << " satellites\n";
    }
  }
  // Each step runs only while no earlier file has stopped, so the first problem is the one
  // reported.
  if (!problem) problem = LoadModeSchedules(state, files_);
  if (problem) {
    // Problem reports are code page 437 text and are converted to UTF-8 for the terminal.
    err << Cp437ToUtf8(problem->report) << "\n";
    if (const std::string hint = WorkingDirectoryHint(problem->report); !hint.empty())
      err << hint << "\n";
    return false;
  }
  // Both sites are prepared only after every file has been read.
  PrepareSite(state, 1);
  PrepareSite(state, 2);
  return true;
}

std::string UsageOf(std::string_view command) {
  std::string text = "usage: " + SynopsisOf(SyntaxOf(command));
  // The continuation lines stand under the first option, after "usage: ".
  for (std::size_t at = text.find('\n'); at != std::string::npos && at + 1 < text.size();
       at = text.find('\n', at + 1))
    text.insert(at + 1, "       ");
  // Drops the final character, the synopsis's closing line end, so the caller can add its own.
  text.pop_back();  // the last line end
  return text;
}

std::optional<BatchWords> ParseBatchWords(const std::vector<std::string>& args,
                                          const CommandSyntax& syntax,
                                          const TakeOptionValue& takeValue, std::string& error) {
  BatchWords out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A "--" word the syntax does not list is refused before any other test, so even --json is
    // taken only where the command offers it.
    if (arg.starts_with("--") && !HasOption(syntax, arg)) {
      error = "unknown option " + arg;
      return std::nullopt;
    }
    if (arg == "--json") {
      out.json = true;
    } else if (arg == "--sgp4" || arg == "--no-sgp4") {
      // The optional is set either way, so the --no- form forces false over what SATELLIT.INI
      // says.
      out.sgp4 = arg == "--sgp4";
    } else if (arg == "--precise" || arg == "--no-precise") {
      out.precise = arg == "--precise";
    } else if (TakesValue(syntax, arg)) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      // ++i consumes the value word, so it is never mistaken for the satellite.
      if (!takeValue(arg, args[++i], error)) return std::nullopt;
    } else if (arg.starts_with("--")) {
      error = "unknown option " + arg;
      return std::nullopt;
    } else if (out.satellite.empty()) {
      out.satellite = arg;
    } else {
      error = "one satellite only (\"" + arg + "\")";
      return std::nullopt;
    }
  }
  if (out.satellite.empty()) {
    error = "which satellite? (a name or a catalogue number)";
    return std::nullopt;
  }
  return out;
}

void ApplyModelOptions(ProgramState& state, const BatchWords& words) {
  // SelectSgp4 is called only when the choice actually changes.
  if (words.sgp4 && *words.sgp4 != state.settings.sgp4Model) {
    state.settings.sgp4Model = *words.sgp4;
    state.satellites.SelectSgp4(*words.sgp4);
  }
  if (words.precise) state.settings.precisePasses = *words.precise;
}

std::optional<std::int64_t> ParseInstantValue(std::string_view option, const std::string& value,
                                              std::string& error) {
  const auto instant = ParseIsoTime(value);
  if (!instant) {
    error = std::string(option) + ": \"" + value +
            "\" is not an ISO 8601 instant such as 2018-01-21T18:00:00Z";
    return std::nullopt;
  }
  // The calendar of the model holds from 1901 to 2099.
  constexpr std::int64_t kFirst = DaysFromCivil(1901, 1, 1) * kSecondsPerDayInt;
  constexpr std::int64_t kEnd = DaysFromCivil(2100, 1, 1) * kSecondsPerDayInt;
  if (*instant < kFirst || *instant >= kEnd) {
    error = std::string(option) + ": \"" + value + "\" lies outside the years 1901 to 2099";
    return std::nullopt;
  }
  return instant;
}

int ReportUsageError(std::string_view command, std::string_view error, std::string_view usage) {
  std::cerr << "satwatch " << command << ": " << error << "\n" << usage << "\n";
  return kExitUsage;
}

int LoadWithSatellite(BatchSession& session, std::string_view command, std::string_view satellite,
                      int& index) {
  if (!session.Load(std::cerr)) return kExitDataFile;
  const SatelliteLookUp found = LookUpSatellite(session.state().satellites, satellite);
  // index is written even when the look-up fails, so callers see 0 then.
  index = found.index;
  // Ambiguity is tested first, so several candidates are reported even when the look-up also gave
  // an index.
  if (found.candidates.size() > 1) {
    std::cerr << "satwatch " << command << ": \"" << satellite
              << "\" names more than one satellite; give one of them:\n";
    for (const int candidate : found.candidates)
      std::cerr << "  " << CandidateText(session.state().satellites[candidate]) << "\n";
    return kExitUsage;
  }
  if (index == 0) {
    // A set of that name that the reader refused is named with the reason.
    if (const BatchSession::RefusedSet* refused = RefusedSetNamed(session, satellite)) {
      std::cerr << "satwatch " << command << ": " << Cp437ToUtf8(refused->nameLine) << ": "
                << refused->reason << " (ELEMENTE.DAT)"
                << "; the set at line " << refused->line << " was not read\n";
      return kExitDataFile;
    }
    std::cerr << "satwatch " << command << ": no satellite \"" << satellite
              << "\" in the element file\n";
    return kExitUsage;
  }
  return 0;
}

void UseSite(ProgramState& state, const SiteArgument& site) {
  Settings& settings = state.settings;
  // The current own site's height is passed to SiteOfArgument along with the argument.
  settings.ownSite = SiteOfArgument(*state.math, site, settings.ownSite.height);
  settings.locator = site.locator;
}

std::int64_t HostEpochSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

CalendarDate DateOfEpochSeconds(std::int64_t epochSeconds) {
  // FloorDiv rounds toward minus infinity, so -1 s falls on 1969-12-31 rather than 1970-01-01.
  return CivilFromDays(FloorDiv(epochSeconds, kSecondsPerDayInt));
}

DayNumber DayNumberOfEpochSeconds(std::int64_t epochSeconds) {
  const std::int64_t days = FloorDiv(epochSeconds, kSecondsPerDayInt);
  // With floor division, seconds is always 0..86399, the time of day.
  const std::int64_t seconds = epochSeconds - days * kSecondsPerDayInt;
  const CalendarDate date = CivilFromDays(days);
  // The day number of that midnight plus the elapsed fraction of the day.
  return DayNumberOfDate(date.day, date.month, date.year) +
         static_cast<DayNumber>(seconds) / kSecondsPerDay;
}

std::string IsoTime(DayNumber t) {
  const DayNumber origin = DayNumberOfDate(1, 1, 1970);
  // The time is rounded to whole seconds from 1970 before it is split, so 23:59:59.6 becomes
  // 00:00:00 of the next day instead of showing 60 seconds.
  const auto total = static_cast<std::int64_t>(std::llround((t - origin) * kSecondsPerDay));
  const std::int64_t days = FloorDiv(total, kSecondsPerDayInt);
  const std::int64_t seconds = total - days * kSecondsPerDayInt;
  const CalendarDate date = CivilFromDays(days);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", date.year, date.month,
                date.day, static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                static_cast<int>(seconds % 60));
  return text;
}

int FindSatellite(const ProgramState& state, std::string_view word) {
  return LookUpSatellite(state.satellites, word).index;
}

long double ElementAgeDays(const ElementSet& entry, DayNumber t) { return t - entry.epoch; }

std::string StaleElementsWarning(const ElementSet& entry, DayNumber t) {
  // Far before the epoch the model is as far off as long after it.
  const long double age = ElementAgeDays(entry, t);
  // Written as !(>) so that a NaN age gives no warning.
  if (!(std::fabs(age) > kStaleElementDays)) return "";
  return "warning: the elements of " + DisplayName(entry) + " (" +
         std::to_string(entry.catalogNumber) + ") date from " + IsoTime(entry.epoch) + ", " +
         Fixed(std::fabs(age), 0, 0) + (age > 0 ? " days before " : " days after ") + IsoTime(t) +
         ": positions and passes may be far off";
}

std::string DisplayName(const ElementSet& entry) {
  // Falls back to the table name when the set has no name line.
  return Cp437ToUtf8(TrimmedEnd(entry.nameLine.empty() ? entry.name : entry.nameLine));
}

std::string SiteText(long double latitude, long double longitude) {
  // Absolute values with hemisphere letters; zero counts as N and E.
  return Fixed(latitude < 0 ? -latitude : latitude, 0, 4) + (latitude < 0 ? " S, " : " N, ") +
         Fixed(longitude < 0 ? -longitude : longitude, 0, 4) + (longitude < 0 ? " W" : " E");
}

std::string TableName(const ElementSet& entry) { return Cp437ToUtf8(TrimmedEnd(entry.name)); }

std::string JsonNumber(long double value) {
  // NaN and infinities have no JSON form, so null stands in their place.
  if (!std::isfinite(value)) return "null";
  char text[48];
  // %.15Lg gives up to 15 significant digits and switches to exponent form for very large or very
  // small values.
  std::snprintf(text, sizeof text, "%.15Lg", value);
  return text;
}

std::string JsonString(std::string_view cp437Text) {
  std::string out = "\"";
  // The text is converted to UTF-8 first; every byte of a multibyte character is at least 0x80 and
  // passes through unchanged.
  for (char c : Cp437ToUtf8(cp437Text)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace satwatch
