/*
 * Holds two commands. The doppler command picks one transponder of a satellite from the
 * transponder file and fixes a point in its passband. For each step from the start instant it
 * prints azimuth, elevation, range rate and the Doppler-shifted downlink and uplink, as a table or
 * as one JSON object with a rows array. The transponders command either imports a transmitter JSON
 * list into the transponder file, merging under the data lock and writing atomically, or prints
 * the transponder lines, optionally those of one satellite. Problems in the loaded transponder
 * file are printed as warnings and do not stop either command.
 */
#include "shell/batch/batch_radio.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "core/observer.h"
#include "platform/printable_text.h"
#include "radio/doppler.h"
#include "radio/range_rate.h"
#include "radio/transmitter_import.h"
#include "radio/transponder_file.h"
#include "shell/batch/batch_common.h"
#include "radio/transponder_loading.h"

namespace satwatch {

namespace {

constexpr const char* kDopplerUsage =
    "usage: satwatch doppler SAT --from TIME --minutes M --step SECONDS [--transponder N] "
    "[--frequency HZ] [--site LOCATOR|LAT,LON[,HEIGHT_M]] [--sgp4] [--json]";
constexpr const char* kTranspondersUsage =
    "usage: satwatch transponders import FILE | satwatch transponders list [SAT]";
// Seven days of minutes, 10080, the longest --minutes accepts.
constexpr long long kMaxMinutes = 7 * 1440;
// Caps the row count computed from --minutes and --step.
constexpr long long kMaxRows = 100'000;

struct DopplerArguments {
  BatchWords words;
  std::optional<std::int64_t> from;
  long long minutes = 0;
  long long step = 0;
  // Numbered from 1 within the satellite's own transponders.
  int transponder = 1;
  std::optional<Hertz> frequency;
  std::optional<SiteArgument> site;
};

std::optional<DopplerArguments> ParseDopplerArguments(const std::vector<std::string>& args,
                                                      std::string& error) {
  DopplerArguments out;
  const auto takeValue = [&out](std::string_view option, const std::string& value,
                                std::string& why) -> bool {
    // The numeric branches below parse through ParseWholeOption, which also writes why on failure.
    if (option == "--from") return (out.from = ParseInstantValue(option, value, why)).has_value();
    if (option == "--site") return (out.site = ParseSiteArgument(option, value, why)).has_value();
    std::optional<long long> number;
    if (option == "--minutes") {
      number = ParseWholeOption(option, value, 1, kMaxMinutes, why);
      if (number) out.minutes = *number;
    } else if (option == "--step") {
      number = ParseWholeOption(option, value, 1, 86400, why);
      if (number) out.step = *number;
    } else if (option == "--transponder") {
      number = ParseWholeOption(option, value, 1, 9999, why);
      if (number) out.transponder = static_cast<int>(*number);
    } else {
      number = ParseWholeOption(option, value, 1, kHighestFrequency, why);
      if (number) out.frequency = *number;
    }
    return number.has_value();
  };
  const auto words = ParseBatchWords(args, SyntaxOf("doppler"), takeValue, error);
  if (!words) return std::nullopt;
  out.words = *words;
  // Zero marks an option never given, since any parsed minutes or step is at least 1.
  if (!out.from || out.minutes == 0 || out.step == 0) {
    error = "--from, --minutes and --step are needed";
    return std::nullopt;
  }
  // Example: 10080 minutes at a 7-second step gives 86400 steps and passes; a 6-second step gives
  // 100800 and is refused. The row count below adds one, so up to 100001 rows are printed.
  if (out.minutes * 60 / out.step > kMaxRows) {
    error = "more than " + std::to_string(kMaxRows) + " rows; take a longer step";
    return std::nullopt;
  }
  return out;
}

void WarnAboutProblems(const LoadedTransponders& loaded, std::string_view command) {
  for (const std::string& line : loaded.ProblemLines())
    std::cerr << "satwatch " << command << ": " << line << "\n";
}

std::string Megahertz(Hertz hz) {
  char text[32];
  // Six decimals of megahertz keep whole hertz: 145800000 gives "145.800000".
  std::snprintf(text, sizeof text, "%.6f", static_cast<double>(hz) / 1e6);
  return text;
}

std::string SignedHertz(Hertz hz) {
  char text[32];
  // Always signed: 1234 gives "+1234" and zero gives "+0".
  std::snprintf(text, sizeof text, "%+lld", static_cast<long long>(hz));
  return text;
}

}  // namespace

// std::from_chars must consume the whole text, so leading blanks, a plus sign or trailing
// characters fail. A value beyond long long fails with an error code rather than wrapping, and the
// number must then lie in min to max inclusive.
std::optional<long long> ParseWholeOption(std::string_view option, const std::string& value,
                                          long long min, long long max, std::string& error) {
  long long number = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (ec == std::errc() && end == value.data() + value.size() && number >= min && number <= max)
    return number;
  error = std::string(option) + ": \"" + value + "\" is not a whole number from " +
          std::to_string(min) + " to " + std::to_string(max);
  return std::nullopt;
}

std::string TransponderNumbersJson(int index, const Transponder& t, std::optional<Hertz> point,
                                   Real rangeRate) {
  // The point defaults to the passband centre and is clamped into the passband before the numbers
  // are computed.
  const Hertz at = ClampToPassband(t, point.value_or(PassbandCentre(t)));
  const DopplerNumbers n = ComputeDopplerNumbers(t, at, rangeRate);
  const auto optional = [](const std::optional<Hertz>& value) {
    return value ? std::to_string(*value) : std::string("null");
  };
  // Uplink fields become null when the numbers carry no uplink; uplinkOffset is null when the
  // transponder has no uplink.
  std::string json = "{\"index\": " + std::to_string(index) +
                     ", \"description\": " + JsonString(t.description) +
                     ", \"modulation\": " + JsonString(t.mode) +
                     ", \"inverting\": " + (t.inverting ? "true" : "false") +
                     ", \"downlinkOnSatellite\": " + std::to_string(n.downlinkOnSatellite) +
                     ", \"downlink\": " + std::to_string(n.downlink) +
                     ", \"downlinkShift\": " + std::to_string(n.downlinkShift) +
                     ", \"downlinkOffset\": " + std::to_string(t.downlinkOffset) +
                     ", \"uplinkOnSatellite\": " + optional(n.uplinkOnSatellite) +
                     ", \"uplink\": " + optional(n.uplink) +
                     ", \"uplinkShift\": " + optional(n.uplinkShift) + ", \"uplinkOffset\": " +
                     (t.HasUplink() ? std::to_string(t.uplinkOffset) : std::string("null")) + "}";
  return json;
}

int RunDopplerCommand(const std::vector<std::string>& args, const std::filesystem::path& dir) {
  std::string error;
  const auto arguments = ParseDopplerArguments(args, error);
  if (!arguments) return ReportUsageError("doppler", error, kDopplerUsage);
  BatchSession session(dir);
  int index = 0;
  if (const int exitCode = LoadWithSatellite(session, "doppler", arguments->words.satellite, index))
    return exitCode;
  ProgramState& state = session.state();
  ApplyModelOptions(state, arguments->words);
  if (arguments->site) UseSite(state, *arguments->site);
  const ElementSet& entry = state.satellites[index];

  // Problems in the file are only warned about; the command continues with the transponders that
  // were loaded.
  const LoadedTransponders loaded = LoadTransponders(session.files());
  WarnAboutProblems(loaded, "doppler");
  // Only the transponders with this satellite's catalog number are counted for --transponder.
  const std::vector<Transponder> own =
      TranspondersOf(loaded.file.transponders, entry.catalogNumber);
  if (own.empty()) {
    std::cerr << "satwatch doppler: " << kTransponderFileName << " lists no transponder of "
              << DisplayName(entry) << " (" << entry.catalogNumber << ")\n";
    // A satellite without transponders, or a --transponder beyond their count, is treated as a
    // usage error.
    return kExitUsage;
  }
  if (arguments->transponder > static_cast<int>(own.size())) {
    std::cerr << "satwatch doppler: " << DisplayName(entry) << " has " << own.size()
              << " transponder(s)\n";
    return kExitUsage;
  }
  // --transponder 1 selects own[0]; the check above keeps the index within own.
  const Transponder& t = own[static_cast<std::size_t>(arguments->transponder - 1)];
  // The same clamped point is used for every row; without --frequency it is the passband centre.
  const Hertz point = ClampToPassband(t, arguments->frequency.value_or(PassbandCentre(t)));
  // One row more than the number of whole steps, so both ends are included: 10 minutes at a
  // 60-second step gives 11 rows. A 70-second step gives 600/70 + 1 = 9 rows, ending at 560
  // seconds.
  const long long rows = arguments->minutes * 60 / arguments->step + 1;
  const bool json = arguments->words.json;

  // The JSON header repeats the chosen transponder with the point and its matching uplink, null
  // for a downlink-only transponder.
  if (json) {
    std::cout << "{\"name\": " << JsonString(DisplayName(entry))
              << ", \"catalogNumber\": " << entry.catalogNumber
              << ", \"transponder\": {\"index\": " << arguments->transponder
              << ", \"description\": " << JsonString(t.description)
              << ", \"modulation\": " << JsonString(t.mode)
              << ", \"inverting\": " << (t.inverting ? "true" : "false")
              << ", \"downlinkOnSatellite\": " << point << ", \"uplinkOnSatellite\": "
              << (t.HasUplink() ? std::to_string(UplinkForDownlink(t, point)) : "null")
              << ", \"downlinkOffset\": " << t.downlinkOffset
              << ", \"uplinkOffset\": " << t.uplinkOffset << "}, \"rows\": [";
  } else {
    std::cout << DisplayName(entry) << " (" << entry.catalogNumber << "), transponder "
              << arguments->transponder << ": " << t.description << " (" << t.mode
              << (t.inverting ? ", inverting" : "") << ")\n"
              << "passband point " << Megahertz(point) << " MHz on the satellite\n"
              << "time                    az     el  rate km/s    downlink MHz  shift Hz"
              << (t.HasUplink() ? "      uplink MHz  shift Hz" : "") << "\n";
  }
  for (long long k = 0; k < rows; ++k) {
    // Each instant from whole seconds, as `satwatch state --at` makes it.
    const DayNumber t0 = DayNumberOfEpochSeconds(*arguments->from + k * arguments->step);
    // Position and range rate come from separate calls for the same instant and site; the rate
    // drives the Doppler numbers.
    const SatState seen = StateSeenFrom(*state.math, entry, state.settings.ownSite, t0);
    const Real rate = RangeRateAt(*state.math, entry, state.settings.ownSite, t0);
    const DopplerNumbers n = ComputeDopplerNumbers(t, point, rate);
    if (json) {
      // The first row has no leading comma.
      std::cout << (k ? ", " : "") << "{\"time\": " << JsonString(IsoTime(t0))
                << ", \"azimuth\": " << JsonNumber(seen.azimuth)
                << ", \"elevation\": " << JsonNumber(seen.elevation)
                << ", \"rangeRate\": " << JsonNumber(rate) << ", \"downlink\": " << n.downlink
                << ", \"uplink\": " << (n.uplink ? std::to_string(*n.uplink) : "null") << "}";
    } else {
      char line[160];
      std::snprintf(line, sizeof line, "%s %6.1f %6.1f %10.4f %15s %9s", IsoTime(t0).c_str(),
                    static_cast<double>(seen.azimuth), static_cast<double>(seen.elevation),
                    static_cast<double>(rate), Megahertz(n.downlink).c_str(),
                    SignedHertz(n.downlinkShift).c_str());
      std::cout << line;
      // The uplink columns are added only when this row has an uplink.
      if (n.uplink) {
        std::snprintf(line, sizeof line, " %15s %9s", Megahertz(*n.uplink).c_str(),
                      SignedHertz(*n.uplinkShift).c_str());
        std::cout << line;
      }
      std::cout << "\n";
    }
  }
  // Closes the rows array and the object opened in the header.
  if (json) std::cout << "]}\n";
  return 0;
}

namespace {

// The list to import, named by the user: a regular file (or a pipe) of sane size.
constexpr std::size_t kLargestImport = std::size_t{64} << 20;

int ImportTransponders(const std::string& file, const std::filesystem::path& dir) {
  // The read is bounded by kLargestImport (64 MiB); read.reason explains a refusal.
  const OutsideRead read = ReadOutsideFile(file, kLargestImport);
  if (!read.bytes) {
    std::cerr << "satwatch transponders: " << PrintableText(file) << ": " << read.reason << "\n";
    return kExitDataFile;
  }
  const std::optional<std::string>& text = read.bytes;
  // An unreadable document ends the command before the data directory is touched; entries skipped
  // inside a readable one are only reported.
  const TransmitterImport imported = ImportTransmitterJson(*text);
  if (!imported.readable) {
    std::cerr << "satwatch transponders: " << PrintableText(file) << ": " << imported.error << "\n";
    return kExitDataFile;
  }
  for (const ImportNote& note : imported.skipped)
    std::cerr << "satwatch transponders: " << PrintableText(file) << ": entry " << note.entry
              << " skipped: " << note.message << "\n";
  const Files files(dir);
  // The transponders go into the file as it is under the directory's writer lock.
  const DataLock lock = files.LockData();
  const Files::Text existing = files.Read(kTransponderFileName);
  // A missing file is accepted and merges as empty text; any other read failure stops without
  // writing.
  if (!existing.text && !existing.missing) {
    std::cerr << "satwatch transponders: " << kTransponderFileName << ": " << existing.reason
              << "\n";
    return kExitDataFile;
  }
  const std::string merged =
      MergeImported(existing.text.value_or(std::string()), imported.transponders);
  // A failed atomic write leaves the existing file as it was, as the message says.
  if (!files.WriteAtomically(kTransponderFileName, merged)) {
    std::cerr << "satwatch transponders: " << kTransponderFileName
              << " could not be written; it is unchanged\n";
    return kExitDataFile;
  }
  // Counts distinct catalog numbers among the imported transponders.
  std::set<int> satellites;
  for (const Transponder& t : imported.transponders) satellites.insert(t.catalogNumber);
  std::cout << imported.transponders.size() << " transponders of " << satellites.size()
            << " satellites taken into " << kTransponderFileName << ", " << imported.skipped.size()
            << " entries skipped\n";
  return 0;
}

// args[0] is "list"; a second word names the satellite whose transponders are kept.
int ListTransponders(const std::vector<std::string>& args, const std::filesystem::path& dir) {
  const Files files(dir);
  // Loaded and warned about before the satellite is looked up, so the warnings appear even when
  // the name cannot be found.
  const LoadedTransponders loaded = LoadTransponders(files);
  WarnAboutProblems(loaded, "transponders");
  std::optional<int> only;
  if (args.size() > 1) {
    // A session with the satellites is opened only when a filter is asked for.
    BatchSession session(dir);
    int index = 0;
    if (const int exitCode = LoadWithSatellite(session, "transponders", args[1], index))
      return exitCode;
    only = session.state().satellites[index].catalogNumber;
  }
  for (const Transponder& t : loaded.file.transponders)
    if (!only || t.catalogNumber == *only) std::cout << FormatTransponderLine(t) << "\n";
  return 0;
}

}  // namespace

int RunTranspondersCommand(const std::vector<std::string>& args, const std::filesystem::path& dir) {
  // Accepts exactly "import FILE", or "list" with at most one satellite word; anything else,
  // including no words, is a usage error.
  if (args.size() == 2 && args[0] == "import") return ImportTransponders(args[1], dir);
  if (!args.empty() && args[0] == "list" && args.size() <= 2) return ListTransponders(args, dir);
  return ReportUsageError("transponders", "import FILE or list [SAT]", kTranspondersUsage);
}

}  // namespace satwatch
