#pragma once
// What the batch commands share: the working directory's data files read as
// the start screen reads them, without a screen; the satellite named on
// the command line; instants as ISO 8601 text and as day numbers; JSON values.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/day_number.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/heap.h"
#include "shell/batch/site_argument.h"
#include "shell/startup/command_syntax.h"
#include "state/program_state.h"

namespace satwatch {

// Exit codes of the batch commands.
inline constexpr int kExitDataFile = 1;  // a data file stopped the program
inline constexpr int kExitUsage = 2;     // bad arguments, unknown satellite

class BatchSession {
 public:
  explicit BatchSession(const std::filesystem::path& directory);
  BatchSession(const BatchSession&) = delete;
  BatchSession& operator=(const BatchSession&) = delete;

  // The defaults (for the host's date), SATELLIT.INI, ELEMENTE.DAT and
  // SATMODE.DAT, then both sites. A data-file stop is written to err (as
  // UTF-8); false then.
  bool Load(std::ostream& err);

  ProgramState& state() { return *state_; }
  // The files of the working directory, found case-blind.
  const Files& files() const { return files_; }
  // The memory budget the readers check before large allocations.
  Heap& heap() { return heap_; }

  // An element set the reader refused: its name line and why.
  struct RefusedSet {
    std::string nameLine;
    std::string reason;
    int line = 0;  // the file's line of the set's first element line
  };
  const std::vector<RefusedSet>& Refused() const { return refused_; }

 private:
  std::filesystem::path directory_;
  Files files_;
  Heap heap_;
  std::vector<RefusedSet> refused_;
  std::unique_ptr<ProgramState> state_;
};

// The words every batch command reads: one satellite, --json, and --sgp4 /
// --no-sgp4 and --precise / --no-precise, which switch the model and the pass
// refinement on or off whatever SATELLIT.INI says. Only the options of the
// command's syntax are taken; each that has a value takes the next word and
// hands it to takeValue, which may refuse it with the reason in error.
// nullopt with the reason in error when the words do not fit.
struct BatchWords {
  std::string satellite;
  bool json = false;
  std::optional<bool> sgp4;
  std::optional<bool> precise;
};
using TakeOptionValue =
    std::function<bool(std::string_view option, const std::string& value, std::string& error)>;
std::optional<BatchWords> ParseBatchWords(const std::vector<std::string>& args,
                                          const CommandSyntax& syntax,
                                          const TakeOptionValue& takeValue, std::string& error);
// "usage: satwatch state SAT [--at TIME] ...", from the command's syntax.
std::string UsageOf(std::string_view command);

// Switches on what --sgp4 and --precise ask for in the loaded session.
void ApplyModelOptions(ProgramState& state, const BatchWords& words);

// The instant an option's value names (see ParseIsoTime); nullopt with the
// reason in error.
std::optional<std::int64_t> ParseInstantValue(std::string_view option, const std::string& value,
                                              std::string& error);

// Writes "satwatch <command>: <error>" and the usage line on std::cerr and
// returns kExitUsage.
int ReportUsageError(std::string_view command, std::string_view error, std::string_view usage);

// Loads the session and finds the satellite the command names. 0 with index
// set, or the exit code with the reason on std::cerr.
int LoadWithSatellite(BatchSession& session, std::string_view command, std::string_view satellite,
                      int& index);

// The observer of --site becomes the own site: every look, visibility verdict
// and pass search of the command is made from there.
void UseSite(ProgramState& state, const SiteArgument& site);

// Seconds since 1970-01-01 00:00 UTC of the host clock.
std::int64_t HostEpochSeconds();
// The calendar date (UTC) of seconds since 1970-01-01 00:00 UTC.
CalendarDate DateOfEpochSeconds(std::int64_t epochSeconds);
DayNumber DayNumberOfEpochSeconds(std::int64_t epochSeconds);
// "2018-01-21T18:00:00Z", rounded to the nearest second.
std::string IsoTime(DayNumber t);

// The satellite a command-line word names (see LookUpSatellite); 0 for none
// and for an ambiguous word.
int FindSatellite(const ProgramState& state, std::string_view word);
// The whole name line (the table name where the set has none), as UTF-8.
std::string DisplayName(const ElementSet& entry);
// "33.9000 S, 0.1667 W": a site's latitude and longitude (north and east
// positive) with their hemispheres.
std::string SiteText(long double latitude, long double longitude);
// The table's short name without its padding blanks, as UTF-8.
std::string TableName(const ElementSet& entry);

// Days from the element set's epoch to t; above kStaleElementDays either
// way (long after the epoch, or far before it) the commands warn, naming the
// satellite and the epoch (empty text otherwise).
inline constexpr long double kStaleElementDays = 30;
long double ElementAgeDays(const ElementSet& entry, DayNumber t);
std::string StaleElementsWarning(const ElementSet& entry, DayNumber t);

// JSON values: a number with 15 significant digits (null when not finite), a
// quoted string from code page 437 text.
std::string JsonNumber(long double value);
std::string JsonString(std::string_view cp437Text);

}  // namespace satwatch
