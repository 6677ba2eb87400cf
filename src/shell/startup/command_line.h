#pragma once
// The command line of satwatch:
//   satwatch [--dir DIR] [--time T] [--no-mouse] [--graphics MODE] [--color WHEN]
//            [--where] [--help] [--version]
//   satwatch [--dir DIR] state ARGS...
//   satwatch [--dir DIR] passes ARGS...
//   satwatch [--dir DIR] map ARGS...
//   satwatch [--dir DIR] listing ARGS...
//   satwatch [--dir DIR] update ARGS...
// Options come before a command; everything after the command is the
// command's own.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics_mode.h"
#include "shell/startup/colour_choice.h"

namespace satwatch {

struct CommandLine {
  enum class Action {
    kRun,
    kHelp,
    kVersion,
    kWhere,
    kState,
    kPasses,
    kMap,
    kListing,
    kUpdate,
    kDoppler,
    kTransponders,
    kSatellites,
    kError
  };
  Action action = Action::kRun;
  std::filesystem::path directory = ".";
  bool directoryGiven = false;                    // --dir; else the working directory is looked for
  std::optional<std::int64_t> startEpochSeconds;  // --time, seconds since 1970-01-01 UTC
  bool mouse = true;
  GraphicsMode graphics = GraphicsMode::kAuto;  // --graphics
  ColourChoice colour = ColourChoice::kAuto;    // --color
  std::vector<std::string> commandArguments;    // after "state", "passes" or "map"
  std::string error;                            // with kError: what was wrong
  std::string helpCommand;                      // with kHelp: the command asked about
};

// The arguments without the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// An ISO 8601 instant in UTC, in seconds since 1970-01-01 00:00: a date
// (2018-01-21), a date and time (2018-01-21T18:00, 2018-01-21T18:00:00,
// fractions of a second dropped), with 'T' or one blank between them, and
// an optional zone: 'Z' or an offset such as +01:00 (turned into UTC).
// Without a zone the time is taken as UTC. nullopt for anything else.
std::optional<std::int64_t> ParseIsoTime(std::string_view text);

// The program's usage; with a command, that command's usage and purpose.
std::string UsageText(std::string_view command = {});

// "satwatch 0.1.0 (commit 1234abcd)": the version and the commit built from.
std::string VersionText();

}  // namespace satwatch
